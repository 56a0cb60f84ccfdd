#!/usr/bin/env bash
# Recorded games: a game of one child played in the real window with the real pointer, which
# grabs the child with the hand, lays a ladder, takes a helicopter and opens the help, then paused
# and stepped a frame at a time with the full stop and ended with END, is found in the player's
# folder of recorded games, and replayed from it without a window it comes to the same end: the
# same score, children in play and state, and the same tools used. Cut short, the file replays to
# where it was cut: a game killed while it runs replays to its last tick, in the window too, to
# the state the headless replay of it reaches, with the real pointer not acting on it. A damaged
# line is refused, named by its number.
#
#   real_window_replay_test.sh KELVANE
set -uo pipefail
kelvane=$1
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"
replays=$XDG_DATA_HOME/kelvane/replays

# The one recording in the folder that the last game made.
newest_replay() { ls -t "$replays"/kelvane-*.replay 2>/dev/null | head -n 1; }
# A number field of a dump: dump_number FILE FIELD.
dump_number() { grep -m 1 "\"$2\":" "$1" | sed 's/.*: *//; s/,$//'; }
same_number() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }'; }
replay_headless() {  # replay_headless FILE DUMP: the recorded game replayed without a window
  "$kelvane" --headless --replay "$1" --quiet --dump "$2" 2>"$work/replay.log" ||
    fail "the replay of $1 failed: $(cat "$work/replay.log")"
}

# A game of one child at one frame a second: the level slider's handle dragged to its left end,
# the UFO, quake and day/night options unticked, the start button pressed and, half a second
# later, the speed slider dragged to its slowest. Where the child starts depends on the ticks
# the moves before fell in: on the near path it walks into the waterfall some 100 ticks into
# the game at the soonest, and the game over that opens then would take the drag.
start_running_game --seed 3
xdotool mousemove --window "$window" 897 247 mousedown 1 \
  mousemove --window "$window" 870 247 mousemove --window "$window" 840 247 mouseup 1
for y in 418 442 466; do click 940 "$y"; done
click_now 800 137
sleep 0.5
slowest_speed
[[ -n $(newest_replay) ]] || fail "no recorded game in $replays: $(cat "$work/game.log")"
for _ in $(seq 50); do
  grep -q ' set Slider1 1$' "$(newest_replay)" && break
  sleep 0.1
done
grep -q ' set Slider1 1$' "$(newest_replay)" ||
  fail "the speed slider was not dragged to its slowest: $(grep -v ' tick ' "$(newest_replay)" | tail -n 5)"
# Esc pauses the game once its child walks: until the children of the demo have left and the
# game's child has come, Esc resumes it and it is paused again a second later. Where the paused
# child stands is the recording so far, replayed.
for _ in $(seq 20); do
  sleep 1
  xdotool key Escape
  pause_button_is green || fail "Esc did not pause the game"
  sleep 1.5
  replay_headless "$(newest_replay)" "$work/paused.json"
  [[ $(dump_number "$work/paused.json" gameMode) == 1 && $(child_one "$work/paused.json") != -5000* ]] &&
    break
  xdotool key Escape
  pause_button_is orange || fail "Esc did not resume the game"
done
[[ $(dump_number "$work/paused.json" gameMode) == 1 ]] ||
  fail "the game did not begin: the recording so far replays to mode $(dump_number "$work/paused.json" gameMode)"
[[ $(dump_number "$work/paused.json" childCount) == 1 ]] ||
  fail "the recording so far replays to a game of $(dump_number "$work/paused.json" childCount) children"
read -r grab_x grab_y < <(grab_point "$work/paused.json")
# Esc resumes; the hand grabs the child and drops it 80 pixels to the right.
resume_grab_and_drop "$grab_x" "$grab_y"
lay_a_left_ladder
# A helicopter taken from its button and let go over the field.
stage_point 140 45
sleep 1.5
xdotool click 1
stage_point 200 150
sleep 2.5
xdotool click 1
sleep 1.5
# The help opened and, a few ticks later, closed: the world stands still under it, and the
# replay runs those ticks there too.
open_help
sleep 2.5
close_help
sleep 1
# Paused, the game is stepped a frame at a time with the full stop (the window given the keyboard
# back first: without a window manager, nobody hands it back when the help closes).
xdotool windowfocus --sync "$window"
xdotool key Escape
pause_button_is green || fail "Esc did not pause the game"
xdotool key --window "$window" period
sleep 0.5
xdotool key --window "$window" period
sleep 0.5
end_game
recorded=$(newest_replay)
[[ $(ls "$replays" | wc -l) == 1 ]] || fail "one game made more than one file: $(ls "$replays")"
grep -q ' end score ' "$recorded" || fail "the recording has no end: $(tail -n 3 "$recorded")"

