#!/usr/bin/env bash
# The installed game started as the desktop's menu starts it: the command of its desktop entry's
# Exec line, run from the player's home on a virtual X server, with the installation's bin/ on
# the PATH. Its window, titled Kelvane, comes up and plays the demo on the installed pictures; the
# entry's icon is installed at every size, and the window shows it.
#
#   installed_window_test.sh BUILD_DIR
set -uo pipefail
build=$1
kelvane=
# shellcheck source=../game/real_window_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../game/real_window_lib.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "the install failed: $(tail "$work/install.log")"
entry=$prefix/share/applications/kelvane.desktop
[[ -f $entry ]] || fail "no desktop entry was installed"

# The entry's icon, in every size of the icon theme the game is drawn at.
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [[ -f $prefix/share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon named $icon"
done

# The Exec line's words, without the field codes the desktop would fill in (%f, %U, ...).
read -ra command <<<"$(sed -n 's/^Exec=//p' "$entry" | head -n 1)"
words=()
for word in "${command[@]}"; do [[ $word == %? ]] || words+=("$word"); done
[[ ${#words[@]} -ge 1 ]] || fail "the desktop entry has no Exec line"
# The installation's share/ is one of the desktop's data folders, as /usr/share and ~/.local/share
# are: its icon theme is searched there.
export PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share:/usr/share"
kelvane=$(command -v "${words[0]}") || fail "${words[0]} of the Exec line is not on the PATH"
[[ $kelvane == "$prefix/bin/"* ]] || fail "the Exec line runs $kelvane, not the installed game"

# A desktop session's runtime folder, which Qt asks for.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/home"
cd "$work/home" || fail "no home"
start_game "${words[@]:1}"
read -r changes _ < <(stage_changes)
[[ $changes -gt 0 ]] || fail "the installed game's stage stood still: $(cat "$work/game.log")"
[[ -s $work/game.log ]] && fail "the installed game complained: $(cat "$work/game.log")"
# The window carries the icon and the class the desktop entry names. (xprop's output is read
# whole: a grep that stops early would break its pipe.)
window_icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $window_icon == *"Icon ("* ]] || fail "the window shows no icon of its own: ${window_icon:0:200}"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
window_class=$(xprop -id "$window" WM_CLASS)
[[ $window_class == *"\"$wm_class\""* ]] ||
  fail "the window's class is not the entry's $wm_class: $window_class"
[[ -z $(ls -A "$work/home") ]] || fail "the game wrote into the folder it was started from"
echo "the desktop entry's command opened the window Kelvane, whose demo played ($changes changes)"
