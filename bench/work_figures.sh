#!/usr/bin/env bash
# The work of one generation of the large bill and of its floor, which does
# not swing with the machine's state as their times do: the instructions
# retired and the allocations made (operator new) per run, and their ratios.
# Counted by the kernel's counter where the machine has one, else under
# callgrind (valgrind), one run each.
#
# Usage: bench/work_figures.sh [build folder] [size]
#   build folder: a Release build with the benchmarks (default build-bench)
#   size: 1, 2 or 4, the large bill's size (default 4, the whole)
# QV_WORK_COUNTER=callgrind counts under callgrind even where the kernel
# counts; QV_WORK_PROFILE=1 prints the ten costliest functions (callgrind).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build-bench}"
SIZE="${2:-4}"
BENCH="$BUILD/GenerationPipelinesBench"
[[ -x "$BENCH" ]] || { echo "no $BENCH: build the target GenerationPipelinesBench (Release) first" >&2; exit 1; }
CASES=(GenerateBill GenerateBillFloor)
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

# One run of a case: its JSON report in $OUT/<case>.json.
run_case() {
  "${@:2}" "$BENCH" --benchmark_filter="^BM_LargeBill_$1/$SIZE\$" --benchmark_min_time=0.0001 \
    --benchmark_format=json >"$OUT/$1.json" 2>"$OUT/$1.err"
}
# A field of the case's JSON report (the first of that name).
field() { sed -n "s/^ *\"$2\": \([0-9.e+-]*\),\{0,1\}$/\1/p" "$OUT/$1.json" | head -n1; }

declare -A instructions
counter="${QV_WORK_COUNTER:-kernel}"
if [[ "$counter" == kernel ]]; then
  run_case GenerateBill
  if [[ -n "$(field GenerateBill instructions)" ]]; then
    run_case GenerateBillFloor
    for c in "${CASES[@]}"; do instructions[$c]="$(field "$c" instructions)"; done
  else
    counter=callgrind
  fi
fi
if [[ "$counter" == callgrind ]]; then
  command -v valgrind >/dev/null || { echo "no kernel counter and no valgrind: apt-get install valgrind" >&2; exit 1; }
  for c in "${CASES[@]}"; do
    run_case "$c" valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$OUT/$c.callgrind"
    runs="$(field "$c" iterations)"
    # The instructions collected (only inside the counted spans).
    ir="$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$OUT/$c.callgrind" | head -n1)"
    instructions[$c]=$((ir / runs))
  done
fi

echo "GenerateBill on the large bill at size $SIZE against its floor, counted by $counter:"
for c in "${CASES[@]}"; do
  printf '  %-20s %15.0f instructions %12.0f allocations\n' "$c" "${instructions[$c]}" "$(field "$c" allocations)"
done
awk -v g="${instructions[GenerateBill]}" -v f="${instructions[GenerateBillFloor]}" \
  -v ga="$(field GenerateBill allocations)" -v fa="$(field GenerateBillFloor allocations)" \
  'BEGIN { printf "  ratio: %.2fx (instructions), %.2fx (allocations)\n", g / f, ga / fa }'
if [[ "${QV_WORK_PROFILE:-0}" == 1 && "$counter" == callgrind ]]; then
  echo "The ten costliest functions of GenerateBill by their own instructions (one run):"
  callgrind_annotate "$OUT/GenerateBill.callgrind" 2>/dev/null |
    awk '/file:function/ { on = 1; next } on && /^-+$/ { next } on && NF && c < 10 { print "  " substr($0, 1, 150); c++ }'
fi
