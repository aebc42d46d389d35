#!/usr/bin/env bash
# The music plays from start-up on: SDL's disk audio driver writes what the mixer plays to a file,
# at real-time pace, and the file must grow and must not be silent.
source "$(dirname "$0")/lib.sh"

audio=$WORK/audio.raw
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# audio_beyond N: the driver has written more than N bytes.
audio_beyond() { [ "$(audio_bytes)" -gt "$1" ]; }

start_xorg
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio start_game
wait_for_window
wait_for_shot is_title title 20 || fail "the title picture did not show"
# Two seconds of sound (44.1 kHz, 16-bit stereo), then more: the output goes on.
wait_for 20 audio_beyond $((2 * 44100 * 4)) || fail "less than 2 s of sound was written"
first=$(audio_bytes)
wait_for 10 audio_beyond "$first" || fail "the sound output stopped"
note "sound output: $first bytes, then $(audio_bytes)"
sounding=$(tail -c 100000 "$audio" | tr -d '\000' | wc -c)
note "non-zero bytes in the last 100000: $sounding"
[ "$sounding" -gt 10000 ] || fail "the music is silent"
quit_game
note "ok"
