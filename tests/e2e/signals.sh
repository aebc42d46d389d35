#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end a game in play within a second, with the signal's own status, the
# audio device really open (SDL's disk driver); game mode is left behind cleanly, so the next game
# on the same server gets game mode again. A game whose audio device has stalled (its main thread
# then hangs in the sound's release) is still ended by SIGTERM within the watchdog's bound, also
# where no POSIX timer can be had (`ulimit -i 0`), and the watchdog says so. SIGTERM also ends a
# game started with it blocked.
source "$(dirname "$0")/lib.sh"

# start_in_game_mode: a new game, in play, its music written to the disk driver's file.
start_in_game_mode() {
  local audio=$WORK/audio-$1.raw
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio start_game
  wait_for_window
  start_playing
  grep -q "game mode is not available" "$WORK/game.err" && fail "game $1 did not get game mode"
  grep -q "no sound" "$WORK/game.err" && fail "game $1 has no sound"
  [ -s "$audio" ] || fail "game $1 did not open the audio device"
}

# end_by SIGNAL NUMBER [hung]: sends the signal and checks that the game ends by it within a second,
# or, for a game whose ending hangs, within the watchdog's bound and with its line.
end_by() {
  kill -s "$1" "$GAME_PID"
  if [ "${3:-}" = hung ]; then
    ended_cut_short "$(hung_step_ms)" $((128 + $2)) "SIG$1"
    return
  fi
  wait_exit_ms 1000
  [ "$EXIT_STATUS" -eq $((128 + $2)) ] || fail "SIG$1 ended the game with status $EXIT_STATUS"
  expect_clean_ending
  note "SIG$1: gone after $EXIT_MS ms, status $EXIT_STATUS"
}

start_xorg
round=0
for signal in "TERM 15" "INT 2" "HUP 1"; do
  round=$((round + 1))
  start_in_game_mode "$round"
  end_by $signal
done
start_with_stalled_sink term
end_by TERM 15 hung
START_SIGPENDING=0 start_with_stalled_sink no-timers
end_by TERM 15 hung

START_BLOCKED=TERM start_in_game_mode blocked
end_by TERM 15

start_in_game_mode last
quit_game
note "ok"
