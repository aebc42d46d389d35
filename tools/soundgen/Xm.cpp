// XM encoder: header, packed patterns, then each instrument with its sample header and its
// delta-coded 16-bit sample data, following the layout FastTracker 2 writes.
#include "Xm.h"

#include <stdexcept>

#include "ByteWriter.h"

namespace caveworld::soundgen {

namespace {

// That is 4 for the size field, plus eight u16 fields (16), plus the 256-byte order table: 276.
constexpr std::uint32_t songHeaderSize = 276;  // counted from the size field itself
// The parts are the 4-byte length, the packing byte, a u16 row count and a u16 packed size.
constexpr std::uint32_t patternHeaderSize = 9;
// The fields written after the first 29 bytes end at byte 241, so writeInstrumentHeader zero-fills
// the last 22 to reach 263.
constexpr std::uint32_t instrumentHeaderSize = 263;  // 29 bytes, then 234 for the sample map
// 12 bytes of lengths, six single-byte fields and a 22-byte name make 40.
constexpr std::uint32_t sampleHeaderSize = 40;
constexpr std::uint16_t linearFrequencies = 1;
constexpr std::uint8_t envelopeOn = 1;
constexpr std::uint8_t forwardLoop = 1;
constexpr std::uint8_t sixteenBit = 0x10;
// Each point is two u16 values, so every envelope occupies 48 bytes, whether it has few points or
// none.
constexpr std::size_t maxEnvelopePoints = 12;

void check(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(what);
}

// encodeXm runs this before writing anything, so a bad module throws and no partial image is
// produced. The limits match the widths of the fields the header stores them in.
void validate(const XmModule& m) {
  check(m.channels >= 1 && m.channels <= 32, "XM channel count out of range");
  check(!m.order.empty() && m.order.size() <= 256, "XM order length out of range");
  check(!m.patterns.empty() && m.patterns.size() <= 256, "XM pattern count out of range");
  check(m.instruments.size() <= 128, "too many XM instruments");
  check(m.speed >= 1 && m.speed <= 31 && m.bpm >= 32 && m.bpm <= 255, "XM tempo out of range");
  for (std::uint8_t p : m.order) check(p < m.patterns.size(), "XM order names no pattern");
  for (const XmPattern& p : m.patterns) {
    check(p.channels == m.channels, "XM pattern width differs from the module's");
    check(p.rows >= 1 && p.rows <= 256, "XM pattern row count out of range");
  }
  for (const XmInstrument& i : m.instruments) {
    check(i.volumeEnvelope.size() <= maxEnvelopePoints, "too many XM envelope points");
    const XmSample& s = i.sample;
    check(s.volume <= 64, "XM sample volume above 64");
    // A looping sample needs a nonempty loop that ends within its data; a sample that does not
    // loop is not checked here.
    check(!s.loops || (s.loopLength > 0 && s.loopStart + s.loopLength <= s.data.size()),
          "XM sample loop outside its sample");
  }
}

void writeSongHeader(ByteWriter& out, const XmModule& m) {
  out.fixedText("Extended Module: ", 17);
  out.fixedText(m.name, 20);
  // The 0x1a byte, the 20-byte tracker name and version 0x0104 are fixed fields of the XM header.
  out.u8(0x1a);
  out.fixedText("caveworld soundgen", 20);
  out.u16(0x0104);
  out.u32(songHeaderSize);
  out.u16(static_cast<std::uint16_t>(m.order.size()));
  out.u16(0);  // restart at the first order
  out.u16(static_cast<std::uint16_t>(m.channels));
  out.u16(static_cast<std::uint16_t>(m.patterns.size()));
  out.u16(static_cast<std::uint16_t>(m.instruments.size()));
  out.u16(linearFrequencies);
  out.u16(static_cast<std::uint16_t>(m.speed));
  out.u16(static_cast<std::uint16_t>(m.bpm));
  // The table is always 256 bytes, with entries past the order length set to zero.
  for (std::size_t i = 0; i < 256; ++i) out.u8(i < m.order.size() ? m.order[i] : 0);
}

// Packed cell: a flag byte with bit 7 set, whose low bits say which of the five fields follow.
void writeCell(ByteWriter& out, const XmCell& c) {
  // A zero field is left out, so an empty cell is the single byte 0x80. For example, note 0x31
  // with instrument 2 gives mask 0x83 followed by those two bytes.
  const std::uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
  std::uint8_t mask = 0x80;
  for (int f = 0; f < 5; ++f) {
    if (fields[f] != 0) mask |= static_cast<std::uint8_t>(1 << f);
  }
  out.u8(mask);
  for (int f = 0; f < 5; ++f) {
    if (fields[f] != 0) out.u8(fields[f]);
  }
}

void writePattern(ByteWriter& out, const XmPattern& p) {
  out.u32(patternHeaderSize);
  out.u8(0);  // packing type
  out.u16(static_cast<std::uint16_t>(p.rows));
  // The packed length is known only after the cells are written, so a zero goes here first and
  // patchU16 fills it in afterwards.
  const std::size_t sizeAt = out.size();
  out.u16(0);
  const std::size_t dataStart = out.size();
  for (const XmCell& c : p.cells) writeCell(out, c);
  const std::size_t packed = out.size() - dataStart;
  check(packed <= 0xffff, "XM pattern too large to pack");
  out.patchU16(sizeAt, static_cast<std::uint16_t>(packed));
}

void writeEnvelope(ByteWriter& out, const std::vector<XmEnvelopePoint>& points) {
  // Missing points are padded with zero pairs up to 12.
  for (std::size_t i = 0; i < maxEnvelopePoints; ++i) {
    out.u16(i < points.size() ? points[i].tick : 0);
    out.u16(i < points.size() ? points[i].value : 0);
  }
}

void writeInstrumentHeader(ByteWriter& out, const XmInstrument& ins) {
  const std::size_t start = out.size();
  out.u32(instrumentHeaderSize);
  out.fixedText(ins.name, 22);
  out.u8(0);   // instrument type
  out.u16(1);  // one sample
  out.u32(sampleHeaderSize);
  out.zeros(96);  // every note plays sample 0
  writeEnvelope(out, ins.volumeEnvelope);
  writeEnvelope(out, {});  // no panning envelope
  // The volume point count comes first, then a zero count for the panning envelope.
  out.u8(static_cast<std::uint8_t>(ins.volumeEnvelope.size()));
  out.u8(0);
  out.zeros(6);  // sustain and loop points of both envelopes: unused
  // The envelope is switched on only when it has points.
  out.u8(ins.volumeEnvelope.empty() ? 0 : envelopeOn);
  out.u8(0);
  out.u8(ins.vibratoType);
  out.u8(ins.vibratoSweep);
  out.u8(ins.vibratoDepth);
  out.u8(ins.vibratoRate);
  out.u16(ins.fadeout);
  out.zeros(instrumentHeaderSize - (out.size() - start));  // reserved
}

void writeSampleHeader(ByteWriter& out, const XmSample& s) {
  constexpr std::uint32_t bytesPerSample = 2;
  // XmSample lengths count samples, while the header counts bytes, so a 32-sample loop is written
  // as 64.
  out.u32(static_cast<std::uint32_t>(s.data.size()) * bytesPerSample);
  out.u32(s.loops ? s.loopStart * bytesPerSample : 0);
  out.u32(s.loops ? s.loopLength * bytesPerSample : 0);
  out.u8(s.volume);
  out.i8(s.finetune);
  // The 16-bit flag is always set, and the forward-loop bit is added only for looping samples.
  out.u8(static_cast<std::uint8_t>((s.loops ? forwardLoop : 0) | sixteenBit));
  out.u8(s.panning);
  out.i8(s.relativeNote);
  out.u8(0);
  out.fixedText(s.name, 22);
}

// Each sample is stored as its difference from the one before, wrapping in 16 bits.
void writeSampleData(ByteWriter& out, const std::vector<std::int16_t>& data) {
  std::uint16_t previous = 0;
  for (std::int16_t s : data) {
    const auto current = static_cast<std::uint16_t>(s);
    // The subtraction wraps in 16 bits: samples 100 then −50 store 100, then 65386, which is −150
    // read as int16.
    out.u16(static_cast<std::uint16_t>(current - previous));
    previous = current;
  }
}

}  // namespace

// Each row lasts speed ticks and each tick lasts 2.5/bpm seconds. caveTune gives 4 orders × 16
// rows × 6 = 384 ticks, which is 7.68 s. patterns.at throws for an order entry with no pattern.
double playingSeconds(const XmModule& module) {
  long ticks = 0;
  for (std::uint8_t p : module.order)
    ticks += static_cast<long>(module.patterns.at(p).rows) * module.speed;
  return static_cast<double>(ticks) * 2.5 / module.bpm;
}

// Everything is written in one pass, in this sequence: the song header, every pattern, then for
// each instrument its header, sample header and sample data.
std::vector<std::uint8_t> encodeXm(const XmModule& module) {
  validate(module);
  ByteWriter out;
  writeSongHeader(out, module);
  for (const XmPattern& p : module.patterns) writePattern(out, p);
  for (const XmInstrument& ins : module.instruments) {
    writeInstrumentHeader(out, ins);
    writeSampleHeader(out, ins.sample);
    writeSampleData(out, ins.sample.data);
  }
  return out.take();
}

}  // namespace caveworld::soundgen
