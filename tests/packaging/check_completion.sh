#!/usr/bin/env bash
# torotare-table's bash completion, driven as bash drives it on Tab: each case
# is the words typed so far, and what the completion must offer (all of
# them, in any order) or "-" for nothing.
# usage: check_completion.sh PROGRAM COMPLETION_FILE
set -u
program=$1 completion=$2
source /usr/share/bash-completion/bash_completion
source "$completion"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch tank.xlsx tank.png notes.txt

# Every option that --help lists, read here independently of the completion.
options=$("$program" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort | tr '\n' ' ')

failures=0
check() { # expected words...
  local expected=$1
  shift
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _torotare_table "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local offered
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | grep . | sort | tr '\n' ' ')
  [ -n "$offered" ] || offered="- "
  if [ "$offered" != "$expected " ]; then
    echo "FAIL: '${COMP_LINE}<Tab>' offers '$offered', expected '$expected '"
    failures=$((failures + 1))
  fi
}

check "${options% }" --
check "--fill-limit --float-arm --float-pivot --float-step --format --fullness" --f
check "--outer --output" --out
check "csv json table" --format ""
check "csv" --format=c
check "tank.png tank.xlsx" --section tank
check "tank.xlsx" --outer 650 --output=tank.x
check "tank.png tank.xlsx" --float-arm 95 --dial tank
check "-" --float-arm 95 --sender-ohms ""
check "-" --outer ""
check "-" --step ""
exit $((failures > 0))
