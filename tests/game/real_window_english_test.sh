#!/usr/bin/env bash
# The game's two languages in a real window on a virtual X server. Under an English locale the
# window and its help come up in English; --lang ja gives the Japanese window and help under it,
# and --lang en the English ones under a Japanese locale, drawn as under the English locale.
# Ctrl+L switches a running window to the other language.
#
#   real_window_english_test.sh KELVANE
set -uo pipefail
program=$1
kelvane=$program
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"

english_help='Kelvane Ver 1.1.0 Help'
japanese_help='Kelvane　Ｖｅｒ　１．１．０　ヘルプ'

# The help opened with its button: its title is $1. A click closes it. The title is read as the
# window's UTF-8 name: the plain name an X client sets in a locale it does not have may lose it.
help_title_is() {
  click 46 137
  local help=
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [[ $(xdotool getwindowname "$w") == "$1" ]] && help=$w
    done
    [[ -n $help ]] && break
    sleep 0.2
  done
  [[ -n $help ]] || return 1
  xdotool mousemove --window "$help" 300 300 click 1
  sleep 1
}
# The name-saving button and the options as drawn.
captions() { import -window "$window" -crop 160x140+858+400 +repage "$work/$1.png"; }
# The game runs in locale $1 from now on; the test's own tools keep theirs (xdotool matches no
# UTF-8 title in a locale the machine does not have).
in_locale() {
  kelvane=$work/kelvane-$1
  printf '#!/bin/sh\nexec env -u LC_MESSAGES LANG=%s LC_ALL=%s "%s" "$@"\n' "$1" "$1" "$program" \
    >"$kelvane"
  chmod +x "$kelvane"
}

in_locale en_US.UTF-8
start_running_game --seed 1
help_title_is "$english_help" || fail "no English help under an English locale"
captions english
end_game

start_running_game --seed 1 --lang ja
help_title_is "$japanese_help" || fail "--lang ja did not give the Japanese help"
captions japanese
[[ $(differing "$work/english.png" "$work/japanese.png") -gt 500 ]] ||
  fail "the captions are drawn the same in English and Japanese"
# Ctrl+L: the other language, for the help and the captions alike.
xdotool windowfocus --sync "$window" key ctrl+l
sleep 1
help_title_is "$english_help" || fail "Ctrl+L did not switch to English"
captions switched
[[ $(differing "$work/english.png" "$work/switched.png") -eq 0 ]] ||
  fail "the captions switched to English differ from those of an English start"
end_game

in_locale ja_JP.UTF-8
start_running_game --seed 1 --lang en
help_title_is "$english_help" || fail "--lang en did not give the English help"
captions forced
[[ $(differing "$work/english.png" "$work/forced.png") -eq 0 ]] ||
  fail "the English window under a Japanese locale differs from the one under an English locale"
end_game
echo "PASSED"
