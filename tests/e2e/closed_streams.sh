#!/usr/bin/env bash
# Started with standard error closed, the game must not hand descriptor 2 to the X connection: under
# Xvfb its first stderr line (game mode refused) would otherwise be written into the X protocol
# stream and hang it. The window shows, Space turns the page and q quits with status 0.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_game_with_stderr_closed
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
tap space
shows_after_keys is_page1 page1 || fail "Space did not turn the page"
quit_game
note "ok"
