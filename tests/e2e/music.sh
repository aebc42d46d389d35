#!/usr/bin/env bash
# The music plays from start-up on: SDL's disk audio driver writes what the mixer plays to a file,
# at real-time pace, and the file must grow and must not be silent.
source "$(dirname "$0")/lib.sh"

audio=$WORK/audio.raw
start_xorg
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
sleep 2
first=$(stat -c %s "$audio" 2>/dev/null || echo 0)
sleep 1
second=$(stat -c %s "$audio" 2>/dev/null || echo 0)
note "sound output: $first bytes, $second bytes a second later"
[ "$first" -gt 0 ] || fail "nothing was written to the audio device"
[ "$second" -gt "$first" ] || fail "the sound output stopped"
sounding=$(tail -c 100000 "$audio" | tr -d '\000' | wc -c)
note "non-zero bytes in the last 100000: $sounding"
[ "$sounding" -gt 10000 ] || fail "the music is silent"
quit_game
note "ok"
