#!/usr/bin/env bash
# The manual page renders without a single warning, both through groff with every warning on and
# through man as a user's `man -l` runs it.
set -uo pipefail
page=$1
# The page is plain ASCII: render it in the locale every system has, so that a locale missing on
# the machine is not taken for a fault of the page.
export LC_ALL=C.UTF-8
failed=0

warnings=$(groff -ww -z -man "$page" 2>&1)
if [[ -n $warnings ]]; then
  printf 'groff -ww -z -man warns:\n%s\n' "$warnings"
  failed=1
fi

warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [[ $? -ne 0 || -n $warnings ]]; then
  printf 'man --warnings -l fails or warns:\n%s\n' "$warnings"
  failed=1
fi
exit $failed
