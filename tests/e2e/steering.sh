#!/usr/bin/env bash
# In play, the arrows move the cave: Right steps the player one column (about 10.5 pixels) so the
# cave moves left, Left moves it back; Up and Down switch the engine, which turns the fall into a
# climb and back. Measured by matching the cave near the player between screenshots. A crash in
# between (a new cave) or a view without cave edges spoils an attempt, which is then repeated.
source "$(dirname "$0")/lib.sh"

# match A B: sets DX, DY (pixels) and MISMATCH, MARGIN_X, MARGIN_Y (thousandths) from A to B.
match() {
  local m mx my
  read -r DX DY m mx my < <(cave_shift "$1" "$2")
  read -r MISMATCH MARGIN_X MARGIN_Y < <(awk -v a="$m" -v b="$mx" -v c="$my" \
    'BEGIN { printf "%d %d %d\n", a * 1000, b * 1000, c * 1000 }')
}

# The pair shows one cave, with edges enough to tell the moves apart.
trustworthy() {
  [ "$MISMATCH" -le 20 ] && [ "$MARGIN_X" -ge 4 ] && { [ "${1:-}" != vertical ] || [ "$MARGIN_Y" -ge 3 ]; }
}

new_game() {
  # Space releases raise the score to 3, the next one starts a new game.
  local k
  for k in 1 2 3 4; do tap space; done
  sleep 0.1
}

# Each attempt in a new game: a new cave, and the player falling slowly from its start.
steps_move_the_cave() {
  new_game
  shot a
  shot b
  tap Right
  sleep 0.1
  shot c
  tap Left
  sleep 0.1
  shot d
  match a b
  note "no key: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" -1 1 || fail "the cave moved sideways by $DX pixels with no key"
  match b c
  note "Right: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" -12 -9 || fail "Right moved the cave by $DX pixels, not one column left"
  match c d
  note "Left: dx $DX dy $DY mismatch $MISMATCH margins $MARGIN_X $MARGIN_Y"
  trustworthy || return 1
  between "$DX" 9 12 || fail "Left moved the cave by $DX pixels, not one column right"
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Shots, one every 0.2 s or so, for $2 ms, named after the phase $1.
SHOTS=()
PHASES=()
shoot_phase() {
  local end=$(($(now_ms) + $2)) i=0
  while [ "$(now_ms)" -lt "$end" ]; do
    i=$((i + 1))
    shot "m-$1-$i"
    SHOTS+=("m-$1-$i")
    PHASES+=("$1")
    sleep 0.1
  done
}

# From the start of a game (engine off, falling slowly): the cave moves up on the screen while the
# player falls (dy < 0), down while it climbs (dy > 0). Short phases keep the cave's edges in view.
engine_turns_the_motion() {
  local k
  new_game
  SHOTS=()
  PHASES=()
  shoot_phase off 600
  xdotool keydown Up keyup Up
  shoot_phase on 1800
  xdotool keydown Down keyup Down
  shoot_phase off2 1800
  declare -A last
  local moves=()
  for k in $(seq 1 $((${#SHOTS[@]} - 1))); do
    match "${SHOTS[k - 1]}" "${SHOTS[k]}"
    trustworthy vertical || return 1
    between "$DX" -1 1 || fail "the cave moved sideways by $DX pixels with no arrow key"
    last[${PHASES[k]}]=$DY
    moves+=("${PHASES[k]}:$DY")
  done
  note "vertical moves between shots: ${moves[*]}"
  [ "${last[off]}" -lt 0 ] || fail "with the engine off the cave did not move up (dy ${last[off]})"
  [ "${last[on]}" -gt 0 ] || fail "Up did not turn the fall into a climb (dy ${last[on]})"
  [ "${last[off2]}" -lt 0 ] || fail "Down did not turn the climb into a fall (dy ${last[off2]})"
}

start_xorg
start_game
wait_for_window
start_playing

ok=""
for attempt in $(seq 1 10); do
  if steps_move_the_cave; then ok=1; break; fi
  note "attempt $attempt spoilt (a crash, or no cave edge in view); trying again"
done
[ -n "$ok" ] || fail "every attempt at the arrow steps was spoilt"

ok=""
for attempt in $(seq 1 10); do
  if engine_turns_the_motion; then ok=1; break; fi
  note "attempt $attempt spoilt (a crash, or no cave edge in view); trying again"
done
[ -n "$ok" ] || fail "every attempt at the engine was spoilt"

quit_game
note "ok"
