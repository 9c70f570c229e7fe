#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what it installs;
# installs the tree into a temporary prefix and checks that the installed
# program finds its folders, without a display; validates the desktop files,
# the file types, the copyright file and the manual page.
# Usage: check_package.sh <build folder> <source folder>
set -euo pipefail
BUILD="$1"
SOURCE="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package, quickly compressed.
(cd "$BUILD" && cpack -G DEB -B "$WORK/deb" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$WORK/cpack.log" 2>&1) ||
  { cat "$WORK/cpack.log" >&2; fail "cpack"; }
DEB="$(ls "$WORK"/deb/*.deb | head -n 1)"
[[ -f "$DEB" ]] || fail "no package"
dpkg-deb -c "$DEB" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' >"$WORK/contents"
for path in \
  ./usr/bin/quorvel-pro \
  "./usr/share/quorvel-pro/Templates/Bill 3 Column Lined.docx" \
  "./usr/share/quorvel-pro/Sounds/Alert.wav" \
  "./usr/share/quorvel-pro/Sounds/Blip.wav" \
  "./usr/share/quorvel-pro/Sounds/Blip Low.wav" \
  ./usr/share/applications/quorvel-pro.desktop \
  ./usr/share/mime/packages/quorvel-pro.xml \
  ./usr/share/metainfo/com.quorvel.Pro.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/quorvel-pro.svg \
  ./usr/share/icons/hicolor/48x48/apps/quorvel-pro.png \
  ./usr/share/icons/hicolor/256x256/apps/quorvel-pro.png \
  ./usr/share/doc/quorvel-pro/copyright \
  ./usr/share/doc/quorvel-pro/changelog.gz \
  ./usr/share/man/man1/quorvel-pro.1.gz; do
  grep -qxF -- "$path" "$WORK/contents" || fail "package lacks $path"
done
# Every template and guide the build made is in the package.
for file in "$BUILD"/Templates/*.docx "$BUILD"/Documentation/*.pdf; do
  [[ -e "$file" ]] || continue
  folder="$(basename "$(dirname "$file")")"
  grep -qxF -- "./usr/share/quorvel-pro/$folder/$(basename "$file")" "$WORK/contents" ||
    fail "package lacks $folder/$(basename "$file")"
done
# The control fields: what the package needs, what a desktop user reading
# the documents would want beside it (a sound player; a PDF viewer for the
# guides and the opener Help starts it through; the faces LibreOffice lays
# Calibri and Cambria out in; a word processor only suggested), never what
# only the tests need; a section of the archive's; a long description.
field() { dpkg-deb -f "$DEB" "$1"; }
# One relation of a field, alternatives and versions as they stand.
has_relation() { tr ',' '\n' <<<"$2" | sed 's/^ *//; s/ *$//' | grep -qxF -- "$1"; }
depends="$(field Depends)"
for dependency in fonts-liberation fonts-dejavu-core fonts-dejavu-extra hunspell-en-gb qt6-qpa-plugins; do
  has_relation "$dependency" "$depends" || fail "Depends lacks $dependency: $depends"
done
for library in libqt6widgets6 libzip4 libpugixml1v5 libhunspell libfontconfig1 libfreetype6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
recommends="$(field Recommends)"
for relation in "pulseaudio-utils | alsa-utils" "evince | pdf-viewer" xdg-utils "libfile-mimeinfo-perl | file" \
  fonts-crosextra-carlito fonts-crosextra-caladea; do
  has_relation "$relation" "$recommends" || fail "Recommends lacks $relation: $recommends"
done
has_relation libreoffice-writer "$(field Suggests)" || fail "Suggests lacks libreoffice-writer: $(field Suggests)"
for heavy in libreoffice poppler xvfb; do
  ! grep -q "$heavy" <<<"$depends, $recommends" || fail "Depends or Recommends name $heavy: $depends; $recommends"
done
# The archive's sections (Debian Policy 2.4).
sections=" admin cli-mono comm database debug devel doc editors education electronics embedded fonts games
 gnome gnu-r gnustep graphics hamradio haskell httpd interpreters introspection java javascript kde kernel
 libdevel libs lisp localization mail math metapackages misc net news ocaml oldlibs otherosfs perl php python
 ruby rust science shells sound tasks tex text utils vcs video web x11 xfce zope "
[[ "$(tr '\n' ' ' <<<"$sections")" == *" $(field Section) "* ]] || fail "section $(field Section) is not the archive's"
description="$(field Description)"
[[ "$(head -n 1 <<<"$description")" == "Draft legal bills of costs for England and Wales" ]] ||
  fail "summary: $(head -n 1 <<<"$description")"
(( $(tail -n +2 <<<"$description" | grep -c '[a-z]') >= 5 )) || fail "no long description: $description"
tail -n +2 <<<"$description" | grep -v '^ ' && fail "a line of the long description does not start with a space"
awk 'length > 80 { exit 1 }' <<<"$description" || fail "a line of the description is longer than 80 characters"
! grep -q '&[a-z]*;' <<<"$description" || fail "the description holds a character escaped as XML: $description"

# What the package installs: the copyright file in the machine-readable
# form, the manual page compressed and readable, the program stripped.
dpkg-deb -x "$DEB" "$WORK/root"
copyright="$WORK/root/usr/share/doc/quorvel-pro/copyright"
grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" ||
  fail "copyright file not machine-readable"
grep -q "^Files: \*$" "$copyright" && grep -q "^Copyright: " "$copyright" && grep -q "^License: " "$copyright" ||
  fail "copyright file lacks its Files, Copyright or License"
# The changelog: compressed, its latest entry for this version, by the
# package's maintainer, in Debian's form.
changelog="$WORK/root/usr/share/doc/quorvel-pro/changelog.gz"
gzip -t "$changelog" || fail "changelog not compressed"
version="$(field Version)"
zcat "$changelog" | head -n 1 | grep -qE "^quorvel-pro \($(sed 's/\./\\./g' <<<"$version")\) [a-z]+; urgency=(low|medium|high|emergency|critical)$" ||
  fail "the changelog's latest entry is not for $version: $(zcat "$changelog" | head -n 1)"
trailer="$(zcat "$changelog" | grep -m 1 '^ -- ')"
[[ "$trailer" == " -- $(field Maintainer)  "* ]] || fail "changelog entry not by $(field Maintainer): $trailer"
date -d "${trailer#* -- *>  }" >/dev/null 2>&1 || fail "changelog entry's date: $trailer"
zcat "$changelog" | awk 'length > 80 { exit 1 }' || fail "a changelog line is longer than 80 characters"
manual="$WORK/root/usr/share/man/man1/quorvel-pro.1.gz"
gzip -t "$manual" || fail "manual page not compressed"
zcat "$manual" | grep -q '^\.TH QUORVEL-PRO 1 ' || fail "manual page title"
zcat "$manual" | grep -qF -- '\-\-about' || fail "manual page does not tell of --about"
zcat "$manual" | grep -q '/usr/share/quorvel-pro' || fail "manual page names another program folder"
if command -v groff >/dev/null; then
  zcat "$manual" | groff -man -Tutf8 -ww -z 2>"$WORK/groff.log" || fail "manual page does not format"
  [[ ! -s "$WORK/groff.log" ]] || { cat "$WORK/groff.log" >&2; fail "manual page warnings"; }
fi
if command -v readelf >/dev/null && readelf -S "$WORK/root/usr/bin/quorvel-pro" | grep -q '\.symtab'; then
  fail "program not stripped"
fi

# Desktop entry and AppStream data, with the validators where installed.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$SOURCE/packaging/quorvel-pro.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$SOURCE/packaging/com.quorvel.Pro.metainfo.xml" >/dev/null ||
    fail "AppStream data"
fi

# The file types, installed into a private data folder.
if command -v xdg-mime >/dev/null && command -v update-mime-database >/dev/null; then
  export XDG_DATA_HOME="$WORK/data" XDG_DATA_DIRS="$WORK/data:/usr/share"
  mkdir -p "$XDG_DATA_HOME/mime/packages"
  xdg-mime install --mode user --novendor "$SOURCE/packaging/quorvel-pro.xml"
  printf '<qmrbill><version>1</version></qmrbill>' >"$WORK/case.re1"
  printf '<qmrbill><version>1</version></qmrbill>' >"$WORK/no-extension"
  printf '<qmkform></qmkform>' >"$WORK/claim.cl1"
  [[ "$(xdg-mime query filetype "$WORK/case.re1")" == application/x-quorvel-bill* ]] ||
    fail "a .re1 is $(xdg-mime query filetype "$WORK/case.re1")"
  [[ "$(xdg-mime query filetype "$WORK/claim.cl1")" == application/x-quorvel-claim-form* ]] ||
    fail "a .cl1 is $(xdg-mime query filetype "$WORK/claim.cl1")"
fi

# An installed copy finds its folders.
cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config"
mkdir -p "$HOME"
# --about needs no display and no platform plugin.
about="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$WORK/prefix/bin/quorvel-pro" --about)" ||
  fail "--about without a display"
echo "$about"
grep -q "^Version: Quorvel Pro [0-9]" <<<"$about" || fail "version"
grep -q "^Support Email: ." <<<"$about" || fail "support address"
grep -qxF "Program Folder: $WORK/prefix/share/quorvel-pro" <<<"$about" || fail "program folder"
grep -q "^MS Word Status: Found" <<<"$about" || fail "templates not found"
grep -q "^Sounds: Alert.wav, Blip Low.wav, Blip.wav$" <<<"$about" || fail "sounds"
grep -q "^Documentation: " <<<"$about" || fail "documentation"
grep -q "^Documentation: Not Found" <<<"$about" && fail "documentation not found"
echo "package checked"
