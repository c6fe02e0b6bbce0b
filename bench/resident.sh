#!/usr/bin/env bash
# Resident size of engines (Linux, from /proc): just started, after the "bench" command (its
# tables of 2^18 slots), and after a search of depth 9 from the start position in the table of
# the default size. VmRSS is the resident size at that moment, VmHWM its peak so far, in kB.
#
# Usage: bench/resident.sh ENGINE...
set -euo pipefail
(($#)) || { sed -n '6s/^# //p' "$0" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "VmRSS VmHWM" of process $1.
sizes() { awk '/^VmRSS:/ { rss = $2 } /^VmHWM:/ { hwm = $2 } END { print rss, hwm }' "/proc/$1/status"; }

# Wait until the engine's output holds a line matching $1 (at most a minute).
await() {
  local tries=600
  until grep -q "$1" "$work/out"; do
    ((--tries)) || { echo "no '$1' from the engine" >&2; exit 1; }
    sleep 0.1
  done
  sleep 0.2
}

printf '%-40s %18s %18s %18s\n' "engine (VmRSS VmHWM, kB)" "idle" "after bench" "after search"
for engine in "$@"; do
  mkfifo "$work/in"
  "$engine" <"$work/in" >"$work/out" 2>&1 &
  pid=$!
  exec 3>"$work/in"
  sleep 1
  idle=$(sizes "$pid")
  echo bench >&3
  await '^bench '
  benched=$(sizes "$pid")
  printf 'xboard\nprotover 2\nnew\nforce\nsd 9\ngo\n' >&3
  await '^move '
  searched=$(sizes "$pid")
  echo quit >&3
  exec 3>&-
  wait "$pid" || true
  rm -f "$work/in" "$work/out"
  printf '%-40s %18s %18s %18s\n' "$engine" "$idle" "$benched" "$searched"
done
