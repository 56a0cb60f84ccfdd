#!/usr/bin/env bash
# The game in a real window on a virtual X server that the test starts itself, driven with the
# real pointer. As a player starts it: the window comes up and its stage animates; the
# day/evening/night option changes the background; the help opens, stands the world still, and a
# click closes it; the speed slider dragged to its left end slows the frames; END ends the
# program. On the frame clock, a game started with the start button and the same moves leave a
# dump that shows them in the game, as do a tune chosen on the sound panel and the effects'
# volume bar dragged to its left end, whose label follows it. Held after a number of frame-clock
# ticks, the stage on the screen is the stage buffer the game writes, pixel for pixel: in the
# demo, after a helicopter taken right after the start at five frames a second, a scroll, a
# day/night change, a quake and a helicopter flight. In a game of one child on the
# frame clock, the mouse grabs the child and drops it elsewhere, lays a ladder from the tool bar,
# and Esc pauses the game. After a game won on the frame clock, a name typed into the top-10 is
# saved with Enter and shown at the next start of the program, and a child renamed in the name
# list is saved and shown at the next start too. A copy of the program without the day
# background names it in one message box; without its pictures it says so and ends.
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
open_help
xdotool windowmove "$help" 1000 0
sleep 0.5
before=$(stage_sum)
sleep 0.5
[[ $(stage_sum) == "$before" ]] || fail "the world went on while the help was shown"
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
start_game --frame-clock --seed 1 --quiet --dump "$work/dump.json"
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

# A game of one child on the frame clock, a frame a second, which the script pauses at tick 14:
# the child stands where the same script leaves it headless. Esc resumes the game, and the tick
# that resumes it moves the child a step and brings the hot spot to the pointer, put where the
# child's body will be; a click there grabs the child, and the next, 80 pixels to the right,
# drops it.
"$kelvane" --headless --seed 3 --quiet --ticks 20 --script "$scripts/one_child_paused.txt" \
  --dump "$work/paused.json" || fail "the headless run of the paused game failed"
read -r grab_x grab_y < <(grab_point "$work/paused.json")
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --quiet --script "$scripts/one_child_paused.txt" \
  --dump "$work/dump.json"
pause_button_is green || fail "the script did not pause the game"
resume_grab_and_drop "$grab_x" "$grab_y"
lay_a_left_ladder
# A flag taken from its button and carried over the ground left of the river, where it is
# planted: the child is bound to it while it is held, and walks to it.
stage_point 90 50
sleep 1.5
xdotool click 1
stage_point 100 300
stage_point 150 440
sleep 2.5
xdotool click 1
sleep 1.5
import -window "$window" "$work/game.png"
# Esc pauses again: the pause button offers to resume.
xdotool key Escape
pause_button_is green || fail "Esc did not pause the game"
end_game
grep -q '"stockHand": 1,' "$work/dump.json" || fail "the mouse did not grab the child"
read -r x y _ < <(child_one "$work/dump.json")
awk -v x="$x" -v at="$grab_x" 'BEGIN { exit !(x > at + 30 && x < at + 110) }' ||
  fail "the child was not dropped 80 pixels right of where it was grabbed ($grab_x): it is at $x"
grep -q '"stockLadderL": 4,' "$work/dump.json" || fail "no left ladder was taken from its button"
awk '/"ladders": \[/ { on = 1 } on && /"x":/ { gsub(/,/, ""); if ($2 > 300) found = 1 }
     on && /^    \]/ { exit } END { exit !found }' "$work/dump.json" ||
  fail "no ladder was laid on the field"
grep -q '"stockFlag": 4,' "$work/dump.json" || fail "no flag was taken from its button"
awk '/"flags": \[/ { on = 1 } on && /"y":/ { gsub(/,/, ""); if ($2 > 300) found = 1 }
     on && /^    \]/ { exit } END { exit !found }' "$work/dump.json" ||
  fail "no flag was planted on the ground"
