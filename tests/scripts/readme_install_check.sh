#!/usr/bin/env bash
# Checks the README's lines that install the Debian package, as typed: each
# says whom it is for ("# as root", "# as a user ..."), and each is run as
# that in a shell whose PATH holds only stand-ins (apt_stand_ins.sh): as
# root with no sudo at all, as a user with a stand-in sudo, where apt fails
# unless run as root. Each must reach apt with the package file that cpack
# makes in build-release/, and root and a user must be able to install it in
# the same ways.
# Usage: readme_install_check.sh <source folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/apt_stand_ins.sh"
mkdir -p "$WORK/cwd"

# The package file as cpack names it: name_version_architecture.deb, the
# architecture being dpkg's own unless CMakeLists.txt sets one.
name="$(sed -n 's/^ *set(CPACK_PACKAGE_NAME \([^ )]*\)).*/\1/p' "$SOURCE/CMakeLists.txt")"
version="$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")"
architecture="$(sed -n 's/^ *set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE \([^ )]*\)).*/\1/p' "$SOURCE/CMakeLists.txt")"
[[ -n "$architecture" ]] || architecture="$(dpkg --print-architecture)"
[[ -n "$name" && -n "$version" ]] || fail "no package name or version in CMakeLists.txt"
package="./build-release/${name}_${version}_${architecture}.deb"

mapfile -t lines < <(grep -E '^    .*\bapt(-get)? install\b' "$SOURCE/README.md" || true)
((${#lines[@]})) || fail "the README has no line that installs the package"

# who | as whom the README says | user id | PATH
roles=(
  "root|as root|0|$APT/bin"
  "user|as a user|1000|$APT/sudo:$APT/bin"
)
for role in "${roles[@]}"; do
  IFS='|' read -r who as uid path <<<"$role"
  : >"$WORK/$who"
  for line in "${lines[@]}"; do
    comment="${line#*#}"
    [[ "$line" == *"#"* && ( "$comment" == *"as root"* || "$comment" == *"as a user"* ) ]] ||
      fail "the README does not say whether to type this as root or as a user: $line"
    [[ "$comment" == *"$as"* ]] || continue
    : >"$WORK/log"
    status=0
    (cd "$WORK/cwd" && /usr/bin/env -i PATH="$path" QV_STUB_UID="$uid" "$BASH" --noprofile --norc -c "$line") \
      >"$WORK/out" 2>&1 || status=$?
    ((status == 0)) || fail "$as, the README's line ended with status $status: $line
$(cat "$WORK/out")"
    reached="$(grep -E '^apt(-get)? install ' "$WORK/log" || true)"
    [[ -n "$reached" ]] || fail "$as, the README's line did not reach apt: $line"
    read -r -a words <<<"$reached"
    found=""
    for w in "${words[@]}"; do
      if [[ "$w" == "$package" ]]; then found="$w"; fi
    done
    [[ -n "$found" ]] || fail "$as, apt was not given $package, the file cpack makes: $reached"
    if [[ "$who" == user ]] && ! grep -q '^sudo ' "$WORK/log"; then
      fail "as a user, the README's line did not go through sudo: $line"
    fi
    echo "$reached" >>"$WORK/$who"
  done
  [[ -s "$WORK/$who" ]] || fail "the README has no line to install the package $as"
done
sort -u -o "$WORK/root" "$WORK/root"
sort -u -o "$WORK/user" "$WORK/user"
diff "$WORK/root" "$WORK/user" >/dev/null ||
  fail "root and a user cannot install the package in the same ways: as root $(cat "$WORK/root"); as a user $(cat "$WORK/user")"

echo "README install lines: ${#lines[@]}, reaching apt in $(wc -l <"$WORK/root") ways as root and as a user"
