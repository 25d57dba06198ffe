#!/usr/bin/env bash
# Renders the program's icon packaging/vornsozluk.svg into the PNG sizes of the hicolor theme
# (packaging/icons/<n>.png). The window, the tray and the desktop menu all use these pictures.
# Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
mkdir -p packaging/icons
for n in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" packaging/vornsozluk.svg -o "packaging/icons/$n.png"
done
echo "rendered packaging/icons/{16,22,24,32,48,64,128,256}.png"
