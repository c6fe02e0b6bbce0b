#!/usr/bin/env bash
# Data flows one way: a file includes headers of its own layer or of lower layers only. The
# table gives each layer its rank; a path belongs to its longest listed prefix. Layers of one
# rank stand side by side and include nothing of each other.
# Usage: layer_order.sh <source directory>
set -uo pipefail
cd "$1" || exit 2

layers='
platform 0
game 1
movegen 2
eval 3
search 4
front 5
front/engine 6
front/xboard 7
front/uci 7
front/command_line 8
front/main.cpp 9
'

# Upward includes not yet taken out: "FILE HEADER" each. An entry that no longer occurs fails
# the check too, so the list only shrinks.
pending='
'

# "LAYER RANK" of a path: its longest prefix in the table.
layer_of() {
  awk -v path="$1" 'NF == 2 && (path == $1 || index(path, $1 "/") == 1 || index(path, $1 ".") == 1) &&
                    length($1) > best { best = length($1); found = $1 " " $2 }
                    END { print found }' <<<"$layers"
}

failed=0
found=$(mktemp)
trap 'rm -f "$found"' EXIT
while IFS= read -r file; do
  read -r from from_rank <<<"$(layer_of "$file")"
  [[ -n $from ]] || { echo "$file: in no layer of the table" >&2; failed=1; continue; }
  while IFS= read -r header; do
    read -r to to_rank <<<"$(layer_of "$header")"
    [[ -n $to && $to != "$from" ]] || continue
    ((to_rank < from_rank)) && continue
    if grep -qxF "$file $header" <<<"$pending"; then
      echo "$file $header" >>"$found"
    else
      echo "$file (layer $from) includes $header (layer $to)" >&2
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform game movegen eval search front -name '*.cpp' -o -name '*.h' | sort)

while IFS= read -r entry; do
  [[ -z $entry ]] || grep -qxF "$entry" "$found" ||
    { echo "pending entry no longer occurs, take it off the list: $entry" >&2; failed=1; }
done <<<"$pending"
exit $failed
