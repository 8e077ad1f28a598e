#!/usr/bin/env bash
# Runs a test binary's pixel tests through SDL's OpenGL renderer on a real X display (Xvfb,
# with Mesa's software GL), the renderer SDL picks by default where there is a GPU.
#   opengl_run.sh TEST_BINARY [GTEST_FILTER]
# Exits 77 (skipped) when xvfb-run is missing.
set -u
BINARY=${1:?usage: opengl_run.sh TEST_BINARY [GTEST_FILTER]}
FILTER=${2:-*}
source "$(dirname "$0")/real_window.sh"
require_tools xvfb-run
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KZ_TEST_SPRITE_DRIVER=opengl \
    "$BINARY" --gtest_filter="$FILTER"