awk '/"children": \[/ { on = 1 } on && /"gatherTarget": 1,/ { found = 1 }
     on && /^    \]/ { exit } END { exit !found }' "$work/dump.json" ||
  fail "the planted flag gathers no child"
dumped Command5 '"caption": "再開"' || fail "Esc did not pause the game"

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

# A child renamed with the real pointer and keyboard, on record files of its own: a click on the
# second entry of the name list selects the child's name in the edit field, which takes the
# keyboard; the name typed replaces it, Backspace erases a letter too many, and the save button
# writes it. The next start of the program shows the new name in the list.
names=$work/names
mkdir -p "$names/oth"
ln -s "$(dirname "$kelvane")/pic" "$names/pic"
cp "$(dirname "$kelvane")/oth/"*.mbr "$names/oth/"
start_game --frame-clock --seed 3 --quiet --data "$names"
click 900 330
xdotool type --delay 100 Jirox
xdotool key BackSpace
sleep 0.5
click 938 388
end_game
grep -aq '^2,"Jiro"' "$names/oth/names.mbr" ||
  fail "the rename was not saved: $(head -c 200 "$names/oth/names.mbr" | iconv -f CP932 -t UTF-8)"
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --quiet --data "$names" --ticks 5 --hold --dump "$work/dump.json"
await_dump
end_game
grep -q '"002 ● Jiro"' "$work/dump.json" || fail "the next start does not show the new name"

# A won game on the frame clock, on record files of its own: the script plays the game to the
# castle and answers the goal message yes; the player types a name over the new top-10 entry,
# whose save button blinks red, and Enter saves it. The next start of the program shows the name
# in the table.
records=$work/records
mkdir -p "$records/oth"
ln -s "$(dirname "$kelvane")/pic" "$records/pic"
cp "$(dirname "$kelvane")/oth/"*.mbr "$records/oth/"
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --quiet --data "$records" \
  --script "$scripts/whole_game_level_3.txt" --dump "$work/dump.json"
xdotool mousemove --window "$window" 500 700
# The score box blinks while the score is counted up and stays red once it is final.
red='srgb(255,128,128)'
steady=0
for _ in $(seq 1200); do
  if pixel_is 10 240 "$red"; then steady=$((steady + 1)); else steady=0; fi
  [[ $steady -ge 10 ]] && break
  sleep 0.1
done
[[ $steady -ge 10 ]] || fail "the game was not won: the score was never final"
xdotool windowfocus --sync "$window"
xdotool type --delay 100 Hana
blinking=
for _ in $(seq 50); do
  pixel_is 10 450 "$red" && blinking=yes && break
  sleep 0.1
done
[[ -n $blinking ]] || fail "the save button of the top-10 entry does not blink"
xdotool key Return
sleep 1
end_game
grep -q '"gameMode": 20,' "$work/dump.json" && fail "Enter did not save the name"
grep -q '"Hana"' "$records/oth/tokutenn.mbr" ||
  fail "the name was not saved: the table holds $(iconv -f CP932 -t UTF-8 "$records/oth/tokutenn.mbr" | tr '\r\n' '  ')"
rm -f "$work/dump.json"
start_game --frame-clock --seed 3 --quiet --data "$records" --ticks 5 --hold \
  --dump "$work/dump.json"
await_dump
import -window "$window" "$work/records.png"
end_game
grep -q '位  [0-9,]* Hana"' "$work/dump.json" || fail "the next start does not show the saved name"

if [[ -n ${KELVANE_SCREENSHOT:-} ]]; then
  cp "$work/game.png" "$KELVANE_SCREENSHOT"
  cp "$work/helicopter.png" "${KELVANE_SCREENSHOT%.png}-helicopter.png"
  cp "$work/records.png" "${KELVANE_SCREENSHOT%.png}-records.png"
fi
echo "passed"
