#!/usr/bin/env bash
# The game installed from the build tree into a prefix of its own and moved, with the stage's
# libraries, their headers and CMake package: the installed game plays as the build tree's does (see
# installed_game_lib.sh), and host programs built against the installed package alone embed the
# stage, without a window and in its widget.
#
#   installed_game_test.sh BUILD_DIR BUILT_KELVANE SCRIPTS CONSUMER_SOURCE CXX_FLAGS
# CXX_FLAGS are the build's, which a host program of its libraries is built with too (a build
# under sanitizers has libraries that need their runtimes).
set -uo pipefail
build=$1 built=$2 scripts=$3 consumer=$4 flags=$5
# shellcheck source=installed_game_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/installed_game_lib.sh"

# Installed, then moved: the game finds its libraries and data from where it is, not from where it
# was installed.
cmake --install "$build" --prefix "$work/installed" >"$work/install.log" ||
  fail "the install failed: $(tail "$work/install.log")"
prefix=$work/moved
mv "$work/installed" "$prefix"
check_installed_game "$prefix" "$prefix/bin/kelvane" "$built" "$scripts"

# A host program that knows the stage only from its installed package.
cmake -S "$consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" \
  >"$work/consumer.log" 2>&1 || fail "find_package(Zarvel) failed: $(cat "$work/consumer.log")"
cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  fail "the host program did not build: $(tail -30 "$work/consumer.log")"
"$work/consumer/stage_host" "$prefix/share/kelvane/pic" ||
  fail "the host program did not run on the installed libraries"
if [[ -x $work/consumer/widget_host ]]; then
  QT_QPA_PLATFORM=offscreen "$work/consumer/widget_host" "$prefix/share/kelvane/pic" ||
    fail "the host program did not show the installed widget"
elif [[ -f $prefix/lib/libzarvel.so.1 ]]; then
  fail "the installed package does not give the widget it was built with"
fi
echo "installed into $prefix and played as the build tree's game"
