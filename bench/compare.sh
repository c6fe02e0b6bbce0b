#!/usr/bin/env bash
# Side-by-side speed of an older commit and the current tree: perft over positions of each
# variant, the "bench" command, and, where Stockfish is installed, perft against its "go perft".
# Both engines are built in Release in a temporary directory and run interleaved, round after
# round and in alternating order, so that a shared machine's drift hits both alike. Each figure is
# the median over the rounds; the ratio of two rates is taken round by round, then its median.
#
# Usage: bench/compare.sh [-r ROUNDS] [-j JOBS] [-s STOCKFISH|-S] [OLD_COMMIT]
#   -r ROUNDS     rounds of every measurement (default 5, about two minutes in all)
#   -j JOBS       parallel build jobs (default: the processor count, at most 8)
#   -s STOCKFISH  the Stockfish program (default: stockfish on PATH, else /usr/games/stockfish)
#   -S            no comparison with Stockfish
#   OLD_COMMIT    default 82f4548, the first build with a bench: the anchor of the speed goals
# The last lines sum up the two anchored ratios: the bench against OLD_COMMIT and perft against
# Stockfish (the geometric mean over its three positions).
set -euo pipefail

rounds=5
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 8)) && jobs=8
stockfish=$(command -v stockfish || echo /usr/games/stockfish)

usage() { sed -n '8,13s/^# \{0,1\}//p' "$0" >&2; exit 2; }
while getopts 'r:j:s:Sh' option; do
  case $option in
    r) rounds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    s) stockfish=$OPTARG ;;
    S) stockfish= ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
