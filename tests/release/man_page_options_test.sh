#!/usr/bin/env bash
# Every option the program's --help names has its own entry in the manual page's OPTIONS section,
# so an option added to the usage without a word in the page fails here.
#   man_page_options_test.sh PROGRAM PAGE
set -uo pipefail
program=$1
page=$2

# The options a text names: words that start with one or two dashes after a blank, a bracket, a
# bar or the start of a line (so that a hyphenated word is no option).
options_in() {
  grep -oE '(^|[][ |(,])--?[a-z][a-z-]*' | sed -E 's/^[][ |(,]//' | sort -u
}

usage=$("$program" --help) || {
  echo "$program --help failed"
  exit 1
}
offered=$(options_in <<<"$usage")
if [[ -z $offered ]]; then
  printf '%s --help names no option:\n%s\n' "$program" "$usage"
  exit 1
fi

# The entries of the page's OPTIONS section: the tag line that follows each .TP there, with its
# escaped dashes and font changes made plain.
entries=$(awk '/^\.SH/ { inside = ($2 == "OPTIONS"); next }
               inside && tag { print; tag = 0 }
               inside && /^\.TP/ { tag = 1 }' "$page" | sed -E 's/\\-/-/g; s/\\f[BIRP]//g')
documented=$(options_in <<<"$entries")

missing=$(comm -23 <(echo "$offered") <(echo "$documented"))
if [[ -n $missing ]]; then
  printf 'options in --help without an entry in the OPTIONS section of %s:\n%s\n' "$page" "$missing"
  exit 1
fi
