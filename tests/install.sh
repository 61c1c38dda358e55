#!/usr/bin/env bash
# Installs the program into a temporary DESTDIR with prefix /usr, as the Debian package does, and
# checks the layout: the programs, the pictures, the help page, the desktop entry, the icons (the
# scalable one too), the AppStream metadata, the types of a pupil's file and of a track file (with
# the track file's icons) and the man pages, each checked with the desktop's or the system's own
# tools.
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

# The scalable icon: well-formed SVG of a square.
svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "the scalable icon $svg is missing"
xmllint --noout "$svg" || fail "$icon.svg is not well-formed"
size=$(xmllint --xpath 'concat(/*[local-name()="svg"]/@width, "x", /*[local-name()="svg"]/@height)' "$svg")
[ "$size" = 256x256 ] || fail "$icon.svg is $size, not 256x256"

# The types of a pupil's file and of a track file: the desktop's own database takes them, each
# glob maps to its type, each type has its icon and its Swedish comment, and the entry opens it
# with the file as its argument.
mime=$usr/share/mime/packages/$id.xml
[ -f "$mime" ] || fail "share/mime/packages/$id.xml is missing"
xmllint --noout "$mime" || fail "$id.xml is not well-formed"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime" >"$work/mime.log" 2>&1 ||
  { cat "$work/mime.log" >&2; fail "update-mime-database refused $id.xml"; }
! grep -q . "$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database warned about $id.xml"; }
case $exec_line in
  *' %f'|*' %F'|*' %u'|*' %U') ;;
  *) fail "Exec=$exec_line takes no file" ;;
esac
mime_type() { # GLOB EXPECTED-TYPE SWEDISH-COMMENT: the type the database gives GLOB, checked
  local type
  type=$(awk -F: -v glob="$1" '$3 == glob { print $2 }' "$work/mime/globs2")
  [ "$type" = "$2" ] || fail "$1 maps to '$type' in the MIME database, not $2"
  grep -qF "<comment xml:lang=\"sv\">$3</comment>" "$work/mime/${type%/*}/${type#*/}.xml" ||
    fail "$type has not the Swedish comment $3"
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not open $type"
}
# The program file shows the program's icon.
mime_type '*.kvl' application/x-kurvlek Kurvleksprogram
grep -q "^application/x-kurvlek:$icon$" "$work/mime/generic-icons" ||
  fail "application/x-kurvlek has no icon $icon"
# The track file is a zip archive with an icon of its own, in every size the program's has.
track=application/x-kurvlek-bana
mime_type '*.kvbana' $track Kurvlekbana
grep -q "^$track application/zip$" "$work/mime/subclasses" || fail "$track is no kind of application/zip"
track_icon=$(sed -n "s|^$track:||p" "$work/mime/icons")
[ "$track_icon" = application-x-kurvlek-bana ] || fail "$track has the icon '$track_icon'"
for size in 16 32 48 256; do
  png=$usr/share/icons/hicolor/${size}x$size/mimetypes/$track_icon.png
  [ -f "$png" ] || fail "icon $png is missing"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "icon $png is not ${size}x$size"
done
svg=$usr/share/icons/hicolor/scalable/mimetypes/$track_icon.svg
[ -f "$svg" ] || fail "the scalable icon $svg is missing"
xmllint --noout "$svg" || fail "$track_icon.svg is not well-formed"
size=$(xmllint --xpath 'concat(/*[local-name()="svg"]/@width, "x", /*[local-name()="svg"]/@height)' "$svg")
[ "$size" = 256x256 ] || fail "$track_icon.svg is $size, not 256x256"
# The course file likewise: a zip archive with an icon of its own in every size.
course=application/x-kurvlek-kurs
mime_type '*.kvkurs' $course Kurvlekkurs
grep -q "^$course application/zip$" "$work/mime/subclasses" || fail "$course is no kind of application/zip"
course_icon=$(sed -n "s|^$course:||p" "$work/mime/icons")
[ "$course_icon" = application-x-kurvlek-kurs ] || fail "$course has the icon '$course_icon'"
for size in 16 32 48 256; do
  png=$usr/share/icons/hicolor/${size}x$size/mimetypes/$course_icon.png
  [ -f "$png" ] || fail "icon $png is missing"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "icon $png is not ${size}x$size"
done
xmllint --noout "$usr/share/icons/hicolor/scalable/mimetypes/$course_icon.svg" ||
  fail "$course_icon.svg is missing or not well-formed"

# The man pages: made from --help, readable by man without a warning, naming the options.
for exe in kurvlek kurvlek-drive; do
  page=$usr/share/man/man1/$exe.1
  [ -f "$page" ] || fail "share/man/man1/$exe.1 is missing"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$work/$exe.txt") ||
    fail "man cannot read $exe.1"
  [ -z "$warnings" ] || { echo "$warnings" >&2; fail "man warns about $exe.1"; }
  grep -q -- '--version' "$work/$exe.txt" || fail "$exe.1 does not list --version"
  # Swedish letters as they are, not lost to a locale without them.
  grep -q 'Användning: ' "$work/$exe.txt" || fail "$exe.1 is not the Swedish --help"
  ! grep -q '??\|Ã' "$work/$exe.txt" || fail "$exe.1 has lost its Swedish letters"
done
grep -q -- '--max-ms' "$work/kurvlek-drive.txt" || fail "kurvlek-drive.1 does not list --max-ms"

if [ "${KURVLEK_INSTALL_DRIVE_CHECK:-1}" = 1 ]; then
  # Waits for the installed lookup of the pictures (share/kurvlek/data beside bin/); until it is
  # there, KURVLEK_INSTALL_DRIVE_CHECK=0 skips this step.
  result=$(cd "$work" && echo 'Kör framåt(520)' | "$usr/bin/kurvlek-drive" 1 -) ||
    fail "the installed kurvlek-drive failed in another working folder: $result"
  case $result in
    *'"outcome":"goal"'*) ;;
    *) fail "the installed kurvlek-drive did not reach the goal of track 1: $result" ;;
  esac
  # A program elsewhere finds the pictures through the desktop's data folders (XDG_DATA_DIRS),
  # as under a prefix such as /usr/local.
  mkdir -p "$work/elsewhere"
  cp "$usr/bin/kurvlek-drive" "$work/elsewhere/"
  result=$(cd "$work" && echo 'Kör framåt(520)' | XDG_DATA_HOME="$work/none" \
    XDG_DATA_DIRS="$usr/share" "$work/elsewhere/kurvlek-drive" 1 -) ||
    fail "kurvlek-drive did not find its pictures through XDG_DATA_DIRS: $result"
fi
echo "install: layout, desktop entry, icons, metadata, file types and man pages are right"
