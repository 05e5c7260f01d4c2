#!/usr/bin/env bash
# Runs torotare-table --batch on a product-line file written for the case, in
# a folder of its own, and checks what the user would see: the exit status,
# stderr against a Perl pattern (exactly one line on failure), stdout empty on
# failure, and no file left beside the input.
# usage: batch_case.sh LOCALE STATUS STDERR_PATTERN FILE_TEXT PROGRAM [ARG]...
# FILE_TEXT goes through printf %b: \n, \r, \t and \xHH stand for those bytes.
set -u
locale=$1 status=$2 err_pattern=$3 text=$4
shift 4
program=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
printf '%b' "$text" >models.csv
LC_ALL=$locale "$program" --batch models.csv "$@" >"$folder.out" 2>"$folder.err"
actual=$?
out=$(cat "$folder.out") err=$(cat "$folder.err")
rm -f "$folder.out" "$folder.err"
fail() { echo "FAIL: $*"; echo "--- stdout"; printf '%s\n' "$out" | head -20; echo "--- stderr"; printf '%s\n' "$err"; exit 1; }
[ "$actual" -eq "$status" ] || fail "exit status $actual, expected $status"
if [ -n "$err_pattern" ]; then
  PATTERN=$err_pattern perl -0777 -e 'exit((join "", <STDIN>) =~ /$ENV{PATTERN}/s ? 0 : 1)' <<<"$err" ||
    fail "stderr does not match: $err_pattern"
else
  [ -z "$err" ] || fail "stderr not empty"
fi
if [ "$status" -ne 0 ]; then
  [ -z "$out" ] || fail "stdout not empty"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "stderr is not exactly one line"
fi
left=$(ls -A)
[ "$left" = models.csv ] || fail "files left beside the input: $left"
exit 0
