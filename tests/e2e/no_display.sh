#!/usr/bin/env bash
# With no display at all the game ends at once with GLUT's message and a non-zero status.
source "$(dirname "$0")/lib.sh"

unset DISPLAY
start_game
wait_exit 20
note "exit status $EXIT_STATUS: $(head -n 1 "$WORK/game.err")"
[ "$EXIT_STATUS" -ne 0 ] || fail "the game ended with status 0 without a display"
grep -q "failed to open display" "$WORK/game.err" || fail "GLUT's message is missing"
note "ok"
