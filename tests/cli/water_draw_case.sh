#!/usr/bin/env bash
# Runs torotare-table --water-draw on a file written for the case, in a folder
# of its own, asking for the certificate and the workbook as well, and checks
# what the user would see: the exit status, stderr against a Perl pattern
# (exactly one line on failure), stdout against another, and on failure no
# output and no file left beside the input.
# usage: water_draw_case.sh LOCALE STATUS STDOUT_PATTERN STDERR_PATTERN FILE_TEXT PROGRAM [ARG]...
# FILE_TEXT goes through printf %b: \n, \r, \t and \xHH stand for those bytes.
set -u
locale=$1 status=$2 out_pattern=$3 err_pattern=$4 text=$5
shift 5
program=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
printf '%b' "$text" >draw.csv
LC_ALL=$locale "$program" --water-draw draw.csv "$@" >"$folder.out" 2>"$folder.err"
actual=$?
out=$(cat "$folder.out") err=$(cat "$folder.err")
rm -f "$folder.out" "$folder.err"
fail() { echo "FAIL: $*"; echo "--- stdout"; printf '%s\n' "$out" | head -20; echo "--- stderr"; printf '%s\n' "$err"; exit 1; }
[ "$actual" -eq "$status" ] || fail "exit status $actual, expected $status"
match() { # text pattern name
  PATTERN=$2 perl -0777 -e 'exit((join "", <STDIN>) =~ /$ENV{PATTERN}/s ? 0 : 1)' <<<"$1" || fail "$3 does not match: $2"
}
if [ -n "$err_pattern" ]; then match "$err" "$err_pattern" stderr; else [ -z "$err" ] || fail "stderr not empty"; fi
[ -z "$out_pattern" ] || match "$out" "$out_pattern" stdout
if [ "$status" -ne 0 ]; then
  [ -z "$out" ] || fail "stdout not empty"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "stderr is not exactly one line"
  left=$(ls -A)
  [ "$left" = draw.csv ] || fail "files left beside the input: $left"
fi
exit 0
