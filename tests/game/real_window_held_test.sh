#!/usr/bin/env bash
# The game in a real window on a virtual X server of the test's own: held after a number of
# frame-clock ticks, the stage on the screen is the stage buffer the game writes, pixel for pixel:
# in the demo, after a helicopter taken right after the start at five frames a second, a scroll,
# a day/night change, a quake and a helicopter flight that lifts a child, driven with the real
# pointer. Let go, the helicopter drops the child.
#
#   real_window_held_test.sh KELVANE SCRIPTS
set -uo pipefail
kelvane=$1
scripts=$2
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"

# Held after some ticks on the frame clock, the stage on the screen is the stage buffer through
# its colour table: held_stage_matches WHAT TICKS SCRIPT [MOVES], where MOVES is a function of the
# real pointer run once the window is up.
held_stage_matches() {
  local what=$1 ticks=$2 script=$3 moves=${4:-}
  rm -f "$work/dump.json" "$work/stage.bmp"
  start_game --frame-clock --seed 3 --ticks "$ticks" --hold --quiet --script "$script" \
    --stage "$work/stage.bmp" --dump "$work/dump.json"
  [[ -n $moves ]] && $moves
  for _ in $(seq 600); do
    [[ -s $work/dump.json && -s $work/stage.bmp ]] && break
    sleep 0.1
  done
  [[ -s $work/stage.bmp ]] || fail "the held run wrote no stage picture: $(cat "$work/game.log")"
  sleep 0.5
  import -window "$window" "$work/held.png"
  convert "$work/held.png" -crop "$stage_area" +repage "$work/screen.png"
  convert "$work/stage.bmp" -crop 672x460+0+90 +repage "$work/buffer.png"
  local count
  count=$(differing "$work/screen.png" "$work/buffer.png")
  [[ $count -eq 0 ]] ||
    fail "$what: the stage on the screen differs from the stage buffer in $count pixels"
  end_game
}
held_stage_matches "the demo after 40 ticks" 40 "$(script_file nothing </dev/null)"
# At five frames a second a game is started and a helicopter taken from its button at once: the
# reset that starts the game loads the background again, which leaves the stage buffer bare of
# sprites until the next frame, and a paint in between showed it so.
start_and_take_a_helicopter() {
  click_now 800 137
  sleep 0.3
  click_now 320 125
  xdotool mousemove --window "$window" 340 160
}
held_stage_matches "a helicopter taken right after the start" 40 \
  "$(script_file slow <<<'0 set Slider1 5')" start_and_take_a_helicopter
held_stage_matches "a scroll" 60 "$(printf '5 key 88 down\n40 key 88 up\n' | script_file scroll)"
held_stage_matches "a day/night change" 40 \
  "$(printf '10 click Check3\n11 click Check3\n' | script_file evening)"
held_stage_matches "a quake" 60 "$(printf '0 click Check2\n10 click Check2\n' | script_file quake)"

# A game of one child at 25 frames a second, paused by its script at tick 14 while the child
# walks at the foot of the cliff. Esc resumes it; a helicopter taken from its button is carried
# to where its rope hangs down to the child, which takes hold and climbs up the rope.
lift_the_child() {
  pause_button_is green || fail "the script did not pause the game"
  stage_point 140 45
  xdotool key Escape
  pause_button_is orange || fail "Esc did not resume the game"
  sleep 0.3
  xdotool click 1
  for point in "120 100" "100 160" "78 225"; do
    stage_point $point
    sleep 0.1
  done
}
# Held at tick 280, the child hangs on the rope well above the ground it stood on, and the stage
# on the screen is the stage buffer. The pointer's
# moves come in real time and the ticks at 25 a second, so on a busy machine the helicopter may
# reach the child a hundred ticks later than on an idle one; a child that caught the rope at once
# has climbed to its top and stays there.
held_stage_matches "a helicopter flight" 280 "$scripts/one_child_and_a_helicopter.txt" \
  lift_the_child
cp "$work/held.png" "$work/helicopter.png"
grep -q '"heldHeli": 1,' "$work/dump.json" || fail "the mouse did not take the helicopter"
awk '/"children": \[/ { on = 1 } on && /"onRope": 1,/ { found = 1 }
     on && /^    \]/ { exit } END { exit !found }' "$work/dump.json" ||
  fail "no child took hold of the rope"
read -r _ y _ < <(child_one "$work/dump.json")
awk -v y="$y" 'BEGIN { exit !(y < 330) }' || fail "the child on the rope was not lifted: y $y"
# Let go, the child slides down the rope and drops to the ground, and the empty helicopter goes
# its way home (its flight is the headless tests' business). Esc pauses the game a few seconds
# after the click: a child left alone on the ground where it drops walks on into danger within
# some 130 frames, which on a busy machine could end the game before the dump.
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --quiet --script "$scripts/one_child_and_a_helicopter.txt" \
  --dump "$work/dump.json"
lift_the_child
sleep 4
xdotool click 1
sleep 2.5
xdotool key Escape
pause_button_is green || fail "Esc did not pause the game after the helicopter was let go"
end_game
grep -q '"stockHeli": 4,' "$work/dump.json" || fail "no helicopter was taken from its button"
grep -q '"heldHeli": -1,' "$work/dump.json" || fail "the click did not let the helicopter go"
awk '/"children": \[/ { on = 1 } on && /"onRope": 1,/ { found = 1 }
     on && /^    \]/ { exit } END { exit found }' "$work/dump.json" ||
  fail "the child stayed on the rope of the helicopter let go"
grep -q '"gameMode": 1,' "$work/dump.json" || fail "the child was lost: the game ended"

if [[ -n ${KELVANE_SCREENSHOT:-} ]]; then
  cp "$work/helicopter.png" "${KELVANE_SCREENSHOT%.png}-helicopter.png"
fi
echo "passed"
