#!/usr/bin/env bash
# Runs a command with a fontconfig that sees only the faces that the font
# packages of scripts/setup's program list bring (what a minimal machine
# that builds or installs the program has), whatever else this machine has
# installed, arranged so that the window font resolves to the face named:
# the faces the window asks for before it are left out, and Tahoma, which
# no Debian machine need have, comes from Wine's free face of that name
# (fonts-wine, one of the test tools). QV_WINDOW_FACE names the face to the
# command, which checks that its windows really got it.
# Usage: with_window_face.sh <source folder> <face> <command> [argument...]
set -euo pipefail
SOURCE="$1"
FACE="$2"
shift 2

fail() {
  echo "with_window_face.sh: $*" >&2
  exit 1
}

# The font packages of the program's list, as scripts/setup holds it.
packages="$(sed -n '/^PROGRAM_PACKAGES=(/,/^)/p' "$SOURCE/scripts/setup" | grep -oE '\bfonts-[a-z0-9.+-]+' || true)"
[[ -n "$packages" ]] || fail "scripts/setup's program list names no font package"

# What each face of the window's list needs: the files left out (a pattern
# of file names), and the files added.
drop=()
add=()
case "$FACE" in
  "Tahoma") add=(/usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf) ;;
  "DejaVu Sans Condensed") ;;
  "Liberation Sans") drop=('DejaVuSansCondensed*') ;;
  "DejaVu Sans") drop=('DejaVuSansCondensed*' 'LiberationSans-*') ;;
  *) fail "no window face \"$FACE\"" ;;
esac

files=()
while read -r package; do
  listed="$(dpkg-query -L "$package" 2>/dev/null)" ||
    fail "$package (scripts/setup's program list) is not installed: run scripts/setup"
  while read -r file; do
    [[ "$file" =~ \.(ttf|otf|ttc|pfb)$ && -f "$file" ]] || continue
    keep=1
    for pattern in "${drop[@]}"; do
      # shellcheck disable=SC2053
      if [[ "${file##*/}" == $pattern ]]; then keep=0; fi
    done
    if ((keep)); then files+=("$file"); fi
  done <<<"$listed"
done <<<"$packages"
for file in "${add[@]}"; do
  [[ -f "$file" ]] || fail "$file is missing: run scripts/setup --tests"
  files+=("$file")
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# A text with XML's special characters written as entities, in REPLY (in
# bash alone: the files are many).
escape() {
  REPLY="${1//&/"&amp;"}"
  REPLY="${REPLY//</"&lt;"}"
  REPLY="${REPLY//>/"&gt;"}"
}
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  # The system's own rules (aliases, hinting) and font folders, of which
  # only the files accepted below are seen.
  echo '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
  for file in "${add[@]}"; do echo "${file%/*}"; done | sort -u | while read -r folder; do
    escape "$folder"
    echo "  <dir>$REPLY</dir>"
  done
  echo '  <selectfont>'
  echo '    <rejectfont><glob>*</glob></rejectfont>'
  echo '    <acceptfont>'
  # The folders that hold them too: a rejected folder is not looked into.
  for file in "${files[@]}"; do
    folder="$file"
    while folder="${folder%/*}" && [[ -n "$folder" ]]; do echo "$folder"; done
  done | sort -u | while read -r folder; do
    escape "$folder"
    echo "      <glob>$REPLY</glob>"
  done
  for file in "${files[@]}"; do
    escape "$file"
    echo "      <glob>$REPLY</glob>"
  done
  echo '    </acceptfont>'
  echo '  </selectfont>'
  echo '</fontconfig>'
} >"$WORK/fonts.conf"

export FONTCONFIG_FILE="$WORK/fonts.conf"
export QV_WINDOW_FACE="$FACE"
status=0
"$@" || status=$?
exit "$status"
