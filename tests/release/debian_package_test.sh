#!/usr/bin/env bash
# The Debian package CPack makes of the build: it holds the program, the stage's libraries, the
# data and the desktop's files, depends on the libraries and data the game loads, and, unpacked
# into a folder of its own, plays as the build tree's game does (see installed_game_lib.sh).
#
#   debian_package_test.sh BUILD_DIR BUILT_KELVANE SCRIPTS
set -uo pipefail
build=$1 built=$2 scripts=$3
# shellcheck source=installed_game_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/installed_game_lib.sh"

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the package: $(tail -20 "$work/cpack.log")"
packages=("$work"/out/kelvane_*_*.deb)
[[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] || fail "no single package: $(ls "$work/out")"
deb=${packages[0]}
echo "made $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$work/contents"
for wanted in ./usr/bin/kelvane ./usr/lib/libzarvel_core.so.1 ./usr/lib/libzarvel.so.1 \
  ./usr/share/kelvane/pic/Mainpic54.gif ./usr/share/kelvane/ui/splash.gif \
  ./usr/share/kelvane/oth/tokutenn.mbr ./usr/share/kelvane/oth/names.mbr \
  ./usr/share/kelvane/translations/kelvane_en.qm ./usr/share/applications/kelvane.desktop \
  ./usr/share/doc/kelvane/LICENSE ./usr/include/zarvel/stage/control/control_core.h \
  ./usr/lib/cmake/Zarvel/ZarvelConfig.cmake ./usr/share/icons/hicolor/48x48/apps/kelvane.png \
  ./usr/share/icons/hicolor/scalable/apps/kelvane.svg ./usr/share/man/man6/kelvane.6.gz \
  ./usr/share/metainfo/io.github.kelvane.Kelvane.metainfo.xml; do
  grep -qxF "$wanted" "$work/contents" || fail "the package lacks $wanted"
done
grep -q '/build' "$work/contents" && fail "the package holds a build folder: $(grep /build "$work/contents")"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6widgets6 libopenal1 libfluidsynth3 fonts-ipafont-gothic timgm6mb-soundfont; do
  [[ $depends == *"$wanted"* ]] || fail "the package does not depend on $wanted: $depends"
done

dpkg -x "$deb" "$work/root" || fail "the package did not unpack"
check_installed_game "$work/root" "$work/root/usr/bin/kelvane" "$built" "$scripts"
echo "unpacked into $work/root and played as the build tree's game"
