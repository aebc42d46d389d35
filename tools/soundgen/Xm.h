// A FastTracker 2 extended module (XM, version 1.04) as plain data, and its file encoding.
// Covers what the game's tune needs: one sample per instrument, volume envelopes, auto-vibrato.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace caveworld::soundgen {

// Note numbers as XM stores them: 1 is C-0, 49 is C-4 (the note that plays a sample at its
// base rate of 8363 Hz), 97 releases the note.
inline constexpr std::uint8_t xmNoteOff = 97;

// One pattern cell. Zero in a field means "nothing there"; `volume` uses the XM volume column
// encoding (0x10 + 0..64 sets the volume).
struct XmCell {
  std::uint8_t note = 0;
  std::uint8_t instrument = 0;
  std::uint8_t volume = 0;
  std::uint8_t effect = 0;
  std::uint8_t param = 0;
};

struct XmPattern {
  int rows = 0;
  int channels = 0;
  std::vector<XmCell> cells;  // row after row, `channels` cells each

  XmPattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(rowCount * channelCount) {}
  XmCell& at(int row, int channel) { return cells.at(row * channels + channel); }
  const XmCell& at(int row, int channel) const { return cells.at(row * channels + channel); }
};

// A volume envelope point: `tick` counts player ticks from the note's start, `value` is 0..64.
struct XmEnvelopePoint {
  std::uint16_t tick = 0;
  std::uint16_t value = 0;
};

struct XmSample {
  std::string name;
  std::vector<std::int16_t> data;  // stored as 16-bit samples
  bool loops = false;              // forward loop over [loopStart, loopStart + loopLength)
  std::uint32_t loopStart = 0;     // in samples
  std::uint32_t loopLength = 0;    // in samples
  std::uint8_t volume = 64;        // 0..64
  std::int8_t finetune = 0;        // -128..127, in 1/128 of a semitone
  std::uint8_t panning = 128;      // 0 left .. 255 right
  std::int8_t relativeNote = 0;    // semitones added to every note played
};

struct XmInstrument {
  std::string name;
  XmSample sample;                              // used for every note
  std::vector<XmEnvelopePoint> volumeEnvelope;  // at most 12 points; empty for none
  std::uint16_t fadeout = 0;
  std::uint8_t vibratoType = 0;  // 0 sine
  std::uint8_t vibratoSweep = 0;
  std::uint8_t vibratoDepth = 0;
  std::uint8_t vibratoRate = 0;
};

struct XmModule {
  std::string name;
  int channels = 0;
  int speed = 6;                    // ticks per row
  int bpm = 125;                    // a tick lasts 2.5 / bpm seconds
  std::vector<std::uint8_t> order;  // pattern numbers in play order
  std::vector<XmPattern> patterns;
  std::vector<XmInstrument> instruments;
};

// The module's playing time once through its order, in seconds, for a module whose patterns
// change neither the tempo nor the order (the game's tune uses no such effect).
double playingSeconds(const XmModule& module);

// The module as an .xm file image. Throws std::invalid_argument for a module the format cannot
// hold (too many points, channels or orders, a pattern of the wrong width, a loop outside its
// sample).
std::vector<std::uint8_t> encodeXm(const XmModule& module);

}  // namespace caveworld::soundgen
