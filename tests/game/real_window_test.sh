#!/usr/bin/env bash
# The game in a real window on a virtual X server that the test starts itself, driven with the
# real pointer. As a player starts it: the window comes up and its stage animates; the
# day/evening/night option changes the background; the help opens, stands the world still, and a
# click closes it; the speed slider dragged to its left end slows the frames; END ends the
# program. On the frame clock, a game started with the start button and the same moves leave a
# dump that shows them in the game, as do a tune chosen on the sound panel and the effects'
# volume bar dragged to its left end, whose label follows it. A copy of the program without the
# day background names it in one message box; without its pictures it says so and ends.
# (The stage on the screen held against the stage buffer is real_window_held_test.sh; games
# played with the pointer and the records they leave are real_window_play_test.sh.)
#
#   real_window_test.sh KELVANE SCRIPTS
set -uo pipefail
kelvane=$1
scripts=$2
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"

# A damaged install, as a player starts it: a copy of the program in a folder of its own. With its
# pictures but the day background, the game window comes up with one message box naming the
# file, and the stage adds none while the game runs. Without a picture folder, one message box
# (and one line on standard error) says so, and the program ends with status 1 once it is
# answered.
kelvane_windows() { xdotool search --onlyvisible --name '^Kelvane$' 2>/dev/null | wc -l; }
answer_box() {  # answer_box LOG: the one message box answered, its text in LOG
  local box
  box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvane$' | tail -n 1)
  [[ -n $box ]] || fail "no message box: $(cat "$1")"
  sleep 1
  xdotool windowfocus --sync "$box" key Return
  sleep 1
}
damaged=$work/damaged
mkdir -p "$damaged/pic"
cp "$kelvane" "$damaged/kelvane"
ln -s "$(dirname "$kelvane")/ui" "$damaged/ui"
cp -r "$(dirname "$kelvane")/oth" "$damaged/oth"
for picture in "$(dirname "$kelvane")"/pic/*; do
  [[ $(basename "$picture") == BGhiru22.gif ]] || ln -s "$picture" "$damaged/pic/"
done
"$damaged/kelvane" >"$work/damaged.log" 2>&1 &
game=$!
timeout 30 bash -c "until [[ \$(xdotool search --onlyvisible --name '^Kelvane$' | wc -l) -ge 2 ]]; do
  sleep 0.2; done" || fail "no game window and message box: $(cat "$work/damaged.log")"
answer_box "$work/damaged.log"
sleep 3
[[ $(kelvane_windows) -eq 1 ]] || fail "more message boxes over the game window"
grep -qx "kelvane: the picture $damaged/pic/BGhiru22.gif is missing; the game goes on without it" \
  "$work/damaged.log" || fail "the missing background is not named: $(cat "$work/damaged.log")"
kill "$game"
wait "$game" 2>/dev/null
rm -rf "$damaged/pic"
"$damaged/kelvane" >"$work/damaged.log" 2>&1 &
game=$!
answer_box "$work/damaged.log"
timeout 10 tail --pid="$game" -f /dev/null 2>/dev/null
wait "$game"
status=$?
game=
[[ $status -eq 1 ]] || fail "without its pictures the program ended with status $status"
[[ $(grep '^kelvane: ' "$work/damaged.log") == "kelvane: there is no picture folder $damaged/pic: \
the game cannot be played without its pictures" ]] ||
  fail "without its pictures the program said: $(cat "$work/damaged.log")"

# The game as a player starts it.
start_game

# The stage animates: at 50 frames a second it changes between nearly every two looks, more
# often than one frame a second could make it (when the looks take longer than a second each,
# under load, between nearly all of the 19 pairs).
read -r fast seconds < <(stage_changes)
[[ $fast -ge $((seconds + 4)) || $fast -ge 17 ]] ||
  fail "the stage changed only $fast times in $seconds s at 50 frames a second"

# The evening's background: most of the stage changes.
# The frames keep coming, so the new background may take a few looks on a busy machine.
import -window "$window" -crop "$stage_area" +repage "$work/day.png"
next_day_phase
for _ in $(seq 10); do
  import -window "$window" -crop "$stage_area" +repage "$work/evening.png"
  [[ $(differing "$work/day.png" "$work/evening.png") -gt 60000 ]] && break
  sleep 0.5
done
[[ $(differing "$work/day.png" "$work/evening.png") -gt 60000 ]] ||
  fail "the day/evening/night option did not change the background"

# The help button opens the help over the game; moved aside, it shows a world standing still,
# and a click on it closes it.
open_help
xdotool windowmove "$help" 1000 0
stage_still || fail "the world went on while the help was shown"
close_help
sleep 0.5
xdotool search --onlyvisible --name '^Kelvane.' >/dev/null && fail "a click did not close the help"

# At the slider's slowest, one frame a second.
slowest_speed
read -r slow seconds < <(stage_changes)
[[ $slow -le $((seconds + 2)) ]] ||
  fail "the stage changed $slow times in $seconds s at the slider's slowest"
end_game

# On the frame clock, which leaves a dump of what the moves did to the game: a game started with
# the start button (the children leave the field, and once it is empty the game begins), then
# the same moves as above.
start_running_game --frame-clock --seed 1 --quiet --dump "$work/dump.json"
click 800 137
sleep 1
untick_the_ufo
next_day_phase
slowest_speed
choose_tune_three
quietest_effects
end_game
grep -q '"gameMode": 1,' "$work/dump.json" || fail "the start button did not start a game"
dumped Check1 '"value": 0,' || fail "the click on Check1 did not reach the game"
dumped Slider1 '"value": 1,' || fail "the drag did not move the speed slider"
grep -q '"dayPhase": 1,' "$work/dump.json" || fail "the day phase did not move on"
grep -q '"speed": 1,' "$work/dump.json" || fail "the game did not take the slider's speed"
dumped Option5 '"value": 1,' || fail "the click on Option5 did not choose tune 3"
grep -q '"tuneStarsStarted": 1,' "$work/dump.json" || fail "tune 3 was not started"
dumped HScroll4 '"value": -10,' || fail "the drag did not move the effects' volume bar"
dumped lb4Volume '"caption": "-10dB"' || fail "the effects' volume label did not follow its bar"

echo "passed"
