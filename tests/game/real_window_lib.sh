# What the real-window tests share: a virtual X server of their own, a work folder removed at the
# end, per-user config and data folders inside it (the player's own are never touched), and the
# pointer moves and looks at the game window that the tests are made of. Sourced by a test after
# it has set `kelvane` to the program under test (and, for a larger screen than 1280 x 800,
# `xvfb_screen` to WIDTHxHEIGHT).
set -uo pipefail
work=$(mktemp -d)
game=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  [[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe. Its keys repeat only
# after a minute: under load xdotool can send a key's release a second after its press, and a
# key held that long would repeat (a name typed as "Jirox" and a Backspace was saved as "Jiir").
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x800}x24" -ardelay 60000 -nolisten tcp \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&3 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number" ALSOFT_DRIVERS=null
# The player's settings, recorded games and pictures stay in the work folder.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_PICTURES_DIR=$work/pictures
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_PICTURES_DIR"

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
# Waits (up to 20 s) until the stage changes: the game draws, and so takes clicks and keys. Under
# load its window can show a while before that.
await_running() {
  stage_differs_from "$(stage_sum)" 40 || fail "the stage did not change in 20 s"
}
# Waits (up to 10 s) until the stage stands still: two looks half a second apart the same. Under
# load the window paints a while after the game has stopped its world.
stage_still() {
  local previous current
  previous=$(stage_sum)
  for _ in $(seq 20); do
    sleep 0.5
    current=$(stage_sum)
    [[ $current == "$previous" ]] && return 0
    previous=$current
  done
  return 1
}
# Waits until the stage differs from the checksum given: up to TRIES looks half a second apart
# (20 by default).
stage_differs_from() {  # stage_differs_from SUM [TRIES]
  for _ in $(seq "${2:-20}"); do
    [[ $(stage_sum) != "$1" ]] && return 0
    sleep 0.5
  done
  return 1
}
# Pixels that differ between two pictures.
differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1)
  echo "${count%% *}"
}
click_now() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click() {
  click_now "$1" "$2"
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
# A game whose world runs from its start, once it draws: under load its window shows a while
# before it takes clicks and keys, and a click sent then is lost.
start_running_game() {  # start_running_game ARGS...
  start_game "$@"
  await_running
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
# The sound panel: tune 3 chosen; the effects' volume bar's handle dragged from the bar's middle
# to its left end.
choose_tune_three() { click 937 559; }
quietest_effects() {
  xdotool mousemove --window "$window" 938 624 mousedown 1 \
    mousemove --window "$window" 900 624 mousemove --window "$window" 850 624 mouseup 1
  sleep 0.5
}
# The pointer on a stage point: the stage lies at (180, 80) in the window.
stage_point() { xdotool mousemove --window "$window" $((180 + $1)) $((80 + $2)); }
stage_click() {
  stage_point "$1" "$2"
  xdotool click 1
}
# Waits up to 10 s for the pause button to turn green (the game is paused) or orange (it runs).
pause_button_is() {
  local want='srgb(128,255,128)'
  [[ $1 == orange ]] && want='srgb(255,192,128)'
  for _ in $(seq 100); do
    [[ $(import -window "$window" -crop 1x1+898+120 txt:- 2>/dev/null) == *"$want"* ]] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 60 s for a held run to write its dump.
await_dump() {
  for _ in $(seq 600); do
    [[ -s $work/dump.json ]] && return 0
    sleep 0.1
  done
  return 1
}
# Whether a window pixel has a colour: pixel_is X Y COLOUR.
pixel_is() {  # pixel_is X Y COLOUR
  [[ $(import -window "$window" -crop "1x1+$1+$2" txt:- 2>/dev/null) == *"$3"* ]]
}
# "x y scale vx vy" of child 1 in a dump.
child_one() {
  awk '/"children": \[/ { on = 1 }
       on && /^ *\{/ { n++ }
       on && n == 2 && /"(x|y|scale|vx|vy)":/ { gsub(/[",:]/, ""); v[$1] = $2 }
       on && n == 2 && /^ *\}/ { print v["x"], v["y"], v["scale"], v["vx"], v["vy"]; exit }' "$1"
}
end_game() {
  click 978 137
  timeout 60 tail --pid="$game" -f /dev/null || fail "END did not end the program"
  wait "$game" || fail "the game ended with status $?: $(cat "$work/game.log")"
  game=
}

script_file() {  # script_file NAME: standard input kept as a script named NAME; prints its path
  cat >"$work/$1.txt"
  echo "$work/$1.txt"
}
# The help window, once it is open (up to 10 s), in either language: its title is the game's and
# the version's, then "Help" or ヘルプ. (xdotool's patterns read a title as bytes: a pattern with
# Japanese in it matches in a Japanese locale only.)
help_window() { timeout 10 xdotool search --sync --onlyvisible --name '^Kelvane.' | head -n 1; }
# The help button pressed: `help` is the help window that opens, and the test fails without one.
open_help() {
  click 46 137
  help=$(help_window)
  [[ -n $help ]] || fail "the help window did not open"
}
# A click on the help closes it.
close_help() { xdotool mousemove --window "$help" 100 100 click 1; }
# Where to press to grab child 1 of a paused game's dump once Esc has resumed it: the tick that
# resumes it moves the child a step, and brings the hand's hot spot onto its body.
grab_point() {  # grab_point DUMP: "X Y" in stage pixels
  local x y scale vx vy
  read -r x y scale vx vy < <(child_one "$1")
  awk -v x="$x" -v y="$y" -v s="$scale" -v vx="$vx" -v vy="$vy" \
    'BEGIN { printf "%d %d\n", x + 1.25 * vx + 0.2 * s + 3, y + 1.25 * vy + 0.4 * s - 2 }'
}
# Esc resumes the paused game; the hand grabs the child at stage pixel X Y and drops it 80 pixels
# to the right.
resume_grab_and_drop() {  # resume_grab_and_drop X Y
  stage_point "$1" "$2"
  xdotool key Escape
  pause_button_is orange || fail "Esc did not resume the game"
  xdotool click 1
  stage_point $(($1 + 40)) "$2"
  stage_point $(($1 + 80)) "$2"
  sleep 1.3
  xdotool click 1
}
# A left ladder taken from its button, on a rail of the top ladder of the stack, and laid on the
# field across the river.
lay_a_left_ladder() {
  stage_point 198 44
  sleep 1.5
  xdotool click 1
  stage_point 300 300
  stage_point 420 400
  sleep 2.5
  xdotool click 1
}
