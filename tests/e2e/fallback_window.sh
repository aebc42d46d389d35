#!/usr/bin/env bash
# Where game mode gives no window (Xvfb refuses the mode change), the game says so in one line on
# stderr, opens an ordinary window and plays there: the title picture shows, Space turns the page.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show in the fallback window"
grep -q "game mode is not available" "$WORK/game.err" ||
  fail "no line on stderr said that game mode is not available"
[ "$(grep -c "caveworld:" "$WORK/game.err")" -eq 1 ] || fail "more than one line of the game's own"
[[ $(xwininfo -root -tree) == *'"caveworld"'* ]] || fail "the fallback window is not named caveworld"
tap space
shows_after_keys is_page1 page1 || fail "Space did not turn the page in the fallback window"
quit_game
note "ok"
