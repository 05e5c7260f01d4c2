#!/usr/bin/env bash
# A manual page renders as man shows it, without a single warning from groff.
# usage: check_man_page.sh PAGE
set -u
errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ] || [ -n "$errors" ]; then
  echo "FAIL: man -l $1 (status $status):"
  echo "$errors"
  exit 1
fi
