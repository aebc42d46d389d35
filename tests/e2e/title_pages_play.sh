#!/usr/bin/env bash
# The title picture shows first; three Space releases show the three introduction pages, the
# fourth starts the game, whose frame shows the player's box and the score line. The game-mode
# window fills the screen (1280 by 800 on the test server) all along. An argument on the command
# line changes nothing. Saves a title and a play screenshot, and reports the time from launch to
# the first title frame.
source "$(dirname "$0")/lib.sh"

start_xorg
start_game an-argument-the-game-ignores
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
expect_full_screen
note "the game-mode window fills the screen: $(window_size "$WIN")"
note "launch to title frame: $((($(date +%s%N) - GAME_START_NS) / 1000000)) ms (a bound: polled)"
save_png title title.png

# A press of Space alone turns no page: the frame drawn after the game took it is the title still.
xdotool keydown space
shot_after_keys held
is_title held || fail "a press of Space, without its release, left the title picture"
xdotool keyup space
shows_after_keys is_page1 page1 || fail "the first Space release did not show page 1"

for page in 2 3; do
  tap space
  shows_after_keys "is_page$page" "page$page" || fail "page $page did not show"
done
tap space
shows_after_keys is_play play || fail "the fourth Space release did not start the game"
save_png play play.png
expect_full_screen

xdotool keydown Escape keyup Escape
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "Escape ended the game with status $EXIT_STATUS"
expect_clean_ending
note "ok"
