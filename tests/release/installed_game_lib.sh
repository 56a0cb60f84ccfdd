# What an installed game must do, wherever it was installed from: started from a folder of its
# own, it finds its data, plays a kept whole game to the dump the build tree's program gives, and
# saves the record of that game in the player's data folder, leaving its installation untouched.
# Sourced by a test: it gives the test a work folder, `work`, removed at the end, and `fail`.
#
#   check_installed_game ROOT PROGRAM BUILT_PROGRAM SCRIPTS
# ROOT is the installation's folder, which must not change; PROGRAM the installed game;
# BUILT_PROGRAM the build tree's; SCRIPTS the folder of the kept game scripts.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# Every file of a folder with its size, time and mode, to see that nothing in it changed.
listing() {
  (cd "$1" && find . -printf '%p %s %T@ %m %l\n' | sort)
}

check_installed_game() {
  local root=$1 program=$2 built=$3 scripts=$4
  local before
  before=$(listing "$root")
  # The whole game of level 3, and a name typed into the table it enters and saved with Enter.
  { cat "$scripts/whole_game_level_3.txt"; printf '1706 type Combo2 Hana\n1707 key 13 down\n'; } \
    >"$work/game.txt"
  local run=(--headless --seed 3 --ticks 1708 --quiet --script "$work/game.txt")

  # The build tree's program on a copy of its own records.
  mkdir -p "$work/tree/oth"
  ln -s "$(dirname "$built")/pic" "$work/tree/pic"
  cp "$(dirname "$built")/oth/"*.mbr "$work/tree/oth/"
  "$built" "${run[@]}" --data "$work/tree" --dump "$work/tree.json" ||
    fail "the build tree's game did not play the script"

  # The installed program, from a folder of its own, for a player whose folders are all new.
  mkdir -p "$work/elsewhere" "$work/home"
  (cd "$work/elsewhere" &&
    env HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
      "$program" "${run[@]}" --dump "$work/installed.json" 2>"$work/installed.err") ||
    fail "the installed game did not play the script: $(cat "$work/installed.err")"
  [[ -s $work/installed.err ]] && fail "the installed game complained: $(cat "$work/installed.err")"
  diff -u "$work/tree.json" "$work/installed.json" >"$work/dump.diff" ||
    fail "the installed game played another game than the build tree's: $(head -40 "$work/dump.diff")"

  # The record is the player's, beside the player's names, in the player's data folder.
  grep -aq Hana "$work/data/kelvane/tokutenn.mbr" ||
    fail "the new record is not in $work/data/kelvane: $(ls -la "$work/data/kelvane" 2>&1)"
  [[ -f $work/data/kelvane/names.mbr ]] || fail "the player's names were not seeded"
  grep -aq Hana "$work/tree/oth/tokutenn.mbr" ||
    fail "the build tree's game did not save its record beside itself"
  [[ -z $(ls -A "$work/elsewhere") ]] || fail "the game wrote into the folder it was started from"
  [[ $(listing "$root") == "$before" ]] || fail "the game changed its installation: $(
    diff <(echo "$before") <(listing "$root") | head -20)"
}
