#!/usr/bin/env bash
# Checks that scripts/fuzz counts a target as fuzzed only when it ran: each
# case puts a stand-in for a libFuzzer target in a folder of its own, runs
# the script over it (without building) and looks at the verdict and at
# what the script says.
# Usage: fuzz_script_check.sh <source folder>
set -euo pipefail
SOURCE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A stand-in target: prints $2 (lines, with \n), leaves a crash input when $4
# says so, and ends with status $3.
stand_in() {
  local folder="$1" text="$2" status="$3" crash="${4:-}"
  mkdir -p "$folder"
  cat >"$folder/fuzz_stand_in" <<SCRIPT
#!/usr/bin/env bash
printf '%b' '$text'
if [[ -n "$crash" ]]; then
  for a in "\$@"; do
    case "\$a" in -artifact_prefix=*) printf 'x' >"\${a#-artifact_prefix=}crash-0001" ;; esac
  done
fi
exit $status
SCRIPT
  chmod +x "$folder/fuzz_stand_in"
}

ran='INFO: Seed: 1\n#4096 DONE   cov: 10 ft: 12 corp: 3/9b exec/s: 4096 rss: 30Mb\nstat::number_of_executed_units: 4096\n'

# name | what the target prints | its status | crash | verdict | what the script must say
cases=(
  "runs|$ran|0||pass|== fuzz_stand_in for 1s"
  "missing||0||fail|fuzz target fuzz_does_not_exist failed: it was not built"
  "silent||0||fail|it reported no inputs run"
  "refused option|INFO: Seed: 1\nERROR: unknown flag -bogus\n|1||fail|it ended with status 1"
  "unreadable corpus|ERROR: The required directory \"corpus\" does not exist\n|1||fail|The required directory"
  "no inputs|INFO: Seed: 1\nstat::number_of_executed_units: 0\n|0||fail|it ran no inputs"
  "crash|==1==ERROR: AddressSanitizer: heap-buffer-overflow\nSUMMARY: AddressSanitizer\n|77|yes|fail|found a crash"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name text status crash verdict says <<<"$row"
  folder="$WORK/${name// /-}"
  target=fuzz_stand_in
  if [[ "$name" == missing ]]; then
    mkdir -p "$folder"
    target=fuzz_does_not_exist
  else
    stand_in "$folder" "$text" "$status" "$crash"
  fi
  result=pass
  QV_FUZZ_TARGETS="$folder" bash "$SOURCE/scripts/fuzz" 1 "$target" >"$folder/out" 2>&1 || result=fail
  [[ "$result" == "$verdict" ]] || { cat "$folder/out" >&2; fail "$name: the script should $verdict, it did not"; }
  grep -qF -- "$says" "$folder/out" || { cat "$folder/out" >&2; fail "$name: the script does not say \"$says\""; }
  if [[ -n "$crash" ]]; then
    ls "$folder/artifacts/fuzz_stand_in-"* >/dev/null 2>&1 || fail "$name: the crash input was not kept"
  fi
done
echo "fuzz script: ${#cases[@]} cases as expected"
