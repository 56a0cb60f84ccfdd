#!/usr/bin/env bash
# The player's guide, installed from the build into a scratch prefix, finds every picture it
# links to beside it, and links to nothing outside its folder.
#   guide_installed_test.sh BUILD_DIR DOCDIR
set -uo pipefail
build=$1
docdir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log"
  exit 1
fi
guide=$prefix/$docdir/playing.md
if [[ ! -f $guide ]]; then
  echo "no guide installed at $docdir/playing.md"
  exit 1
fi

# The targets of the guide's pictures, ![text](target), and of its other links, [text](target),
# other than web addresses and anchors.
links=$(grep -oE '\]\([^)]+\)' "$guide" | sed -E 's/^\]\(//; s/\)$//' | grep -vE '^(https?:|#)')
failed=0
while read -r target; do
  [[ -z $target ]] && continue
  if [[ $target == /* || $target == *..* ]]; then
    echo "playing.md links outside its folder: $target"
    failed=1
  elif [[ ! -f $prefix/$docdir/$target ]]; then
    echo "playing.md links to $target, which is not installed beside it"
    failed=1
  fi
done <<<"$links"
exit $failed
