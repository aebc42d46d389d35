#!/usr/bin/env bash
# Deep in the cave, past the open well shaft, a game frame shows strips of several widths, a tree's
# black bar and a falling drip, the player and the score line; saves it as cave.png (the README's
# picture of play).
#
# Getting there: the engine lifts the player in the well for 35 ticks (1.75 s on the game's 50 ms
# timer), then it falls; about six seconds into the game (the drips falling, the trees grown) it
# comes down to the height of the cave's middle, seen by the well's floor coming up below it. There
# the right arrow is pressed 120 times, and once the game's X connection holds every press, the
# game takes them all before its next frame, drawn at column 152 in segment 2. Only that frame
# tests for a crash, so the player arrives unharmed if its column is open at its height. The cave
# is new in every game: one that does not oblige is tried again. (More presses would not reach the
# game at once: the X server's socket to it holds about 270 events, and the game would draw, and
# test, the columns on the way.)
#
# From the start of play the game is stopped (SIGSTOP) but for bursts of its own frames
# (run_frames), and keys and looks come while it stands still: the climb, the fall and the looks
# are counted in the game's frames, whatever a screenshot or a busy machine costs. The climb is
# counted, not watched: no picture marks the height to stop at. The well's walls are upright, so
# the view's vertical move cannot be told there, and the well's floor drops out of view early in
# the climb.
source "$(dirname "$0")/lib.sh"

rights=()
for _ in $(seq 1 120); do rights+=(Right); done

# The blue share of the player's column from just under the box down to the window's bottom edge:
# 1 while the well's floor is out of view; 0.25 when the floor is 0.35 below the box (0.97 of the
# window's half-height lies below it, and the view is scaled by 0.7).
share_below() {
  local blue total
  blue=$(count "$1" blue 0.03 -0.03 0.04 -1)
  total=$(count "$1" total 0.03 -0.03 0.04 -1)
  echo $((100 * blue / total))
}

# Waits until the well's floor is 0.35 or less below the falling player, the game stopped all
# along but for bursts: of ten frames while the floor is out of view (half a unit of fall at most,
# where the floor shows 1.4 below the player), of two once it shows; a hundred at most.
wait_for_floor() {
  local look share
  for ((look = 1; look <= 100; look++)); do
    shot fall
    share=$(share_below fall)
    if [ "$share" -lt 100 ]; then
      is_play fall || return 1
      [ "$share" -le 25 ] && return 0
    fi
    run_frames $((share < 100 ? 2 : 10))
  done
  return 1
}

# A cave frame: the play frame's box and scores, a score above 0 (not crashed back to the well),
# drips and tree bars.
is_cave() {
  DRIPS="-" BARS="-"
  is_play "$1" || return 1
  [ "$(score_of "$1")" != "$ZERO_SCORE" ] || return 1
  DRIPS=$(count "$1" lightblue -1 -1 1 1)
  BARS=$(count "$1" bar -1 -1 1 1)
  [ "$DRIPS" -ge "$(px_area 10)" ] && [ "$BARS" -ge "$(px 20)" ]
}

try_cave() {
  start_game
  wait_for_window
  start_playing
  ZERO_SCORE=$(score_of play)
  kill -STOP "$GAME_PID"
  tap_stopped Up
  run_frames 35  # the engine on for 35 ticks (34 if the game was stopped in the middle of a frame)
  tap_stopped Down
  wait_for_floor || { note "game $1: the player did not come down to the cave's height"; return 1; }
  xdotool key --delay 0 "${rights[@]}"
  wait_for 5 events_waiting 240 || fail "the X server did not queue the 120 presses for the game"
  # Each look is taken with the game stopped, a frame after the one before: the player, unharmed on
  # arrival, falls on in its column, and a slow screenshot must not cost it the fall to its floor.
  # Stopped after a frame, the game takes the presses before the next one (or, stopped in the
  # middle of one, before the one after).
  local n
  for n in 1 2 3 4; do
    run_frames 1
    shot "cave$1-$n"
    if is_cave "cave$1-$n"; then
      CAVE_SHOT="cave$1-$n"
      kill -CONT "$GAME_PID"
      return 0
    fi
    note "game $1, shot $n: drips $DRIPS, tree bar pixels $BARS"
  done
  return 1
}

start_xorg
CAVE_SHOT=""
for game in 1 2 3 4 5 6 7 8; do
  try_cave "$game" && break
  stop_game
done
[ -n "$CAVE_SHOT" ] || fail "no game showed the cave with trees and drips"
note "$CAVE_SHOT: drips $DRIPS, tree bar pixels $BARS"
save_png "$CAVE_SHOT" cave.png
quit_game
note "ok"
