#!/usr/bin/env bash
# Runs one command-line case as a user would and checks what they would see.
# usage: run_case.sh LOCALE STATUS STDOUT_PATTERN STDERR_PATTERN PROGRAM [ARG]...
# Patterns are Perl regular expressions matched against the whole output, '.'
# matching line breaks too; an empty pattern means the stream must be empty.
set -u
locale=$1 status=$2 out_pattern=$3 err_pattern=$4
shift 4
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
LC_ALL=$locale "$@" >"$out" 2>"$err"
actual=$?
fail() { echo "FAIL: $*"; echo "--- stdout"; head -c 2000 "$out"; echo "--- stderr"; cat "$err"; exit 1; }
[ "$actual" -eq "$status" ] || fail "exit status $actual, expected $status"
check() { # file pattern name
  if [ -z "$2" ]; then
    [ ! -s "$1" ] || fail "$3 not empty"
  else
    PATTERN=$2 perl -0777 -ne 'exit(/$ENV{PATTERN}/s ? 0 : 1)' "$1" || fail "$3 does not match: $2"
  fi
}
check "$out" "$out_pattern" stdout
check "$err" "$err_pattern" stderr
if [ "$status" -ne 0 ]; then
  [ "$(wc -l <"$err")" -eq 1 ] || fail "stderr is not exactly one line"
fi
exit 0
