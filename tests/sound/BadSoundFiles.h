// Files that are not the game's sounds, built byte by byte for the failure tests: each is a
// valid file of its kind, or a disguise, that once harmed the game when it stood in a sound's
// place; and one small module of a kind the game once refused.
#pragma once

#include <string>

namespace caveworld::test {

// A FLAC file of half a second of stereo silence whose tags ask for a loop of one sample from
// sample 100 (LOOPSTART, LOOPLENGTH): SDL_mixer 2.6.2 reads past a buffer on its audio thread
// when it plays one.
std::string loopingFlac();

// A standard MIDI file whose one track holds nothing but its end: SDL_mixer's MIDI players spin
// on it for ever, holding the audio lock, and flood stderr.
std::string notelessMidi();

// Disguised modules: another format's bytes behind a tracker module's signature. Each sent
// libmodplug 0.8.9.0, which tries some twenty loaders in turn whatever the signature says, into
// a loader it was never meant for.
// A GF1 patch header (Gravis Ultrasound), then 0xFF, with the MOD tag "M.K." at byte 1080: a
// stack-buffer overflow in the patch loader, SIGSEGV.
std::string gf1PatchTaggedMod();
// The same patch header with "SCRM" at byte 44 and sample and pattern counts over 256: the S3M
// loader reads past its tables, SIGSEGV.
std::string gf1PatchTaggedS3m();
// ABC music notation behind `signature` ("Extended Module: " or "IMPM"): the ABC and MIDI
// loaders run, print a timidity line and leak.
std::string abcBehind(const std::string& signature);
// notelessMidi() with the MOD tag "M.K." at byte 1080: the MIDI loader runs.
std::string notelessMidiTaggedMod();

// A 6-channel MOD tagged "FLT6" (Startrekker's tag) with 31 sample slots: one looped square
// wave sample, one pattern that plays it on every channel at once.
std::string flt6Mod();

}  // namespace caveworld::test
