#!/usr/bin/env bash
# The build's staging of the program folder (cmake/StageData.cmake): missing files are copied; a
# changed source file replaces the folder's copy only while that copy is what was copied before;
# the user's changes and links stay.
set -euo pipefail
script=$1/cmake/StageData.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src dst=$work/dst rec=$work/record
stage() { cmake -DSRC="$src" -DDST="$dst" -DRECORD="$rec" -P "$script"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { [ "$(cat "$1")" = "$2" ] || fail "$1 holds '$(cat "$1")', not '$2'"; }

mkdir -p "$src/Localization" "$src/LexiconData"
echo help1 > "$src/VornYardim.txt"
echo ini1 > "$src/Localization/LanguagesANSI.ini"
echo words1 > "$src/LexiconData/en2tr.txt"
echo table1 > "$src/LexiconData/LexiconList.dat"
stage
expect "$dst/VornYardim.txt" help1
expect "$dst/LexiconData/en2tr.txt" words1
[ -d "$dst/History" ] || fail "History not made"

# The program saved the word file; the user linked the table to a file of theirs.
echo "my words" > "$dst/LexiconData/en2tr.txt"
echo mytable > "$work/mytable"
rm "$dst/LexiconData/LexiconList.dat"
ln -s "$work/mytable" "$dst/LexiconData/LexiconList.dat"
# New sources.
echo help2 > "$src/VornYardim.txt"
echo ini2 > "$src/Localization/LanguagesANSI.ini"
echo words2 > "$src/LexiconData/en2tr.txt"
echo table2 > "$src/LexiconData/LexiconList.dat"
stage
expect "$dst/VornYardim.txt" help2
expect "$dst/Localization/LanguagesANSI.ini" ini2
expect "$dst/LexiconData/en2tr.txt" "my words"
[ -L "$dst/LexiconData/LexiconList.dat" ] || fail "the link was replaced"
expect "$work/mytable" mytable
ls "$dst"/*.staging "$dst"/*/*.staging 2>/dev/null && fail "a piece was left"

# A folder staged before anything was recorded: a copy that differs stays; one equal to the
# source is followed from then on.
rm "$rec"
echo "help edited" > "$dst/VornYardim.txt"
stage
echo ini3 > "$src/Localization/LanguagesANSI.ini"
echo help3 > "$src/VornYardim.txt"
stage
expect "$dst/VornYardim.txt" "help edited"
expect "$dst/Localization/LanguagesANSI.ini" ini3
echo "staging ok"