# Replayed without a window, the game comes to the recorded end (the replay checks it, and says
# so when it differs), with the child grabbed, a ladder and a helicopter taken.
replay_headless "$recorded" "$work/replayed.json"
read -r _ _ _ score _ survivors < <(grep ' end score ' "$recorded")
same_number "$(dump_number "$work/replayed.json" score)" "$score" ||
  fail "the replay's score $(dump_number "$work/replayed.json" score) is not the game's $score"
same_number "$(dump_number "$work/replayed.json" survivors)" "$survivors" ||
  fail "the replay has $(dump_number "$work/replayed.json" survivors) children, the game $survivors"
grep -q '"stockHand": 1,' "$work/replayed.json" ||
  fail "the replay grabbed no child; the child (x y scale vx vy) stood at" \
    "$(child_one "$work/paused.json") at speed $(dump_number "$work/paused.json" speed)," \
    "the pointer aimed at $grab_x $grab_y; what was recorded from the speed's change to the" \
    "press: $(awk '/ set Slider1 / { on = 1 } on && !/ tick / { print } / mouse down / && on { exit }' \
      "$recorded" | tr '\n' ';')"
grep -q '"stockLadderL": 4,' "$work/replayed.json" || fail "the replay took no left ladder"
grep -q '"stockHeli": 4,' "$work/replayed.json" || fail "the replay took no helicopter"
grep -q ' help closed' "$recorded" || fail "the recording has no help window closed"
[[ $(grep -c " step$" "$recorded") == 2 ]] || fail "the recording has not the two frame steps: $(grep -v " tick" "$recorded" | tail -n 12)"
grep -q "game window was closed after $(grep -c ' tick' "$recorded") ticks" "$work/replay.log" ||
  fail "the replay did not end with END after the recorded ticks: $(cat "$work/replay.log")"

# A damaged line is refused by its number; the file cut in its middle replays to where it is cut.
# The first tick from line 30 on is damaged: which line that is depends on what was recorded.
damaged=$(awk 'NR >= 30 && / tick / { print NR; exit }' "$recorded")
sed "${damaged}s/ tick / tack /" "$recorded" >"$work/damaged.replay"
"$kelvane" --headless --replay "$work/damaged.replay" --quiet 2>"$work/damaged.log" &&
  fail "a damaged recording was played"
grep -q "damaged.replay, line $damaged: unknown action \"tack\"" "$work/damaged.log" ||
  fail "the damaged line is not named: $(cat "$work/damaged.log")"
head -n $(($(wc -l <"$recorded") / 2)) "$recorded" >"$work/cut.replay"
replay_headless "$work/cut.replay" "$work/cut.json"

# A game killed while it runs keeps what was played: its file replays to its last tick, without
# a window and in one, which stays on that end whatever the pointer does. The help is opened and
# closed a second later: in the window's replay too, the ticks under it run inside the help
# button's handler.
start_running_game --seed 5
click 800 137
open_help
sleep 1
close_help
sleep 1
{
  kill -9 "$game"
  wait "$game"
} 2>/dev/null
game=
killed=$(newest_replay)
[[ $killed != "$recorded" ]] || fail "the killed game made no recording"
grep -q ' help closed' "$killed" || fail "the killed game's recording has no help closed"
replay_headless "$killed" "$work/killed.json"
rm -f "$work/dump.json"
start_game --replay "$killed" --quiet --dump "$work/dump.json"
# The window's own keys of the view still work: Ctrl and + scales the window watching the replay.
xdotool mousemove --window "$window" 500 20 click 1 key ctrl+plus
sleep 0.5
[[ $(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }') == 1280x864 ]] ||
  fail "Ctrl and + did not scale the window of the replay"
xdotool key ctrl+0
sleep 0.5
await_dump || fail "the replay in the window wrote no dump: $(cat "$work/game.log")"
click 978 137  # END, with the real pointer
[[ -n $(xdotool search --onlyvisible --name '^Kelvane$' 2>/dev/null) ]] ||
  fail "the real pointer ended the replay"
cmp -s "$work/dump.json" "$work/killed.json" ||
  fail "the replay in the window ends elsewhere than without one:" \
    "$(diff "$work/dump.json" "$work/killed.json" | head -n 20)"
