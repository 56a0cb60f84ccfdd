#!/usr/bin/env bash
# The scalable icon, drawn by librsvg as the desktop draws it, shows what the generator's own
# pictures show at the sizes that leave nothing out: the two differ by less than 1.5 % (root mean
# square over colour and alpha) at 128 and 256 pixels, where the two ways of smoothing edges differ
# least.
#
#   icon_svg_matches.sh ICON_DIR
set -uo pipefail
icons=$1/hicolor
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for size in 128 256; do
  if ! rsvg-convert -w "$size" -h "$size" -o "$tmp/svg.png" "$icons/scalable/apps/kelvane.svg"; then
    echo "FAIL: librsvg cannot draw the SVG at $size px"
    failed=1
    continue
  fi
  # compare prints the difference, then the same from 0 to 1 in brackets; status 2 is an error.
  result=$(compare -metric RMSE "$tmp/svg.png" "$icons/${size}x${size}/apps/kelvane.png" null: 2>&1)
  if [ $? -eq 2 ]; then
    echo "FAIL: $size px: $result"
    failed=1
    continue
  fi
  share=$(sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p' <<<"$result")
  if [ -z "$share" ] || ! awk -v d="$share" 'BEGIN { exit !(d < 0.015) }'; then
    echo "FAIL: $size px: the SVG and the picture differ by $result"
    failed=1
  else
    echo "ok: $size px differ by $share"
  fi
done
exit $failed
