#!/usr/bin/env bash
# Endings that hang are cut short by the watchdog, which says so in one line, with the ending's own
# status: q while the audio device has stalled (the sound's release then hangs), with a POSIX timer
# to be had and without (`ulimit -i 0`); q with an exit handler that never returns (a library's
# clean-up stuck); and the display lost (the X server gone) while the audio device has stalled,
# which ends the game with status 1 and a line of its own.
source "$(dirname "$0")/lib.sh"

# quit_cut_short MS: a q release ends the game with status 0 within MS milliseconds, cut short.
quit_cut_short() {
  xdotool keydown q keyup q
  ended_cut_short "$1" 0 q
}

start_xorg

start_with_stalled_sink quit
quit_cut_short "$(hung_step_ms)"
# Without a POSIX timer the watchdog keeps its bound, within half a second more.
START_SIGPENDING=0 start_with_stalled_sink no-timers
quit_cut_short "$(hung_step_ms 500)"

GAME_PRELOAD=$HANGATEXIT start_game
wait_for_window
start_playing
quit_cut_short "$(hung_exit_ms)"

start_with_stalled_sink display
kill -TERM "$SERVER_PID"
ended_cut_short "$(hung_step_ms)" 1 "display lost (stalled sink)"
expect_lost_display_status
note "ok"
