#!/usr/bin/env bash
# The game in a real window on a virtual X server of the test's own, played with the real pointer
# and keyboard. In a game of one child on the frame clock, the mouse grabs the child and drops it
# elsewhere, lays a ladder from the tool bar, plants a flag the child walks to, and Esc pauses the
# game. After a game won on the frame clock, a name typed into the top-10 is saved with Enter and
# shown at the next start of the program, and a child renamed in the name list is saved and shown
# at the next start too.
#
#   real_window_play_test.sh KELVANE SCRIPTS
set -uo pipefail
kelvane=$1
scripts=$2
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"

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

# A child renamed with the real pointer and keyboard, on record files of its own: a click on the
# second entry of the name list selects the child's name in the edit field, which takes the
# keyboard; the name typed replaces it, Backspace erases a letter too many, and the save button
# writes it. The next start of the program shows the new name in the list.
names=$work/names
mkdir -p "$names/oth"
ln -s "$(dirname "$kelvane")/pic" "$names/pic"
cp "$(dirname "$kelvane")/oth/"*.mbr "$names/oth/"
start_running_game --frame-clock --seed 3 --quiet --data "$names"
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
# castle and answers the goal message yes; once the new top-10 entry's save button blinks red,
# the player types a name over the entry, and Enter saves it. The next start of the program
# shows the name in the table.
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
# The save button blinks once the name is asked for (the new entry's rank and score already make
# its text long); the name is typed then. Under load the window can stand still for a second
# while the score is still counted up, its box red, and keys typed then would be lost.
blinking=
for _ in $(seq 100); do
  pixel_is 10 450 "$red" && blinking=yes && break
  sleep 0.1
done
[[ -n $blinking ]] || fail "the save button of the top-10 entry does not blink"
xdotool windowfocus --sync "$window"
xdotool type --delay 100 Hana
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
  cp "$work/records.png" "${KELVANE_SCREENSHOT%.png}-records.png"
fi
echo "passed"
