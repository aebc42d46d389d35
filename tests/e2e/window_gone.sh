#!/usr/bin/env bash
# A close request to the game's window (the ICCCM WM_DELETE_WINDOW message that a window manager or
# a task switcher sends) and the window's destruction by another client end the game as a quit key
# does, with status 0: in game mode, and in the ordinary window where game mode is refused (Xvfb). A
# window that is only unmapped leaves the game playing.
# Where the audio device has stalled, the close request still ends it within the watchdog's bound.
# The display lost (the X server gone) ends it with status 1 and one line saying so.
source "$(dirname "$0")/lib.sh"

close_request() { "$CLOSEREQUEST" "$WIN" || fail "closerequest failed"; }
destroy_window() { xdotool windowclose "$WIN" || fail "xdotool could not destroy the window"; }

# ends_game ACTION WHERE: ACTION ends the game in play with status 0, its ending clean.
ends_game() {
  "$1"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "$1 ($2) ended the game with status $EXIT_STATUS"
  expect_clean_ending
  note "$1 ($2): gone after $EXIT_MS ms, status 0"
}

new_game() {
  start_game
  wait_for_window
  start_playing
}

start_xorg
new_game
# Unmapped, not destroyed (as an iconified window is): the game plays on, and draws again once the
# window is back.
xdotool windowunmap "$WIN" || fail "xdotool could not unmap the window"
wait_for 5 keys_read || fail "the game did not read the unmap within 5 s"
xdotool windowmap "$WIN" || fail "xdotool could not map the window again"
wait_for_shot is_play remapped 5 || fail "the game did not draw again after its window came back"
ends_game close_request "game mode"
new_game
ends_game destroy_window "game mode"
stop_server

start_xvfb
new_game
ends_game close_request "ordinary window"
new_game
ends_game destroy_window "ordinary window"

start_with_stalled_sink close
close_request
ended_cut_short "$(hung_step_ms)" 0 "close_request (ordinary window, stalled sink)"

new_game
kill -TERM "$SERVER_PID"
wait_exit 10
expect_lost_display_status
expect_clean_ending
note "display lost: gone after $EXIT_MS ms, status 1"
note "ok"
