#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end a game in play within a second, with the signal's own status, the
# audio device really open (SDL's disk driver); game mode is left behind cleanly, so the next game
# on the same server gets game mode again.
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

# end_by SIGNAL NUMBER: sends the signal and checks that the game ends by it within a second.
end_by() {
  kill -s "$1" "$GAME_PID"
  wait_exit 1
  [ "$EXIT_STATUS" -eq $((128 + $2)) ] || fail "SIG$1 ended the game with status $EXIT_STATUS"
  expect_no_sanitizer_report
  note "SIG$1: gone after $EXIT_MS ms, status $EXIT_STATUS"
}

start_xorg
round=0
for signal in "TERM 15" "INT 2" "HUP 1"; do
  round=$((round + 1))
  start_in_game_mode "$round"
  end_by $signal
done
start_in_game_mode last
quit_game
note "ok"
