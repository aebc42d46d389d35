#!/usr/bin/env bash
# Left alone, the player falls and crashes, and a new game begins at once: the box back at the
# start (the score line shows 0 again) and the best score kept. To have a best score to keep, the
# player first steps ten columns right (a score of 1).
source "$(dirname "$0")/lib.sh"

start_xorg
start_game
wait_for_window
start_playing
zero_score=$(score_of play)
zero_best=$(best_of play)

ten_rights=()
for _ in $(seq 1 10); do ten_rights+=(keydown Right keyup Right); done

ok=""
for attempt in 1 2 3 4 5 6; do
  xdotool "${ten_rights[@]}"
  deadline=$((SECONDS + 12))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shot s
    if [ "$(best_of s)" != "$zero_best" ] && [ "$(score_of s)" = "$zero_score" ] && is_play s; then
      ok=1
      break 2
    fi
    sleep 0.1
  done
  note "attempt $attempt: no crash after a score of 1 (a crash may have come during the steps)"
done
[ -n "$ok" ] || fail "no crash restart kept the best score"
save_png s restarted.png
note "a crash restarted the game at the start, the best score kept"
quit_game
note "ok"
