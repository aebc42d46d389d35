#!/usr/bin/env bash
# Each quit key ends the game with status 0 on its release, not on its press: Escape on the title
# picture, Q on an introduction page, q in play.
source "$(dirname "$0")/lib.sh"

# quit_with KEY WHERE [MODIFIER]: KEY is held until the game has taken the press and drawn on
# (the game must go on), then released. The modifier goes down first and up last, so that the
# release is that of the shifted character (xdotool's own "shift+q" lets go of shift first, which
# would release a "q").
quit_with() {
  local modifier=${3:-}
  [ -n "$modifier" ] && xdotool keydown "$modifier"
  xdotool keydown "$1"
  keys_taken || fail "a press of $1 ($2) ended the game"
  shot held
  xdotool keyup "$1"
  [ -n "$modifier" ] && xdotool keyup "$modifier"
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "a release of $1 ($2) ended the game with status $EXIT_STATUS"
  expect_clean_ending
  note "${modifier:+$modifier+}$1 on $2: exit status 0"
}

start_xorg

start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
quit_with Escape "the title picture"

start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
tap space
shows_after_keys is_page1 page1 || fail "page 1 did not show"
quit_with q "an introduction page" shift

start_game
wait_for_window
start_playing
quit_with q "play"
note "ok"
