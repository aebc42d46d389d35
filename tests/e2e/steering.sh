#!/usr/bin/env bash
# In play, the arrows move the cave: Right steps the player one column (0.013125 of the window's
# width: 10.5 pixels at 800, 16.8 at 1280) so the cave moves left, Left moves it back; Up and Down
# switch the engine, which turns the fall into a climb and back. Measured by matching the cave
# near the player between screenshots. A crash in between (a new cave) or a view without cave
# edges spoils an attempt, which is then repeated.
#
# In play the game is stopped (SIGSTOP) but for bursts of two of its own frames (run_frames): the
# shots and the keys come while it stands still, so that two shots are two frames apart whatever a
# screenshot or a busy machine costs, and the falling player stays within the matcher's reach.
source "$(dirname "$0")/lib.sh"

# match A B: sets DX, DY (pixels) and MISMATCH, MARGIN_X, MARGIN_Y (thousandths) from A to B.
match() {
  local m mx my
  read -r DX DY m mx my < <(cave_shift "$1" "$2")
  read -r MISMATCH MARGIN_X MARGIN_Y < <(awk -v a="$m" -v b="$mx" -v c="$my" \
    'BEGIN { printf "%d %d %d\n", a * 1000, b * 1000, c * 1000 }')
}

# vmatch A B: sets DY (pixels), MISMATCH and MARGIN_Y (thousandths) from A to B, whole width.
vmatch() {
  local m my
  read -r DY m my < <(cave_vshift "$1" "$2")
  read -r MISMATCH MARGIN_Y < <(awk -v a="$m" -v c="$my" 'BEGIN { printf "%d %d\n", a * 1000, c * 1000 }')
}

# The pair shows one cave, with edges enough to tell the moves apart.
trustworthy() { [ "$MISMATCH" -le 20 ] && [ "$MARGIN_X" -ge 4 ]; }
trustworthy_vertically() { [ "$MISMATCH" -le 20 ] && [ "$MARGIN_Y" -ge 3 ]; }

# taps_then_burst KEY...: taps the keys while the game stands still, then lets it run two frames,
# in which it takes them.
taps_then_burst() {
  tap_stopped "$@"
  run_frames 2
}

# Space releases raise the score to 3, the next one starts a new game.
new_game() { taps_then_burst space space space space; }

# Each attempt in a new game: a new cave, and the player falling slowly from its start.
steps_move_the_cave() {
  new_game
  shot a
  run_frames 2
  shot b
  taps_then_burst Right
  shot c
  taps_then_burst Left
  shot d
  match a b
  note "no key: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" -1 1 || fail "the cave moved sideways by $DX pixels with no key"
  match b c
  note "Right: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" $((-COLUMN_MAX)) $((-COLUMN_MIN)) ||
    fail "Right moved the cave by $DX pixels, not one column left"
  match c d
  note "Left: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" "$COLUMN_MIN" "$COLUMN_MAX" ||
    fail "Left moved the cave by $DX pixels, not one column right"
}

# follow_until SIGN PAIRS NAME: shoots the cave until its vertical move since the shot before has
# the sign SIGN, by 2 pixels or more (-1 falling: the cave moves up; 1 climbing: it moves down).
# Two shots are two frames apart (a tenth of a second of play). Returns 1 when a pair is spoilt,
# fails the test when the motion has not turned within PAIRS pairs.
MOVES=()
PREVIOUS=""
follow_until() {
  local current
  for ((k = 1; ; k++)); do
    current="$3-$k"
    run_frames 2
    shot "$current"
    vmatch "$PREVIOUS" "$current"
    if ! trustworthy_vertically; then
      note "$3: pair spoilt (mismatch $MISMATCH, margin $MARGIN_Y)"
      return 1
    fi
    MOVES+=("$3:$DY")
    PREVIOUS=$current
    if [ $((DY * $1)) -ge 2 ]; then return 0; fi
    [ "$k" -lt "$2" ] || fail "the motion did not turn in $2 pairs of shots ($3): ${MOVES[*]}"
  done
}

# From the start of a game (engine off, falling slowly): the cave moves up on the screen while the
# player falls, down once Up has turned the fall into a climb, and up again once Down has let the
# player fall. Each phase ends as soon as the motion has turned, which keeps the cave's edges in
# view.
engine_turns_the_motion() {
  new_game
  MOVES=()
  PREVIOUS=start
  shot start
  follow_until -1 50 off || return 1
  taps_then_burst Up
  follow_until 1 80 on || return 1
  taps_then_burst Down
  follow_until -1 80 off2 || return 1
  note "vertical moves between shots: ${MOVES[*]}"
}

start_xorg
start_game
wait_for_window
# A column's width in whole pixels, give or take the rounding of the strips' edges.
read -r COLUMN_MIN COLUMN_MAX < <(awk -v w="$WIN_W" \
  'BEGIN { c = 0.013125 * w; printf "%d %d\n", int(c - 1.5 + 0.999), int(c + 1.5) }')
start_playing
kill -STOP "$GAME_PID"

# A crash, or a cave with no edge in view, spoils an attempt without saying anything about the keys.
up_to_ten_attempts() {
  local check=$1 what=$2 attempt
  for attempt in $(seq 1 10); do
    "$check" && return 0
    note "attempt $attempt spoilt (a crash, or no cave edge in view); trying again"
  done
  fail "every attempt at $what was spoilt"
}

up_to_ten_attempts steps_move_the_cave "the arrow steps"
up_to_ten_attempts engine_turns_the_motion "the engine"

kill -CONT "$GAME_PID"
quit_game
note "ok"
