#!/usr/bin/env bash
# The tables torotare-table prints for a set of tanks and locales, compared
# text for text with the tables recorded in this folder. Any change to a digit
# a gauge maker would read fails here.
set -u
program=$1
folder=$(dirname "$0")
status=0
while IFS='|' read -r name locale args refusal; do
  case "$name" in \#* | "") continue ;; esac
  if [ -n "$refusal" ]; then
    # shellcheck disable=SC2086 # the arguments are words
    said=$(LC_ALL=$locale "$program" $args 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 1 ] || [ "$said" != "$refusal" ] || [ -n "$(LC_ALL=$locale "$program" $args 2>/dev/null)" ]; then
      echo "FAIL: $name is not refused as recorded: status $code, said: $said"
      status=1
    fi
    continue
  fi
  # shellcheck disable=SC2086 # the arguments are words
  if ! diff -u "$folder/$name.txt" <(LC_ALL=$locale "$program" $args 2>&1) >/dev/null; then
    echo "FAIL: $name differs:"
    diff -u "$folder/$name.txt" <(LC_ALL=$locale "$program" $args 2>&1) | head -20
    status=1
  fi
done <"$folder/cases.txt"
[ $status -eq 0 ] && echo "all recorded tables match"
exit $status
