#!/usr/bin/env bash
# About two minutes of random key input and clicks (never a quit key): the game keeps running,
# its resident memory stays flat and no sanitizer reports a fault; then q ends it with status 0.
# SOAK_SECONDS shortens or lengthens the run. The keys come from a seed that the run prints;
# SOAK_SEED=N replays a run's keys and clicks in the same order (their timing still varies).
source "$(dirname "$0")/lib.sh"

duration=${SOAK_SECONDS:-120}
seed=${SOAK_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$seed
note "seed $seed (SOAK_SEED=$seed replays it)"
keys=(Left Right Up Down Left Right Up Down space space a z 1 F1 F5 Page_Up End Tab Return
  BackSpace Shift_L Control_L Alt_L Insert KP_Begin 0xe9)

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }

# A sanitized build holds freed memory in quarantine (256 MB by default) before reusing it, which
# would grow the resident size for minutes; a small quarantine lets it settle within the warm-up.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=8"

start_xorg
"$KEYREPEAT" on  # held arrows repeat, as on a desktop
start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"

samples=()
start=$SECONDS
next_sample=$SECONDS
while [ $((SECONDS - start)) -lt "$duration" ]; do
  game_running || fail "the game ended during the soak"
  if [ "$SECONDS" -ge "$next_sample" ]; then
    samples+=("$((SECONDS - start)):$(rss_kb)")
    next_sample=$((SECONDS + 5))
  fi
  batch=()
  for _ in $(seq 1 12); do
    key=${keys[RANDOM % ${#keys[@]}]}
    batch+=(keydown "$key" keyup "$key")
  done
  xdotool "${batch[@]}"
  case $((RANDOM % 8)) in
    0) xdotool click $((RANDOM % 5 + 1)) ;;
    1) held=${keys[RANDOM % 4]}  # an arrow held long enough to repeat
       xdotool keydown "$held"; sleep 0.6; xdotool keyup "$held" ;;
  esac
  sleep 0.1
done
# The last keys too: each check above comes a batch after the keys it follows.
keys_taken || fail "the game ended during the soak"
samples+=("$((SECONDS - start)):$(rss_kb)")
note "resident memory (s:kB): ${samples[*]}"

# Flat: after a warm-up of a quarter of the run, the resident size grows by at most 4 MB.
warm=$((duration / 4))
base=""
last=""
for s in "${samples[@]}"; do
  t=${s%%:*}
  kb=${s##*:}
  if [ -z "$base" ] && [ "$t" -ge "$warm" ]; then base=$kb; fi
  last=$kb
done
[ -n "$base" ] || fail "too few memory samples"
note "growth after warm-up: $((last - base)) kB"
[ $((last - base)) -le 4096 ] || fail "resident memory grew by $((last - base)) kB after warm-up"
expect_clean_ending
quit_game
note "ok"
