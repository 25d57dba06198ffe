#!/usr/bin/python3
"""vorn anki as a process, on a data folder made here, read back by independent readers: Python's
zipfile and sqlite3 (apkg_read.py), sox for every sound, and the npm package anki-reader.

usage: anki_cli.py VORN READER_DIR   (READER_DIR: anki-reader installed by npm ci, with read_apkg.mjs)
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
VORN, READER = sys.argv[1], sys.argv[2]
failures = []
passed = 0


def check(cond, what):
    global passed
    if cond:
        passed += 1
    else:
        failures.append(what)
        print("FAIL:", what)


def vorn(*args, env=None):
    return subprocess.run([VORN, *args], capture_output=True, text=True, env=env, timeout=300)


def python_read(path):
    p = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "apkg_read.py"), path],
                       capture_output=True, text=True, timeout=300)
    check(p.returncode == 0, "apkg_read.py reads %s: %s" % (path, p.stderr))
    return json.loads(p.stdout) if p.returncode == 0 else {}


def node_read(path):
    p = subprocess.run(["node", os.path.join(READER, "read_apkg.mjs"), path],
                       capture_output=True, text=True, cwd=READER, timeout=300)
    check(p.returncode == 0, "anki-reader reads %s: %s" % (path, p.stderr))
    return json.loads(p.stdout) if p.returncode == 0 else {}


def write(path, text, encoding="cp1254"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode(encoding))


def fields(deck):
    return [n["fields"] for n in deck.get("notes", [])]


with tempfile.TemporaryDirectory() as data:
    os.makedirs(os.path.join(data, "LexiconData"))
    table = os.path.join(data, "table.txt")
    write(table, "Name\tDescription\tActive\tLang_ID_pr\tLang_ID_sr\tVoice_pr_name\tVoice_sr_name\n"
                 "en2tr\tEnglish - Turkish\t1\t409\t041f\tEnglish (America)\tTurkish\n", "utf-8")
    p = vorn("table", "write", table, os.path.join(data, "LexiconData", "LexiconList.dat"))
    check(p.returncode == 0, "the dictionary table is written: " + p.stderr)
    write(os.path.join(data, "LexiconData", "en2tr.txt"),
          "en2tr\t\t01.01.2001\t0\t0\r\n"
          "abacus\thesap tahtası\t01.01.2001\t0\t0\r\n"
          "abacus\tsütun başlığı\t02.03.2025 10:00:00\t3\t0\r\n"
          "R&D <lab>\taraştırma\t02.03.2025 10:00:00\t1\t0\r\n"
          "run\tkoşmak\t02.03.2025 10:00:00\t2\t0\r\n"
          "tr2en\t\t01.01.2001\t0\t0\r\n"
          "çiçek\tflower\t02.03.2025 10:00:00\t2\t0\r\n")
    write(os.path.join(data, "History", "hist_en2tr.txt"), "çiçek\r\nrun\r\nabacus\r\n")
    out = os.path.join(data, "out")
    os.mkdir(out)
    first = os.path.join(out, "first.apkg")

    # With sounds: one note a history word, newest first, each with its sound and IPA.
    p = vorn("anki", "en2tr", "--data", data, "-o", first, "--audio")
    check(p.returncode == 0, "vorn anki --audio: " + p.stderr)
    check("%" not in p.stderr, "no progress into a pipe: " + p.stderr)
    if not os.path.exists(first):
        sys.exit("vorn anki wrote no deck: " + p.stderr)
    mask = os.umask(0)
    os.umask(mask)
    check(os.stat(first).st_mode & 0o777 == 0o666 & ~mask, "a new file's permissions")
    a = python_read(first)
    check(a.get("zip_test") is None and a.get("integrity") == "ok" and a.get("ver") == 11,
          "zip, integrity and schema: %s %s %s" % (a.get("zip_test"), a.get("integrity"), a.get("ver")))
    check(a.get("members") == ["0", "1", "2", "collection.anki2", "media"], "members: %s" % a.get("members"))
    check(a.get("tables") == ["cards", "col", "graves", "notes", "revlog"], "tables: %s" % a.get("tables"))
    check(len(a.get("indexes", [])) == 7, "Anki's seven indexes: %s" % a.get("indexes"))
    words = [f["Word"] for f in fields(a)]
    check(words == ["çiçek", "run", "abacus"], "one note a history word, in its order: %s" % words)
    by_word = {f["Word"]: f for f in fields(a)}
    abacus = by_word.get("abacus", {})
    check(abacus.get("Meaning") == "hesap tahtası<br>sütun başlığı", "meaning: %s" % abacus.get("Meaning"))
    check(abacus.get("Looked up") == "3", "looked up: %s" % abacus.get("Looked up"))
    check(abacus.get("Dictionary") == "English - Turkish", "dictionary: %s" % abacus.get("Dictionary"))
    check(abacus.get("Transcription") == "ˈæbækəs", "English IPA: %s" % abacus.get("Transcription"))
    check(by_word.get("çiçek", {}).get("Transcription") == "tʃitʃˈɛk",
          "the secondary word in the Turkish voice: %s" % by_word.get("çiçek", {}).get("Transcription"))
    for f in fields(a):
        check(f["Audio"] == "[sound:vorn_en2tr_%s.wav]" % f["Word"], "audio field: %s" % f["Audio"])
    check(all(n["csum_ok"] for n in a.get("notes", [])), "Anki's field checksums")
    check(all(n["tags"] == ["vorn", "en2tr"] for n in a.get("notes", [])), "tags")
    check(sorted(a.get("media", {}).values()) == sorted("vorn_en2tr_%s.wav" % w for w in words),
          "media map: %s" % a.get("media"))
    for name, s in a.get("sounds", {}).items():
        check(s["sox_ok"] and 0.2 < s["seconds"] < 3 and s["rate"] == 22050, "sox reads %s: %s" % (name, s))
    check(len(a.get("cards", [])) == 3 and all(c["type"] == 0 for c in a["cards"]), "one new card a note")
    check(sorted(a.get("decks", {}).values()) == ["Default", "Vorn Sözlük", "Vorn Sözlük::English - Turkish"],
          "decks: %s" % a.get("decks"))

    # anki-reader from npm: the deck, its cards and the sounds.
    n = node_read(first)
    cards = n.get("decks", {}).get("Vorn Sözlük::English - Turkish", [])
    check(sorted(c["fields"]["Word"] for c in cards) == sorted(words), "anki-reader's cards: %s" % cards)
    check(all("[sound:vorn_en2tr_" in c["front"] for c in cards), "the sound on the front")
    check(all(c["fields"]["Transcription"] in c["back"] and c["fields"]["Meaning"] in c["back"]
              and c["fields"]["Transcription"] not in c["front"] for c in cards),
          "transcription and meaning on the back only: %s" % cards)
    check(sorted(n.get("sounds", {})) == sorted("vorn_en2tr_%s.wav" % w for w in words)
          and all(size > 4000 for size in n.get("sounds", {}).values()), "anki-reader's media: %s" % n.get("sounds"))
    check([m["fields"] for m in n.get("models", [])] ==
          [["Word", "Transcription", "Meaning", "Audio", "Dictionary", "Looked up"]], "note type: %s" % n.get("models"))

    # A grown history, without sounds: the same guids, ids of the note type and deck.
    write(os.path.join(data, "History", "hist_en2tr.txt"), "R&D <lab>\r\nçiçek\r\nrun\r\nabacus\r\n")
    second = os.path.join(out, "second.apkg")
    p = vorn("anki", "en2tr", "--data", data, "-o", second)
    check(p.returncode == 0, "vorn anki without --audio: " + p.stderr)
    b = python_read(second)
    check([f["Word"] for f in fields(b)] == ["R&amp;D &lt;lab&gt;", "çiçek", "run", "abacus"],
          "the grown history, escaped: %s" % [f["Word"] for f in fields(b)])
    check(b.get("media") == {} and b.get("members") == ["collection.anki2", "media"], "no sounds: %s" % b.get("members"))
    check(all(f["Audio"] == "" for f in fields(b)), "no sound fields")
    check(by_word.get("run", {}).get("Transcription") == fields(b)[2].get("Transcription"),
          "the transcription without --audio too")
    guids_a = {n["fields"]["Word"]: n["guid"] for n in a.get("notes", [])}
    guids_b = {n["fields"]["Word"]: n["guid"] for n in b.get("notes", [])}
    check(all(guids_b.get(w) == g for w, g in guids_a.items()), "guids equal across exports")
    check(a.get("models", {}).keys() == b.get("models", {}).keys() and a.get("decks") == b.get("decks"),
          "note type and deck ids fixed")

    # --min-lookups
    often = os.path.join(out, "often.apkg")
    p = vorn("anki", "en2tr", "--data", data, "-o", often, "--min-lookups", "2")
    check(p.returncode == 0, "--min-lookups: " + p.stderr)
    check([f["Word"] for f in fields(python_read(often))] == ["çiçek", "run", "abacus"], "words looked up twice")

    # Progress on a terminal (script gives the command one).
    p = subprocess.run(["script", "-qec", "%s anki en2tr --data %s -o %s --audio" % (VORN, data, os.path.join(out, "t.apkg")),
                        "/dev/null"], capture_output=True, text=True, timeout=300)
    check(p.returncode == 0 and "100%" in p.stdout, "progress on a terminal: %r" % p.stdout[-200:])

    # Wrong usage and failures.
    for args, code, says in [
        (["anki", "en2tr", "--data", data], 2, "usage"),
        (["anki", "en2tr", "--data", data, "-o", first, "--min-lookups", "many"], 1, "--min-lookups"),
        (["anki", "xx2yy", "--data", data, "-o", first], 1, "xx2yy"),
        (["anki", "en2tr", "--data", data, "-o", os.path.join(data, "missing", "d.apkg")], 1,
         os.path.join(data, "missing", "d.apkg")),
    ]:
        p = vorn(*args)
        check(p.returncode == code and says in p.stderr, "%s: exit %d, %s" % (args, p.returncode, p.stderr))
    check(not os.path.exists(os.path.join(data, "missing")), "nothing made for a failed export")
    check(sorted(os.listdir(out)) == ["first.apkg", "often.apkg", "second.apkg", "t.apkg"],
          "no temporary files left: %s" % os.listdir(out))

print("%d passed, %d failed" % (passed, len(failures)))
sys.exit(1 if failures else 0)
