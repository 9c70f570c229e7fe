#!/usr/bin/env bash
# Checks what the two commands of the README install, from scripts/setup as
# it stands: scripts/run what building and running the program needs and no
# test tool, scripts/test that and the test tools; that scripts/setup
# reaches apt-get as root and as a user (through sudo), shows what apt-get
# prints only when it fails, and that scripts/run builds the programs the
# README names. Each command is run as it stands with stand-ins for
# dpkg-query (the packages installed are those listed in a file of the
# case), apt-get, sudo and id (apt_stand_ins.sh), which record what would be
# installed, and for cmake, which records how the command configures and
# builds and ends it at the build.
# Usage: setup_lists_check.sh <source folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/apt_stand_ins.sh"
STUBS="$WORK/bin"
mkdir -p "$STUBS"
# (dpkg-query runs once a package: in sh, for speed.)
cat >"$STUBS/dpkg-query" <<'SCRIPT'
#!/bin/sh
for package; do :; done
while read -r installed; do
  if [ "$installed" = "$package" ]; then printf 'install ok installed'; exit 0; fi
done <"$QV_STUB_INSTALLED"
echo "dpkg-query: no packages found matching $package" >&2
exit 1
SCRIPT
cat >"$STUBS/cmake" <<'SCRIPT'
#!/usr/bin/env bash
echo "cmake $*" >>"$QV_STUB_LOG"
if [[ "${1:-}" == --build ]]; then exit 1; fi
SCRIPT
chmod +x "$STUBS"/*
: >"$WORK/none"

# Runs the command "$@" as a user with sudo (as root where ROLE is root, as
# a user where no sudo is to be had where ROLE is nosudo), with the
# stand-ins, the packages in the file $INSTALLED counting as installed;
# leaves what it printed in $WORK/out, its status in $WORK/status and what
# the stand-ins recorded in $WORK/log, and prints the packages it asked
# apt-get to install, one a line, sorted. Fails the check when the command
# leaves anything in the temporary folder.
INSTALLED="$WORK/none"
ROLE=user
# Without sudo: the stand-ins and the few real tools scripts/setup runs,
# whatever this machine has besides.
mkdir -p "$WORK/nosudo" "$WORK/tmp"
for tool in bash env grep mktemp rm cat; do ln -s "$(command -v "$tool")" "$WORK/nosudo/$tool"; done
installs() {
  local uid=1000 status=0 path="$STUBS:$APT/bin:$APT/sudo:$PATH"
  if [[ "$ROLE" == root ]]; then uid=0; fi
  if [[ "$ROLE" == nosudo ]]; then path="$STUBS:$APT/bin:$WORK/nosudo"; fi
  : >"$WORK/log"
  PATH="$path" TMPDIR="$WORK/tmp" QV_STUB_UID="$uid" QV_STUB_LOG="$WORK/log" \
    QV_STUB_INSTALLED="$INSTALLED" "$@" >"$WORK/out" 2>&1 || status=$?
  echo "$status" >"$WORK/status"
  left="$(ls -A "$WORK/tmp")"
  [[ -z "$left" ]] || fail "$* (as $ROLE) left in the temporary folder: $left"
  sed -n 's/^apt-get install //p' "$WORK/log" | tr ' ' '\n' | grep -v '^-' | grep -v '^$' | sort -u || true
}

# The lists as scripts/setup gives them to apt-get on a machine that has none.
run_list="$(installs "$SOURCE/scripts/setup")"
test_list="$(installs "$SOURCE/scripts/setup" --tests)"
[[ -n "$run_list" ]] || fail "scripts/setup installs nothing: $(cat "$WORK/out")"
[[ -n "$test_list" ]] || fail "scripts/setup --tests installs nothing: $(cat "$WORK/out")"
extra="$(comm -23 <(echo "$run_list") <(echo "$test_list"))"
[[ -z "$extra" ]] || fail "scripts/setup --tests leaves out what scripts/setup installs: $extra"

# The test tools: none in the list of the program, each in that of the tests.
# what the program never needs (a pattern of package names), the package the tests need
tools=(
  "^libreoffice libreoffice-writer-nogui"
  "^poppler poppler-utils"
  "^libxml2-utils$ libxml2-utils"
  "^(clang|llvm|libclang) clang"
  "^(clang|llvm|libclang) libclang-rt-14-dev"
  "^(clang|llvm|libclang) llvm"
  "^fonts-wine$ fonts-wine"
  "^(libgtest|libgmock|googletest) libgtest-dev"
  "^(libgtest|libgmock|googletest) libgmock-dev"
  "^libbenchmark libbenchmark-dev"
  "^(xvfb|xauth|xserver) xvfb"
  "^(xvfb|xauth|xserver) xauth"
  "^appstream appstream"
  "^desktop-file-utils$ desktop-file-utils"
)
for row in "${tools[@]}"; do
  read -r pattern needed <<<"$row"
  found="$(grep -E -- "$pattern" <<<"$run_list" || true)"
  [[ -z "$found" ]] || fail "scripts/setup (scripts/run's list) holds the test tool $found"
  grep -qxF -- "$needed" <<<"$test_list" || fail "scripts/setup --tests lacks $needed"
done
# The README builds the Debian package (cpack -G DEB, which runs file and
# dpkg-shlibdeps) after either command.
for needed in dpkg-dev file; do
  grep -qxF "$needed" <<<"$run_list" || fail "scripts/setup (scripts/run's list) lacks $needed, which cpack needs"
done

# The commands as the README names them install their list, then build.
for command in "scripts/run|$run_list" "scripts/test|$test_list"; do
  name="${command%%|*}"
  expected="${command#*|}"
  grep -qE "^    $name( |\$)" "$SOURCE/README.md" || fail "the README does not name $name"
  got="$(installs "$SOURCE/$name")"
  [[ "$got" == "$expected" ]] ||
    fail "$name installs $(echo $got), not $(echo $expected); it printed: $(cat "$WORK/out")"
  grep -q '^cmake ' "$WORK/log" || fail "$name did not go on to build after its setup: $(cat "$WORK/out")"
done

# The check of what is missing: with the program's packages installed, the
# tests' setup asks for the rest alone; with everything installed, it runs
# no apt-get and says nothing.
echo "$run_list" >"$WORK/program"
INSTALLED="$WORK/program"
rest="$(installs "$SOURCE/scripts/setup" --tests)"
[[ "$rest" == "$(comm -13 <(echo "$run_list") <(echo "$test_list"))" ]] ||
  fail "with the program's packages installed, scripts/setup --tests installs $(echo $rest)"
echo "$test_list" >"$WORK/all"
INSTALLED="$WORK/all"
for options in "" "--tests"; do
  installs "$SOURCE/scripts/setup" $options >/dev/null
  [[ ! -s "$WORK/log" && ! -s "$WORK/out" ]] ||
    fail "scripts/setup $options with everything installed: $(cat "$WORK/log" "$WORK/out")"
done

# As root and as a user, scripts/setup reaches apt-get (through sudo only as
# a user) with the frontend that asks no questions, and keeps what apt-get
# prints out of sight unless apt-get fails; then it shows apt-get's own words
# and fails too.
# who runs it | what apt-get prints | its status | the verdict | what the output must show
debconf="debconf: delaying package configuration, since apt-utils is not installed"
cases=(
  "root|$debconf|0|pass|"
  "user|$debconf|0|pass|"
  "user|E: Unable to locate package libzip-dev|100|fail|E: Unable to locate package libzip-dev"
)
INSTALLED="$WORK/none"
for row in "${cases[@]}"; do
  IFS='|' read -r ROLE says status verdict shows <<<"$row"
  echo "$says" >"$APT/says"
  echo "$status" >"$APT/status"
  got="$(installs "$SOURCE/scripts/setup")"
  what="scripts/setup as $ROLE, apt-get printing \"$says\" and ending with $status"
  if [[ "$verdict" == pass ]]; then
    [[ "$(cat "$WORK/status")" == 0 && "$got" == "$run_list" ]] ||
      fail "$what: status $(cat "$WORK/status"), installs $(echo $got); it printed: $(cat "$WORK/out")"
    [[ "$(cat "$WORK/out")" == "Installing: "* && "$(wc -l <"$WORK/out")" == 1 ]] ||
      fail "$what printed more than what it installs: $(cat "$WORK/out")"
  else
    [[ "$(cat "$WORK/status")" != 0 ]] || fail "$what did not fail"
    grep -qxF -- "$shows" "$WORK/out" || fail "$what did not show \"$shows\": $(cat "$WORK/out")"
  fi
  grep -q '^apt-get update' "$WORK/log" || fail "$what did not update apt's lists first: $(cat "$WORK/log")"
  frontends="$(sed -n 's/^frontend //p' "$WORK/log" | sort -u)"
  [[ "$frontends" == noninteractive ]] ||
    fail "$what ran apt-get with the frontend \"$frontends\", not noninteractive: $(cat "$WORK/log")"
  through_sudo="$(grep -c '^sudo ' "$WORK/log" || true)"
  if [[ "$ROLE" == root ]] && ((through_sudo)); then fail "$what ran sudo as root: $(cat "$WORK/log")"; fi
  if [[ "$ROLE" == user ]] && ! ((through_sudo)); then fail "$what did not run apt-get through sudo"; fi
done
rm -f "$APT/says" "$APT/status"

# A user where no sudo is to be had is told so in one line, before anything
# is tried; with nothing missing, nothing is asked of anyone.
ROLE=nosudo
got="$(installs "$SOURCE/scripts/setup")"
[[ "$(cat "$WORK/status")" != 0 ]] || fail "scripts/setup without sudo did not fail"
[[ ! -s "$WORK/log" && -z "$got" ]] || fail "scripts/setup without sudo tried: $(cat "$WORK/log")"
[[ "$(wc -l <"$WORK/out")" == 1 ]] && grep -q "as root, or as a user with sudo" "$WORK/out" ||
  fail "scripts/setup without sudo did not say in one line that it needs root or sudo: $(cat "$WORK/out")"
INSTALLED="$WORK/all"
installs "$SOURCE/scripts/setup" --tests >/dev/null
[[ "$(cat "$WORK/status")" == 0 && ! -s "$WORK/out" ]] ||
  fail "scripts/setup without sudo, with everything installed: $(cat "$WORK/out")"
INSTALLED="$WORK/none"
ROLE=user

# scripts/run builds, into build-release/, the programs that the README names
# there (build-release/<program>), each one that CMakeLists.txt makes.
installs "$SOURCE/scripts/run" >/dev/null
build_line="$(grep '^cmake --build ' "$WORK/log" || true)"
[[ -n "$build_line" ]] || fail "scripts/run did not build: $(cat "$WORK/log" "$WORK/out")"
read -r -a build <<<"$build_line"
[[ "${build[2]##*/}" == build-release ]] || fail "scripts/run builds in ${build[2]}, not build-release/"
targets=()
listing=0
for word in "${build[@]:3}"; do
  if [[ "$word" == -* ]]; then
    listing=0
    if [[ "$word" == --target ]]; then listing=1; fi
  elif ((listing)); then
    targets+=("$word")
  fi
done
for t in "${targets[@]}"; do
  grep -qE "add_executable\($t[ )]" "$SOURCE/CMakeLists.txt" || fail "scripts/run builds $t, which CMakeLists.txt does not make"
done
built="$(printf '%s\n' "${targets[@]}" | sort -u)"
named="$(grep -oE 'build-release/[A-Za-z0-9_-]+(\.[A-Za-z0-9_]+)*' "$SOURCE/README.md" |
         sed -n '/\./!s|^build-release/||p' | sort -u || true)"
[[ -n "$built" && "$built" == "$named" ]] ||
  fail "scripts/run builds $(echo $built); the README names in build-release/ $(echo $named)"

echo "setup lists: $(wc -l <<<"$run_list") packages for scripts/run, $(wc -l <<<"$test_list") for scripts/test"
