#!/usr/bin/python3
"""Reads an Anki package (.apkg) with Python's own zipfile and sqlite3 and prints what it holds
as JSON: the members, the collection's integrity, schema and JSON columns, every note with its
fields, every card, and each sound as sox reads it. Fails (exit 1) on a package it cannot read."""
import hashlib
import html
import json
import re
import sqlite3
import subprocess
import sys
import tempfile
import zipfile
import os


def strip_html(text):
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r"<.*?>", "", text, flags=re.S)
    return html.unescape(text).replace("\xa0", " ")


def main(path):
    out = {}
    with zipfile.ZipFile(path) as z, tempfile.TemporaryDirectory() as tmp:
        out["zip_test"] = z.testzip()  # None: every member's CRC is right
        out["members"] = sorted(z.namelist())
        media = json.loads(z.read("media").decode("utf-8"))
        out["media"] = media
        db_path = os.path.join(tmp, "collection.anki2")
        with open(db_path, "wb") as f:
            f.write(z.read("collection.anki2"))
        db = sqlite3.connect(db_path)
        out["integrity"] = db.execute("PRAGMA integrity_check").fetchone()[0]
        out["tables"] = sorted(r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'"))
        out["indexes"] = sorted(r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'ix_%'"))
        ver, models, decks, dconf, conf = db.execute("SELECT ver, models, decks, dconf, conf FROM col").fetchone()
        out["ver"] = ver
        models = json.loads(models)
        decks = json.loads(decks)
        json.loads(dconf)
        json.loads(conf)
        out["models"] = {mid: {"name": m["name"], "fields": [f["name"] for f in m["flds"]],
                               "templates": len(m["tmpls"]), "id": m["id"]} for mid, m in models.items()}
        out["decks"] = {did: d["name"] for did, d in decks.items()}
        notes = []
        for nid, guid, mid, tags, flds, sfld, csum in db.execute(
                "SELECT id, guid, mid, tags, flds, sfld, csum FROM notes ORDER BY id"):
            fields = flds.split("\x1f")
            names = models[str(mid)]["flds"]
            first = strip_html(fields[0])
            notes.append({
                "id": nid, "guid": guid, "mid": mid, "tags": tags.split(),
                "fields": {names[i]["name"]: fields[i] for i in range(len(fields))},
                "sfld": sfld,
                # Anki's field checksum, computed here from the stored field.
                "csum_ok": csum == int(hashlib.sha1(first.encode("utf-8")).hexdigest()[:8], 16),
            })
        out["notes"] = notes
        out["cards"] = [{"nid": nid, "did": did, "ord": ord_, "type": type_, "queue": queue}
                        for nid, did, ord_, type_, queue in db.execute(
                            "SELECT nid, did, ord, type, queue FROM cards ORDER BY id")]
        out["revlog"] = db.execute("SELECT count(*) FROM revlog").fetchone()[0]
        db.close()
        sounds = {}
        for member, name in media.items():
            file = os.path.join(tmp, "sound.wav")
            with open(file, "wb") as f:
                f.write(z.read(member))
            info = subprocess.run(["sox", "--i", "-D", file], capture_output=True, text=True)
            rate = subprocess.run(["sox", "--i", "-r", file], capture_output=True, text=True)
            sounds[name] = {"sox_ok": info.returncode == 0 and rate.returncode == 0,
                            "seconds": float(info.stdout.strip() or 0),
                            "rate": int(rate.stdout.strip() or 0)}
        out["sounds"] = sounds
    json.dump(out, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