(($# <= 1)) || usage
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage
old_commit=${1:-82f4548}

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
git -C "$repo" rev-parse --verify --quiet "$old_commit^{commit}" >/dev/null ||
  { echo "not a commit: $old_commit" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build SOURCE_DIR BUILD_DIR: the engine program alone, Release.
build() {
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  if ! { cmake -S "$1" -B "$2" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_TESTS=OFF &&
    cmake --build "$2" -j "$jobs" --target brimvale; } >"$2.log" 2>&1; then
    cat "$2.log" >&2
    echo "build of $1 failed" >&2
    exit 1
  fi
}
echo "building $old_commit and the current tree in $work"
mkdir -p "$work/old-source"
git -C "$repo" archive "$old_commit" | tar -x -C "$work/old-source"
build "$work/old-source" "$work/old"
build "$repo" "$work/new"
old=$work/old/brimvale new=$work/new/brimvale

# Positions: label, console commands that set the game up, perft depth, times counted in a row
# (so that every figure takes a tenth of a second or more).
positions=(
  "chess start|new|5|4"
  "chess Kiwipete|new\nsetboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|4|4"
  "chess endgame|new\nsetboard 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|6|2"
  "berolina start|variant berolina|5|1"
  "berolina Kiwipete|variant berolina\nsetboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|4|3"
  "seirawan start|variant seirawan|5|1"
  "seirawan Kiwipete|variant seirawan\nsetboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R [HEhe] w KQkq - 0 1|4|1"
  "spartan start|variant spartan|5|2"
  "spartan middle game|variant spartan\nsetboard lgk1ckwl/hhh2hhh/3hc3/3h4/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQ - 2 4|5|1"
)
# The three positions measured against Stockfish: FEN and depth.
stockfish_positions=(
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1|6"
  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|5"
  "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|7"
)

# engine_perft ENGINE SETUP DEPTH [TIMES]: "nodes ms" as the engine reports them, summed over
# TIMES counts in a row.
engine_perft() {
  { printf '%b\n' "$2"; for ((n = 0; n < ${4:-1}; n++)); do printf 'perft %d\n' "$3"; done; echo quit; } |
    "$1" 2>/dev/null | grep -oE 'nodes [0-9]+ time [0-9]+ nps [0-9]+' |
    awk '{ nodes += $2; ms += $4 } END { if (NR) print nodes, ms }'
}

# engine_bench ENGINE: "nodes ms" of the bench summary line, from "brimvale bench" or else from
# the console command; nothing where the engine has no bench.
bench_summary() { grep -oE 'bench [0-9]+ nodes [0-9]+ ms [0-9]+ nps' | tail -n 1 | awk '{ print $2, $4 }'; }
engine_bench() {
  local summary
  summary=$(timeout 600 "$1" bench </dev/null 2>/dev/null | bench_summary)
  [[ -n $summary ]] || summary=$(printf 'bench\nquit\n' | timeout 600 "$1" 2>/dev/null | bench_summary)
  echo "$summary"
}

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "${t#0}"; }

# stockfish_perft FEN DEPTH: "nodes ms", timed from "go perft" to its total.
stockfish_perft() {
  local line start end
  coproc STOCKFISH { exec "$stockfish" 2>/dev/null; }
  printf 'position fen %s\nisready\n' "$1" >&"${STOCKFISH[1]}"
  while read -r line <&"${STOCKFISH[0]}" && [[ $line != readyok ]]; do :; done
  start=$(now_us)
  printf 'go perft %d\n' "$2" >&"${STOCKFISH[1]}"
  while read -r line <&"${STOCKFISH[0]}" && [[ $line != "Nodes searched:"* ]]; do :; done
  end=$(now_us)
  printf 'quit\n' >&"${STOCKFISH[1]}"
  wait "$STOCKFISH_PID" 2>/dev/null || true
  echo "${line##*: } $(((end - start) / 1000))"
}

# rate NODES MS: nodes per second (a time of 0 ms counts as 1).
rate() { awk -v n="$1" -v ms="$2" 'BEGIN { printf "%.0f", n * 1000 / (ms > 0 ? ms : 1) }'; }
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
geometric_mean() { tr ' ' '\n' | grep . | awk '{ s += log($1); n++ } END { if (n) printf "%.3f", exp(s / n) }'; }
mega() { awk -v r="$1" 'BEGIN { printf "%.2f", r / 1e6 }'; }

# Results by measurement index: rates of each round (space separated), ratios, node counts.
# Results by measurement key: each round's rates and ratio, and the two node counts.
declare -A old_rates new_rates ratios counts
record() {  # KEY OLD_RESULT NEW_RESULT, each "nodes ms"
  local old_nodes old_ms new_nodes new_ms old_rate new_rate
  read -r old_nodes old_ms <<<"$2"
  read -r new_nodes new_ms <<<"$3"
  if [[ -z ${old_nodes:-} || -z ${new_nodes:-} ]]; then
    echo "  $1: no figure from one of the two, left out" >&2
    return
  fi
  old_rate=$(rate "$old_nodes" "$old_ms") new_rate=$(rate "$new_nodes" "$new_ms")
  old_rates[$1]+=" $old_rate" new_rates[$1]+=" $new_rate"
  ratios[$1]+=" $(awk -v a="$new_rate" -v b="$old_rate" 'BEGIN { printf "%.4f", a / b }')"
  counts[$1]+=" $old_nodes/$new_nodes"
}

have_stockfish=
[[ -n $stockfish ]] && command -v "$stockfish" >/dev/null && have_stockfish=yes

for ((round = 1; round <= rounds; round++)); do
  echo "round $round of $rounds"
  for i in "${!positions[@]}"; do
    IFS='|' read -r _ setup depth times <<<"${positions[$i]}"
    if ((round % 2)); then
      a=$(engine_perft "$old" "$setup" "$depth" "$times") b=$(engine_perft "$new" "$setup" "$depth" "$times")
    else
      b=$(engine_perft "$new" "$setup" "$depth" "$times") a=$(engine_perft "$old" "$setup" "$depth" "$times")
    fi
    record "perft $i" "$a" "$b"
  done
  # A bench that prints 0 ms (a placeholder) gives no rate.
  if ((round % 2)); then a=$(engine_bench "$old") b=$(engine_bench "$new")
  else b=$(engine_bench "$new") a=$(engine_bench "$old"); fi
  [[ -n $a && -n $b && ${a#* } != 0 && ${b#* } != 0 ]] && record bench "$a" "$b"
  if [[ -n $have_stockfish ]]; then
    for i in "${!stockfish_positions[@]}"; do
      IFS='|' read -r fen depth <<<"${stockfish_positions[$i]}"
      if ((round % 2)); then
        a=$(stockfish_perft "$fen" "$depth") b=$(engine_perft "$new" "new\nsetboard $fen" "$depth")
      else
        b=$(engine_perft "$new" "new\nsetboard $fen" "$depth") a=$(stockfish_perft "$fen" "$depth")
      fi
      record "stockfish $i" "$a" "$b"
    done
  fi
done

# report KEY LABEL: one line of medians; says so when the two sides counted different nodes.
report() {
  local pair differ=
  [[ -n ${counts[$1]:-} ]] || { printf '%-26s no figures\n' "$2"; return; }
  for pair in ${counts[$1]}; do [[ ${pair%/*} == "${pair#*/}" ]] || differ=yes; done
  printf '%-26s %12s %9s %9s %7s' "$2" "$(awk '{ split($1, p, "/"); print p[1] }' <<<"${counts[$1]}")" \
    "$(mega "$(median <<<"${old_rates[$1]}")")" "$(mega "$(median <<<"${new_rates[$1]}")")" \
    "$(median <<<"${ratios[$1]}")"
  [[ -n $differ ]] && printf '   COUNTS DIFFER:%s' "${counts[$1]}"
  printf '\n'
}

echo
echo "old = $old_commit ($(git -C "$repo" rev-parse --short "$old_commit")), new = the current tree;" \
  "median of $rounds rounds, rates in millions per second"
printf '%-26s %12s %9s %9s %7s\n' "perft, depth x counts" "nodes" "old" "new" "new/old"
perft_ratios=
for i in "${!positions[@]}"; do
  IFS='|' read -r label _ depth times <<<"${positions[$i]}"
  report "perft $i" "$label d$depth x$times"
  perft_ratios+=" $(median <<<"${ratios["perft $i"]}")"
done
printf '%-26s %12s %9s %9s %7s\n' "geometric mean" "" "" "" "$(geometric_mean <<<"$perft_ratios")"

echo
if [[ -n ${ratios[bench]:-} ]]; then
  printf '%-26s %12s %9s %9s %7s\n' "bench" "nodes" "old" "new" "new/old"
  report bench "bench"
else
  echo "bench: skipped (no bench summary with a time in the old or the new engine)"
fi

echo
if [[ -n $have_stockfish ]]; then
  printf '%-26s %12s %9s %9s %7s\n' "perft vs Stockfish" "nodes" "Stockfish" "new" "new/SF"
  stockfish_ratios=
  labels=("chess start" "chess Kiwipete" "chess endgame")
  for i in "${!stockfish_positions[@]}"; do
    report "stockfish $i" "${labels[$i]} d${stockfish_positions[$i]##*|}"
    stockfish_ratios+=" $(median <<<"${ratios["stockfish $i"]}")"
  done
  stockfish_mean=$(geometric_mean <<<"$stockfish_ratios")
  printf '%-26s %12s %9s %9s %7s\n' "geometric mean" "" "" "" "$stockfish_mean"
else
  echo "Stockfish: skipped (${stockfish:-left out with -S}${stockfish:+ not found})"
fi

echo
echo "against the anchors"
printf '%-44s %s\n' "bench nps, new / $old_commit" "${ratios[bench]:+$(median <<<"${ratios[bench]}")}"
printf '%-44s %s\n' "perft nps, new / Stockfish (geometric mean)" "${stockfish_mean:-}"

