#!/usr/bin/env bash
# The player's settings stay, in a real window driven with the real pointer: the speed, the
# level, an option, the tune and the two volumes changed with the mouse are in the settings file
# once END has closed the game, and the next start shows them on the panel as they were left;
# started with --no-settings the panel shows the defaults and the file is left as it was. A
# damaged file gives the defaults for what it cannot read, a line on standard error naming each
# key, and the game runs; a headless run neither reads nor writes the file. While the game is paused the full stop runs one frame.
#
#   real_window_settings_test.sh KELVANE
set -uo pipefail
kelvane=$1
# shellcheck source=real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window_lib.sh"
settings=$XDG_CONFIG_HOME/kelvane/kelvane.conf

# The panel's controls the test changes, as the window shows them: one picture each.
panel_controls="speed:160x33+858+182 level:160x34+858+236 ufo:157x25+862+406
  tunes:150x60+860+532 music:160x12+858+590 effects:160x12+858+618"
look_at_panel() {  # look_at_panel NAME: a picture of each control, NAME-CONTROL.png
  import -window "$window" "$work/panel.png"
  local control
  for control in $panel_controls; do
    convert "$work/panel.png" -crop "${control#*:}" +repage "$work/$1-${control%%:*}.png"
  done
}
panels_differ() {  # panels_differ A B: the controls whose pictures differ
  local control differ=
  for control in $panel_controls; do
    control=${control%%:*}
    [[ $(differing "$work/$1-$control.png" "$work/$2-$control.png") -eq 0 ]] ||
      differ+=" $control"
  done
  echo "$differ"
}
# A checksum of the game's clock, the time box under the survivors' count.
clock_sum() { import -window "$window" -crop 82x22+92+183 +repage rgb:- 2>/dev/null | md5sum; }
# The focus frame of the control last used is not a setting: it goes to a button first.
focus_away() {
  xdotool mousemove --window "$window" 46 137 key --window "$window" Tab
  sleep 0.5
}

start_running_game
focus_away
look_at_panel defaults
click 900 193                 # the speed slider's track, left of its handle: a page slower
click 1005 247                # the level slider's track, right of its handle: a level up
untick_the_ufo
choose_tune_three
click 1005 596                # the music volume's track, right of its handle: a step louder
quietest_effects
focus_away
look_at_panel changed
end_game
[[ -f $settings ]] || fail "no settings file was written"
for line in speed=45 level=4 ufo=false tune=3 musicVolume=-4 effectsVolume=-10; do
  grep -qx "$line" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done

# The tune waits for the demo's first run to be under way: the reset that starts a run chooses
# the first tune.
start_running_game
focus_away
for _ in $(seq 20); do
  look_at_panel restored
  differ=$(panels_differ changed restored)
  [[ -z $differ ]] && break
  sleep 0.5
done
[[ -z $differ ]] || fail "the next start does not show the settings left:$differ"
end_game

cp "$settings" "$work/kept.conf"
start_running_game --no-settings
focus_away
look_at_panel unset
differ=$(panels_differ defaults unset)
[[ -z $differ ]] || fail "--no-settings does not show the defaults:$differ"
click 900 193
end_game
cmp -s "$settings" "$work/kept.conf" || fail "--no-settings saved the settings"

# A headless run neither reads nor writes them: its speed is the slider's default.
"$kelvane" --headless --seed 1 --ticks 5 --quiet --dump "$work/headless.json" ||
  fail "the headless run failed"
grep -A 20 '"Slider1"' "$work/headless.json" | grep -q '"value": 50,' ||
  fail "the headless run took the player's speed"
cmp -s "$settings" "$work/kept.conf" || fail "the headless run touched the settings"

# A hand-edited file: what the game cannot take is named, and stays at its default.
printf '[game]\nspeed=fast\nlevel=4\n[sound]\ntune=7\n' >"$settings"
start_running_game
focus_away
look_at_panel edited
end_game
grep -q "the setting game/speed in $settings is not one the game takes (\"fast\")" \
  "$work/game.log" || fail "the bad speed is not named: $(cat "$work/game.log")"
grep -q "the setting sound/tune in $settings" "$work/game.log" ||
  fail "the bad tune is not named: $(cat "$work/game.log")"
differ=$(panels_differ defaults edited)
[[ $differ == " level" ]] || fail "a hand-edited file: the controls that differ from the defaults are$differ"

# The language switched with Ctrl+L is the language of the next start.
rm -f "$settings"
LANG=en_US.UTF-8 start_running_game
click 500 20                  # the title: the window takes the keyboard
xdotool key ctrl+l
sleep 0.5
end_game
grep -qx "language=ja" "$settings" || fail "Ctrl+L was not saved: $(cat "$settings")"
LANG=en_US.UTF-8 start_running_game
open_help  # the help's title is in the window's language
[[ $(xdotool getwindowname "$help") == *ヘルプ ]] ||
  fail "the next start is not in Japanese: its help is $(xdotool getwindowname "$help")"
close_help
sleep 0.5
end_game

# The full stop while paused: one frame runs, and the game stays paused.
start_running_game --no-settings
click 800 137                 # the start button: a game
sleep 3
xdotool key --window "$window" Escape
pause_button_is green || fail "Esc did not pause the game"
stage_still || fail "the paused world moved"
before=$(stage_sum)
clock_before=$(clock_sum)
xdotool key --window "$window" period
if ! stage_differs_from "$before"; then
  clock="moved on"
  [[ $(clock_sum) == "$clock_before" ]] && clock="stood still"
  fail "the full stop did not run a frame: the stage stood still, and the game's clock $clock"
fi
stage_still || fail "the world went on after the frame step"
pause_button_is green || fail "the game is not paused after the frame step"
end_game
echo "passed"
