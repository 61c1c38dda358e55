#!/usr/bin/env bash
# Installs the program into a temporary DESTDIR with prefix /usr, as the Debian package does, and
# checks the layout: the programs, the pictures, the help page, the desktop entry, the icons and
# the AppStream metadata, the last two checked with the desktop's own validators.
#
#   tests/install.sh BUILD_DIR SOURCE_DIR
#
# KURVLEK_INSTALL_DRIVE_CHECK=0 leaves out the last step, which runs the installed kurvlek-drive
# from another working folder: it finds its pictures where it is installed.
set -euo pipefail
build=$1
src=$2
id=se.kurvlek.Kurvlek

dest=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$dest" "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr

for exe in kurvlek kurvlek-drive; do
  [ -x "$usr/bin/$exe" ] || fail "bin/$exe is missing"
done

# Every picture of data/, unchanged.
diff -r "$src/data" "$usr/share/kurvlek/data" >/dev/null || fail "share/kurvlek/data differs from data/"
[ -f "$usr/share/kurvlek/Kurvlek.html" ] || fail "share/kurvlek/Kurvlek.html is missing"
# Every picture the help page shows is installed beside it.
for picture in $(grep -o 'src="[^"]*"' "$src/docs/Kurvlek.html" | sed 's/^src="//; s/"$//'); do
  [ -f "$usr/share/kurvlek/$picture" ] || fail "share/kurvlek/$picture (shown by the help page) is missing"
done

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $id.desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli refused $id.metainfo.xml"; }

# The entry starts an installed program and names an installed icon; the metadata names the entry.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is no installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
  [ -f "$png" ] || fail "icon $png is missing"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "icon $png is not ${size}x$size"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

if [ "${KURVLEK_INSTALL_DRIVE_CHECK:-1}" = 1 ]; then
  # Waits for the installed lookup of the pictures (share/kurvlek/data beside bin/); until it is
  # there, KURVLEK_INSTALL_DRIVE_CHECK=0 skips this step.
  result=$(cd "$work" && echo 'Kör framåt(520)' | "$usr/bin/kurvlek-drive" 1 -) ||
    fail "the installed kurvlek-drive failed in another working folder: $result"
  case $result in
    *'"outcome":"goal"'*) ;;
    *) fail "the installed kurvlek-drive did not reach the goal of track 1: $result" ;;
  esac
fi
echo "install: layout, desktop entry, icons and metadata are right"
