#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end a game in play within a second, with the signal's own status, the
# audio device really open (SDL's disk driver); game mode is left behind cleanly, so the next game
# on the same server gets game mode again. A game whose audio device has stalled (its main thread
# then hangs in the sound's release) still ends within 1.5 s: by SIGTERM, also where no POSIX timer
# can be had (`ulimit -i 0`), and with status 0 by q. SIGTERM also ends a game started with it
# blocked.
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

# end_by SIGNAL NUMBER [MS]: sends the signal and checks that the game ends by it within MS
# milliseconds (a second unless given).
end_by() {
  kill -s "$1" "$GAME_PID"
  wait_exit_ms "${3:-1000}"
  [ "$EXIT_STATUS" -eq $((128 + $2)) ] || fail "SIG$1 ended the game with status $EXIT_STATUS"
  expect_no_sanitizer_report
  note "SIG$1: gone after $EXIT_MS ms, status $EXIT_STATUS"
}

# quit_within MS: a q release ends the game with status 0 within MS milliseconds.
quit_within() {
  xdotool keydown q keyup q
  wait_exit_ms "$1"
  [ "$EXIT_STATUS" -eq 0 ] || fail "q ended the game with status $EXIT_STATUS"
  expect_no_sanitizer_report
  note "q: gone after $EXIT_MS ms, status $EXIT_STATUS"
}

# start_with_stalled_sink NAME: a game whose audio device writes into a FIFO, and a reader that
# takes what it writes until it is stopped; the pipe then fills within half a second of sound and
# the audio thread blocks.
start_with_stalled_sink() {
  local fifo=$WORK/sink-$1.fifo
  mkfifo "$fifo"
  cat "$fifo" >/dev/null &
  local reader=$!
  HELPER_PIDS+=("$reader")
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$fifo start_game
  wait_for_window
  start_playing
  kill -STOP "$reader"
  local waited
  for waited in $(seq 1 50); do
    grep -qs pipe_write /proc/"$GAME_PID"/task/*/wchan && break
    sleep 0.1
  done
  grep -qs pipe_write /proc/"$GAME_PID"/task/*/wchan ||
    fail "the audio thread did not block on the stalled FIFO"
  note "the audio thread blocks writing to the stalled FIFO ($((waited * 100)) ms)"
}

start_xorg
round=0
for signal in "TERM 15" "INT 2" "HUP 1"; do
  round=$((round + 1))
  start_in_game_mode "$round"
  end_by $signal
done
start_with_stalled_sink term
end_by TERM 15 1500
START_SIGPENDING=0 start_with_stalled_sink no-timers
end_by TERM 15 1500
start_with_stalled_sink quit
quit_within 1500

START_BLOCKED=TERM start_in_game_mode blocked
end_by TERM 15

start_in_game_mode last
quit_game
note "ok"
