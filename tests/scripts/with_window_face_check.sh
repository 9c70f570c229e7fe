#!/usr/bin/env bash
# Checks that with_window_face.sh gives its command's verdict, in each face
# of the window's list: the GUI tests run through it, so a wrapper that
# ended well whatever its command did would let every failing window test
# pass. Each case runs a stand-in command that ends with a known status (or
# is killed), and compares the wrapper's status with it; the command is told
# the face it runs in.
# Usage: with_window_face_check.sh <source folder>
set -euo pipefail
SOURCE="$1"
WRAPPER="$SOURCE/tests/scripts/with_window_face.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# stand-in command | the status the wrapper must end with
cases=(
  "exit 0|0"
  "exit 1|1"
  "exit 3|3"
  "kill -KILL \$\$|137"
)
for face in "Tahoma" "DejaVu Sans Condensed" "Liberation Sans" "DejaVu Sans"; do
  for case in "${cases[@]}"; do
    IFS='|' read -r command expected <<<"$case"
    status=0
    bash "$WRAPPER" "$SOURCE" "$face" bash -c "$command" >/dev/null 2>&1 || status=$?
    [[ "$status" == "$expected" ]] ||
      fail "in $face, the wrapper around \"$command\" ended with $status, not $expected"
  done
  named="$(bash "$WRAPPER" "$SOURCE" "$face" bash -c 'printf %s "$QV_WINDOW_FACE"')"
  [[ "$named" == "$face" ]] || fail "the command was told the face \"$named\", not \"$face\""
done

# A face outside the window's list runs nothing and fails.
status=0
bash "$WRAPPER" "$SOURCE" "Comic Sans" touch "$WORK/ran" >/dev/null 2>&1 || status=$?
[[ "$status" != 0 ]] || fail "the wrapper passed with a face outside the window's list"
[[ ! -e "$WORK/ran" ]] || fail "the wrapper ran its command with a face outside the window's list"
echo "with_window_face.sh gives its command's verdict in each face"
