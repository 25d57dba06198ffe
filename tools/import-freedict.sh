#!/usr/bin/env bash
# Regenerates the dictionaries that come with the program from Debian's FreeDict packages
# (dict-freedict-eng-tur, dict-freedict-tur-eng) and writes the dictionary table with the
# program's own writer. Run from the project folder after a build:  tools/import-freedict.sh
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=build/src/cli/vorn
dictd=/usr/share/dictd
out=data/LexiconData
for p in dict-freedict-eng-tur dict-freedict-tur-eng; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    echo "install $p first (apt-get install $p)" >&2; exit 1; }
done
"$vorn" import-dictd "$dictd/freedict-eng-tur.index" "$dictd/freedict-eng-tur.dict.dz" "$out/en2tr.txt" --code en2tr
"$vorn" import-dictd "$dictd/freedict-tur-eng.index" "$dictd/freedict-tur-eng.dict.dz" "$out/tr2en.txt" --code tr2en
"$vorn" table write tools/LexiconList.tsv "$out/LexiconList.dat"
cp /usr/share/doc/dict-freedict-eng-tur/copyright data/LexiconData/COPYING.FreeDict-eng-tur
cp /usr/share/doc/dict-freedict-tur-eng/copyright data/LexiconData/COPYING.FreeDict-tur-eng
