#!/usr/bin/env bash
# Every key that X can send, pressed and released, and clicks of every mouse button leave the game
# running: the character keys 0 to 127 (but the quit keys) and 160 to 255, the function, editing,
# keypad and modifier keys that GLUT reports as special keys, and buttons 1 to 15. Afterwards the
# game still draws (Space turns a page) and still quits with status 0.
source "$(dirname "$0")/lib.sh"

seq_args=()
press_release() { seq_args+=(keydown "$1" keyup "$1"); }
# The modifier goes down first and up last, so press and release carry the same character.
with_modifier() { seq_args+=(keydown "$1" keydown "$2" keyup "$2" keyup "$1"); }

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

note "sending ${#seq_args[@]} key events"
xdotool "${seq_args[@]}" || fail "xdotool could not send the keys"
sleep 0.5
game_running || fail "the keys ended the game"

xdotool mousemove --window "$WIN" $((WIN_W / 2)) $((WIN_H / 2))
for button in $(seq 1 15); do
  xdotool mousedown "$button" mouseup "$button" 2>/dev/null || note "X has no mouse button $button"
done
xdotool mousemove --window "$WIN" 10 10 click 1 click 3
sleep 0.5
game_running || fail "the clicks ended the game"

# Still drawing: the storm's one Space (Space alone of its keys turns a page) left the first
# introduction page up, and one more Space brings the second, which a game that no longer draws
# would never show.
wait_for_shot is_page1 after 5 || fail "after the keys the first introduction page is not up"
tap space
wait_for_shot is_page2 after_space 5 || fail "the game stopped drawing: Space did not bring page 2"
expect_clean_ending
quit_game
note "ok"
