#!/usr/bin/env bash
# The menu and the software centre name the game alike: the desktop entry's name, comment,
# categories and keywords, in English and in Japanese, are the metadata's name, summary,
# categories and keywords; its program and icon are the ones the metadata and the icon theme know.
#
#   desktop_matches_metainfo.sh DESKTOP METAINFO
set -uo pipefail
desktop=$1
metainfo=$2
failed=0

# A key of the desktop entry's main group.
entry() { sed -n "s/^$1=//p" "$desktop"; }
# The text of every element of the metadata with this tag and language (none: English), one a
# line; the file holds one such element a line.
element() {
  local lang=${2:+ xml:lang=\"$2\"}
  sed -n "s|^ *<$1$lang>\(.*\)</$1>\$|\1|p" "$metainfo"
}
# The same, as a desktop entry's list: each item followed by a semicolon.
list() { element "$@" | tr '\n' ';'; }

same() {
  if [ "$2" != "$3" ] || [ -z "$2" ]; then
    echo "FAIL: $1: the desktop entry has '$2', the metadata '$3'"
    failed=1
  fi
}

same "name" "$(entry Name)" "$(element name)"
same "Japanese name" "$(entry 'Name\[ja\]')" "$(element name ja)"
same "comment" "$(entry Comment)" "$(element summary)"
same "Japanese comment" "$(entry 'Comment\[ja\]')" "$(element summary ja)"
same "categories" "$(entry Categories)" "$(list category)"
same "keywords" "$(entry Keywords)" "$(list keyword)"
same "Japanese keywords" "$(entry 'Keywords\[ja\]')" "$(list keyword ja)"
same "program" "$(entry Exec)" "$(element binary)"
same "icon" "$(entry Icon)" "kelvane"
same "desktop id" "$(basename "$desktop")" "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>|\1|p' "$metainfo")"
[ $failed -eq 0 ] && echo "ok: the desktop entry and the metadata agree"
exit $failed
