#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` on the existing build, then its file list and control
# fields read back with dpkg-deb, and its vorn run from a throw-away root it is unpacked into.
# Usage: deb_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/out/vornsozluk_*.deb)
[ -f "${debs[0]}" ] || fail "no vornsozluk_*.deb in $(ls "$work/out")"
deb=${debs[0]}
echo "built $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/vornsozluk /usr/bin/vorn /usr/share/applications/vornsozluk.desktop \
         /usr/share/metainfo/org.vornsozluk.VornSozluk.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/vornsozluk.svg \
         /usr/share/icons/hicolor/48x48/apps/vornsozluk.png /usr/share/man/man1/vorn.1 \
         /usr/share/vornsozluk/LexiconData/LexiconList.dat /usr/share/vornsozluk/LexiconData/en2tr.txt \
         /usr/share/vornsozluk/LexiconData/LanguageList.txt /usr/share/vornsozluk/LipsMovs/viseme_0.jpg \
         /usr/share/vornsozluk/Localization/LanguagesANSI.ini /usr/share/vornsozluk/History/; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
grep -v -e '^/usr/' -e '^/$' "$work/files" && fail "files outside /usr"

[ "$(dpkg-deb -f "$deb" Package)" = vornsozluk ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6multimedia6 libespeak-ng1 libicu72 libxcb1 espeak-ng-data; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for pkg in qt6-translations-l10n xdg-utils fonts-dejavu-core; do
  grep -q "\b$pkg\b" <<<"$recommends" || fail "Recommends lacks $pkg"
done
file_of() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/bin/$1"; }
file_of vornsozluk >"$work/vs"
grep -q "debug_info" <(readelf -S "$work/vs" 2>/dev/null) && fail "the programs are not stripped"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/vorn" --version | grep -q '^vorn (Vorn Sözlük) ' || fail "the packed vorn does not run"
echo "ok"
