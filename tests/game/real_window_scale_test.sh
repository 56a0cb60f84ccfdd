#!/usr/bin/env bash
# The window at twice its size, in a real window on the frame clock driven with the real pointer:
# Ctrl and + four times scale it to 200 %; the pointer grabs the one child of a paused game
# where the child is drawn, resumes the game and drops the child 80 stage pixels to the right;
# held after the last tick, the stage on the screen is the stage buffer scaled up, pixel for
# pixel. F12 writes a picture of the window into the player's pictures folder. F11 shows the window on the whole screen at the largest scale that fits, centred on
# black, and F11 again brings the window back at 200 %.
#
#   real_window_scale_test.sh KELVANE SCRIPTS
set -uo pipefail
kelvane=$1
scripts=$2
xvfb_screen=2200x1500
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"

scale=2
# A stage pixel on the screen: the middle of its block, the stage at (180, 80) of the form.
scaled_stage_point() {
  xdotool mousemove --window "$window" $(((180 + $1) * scale + 1)) $(((80 + $2) * scale + 1))
}
pause_button_at_scale_is() {
  local want='srgb(128,255,128)'
  [[ $1 == orange ]] && want='srgb(255,192,128)'
  for _ in $(seq 100); do
    [[ $(import -window "$window" -crop "1x1+$((898 * scale))+$((120 * scale))" txt:- \
      2>/dev/null) == *"$want"* ]] && return 0
    sleep 0.1
  done
  return 1
}
window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
# Whether the window takes the size WxH within 5 s: a slow build may take a while to resize.
size_becomes() {
  for _ in $(seq 20); do
    [[ $(window_size) == "$1" ]] && return 0
    sleep 0.25
  done
  return 1
}

"$kelvane" --headless --seed 3 --quiet --ticks 20 --script "$scripts/one_child_paused.txt" \
  --dump "$work/paused.json" || fail "the headless run of the paused game failed"
read -r grab_x grab_y < <(grab_point "$work/paused.json")

start_game --frame-clock --seed 3 --quiet --ticks 26 --hold --script \
  "$scripts/one_child_paused.txt" --stage "$work/stage.bmp" --dump "$work/dump.json"
xdotool mousemove --window "$window" 500 20 click 1  # the title: the window takes the keyboard
for _ in 1 2 3 4; do
  xdotool key ctrl+plus
  sleep 0.3
done
size_becomes 2048x1382 || fail "four steps up make the window $(window_size)"
pause_button_at_scale_is green || fail "the script did not pause the game"
scaled_stage_point "$grab_x" "$grab_y"
xdotool key Escape
pause_button_at_scale_is orange || fail "Esc did not resume the game"
xdotool click 1
scaled_stage_point $((grab_x + 40)) "$grab_y"
scaled_stage_point $((grab_x + 80)) "$grab_y"
sleep 1.3
xdotool click 1
scaled_stage_point 300 200
await_dump || fail "the held run wrote no dump: $(cat "$work/game.log")"
sleep 1
import -window "$window" "$work/held.png"
convert "$work/held.png" -crop 1344x920+360+340 +repage "$work/screen.png"
convert "$work/stage.bmp" -crop 672x460+0+90 +repage -scale 200% "$work/buffer.png"
count=$(differing "$work/screen.png" "$work/buffer.png")
[[ $count -eq 0 ]] ||
  fail "at 200 % the stage on the screen differs from the stage buffer in $count pixels"
grep -q '"stockHand": 1,' "$work/dump.json" || fail "the pointer did not grab the child at 200 %"
read -r x _ < <(child_one "$work/dump.json")
awk -v x="$x" -v at="$grab_x" 'BEGIN { exit !(x > at + 30 && x < at + 110) }' ||
  fail "the child was not dropped 80 pixels right of where it was grabbed ($grab_x): it is at $x"

# Full screen: 2200 x 1500 takes the form at 200 % (2048 x 1382), centred; the corners black.
xdotool key F11
sleep 1
size_becomes 2200x1500 || fail "F11 gave a window of $(window_size)"
pixel_is 10 10 '#000000' || fail "the screen around the window is not black"
pixel_is $(((2200 - 2048) / 2 + 5)) $(((1500 - 1382) / 2 + 5)) 'teal' ||
  fail "the window is not centred on the screen"
xdotool key F11
sleep 1
size_becomes 2048x1382 || fail "F11 again gave a window of $(window_size)"
# F12 keeps a picture of the window at its size in the player's pictures folder.
xdotool key F12
for _ in $(seq 50); do
  picture=$(find "$XDG_PICTURES_DIR" -name 'kelvane-*.png' | head -n 1)
  [[ -n $picture ]] && break
  sleep 0.1
done
[[ $(basename "${picture:-none}") =~ ^kelvane-[0-9]{8}-[0-9]{6}\.png$ ]] ||
  fail "F12 wrote no picture named by its time: ${picture:-none}"
sleep 0.5
[[ $(identify -format '%wx%h' "$picture") == 2048x1382 ]] ||
  fail "the picture is $(identify -format '%wx%h' "$picture"), not the window's 2048 x 1382"
import -window "$window" "$work/now.png"
# The panel's title and lamps stand still: the picture shows them as the window does.
for part in 300x60+1300+20 120x50+20+1000; do
  convert "$picture" -crop "$part" +repage "$work/kept-part.png"
  convert "$work/now.png" -crop "$part" +repage "$work/shown-part.png"
  count=$(differing "$work/kept-part.png" "$work/shown-part.png")
  [[ $count -eq 0 ]] || fail "the picture differs from the window in $count pixels of $part"
done
import -window "$window" "$work/notice.png"
end_game_at_scale() {
  xdotool mousemove --window "$window" $((978 * scale)) $((137 * scale)) click 1
  timeout 60 tail --pid="$game" -f /dev/null || fail "END did not end the program"
  wait "$game" || fail "the game ended with status $?: $(cat "$work/game.log")"
  game=
}
end_game_at_scale
echo "passed"
