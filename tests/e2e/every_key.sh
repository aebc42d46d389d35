#!/usr/bin/env bash
# Every key that X can send, pressed and released, and clicks of every mouse button leave the game
# running: the character keys 0 to 127 (but the quit keys) and 160 to 255, the function, editing,
# keypad and modifier keys that GLUT reports as special keys, and buttons 1 to 15. Afterwards the
# game still draws (Space turns a page) and still quits with status 0.
source "$(dirname "$0")/lib.sh"

keys=()  # for each key, xdotool's words for its press and release, separated by spaces
press_release() { keys+=("keydown $1 keyup $1"); }
# The modifier goes down first and up last, so press and release carry the same character.
with_modifier() { keys+=("keydown $1 keydown $2 keyup $2 keyup $1"); }

# Printable ASCII on a US keymap: the unshifted keys by keysym, the shifted ones through shift.
unshifted='abcdefghijklmnoprstuvwxyz0123456789`-=[]\;'"'"',./ '
shifted_base='abcdefghijklmnoprstuvwxyz1234567890`-=[]\;'"'"',./'
for ((i = 0; i < ${#unshifted}; i++)); do
  press_release "$(printf '0x%02x' "'${unshifted:i:1}")"
done
for ((i = 0; i < ${#shifted_base}; i++)); do
  with_modifier shift "$(printf '0x%02x' "'${shifted_base:i:1}")"
done
# Control characters: ctrl with @, a to z (without [, which is Escape), \, ], ^ and _.
for key in 2 a b c d e f g h i j k l m n o p q r s t u v w x y z backslash bracketright 6 minus; do
  with_modifier ctrl "$key"
done
for key in BackSpace Tab Return Linefeed Delete; do press_release "$key"; done
# Latin-1 160 to 255: xdotool maps each keysym onto a spare keycode.
for code in $(seq 160 255); do press_release "$(printf '0x%02x' "$code")"; done
# Special keys.
for key in F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 F13 F14 Left Right Up Down Page_Up Page_Down \
  Home End Insert KP_Home KP_End KP_Insert KP_Delete KP_Begin KP_Enter Num_Lock Num_Lock \
  Caps_Lock Caps_Lock Shift_L Shift_R Control_L Control_R Alt_L Alt_R Super_L Super_R Menu \
  Pause Print Scroll_Lock Mode_switch ISO_Level3_Shift; do
  press_release "$key"
done

start_xorg
start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"

# Ten keys at a time, each batch read before the next: the game's X connection holds about 270
# events, and a key that xdotool maps onto a spare keycode brings a dozen mapping events with it.
# A batch that fits whole leaves the X server nothing held back, so that once the game has read
# the last one it has every key.
note "sending ${#keys[@]} keys"
for ((i = 0; i < ${#keys[@]}; i += 10)); do
  batch=()
  for key in "${keys[@]:i:10}"; do
    read -ra words <<<"$key"
    batch+=("${words[@]}")
  done
  xdotool "${batch[@]}" || fail "xdotool could not send the keys"
  wait_for 5 keys_read || fail "the game did not read its keys within 5 s"
done
keys_taken || fail "the keys ended the game"

xdotool mousemove --window "$WIN" $((WIN_W / 2)) $((WIN_H / 2))
for button in $(seq 1 15); do
  xdotool mousedown "$button" mouseup "$button" 2>/dev/null || note "X has no mouse button $button"
done
keys_taken || fail "the clicks ended the game"
xdotool mousemove --window "$WIN" 10 10 click 1 click 3
keys_taken || fail "the clicks ended the game"

# Still drawing: the storm's one Space (Space alone of its keys turns a page) left the first
# introduction page up, and one more Space brings the second, which a game that no longer draws
# would never show.
shows_after_keys is_page1 after || fail "after the keys the first introduction page is not up"
tap space
shows_after_keys is_page2 after_space || fail "the game stopped drawing: Space did not bring page 2"
expect_clean_ending
quit_game
note "ok"
