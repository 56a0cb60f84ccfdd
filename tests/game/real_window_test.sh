#!/usr/bin/env bash
# The game in a real window on a virtual X server that the test starts itself, driven with the
# real pointer. As a player starts it: the window comes up and its stage animates; the
# day/evening/night option changes the background; the help opens, stands the world still, and a
# click closes it; the speed slider dragged to its left end slows the frames; END ends the
# program. On the frame clock, a game started with the start button and the same moves leave a
# dump that shows them in the game. Held after a number of frame-clock ticks, the stage on the
# screen is the stage buffer the game writes, pixel for pixel.
#
#   real_window_test.sh KELVANE
set -uo pipefail
kelvane=$1
work=$(mktemp -d)
game=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&3 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number" ALSOFT_DRIVERS=null

# The stage below the controls that lie over its top, in window pixels.
stage_area=672x460+180+170

# A checksum of what the window shows of the stage.
stage_sum() {
  import -window "$window" -crop "$stage_area" +repage rgb:- 2>/dev/null | md5sum
}
# How often the stage changed between 20 looks in a row, and the seconds the looks took
# (rounded up).
stage_changes() {
  local previous= sum changes=0 start=$SECONDS
  for _ in $(seq 20); do
    sum=$(stage_sum)
    [[ -n $previous && $sum != "$previous" ]] && changes=$((changes + 1))
    previous=$sum
  done
  echo "$changes $((SECONDS - start + 1))"
}
# Pixels that differ between two pictures.
differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1)
  echo "${count%% *}"
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 1
}
dumped() {  # dumped CONTROL-OR-FIELD PATTERN: the dump holds PATTERN at or after the name
  grep -A 20 "\"$1\"" "$work/dump.json" | grep -q "$2"
}

start_game() {  # start_game ARGS...: the game with ARGS, and its window
  "$kelvane" "$@" >"$work/game.log" 2>&1 &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvane$' | head -n 1)
  [[ -n $window ]] || fail "no game window appeared: $(cat "$work/game.log")"
  sleep 0.5
}
# The user's moves of the pointer: the UFO option unticked; the day/evening/night option
# unticked and ticked again; the speed slider's handle dragged to its left end.
untick_the_ufo() { click 940 418; }
next_day_phase() {
  click 940 466
  click 940 466
}
slowest_speed() {
  xdotool mousemove --window "$window" 1010 193 mousedown 1 \
    mousemove --window "$window" 930 193 mousemove --window "$window" 850 193 mouseup 1
  sleep 0.5
}
end_game() {
  click 978 137
  timeout 60 tail --pid="$game" -f /dev/null || fail "END did not end the program"
  wait "$game" || fail "the game ended with status $?: $(cat "$work/game.log")"
  game=
}

# The game as a player starts it.
start_game

# The stage animates: at 50 frames a second it changes between nearly every two looks.
read -r fast seconds < <(stage_changes)
[[ $fast -ge $((seconds + 4)) ]] ||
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
click 46 137
help=$(timeout 10 xdotool search --sync --onlyvisible --name 'ヘルプ' | head -n 1)
[[ -n $help ]] || fail "the help window did not open"
xdotool windowmove "$help" 1000 0
sleep 0.5
before=$(stage_sum)
sleep 0.5
[[ $(stage_sum) == "$before" ]] || fail "the world went on while the help was shown"
xdotool mousemove --window "$help" 100 100 click 1
sleep 0.5
xdotool search --onlyvisible --name 'ヘルプ' >/dev/null && fail "a click did not close the help"

# At the slider's slowest, one frame a second.
slowest_speed
read -r slow seconds < <(stage_changes)
[[ $slow -le $((seconds + 2)) ]] ||
  fail "the stage changed $slow times in $seconds s at the slider's slowest"
end_game

# On the frame clock, which leaves a dump of what the moves did to the game: a game started with
# the start button (the children leave the field, and once it is empty the game begins), then
# the same moves as above.
start_game --frame-clock --seed 1 --quiet --dump "$work/dump.json"
click 800 137
sleep 1
untick_the_ufo
next_day_phase
slowest_speed
end_game
grep -q '"gameMode": 1,' "$work/dump.json" || fail "the start button did not start a game"
dumped Check1 '"value": 0,' || fail "the click on Check1 did not reach the game"
dumped Slider1 '"value": 1,' || fail "the drag did not move the speed slider"
grep -q '"dayPhase": 1,' "$work/dump.json" || fail "the day phase did not move on"
grep -q '"speed": 1,' "$work/dump.json" || fail "the game did not take the slider's speed"

# Held after 40 ticks on the frame clock, the stage on the screen is the stage buffer through
# its colour table.
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --ticks 40 --hold --quiet --stage "$work/stage.bmp" \
  --dump "$work/dump.json"
for _ in $(seq 300); do
  [[ -s $work/dump.json && -s $work/stage.bmp ]] && break
  sleep 0.1
done
[[ -s $work/stage.bmp ]] || fail "the held run wrote no stage picture: $(cat "$work/game.log")"
sleep 0.5
import -window "$window" -crop "$stage_area" +repage "$work/screen.png"
convert "$work/stage.bmp" -crop 672x460+0+90 +repage "$work/buffer.png"
[[ $(differing "$work/screen.png" "$work/buffer.png") -eq 0 ]] ||
  fail "the stage on the screen differs from the stage buffer"
end_game
echo "passed"
