// The tune: a plucked arpeggio, a soft lead, a bass line and a noise hi-hat over the chords
// Am F | G E | Am F | F E, eighth notes at 125 beats a minute (one row an eighth note).
#include "Tune.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Synth.h"

namespace caveworld::soundgen {

namespace {

// Every waveform is one cycle of 32 samples, so C-4 plays at 8363 / 32 = 261 Hz, close to
// concert pitch; the note names below therefore sound as written.
constexpr int cycleLength = 32;
constexpr int rowsPerPattern = 16;
constexpr std::uint8_t positionJump = 0x0b;  // XM effect Bxx: continue at order xx

enum Channel { Arpeggio, Lead, Bass, HiHat, channelCount };

// "A-4" or "G#4" is a note, "---" an empty cell.
std::uint8_t parseNote(const std::string& token) {
  static constexpr std::array<int, 7> semitoneOf = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token == "---") return 0;
  if (token.size() != 3 || token[0] < 'A' || token[0] > 'G' ||
      (token[1] != '-' && token[1] != '#') || token[2] < '0' || token[2] > '7') {
    throw std::invalid_argument("bad note in the tune: " + token);
  }
  const int semitone = semitoneOf[token[0] - 'A'] + (token[1] == '#' ? 1 : 0);
  return static_cast<std::uint8_t>(1 + (token[2] - '0') * 12 + semitone);
}

void fillChannel(XmPattern& pattern, Channel channel, const std::string& line) {
  std::istringstream tokens(line);
  std::string token;
  int row = 0;
  while (tokens >> token) {
    if (row == pattern.rows) throw std::invalid_argument("tune line longer than its pattern");
    XmCell& cell = pattern.at(row++, channel);
    cell.note = parseNote(token);
    if (cell.note != 0) cell.instrument = static_cast<std::uint8_t>(channel + 1);
  }
  if (row != pattern.rows) throw std::invalid_argument("tune line shorter than its pattern");
}

XmPattern pattern(const std::string& arpeggio, const std::string& lead, const std::string& bass,
                  const std::string& hiHat) {
  XmPattern p(rowsPerPattern, channelCount);
  fillChannel(p, Arpeggio, arpeggio);
  fillChannel(p, Lead, lead);
  fillChannel(p, Bass, bass);
  fillChannel(p, HiHat, hiHat);
  return p;
}

XmSample loopedCycle(const char* name, const std::vector<double>& harmonics) {
  XmSample s;
  s.name = name;
  s.data = singleCycle(harmonics, cycleLength, 24000);
  s.loops = true;
  s.loopStart = 0;
  s.loopLength = cycleLength;
  return s;
}

XmInstrument pluck() {
  // A hollow pulse: odd harmonics strong, even ones at half strength.
  std::vector<double> harmonics;
  for (int k = 1; k <= 9; ++k) harmonics.push_back((k % 2 == 1 ? 1.0 : 0.45) / k);
  XmInstrument ins;
  ins.name = "pluck";
  ins.sample = loopedCycle("pluck cycle", harmonics);
  ins.sample.volume = 34;
  ins.sample.panning = 88;
  ins.volumeEnvelope = {{0, 64}, {2, 52}, {8, 30}, {24, 12}, {48, 0}};
  return ins;
}

XmInstrument lead() {
  XmInstrument ins;
  ins.name = "lead";
  ins.sample = loopedCycle("lead cycle", {1.0, 0.35, 0.12, 0.05});
  ins.sample.volume = 44;
  ins.sample.panning = 168;
  ins.volumeEnvelope = {{0, 0}, {3, 64}, {10, 50}, {40, 38}, {90, 0}};
  ins.vibratoSweep = 30;
  ins.vibratoDepth = 3;
  ins.vibratoRate = 9;
  return ins;
}

XmInstrument bass() {
  std::vector<double> harmonics;
  for (int k = 1; k <= 8; ++k) harmonics.push_back(1.0 / k);  // a rounded sawtooth
  XmInstrument ins;
  ins.name = "bass";
  ins.sample = loopedCycle("bass cycle", harmonics);
  ins.sample.volume = 54;
  ins.volumeEnvelope = {{0, 64}, {3, 58}, {20, 40}, {44, 0}};
  return ins;
}

XmInstrument hiHat() {
  // High-passed noise with a quick exponential decay; played two octaves up, it lasts ~35 ms.
  constexpr int length = 1100;
  Noise noise(0x2545f491u);
  std::vector<double> signal(length);
  double previous = 0.0;
  for (int i = 0; i < length; ++i) {
    const double white = noise.next();
    signal[i] = (white - previous) * std::exp(-i / 220.0);
    previous = white;
  }
  XmInstrument ins;
  ins.name = "hi-hat";
  ins.sample.name = "hi-hat noise";
  ins.sample.data = toPcm16(signal, 20000);
  ins.sample.volume = 22;
  ins.sample.panning = 150;
  return ins;
}

}  // namespace

XmModule caveTune() {
  XmModule m;
  m.name = "caveworld";
  m.channels = channelCount;
  m.speed = 6;
  m.bpm = 125;
  m.instruments = {pluck(), lead(), bass(), hiHat()};

  const std::string hats = "--- --- C-6 --- --- --- C-6 --- --- --- C-6 --- --- --- C-6 ---";
  const std::string hatsFill = "--- --- C-6 --- --- --- C-6 --- --- --- C-6 --- C-6 --- C-6 C-6";
  const std::string rest = "--- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---";
  m.patterns.push_back(pattern(  // Am | F
      "A-4 C-5 E-5 A-5 E-5 C-5 A-4 C-5 F-4 A-4 C-5 F-5 C-5 A-4 F-4 A-4", rest,
      "A-2 --- --- A-2 --- --- A-3 --- F-2 --- --- F-2 --- --- F-3 ---", hats));
  m.patterns.push_back(pattern(  // G | E
      "G-4 B-4 D-5 G-5 D-5 B-4 G-4 B-4 E-4 G#4 B-4 E-5 B-4 G#4 E-4 G#4",
      "E-5 --- --- --- D-5 --- --- --- B-4 --- --- --- --- --- G#4 ---",
      "G-2 --- --- G-2 --- --- G-3 --- E-2 --- --- E-2 --- --- E-3 ---", hats));
  m.patterns.push_back(pattern(  // F | E, leading back to the start
      "F-4 A-4 C-5 F-5 C-5 A-4 F-4 A-4 E-4 G#4 B-4 D-5 E-5 D-5 B-4 G#4",
      "C-5 --- --- --- A-4 --- --- C-5 B-4 --- --- --- --- --- --- ---",
      "F-2 --- --- F-2 --- --- F-3 --- E-2 --- --- E-2 --- --- E-3 ---", hatsFill));
  m.order = {0, 1, 0, 2};
  // Jump back to the first order on the last row: the tune then loops by itself, with no end for
  // the player to fade out and pad with silence before it starts again.
  XmCell& lastRow = m.patterns.back().at(rowsPerPattern - 1, HiHat);
  lastRow.effect = positionJump;
  lastRow.param = 0;
  return m;
}

}  // namespace caveworld::soundgen
