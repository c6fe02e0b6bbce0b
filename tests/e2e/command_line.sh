#!/usr/bin/env bash
# The program's arguments: each case runs the engine with its arguments and "ping 1" waiting on
# standard input, and compares the exit status, standard output and standard error. The argument
# "bench" is run by the bench signature test (bench_signature.sh).
# Usage: command_line.sh <engine binary> <version> <expected help text>
set -uo pipefail

engine=$1
version=$2
help_text=$(<"$3")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# check <name> <status> <stdout> <stderr> [arguments...]
check() {
  local name=$1 status=$2 want_out=$3 want_err=$4
  shift 4
  timeout 60 "$engine" "$@" <<<'ping 1' >"$scratch/out" 2>"$scratch/err"
  local got_status=$? got_out got_err
  got_out=$(<"$scratch/out")
  got_err=$(<"$scratch/err")
  local problems=()
  [[ $got_status == "$status" ]] || problems+=("status $got_status, expected $status")
  [[ $got_out == "$want_out" ]] || problems+=("standard output: '$got_out', expected '$want_out'")
  [[ $got_err == "$want_err" ]] || problems+=("standard error: '$got_err', expected '$want_err'")
  if ((${#problems[@]})); then
    printf '%s:\n' "$name" >&2
    printf '  %s\n' "${problems[@]}" >&2
    failed=1
  fi
}

try_help="Try 'brimvale --help' for more information."

check "--version" 0 "brimvale $version" "" --version
check "-v" 0 "brimvale $version" "" -v
check "--help" 0 "$help_text" "" --help
check "-h" 0 "$help_text" "" -h
check "unknown option" 2 "" "brimvale: unknown option '--frobnicate'"$'\n'"$try_help" --frobnicate
check "unknown argument" 2 "" "brimvale: unknown argument 'xboard'"$'\n'"$try_help" xboard
check "empty argument" 2 "" "brimvale: unknown argument ''"$'\n'"$try_help" ""
check "second argument" 2 "" "brimvale: unexpected argument '--help'"$'\n'"$try_help" --version --help
check "options after bench" 2 "" "brimvale: unexpected argument 'bench'"$'\n'"$try_help" bench bench
check "no argument runs the command loop" 0 $'#[-]>pong 1\n#[-]>' ""
exit $failed
