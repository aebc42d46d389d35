#!/usr/bin/env bash
# Measures, not tests: the time from launch to the first title frame, and the game's CPU use (CPU
# seconds over wall seconds, from /proc/PID/stat) over 20 s on the title picture and 20 s in play,
# in a private Xorg (dummy driver, Mesa llvmpipe). Run by hand with the variables CTest gives the
# end-to-end tests, e.g.
#   CAVEWORLD_BIN=build/bin/caveworld FRAMEPROBE=build/bin/frameprobe \
#   KEYREPEAT=build/bin/keyrepeat bash tests/e2e/measure.sh
source "$(dirname "$0")/lib.sh"

seconds=${MEASURE_SECONDS:-20}
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

# cpu_share SECONDS: CPU seconds per wall second over that long.
cpu_share() {
  local t0 c0 t1 c1
  t0=$(date +%s%N)
  c0=$(cpu_ticks)
  sleep "$1"
  t1=$(date +%s%N)
  c1=$(cpu_ticks)
  awk -v c="$((c1 - c0))" -v hz="$ticks_per_second" -v ns="$((t1 - t0))" \
    'BEGIN { printf "%.3f", (c / hz) / (ns / 1e9) }'
}

start_xorg
start_game
wait_for_window
window_ms=$((($(date +%s%N) - GAME_START_NS) / 1000000))
banner_shown() { [ "$(count "$1" blue -0.9 -0.77 0.39 -0.89)" -ge "$(px_area 6500)" ]; }
wait_for_shot banner_shown first 30 || fail "no title frame within 30 s of the window"
title_ms=$((($(date +%s%N) - GAME_START_NS) / 1000000))
note "window: ${WIN_W}x$WIN_H"
note "launch to window: $window_ms ms; launch to first title frame: $title_ms ms (polled, ~0.1 s steps)"

note "CPU on the title picture over $seconds s: $(cpu_share "$seconds") CPU s per s"
start_playing
note "CPU in play over $seconds s: $(cpu_share "$seconds") CPU s per s"
quit_game
