// The game's three sound operations against the real SDL2_mixer, heard through SDL's disk
// driver: the music from start-up on, looping; one crash sound per play_crash over it; a game
// that runs on silently, with one line on stderr, when the device or a file fails; and SIGINT
// and SIGTERM left as they were.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BadSoundFiles.h"
#include "Crash.h"
#include "SoundTestSupport.h"
#include "Tune.h"
#include "WavFiles.h"
#include "sound/Musicwrapper.h"

namespace caveworld {
namespace {

using test::DiskAudio;

constexpr std::size_t seconds(double s) {
  return static_cast<std::size_t>(s * test::outputRate);
}

// ---- the music ----------------------------------------------------------------------------

// Pearson correlation of two stretches of a loudness curve.
double shapeCorrelation(const std::vector<double>& curve, std::size_t a, std::size_t b,
                        std::size_t count) {
  double meanA = 0, meanB = 0;
  for (std::size_t i = 0; i < count; ++i) {
    meanA += curve[a + i];
    meanB += curve[b + i];
  }
  meanA /= count;
  meanB /= count;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ab += (curve[a + i] - meanA) * (curve[b + i] - meanB);
    aa += (curve[a + i] - meanA) * (curve[a + i] - meanA);
    bb += (curve[b + i] - meanB) * (curve[b + i] - meanB);
  }
  return ab / std::sqrt(aa * bb);
}

TEST(Musicwrapper, MusicSoundsFromStartUpAndLoopsOverTheWholeTune) {
  const double tuneSeconds = soundgen::playingSeconds(soundgen::caveTune());
  const std::size_t window = seconds(0.01);
  std::vector<std::int16_t> out;
  {
    DiskAudio disk(DiskAudio::Pace::Fast);
    init_sound();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "the device is not open";
    ASSERT_EQ(rate, test::outputRate);
    ASSERT_EQ(format, AUDIO_S16LSB);
    ASSERT_EQ(channels, 2);
    ASSERT_TRUE(disk.waitForFrames(disk.framesWritten() + seconds(2.5 * tuneSeconds + 1)));
    release_sound();
    out = disk.leftChannel();
  }
  const auto start = test::firstNonzero(out);
  ASSERT_TRUE(start.has_value()) << "the output is silent";
  ASSERT_GE(out.size(), *start + seconds(2.5 * tuneSeconds));

  // No quarter second without music, through the tune's end and well into its second round.
  for (std::size_t at = *start; at + seconds(0.25) < *start + seconds(2.2 * tuneSeconds);
       at += seconds(0.25)) {
    EXPECT_GT(test::rms(out, at, seconds(0.25)), 500.0)
        << "silence at " << at / double(test::outputRate) << " s";
  }

  // The loudness curve repeats with the tune's own period: it loops, and from its start.
  std::vector<double> loudness;
  for (std::size_t at = *start; at + window <= out.size(); at += window) {
    loudness.push_back(test::rms(out, at, window));
  }
  const std::size_t span = seconds(tuneSeconds) / window;
  std::size_t bestLag = 0;
  double best = -1.0;
  for (std::size_t lag = span / 2; lag <= span * 3 / 2; ++lag) {
    const double c = shapeCorrelation(loudness, 0, lag, span);
    if (c > best) {
      best = c;
      bestLag = lag;
    }
  }
  EXPECT_NEAR(static_cast<double>(bestLag * window) / test::outputRate, tuneSeconds, 0.02);
  EXPECT_GT(best, 0.95);
}

// ---- the crash sound ----------------------------------------------------------------------

struct Recording {
  std::vector<std::int16_t> left;  // the left channel from the device's opening on
  std::size_t startedAt = 0;       // frames on disk when init_sound returned
};

// Plays the music in real time and calls play_crash once the output has gone the given
// seconds past init_sound (counted in sound, so a busy machine that starves the mixer does not
// move them); records until the last crash sound has long ended.
Recording recordCrashes(const std::vector<double>& at) {
  // Past this many frames more on disk, a sound started before has surely reached the output.
  constexpr std::size_t reachesOutput = 3 * 1024;
  DiskAudio disk(DiskAudio::Pace::RealTime);
  init_sound();
  const std::size_t started = disk.framesWritten();
  std::size_t previousHeard = started;
  for (const double moment : at) {
    EXPECT_TRUE(disk.waitForFrames(std::max(started + seconds(moment), previousHeard)));
    play_crash();
    previousHeard = disk.framesWritten() + reachesOutput;
  }
  EXPECT_TRUE(disk.waitForFrames(started + seconds(at.back() + soundgen::crashSeconds + 0.4)));
  release_sound();
  return {disk.leftChannel(), started};
}

std::vector<std::int16_t> recordMusicOnly(std::size_t frames) {
  DiskAudio disk(DiskAudio::Pace::Fast);
  init_sound();
  EXPECT_TRUE(disk.waitForFrames(disk.framesWritten() + frames + seconds(1)));
  release_sound();
  return disk.leftChannel();
}

// What the crash sounds added to the music: the recording minus the music alone, both counted
// from the music's first sample. The music is rendered the same way every time.
std::vector<int> addedToTheMusic(const std::vector<std::int16_t>& heard) {
  const auto heardStart = test::firstNonzero(heard);
  if (!heardStart) return {};
  const std::vector<std::int16_t> music = recordMusicOnly(heard.size() - *heardStart);
  const auto musicStart = test::firstNonzero(music);
  if (!musicStart) return {};
  const std::size_t n = std::min(heard.size() - *heardStart, music.size() - *musicStart);
  std::vector<int> added(n);
  for (std::size_t i = 0; i < n; ++i) added[i] = heard[*heardStart + i] - music[*musicStart + i];
  return added;
}

struct CrashSound {
  std::vector<int> samples = test::monoWavSamples(test::generatedSoundDir() / "crash.wav");
  // Where the sound first leaves zero: a playback shows up this far after its start.
  std::size_t lead =
      test::firstNonzero(std::vector<std::int16_t>(samples.begin(), samples.end())).value();
};

// Index of the first sample from `from` on whose magnitude exceeds `tolerance`.
std::optional<std::size_t> firstAbove(const std::vector<int>& s, std::size_t from, int tolerance) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (std::abs(s[i]) > tolerance) return i;
  }
  return std::nullopt;
}

TEST(Musicwrapper, CrashSoundPlaysOnceFromItsStartOverTheMusic) {
  const CrashSound crash;
  const Recording recording = recordCrashes({0.2});
  const auto& heard = recording.left;
  const auto heardStart = test::firstNonzero(heard);
  ASSERT_TRUE(heardStart.has_value()) << "no music";
  // At once: in the next few buffers the mixer fills after init_sound returns.
  EXPECT_LT(*heardStart, recording.startedAt + 4 * 1024) << "the music starts late";

  const std::vector<int> added = addedToTheMusic(heard);
  const auto onset = firstAbove(added, 0, 0);
  ASSERT_TRUE(onset.has_value()) << "the crash sound is not heard";
  ASSERT_GE(*onset, seconds(0.1)) << "the output changed before play_crash";
  const std::size_t start = *onset - crash.lead;
  const std::size_t length = crash.samples.size();
  ASSERT_GT(added.size(), start + length + seconds(0.1)) << "recording too short";

  EXPECT_GT(test::correlation(added, start, crash.samples, 0, length), 0.999);
  EXPECT_EQ(test::rms(added, start + length, added.size()), 0.0) << "the crash sound went on";
  // Louder while the crash sounds than the music alone at the same place.
  const auto musicAlone = [&](std::size_t from, std::size_t count) {
    std::vector<int> music(count);
    for (std::size_t i = 0; i < count; ++i)
      music[i] = heard[*heardStart + from + i] - added[from + i];
    return test::rms(music, 0, count);
  };
  const std::size_t loudPart = seconds(0.25);
  EXPECT_GT(test::rms(heard, *heardStart + start, loudPart), 1.5 * musicAlone(start, loudPart));
}

TEST(Musicwrapper, SecondCrashStartsWhileTheFirstStillSounds) {
  const CrashSound crash;
  const std::size_t length = crash.samples.size();
  const std::vector<int> added = addedToTheMusic(recordCrashes({0.2, 0.3}).left);
  const auto onset1 = firstAbove(added, 0, 0);
  ASSERT_TRUE(onset1.has_value()) << "no crash sound heard";
  const std::size_t start1 = *onset1 - crash.lead;

  // Take the first playback away, whole: what is left is the second one.
  std::vector<int> rest = added;
  for (std::size_t i = 0; i < length && start1 + i < rest.size(); ++i)
    rest[start1 + i] -= crash.samples[i];
  // The mixer's format conversion may round a sample by one.
  const auto onset2 = firstAbove(rest, start1, 2);
  ASSERT_TRUE(onset2.has_value()) << "the second crash sound is not heard";
  const std::size_t start2 = *onset2 - crash.lead;
  EXPECT_GT(start2, start1 + seconds(0.02));
  EXPECT_LT(start2, start1 + length) << "the first had ended: not a test of overlap";
  EXPECT_GT(test::correlation(rest, start2, crash.samples, 0, length), 0.99);
}

// ---- failures -----------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  const char* driver;
  // "music.xm" or "crash.wav" as the build made it, or "KIND:NAME" for a file NAME laid out as
  // one of the kinds layOut() knows.
  std::vector<std::string> files;
  // Each found in one line on stderr, in order; stderr holds no other line.
  std::vector<std::string> reported;
  // Past this the sound calls count as hung. Converting tens of megabytes takes seconds on a
  // busy machine under the sanitizers.
  unsigned hungAfterSeconds = 10;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

// The largest sound file the game reads, and the largest crash sound it decodes.
constexpr std::uintmax_t soundCap = std::uintmax_t{64} << 20;
constexpr std::uint32_t MiB = std::uint32_t{1} << 20;

// A WAV file with `held` bytes of samples (zeros, in a hole), whose data chunk claims `claim`.
void writeWav(test::GameFolder& folder, const std::string& name, const test::WavFormat& format,
              std::uint32_t held, std::uint32_t claim) {
  const std::string header = test::wavHeader(format, claim);
  folder.write(name, header);
  folder.extendTo(name, header.size() + held);
}

void layOut(test::GameFolder& folder, const std::string& file) {
  const auto colon = file.find(':');
  if (colon == std::string::npos) return folder.copyGenerated(file);
  const std::string kind = file.substr(0, colon);
  const std::string name = file.substr(colon + 1);
  if (kind == "garbage") {
    folder.write(name, "this is not a sound file, whatever its name says\n");
  } else if (kind == "module") {  // the game's own tune, which loops for ever
    folder.copyGenerated("music.xm", name);
  } else if (kind == "link") {  // how players and packagers lay files out
    folder.linkTo(name, test::generatedSoundDir() / name);
  } else if (kind == "fifo") {
    folder.makeFifo(name);
  } else if (kind == "zeros") {
    folder.linkTo(name, "/dev/zero");
  } else if (kind == "oversized") {
    folder.extendTo(name, soundCap + 1);
  } else if (kind == "empty") {
    folder.write(name, "");
  } else if (kind == "looping-flac") {
    folder.write(name, test::loopingFlac());
  } else if (kind == "noteless-midi") {
    folder.write(name, test::notelessMidi());
  } else if (kind == "patch-tagged-mod") {
    folder.write(name, test::gf1PatchTaggedMod());
  } else if (kind == "patch-tagged-s3m") {
    folder.write(name, test::gf1PatchTaggedS3m());
  } else if (kind == "abc-behind-xm") {
    folder.write(name, test::abcBehind("Extended Module: "));
  } else if (kind == "abc-behind-it") {
    folder.write(name, test::abcBehind("IMPM"));
  } else if (kind == "midi-tagged-mod") {
    folder.write(name, test::notelessMidiTaggedMod());
  } else if (kind == "flt6-mod") {
    folder.write(name, test::flt6Mod());
  } else if (kind == "xm-in-name-only") {  // a module's signature and nothing of one after it
    folder.write(name, "Extended Module: but nothing of one follows\n");
  } else if (kind == "no-chunks") {  // the WAV form with nothing in it
    folder.write(name, test::wavHeader({test::WavEncoding::Pcm, 1, 8000, 8}, 0).substr(0, 12));
  } else if (kind == "u8-mono-4khz") {  // 44 MiB at the mixer's 44.1 kHz stereo
    writeWav(folder, name, {test::WavEncoding::Pcm, 1, 4000, 8}, MiB, MiB);
  } else if (kind == "s16-stereo-22khz") {  // 10 MiB, 20 MiB at the mixer's rate
    writeWav(folder, name, {test::WavEncoding::Pcm, 2, 22050, 16}, 10 * MiB, 10 * MiB);
  } else if (kind == "u8-mono-44khz") {  // 12 MiB, 48 MiB as 16-bit stereo
    writeWav(folder, name, {test::WavEncoding::Pcm, 1, 44100, 8}, 12 * MiB, 12 * MiB);
  } else if (kind == "ima-adpcm") {  // 60 MiB at 22.05 kHz, 956 MiB at the mixer's format
    writeWav(folder, name, {test::WavEncoding::ImaAdpcm, 1, 22050, 4, 1024}, 60 * MiB, 60 * MiB);
  } else if (kind == "lying-data") {  // 9 KB whose data chunk claims 4 GiB, as streams write it
    writeWav(folder, name, {test::WavEncoding::Pcm, 2, 44100, 16}, 9000, 0xFFFFFFFF);
  } else if (kind == "low-rate") {  // ten minutes at 8 kHz: 100 MiB at the mixer's 44.1 kHz stereo
    writeWav(folder, name, {test::WavEncoding::Pcm, 1, 8000, 8}, 8000 * 600, 8000 * 600);
  } else {
    throw std::invalid_argument("unknown kind of file: " + kind);
  }
}

class SoundFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SoundFailure, GameRunsOnSilentlyAfterOneLinePerFailure) {
  const FailureCase& c = GetParam();
  test::GameFolder folder;
  for (const std::string& file : c.files) layOut(folder, file);
  test::AudioDriver driver(c.driver);
  test::StderrCapture captured;
  // In a child, so that a start-up that blocks or decodes without end fails this case alone.
  const std::string ended = test::runInChild(
      [] {
        init_sound();
        play_crash();
        play_crash();
        release_sound();
        release_sound();
      },
      c.hungAfterSeconds);
  // Every line, not only the game's: a decoder's own chatter counts against it.
  const std::vector<std::string> lines = captured.linesStartingWith("");

  ASSERT_EQ(ended, "") << "the child that made the sound calls";
  ASSERT_EQ(lines.size(), c.reported.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(c.reported[i]), std::string::npos) << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Musicwrapper, SoundFailure,
    ::testing::Values(
        FailureCase{"NoAudioDevice", "no-such-driver", {"music.xm", "crash.wav"}, {"audio device"}},
        FailureCase{"MusicMissing", "dummy", {"crash.wav"}, {"../Resources/Sound/music.xm"}},
        FailureCase{"CrashMissing", "dummy", {"music.xm"}, {"../Resources/Sound/crash.wav"}},
        FailureCase{"BothMissing", "dummy", {}, {"music.xm", "crash.wav"}},
        FailureCase{"MusicUndecodable", "dummy", {"garbage:music.xm", "crash.wav"}, {"music.xm"}},
        FailureCase{"CrashUndecodable", "dummy", {"music.xm", "garbage:crash.wav"}, {"crash.wav"}},
        FailureCase{"NothingWrong", "dummy", {"music.xm", "crash.wav"}, {}},
        FailureCase{"BothThroughSymlinks", "dummy", {"link:music.xm", "link:crash.wav"}, {}},
        FailureCase{"CrashIsTheLoopingTune",
                    "dummy",
                    {"music.xm", "module:crash.wav"},
                    {"crash.wav: not a WAV file"}},
        FailureCase{"MusicIsAFifo",
                    "dummy",
                    {"fifo:music.xm", "crash.wav"},
                    {"music.xm: not a regular file"}},
        FailureCase{"MusicIsDevZero",
                    "dummy",
                    {"zeros:music.xm", "crash.wav"},
                    {"music.xm: not a regular file"}},
        FailureCase{"MusicIsEmpty", "dummy", {"empty:music.xm", "crash.wav"}, {"music.xm: empty"}},
        FailureCase{"MusicIsALoopingFlac",
                    "dummy",
                    {"looping-flac:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        FailureCase{"MusicIsANotelessMidi",
                    "dummy",
                    {"noteless-midi:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        FailureCase{"MusicIsAPatchTaggedMod",
                    "dummy",
                    {"patch-tagged-mod:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        FailureCase{"MusicIsAPatchTaggedS3m",
                    "dummy",
                    {"patch-tagged-s3m:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        FailureCase{"MusicIsAbcBehindAnXmSignature",
                    "dummy",
                    {"abc-behind-xm:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        FailureCase{"MusicIsAbcBehindAnItSignature",
                    "dummy",
                    {"abc-behind-it:music.xm", "crash.wav"},
                    {"music.xm: error loading file"}},
        // Taken for a MOD with no notes: it plays, silently.
        FailureCase{"MusicIsANotelessMidiTaggedMod",
                    "dummy",
                    {"midi-tagged-mod:music.xm", "crash.wav"},
                    {}},
        FailureCase{
            "MusicIsASixChannelStartrekkerMod", "dummy", {"flt6-mod:music.xm", "crash.wav"}, {}},
        FailureCase{"MusicIsAModuleInNameOnly",
                    "dummy",
                    {"xm-in-name-only:music.xm", "crash.wav"},
                    {"music.xm"}},
        FailureCase{"MusicOversized",
                    "dummy",
                    {"oversized:music.xm", "crash.wav"},
                    {"music.xm: larger than 64 MiB"}},
        FailureCase{"CrashIsAnEmptyWav",
                    "dummy",
                    {"music.xm", "no-chunks:crash.wav"},
                    {"crash.wav: Missing fmt chunk"}},
        FailureCase{"CrashDecodesOversized",
                    "dummy",
                    {"music.xm", "low-rate:crash.wav"},
                    {"crash.wav: larger than 64 MiB once decoded"}},
        // Large files that decode to less than 64 MiB at the mixer's format.
        FailureCase{"CrashIsAMebibyteOf8BitMonoAt4kHz",
                    "dummy",
                    {"music.xm", "u8-mono-4khz:crash.wav"},
                    {},
                    60},
        FailureCase{"CrashIsTenMebibytesOf16BitStereoAt22kHz",
                    "dummy",
                    {"music.xm", "s16-stereo-22khz:crash.wav"},
                    {},
                    60},
        FailureCase{"CrashIsTwelveMebibytesOf8BitMonoAt44kHz",
                    "dummy",
                    {"music.xm", "u8-mono-44khz:crash.wav"},
                    {},
                    60},
        FailureCase{"CrashIsSixtyMebibytesOfImaAdpcm",
                    "dummy",
                    {"music.xm", "ima-adpcm:crash.wav"},
                    {"crash.wav: larger than 64 MiB once decoded"},
                    60},
        // Played as far as the file goes.
        FailureCase{"CrashDataChunkClaimsFourGibibytes",
                    "dummy",
                    {"music.xm", "lying-data:crash.wav"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Musicwrapper, MusicPlaysOnWhenTheCrashSoundIsMissing) {
  test::GameFolder folder;
  folder.copyGenerated("music.xm");
  DiskAudio disk(DiskAudio::Pace::Fast);
  init_sound();
  play_crash();
  // The music is in the mix once init_sound has returned: a start-up slowed by a loaded machine
  // would otherwise leave the fast-paced recording nothing but silence.
  const std::size_t hooked = disk.framesWritten();
  ASSERT_TRUE(disk.waitForFrames(hooked + seconds(4)));
  release_sound();
  const auto out = disk.leftChannel();
  const auto start = test::firstNonzero(out, hooked);
  ASSERT_TRUE(start.has_value()) << "no music";
  EXPECT_GT(test::rms(out, *start, seconds(1)), 500.0);
}

TEST(Musicwrapper, ReleaseWithoutStartOrTwiceIsHarmless) {
  test::AudioDriver driver("dummy");
  test::StderrCapture captured;
  release_sound();
  play_crash();
  init_sound();
  release_sound();
  release_sound();
  EXPECT_TRUE(captured.linesStartingWith("caveworld:").empty());
}

// Quitting in the middle of a crash: the sounds are freed while they still play.
TEST(Musicwrapper, ReleaseWhileCrashSoundsPlay) {
  test::AudioDriver driver("dummy");
  init_sound();
  play_crash();
  play_crash();
  release_sound();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device is still open";
}

// ---- signals ------------------------------------------------------------------------------

// Sets the given signals to their default action while it lives, as a player's terminal starts
// the game (a test runner may have started this process with some of them ignored).
class DefaultSignalActions {
 public:
  explicit DefaultSignalActions(std::vector<int> signals) : signals_(std::move(signals)) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    saved_.resize(signals_.size());
    for (std::size_t i = 0; i < signals_.size(); ++i)
      sigaction(signals_[i], &byDefault, &saved_[i]);
  }
  ~DefaultSignalActions() {
    for (std::size_t i = 0; i < signals_.size(); ++i) sigaction(signals_[i], &saved_[i], nullptr);
  }
  DefaultSignalActions(const DefaultSignalActions&) = delete;
  DefaultSignalActions& operator=(const DefaultSignalActions&) = delete;

 private:
  std::vector<int> signals_;
  std::vector<struct sigaction> saved_;
};

// SDL's event subsystem, which its audio brings up, takes SIGINT and SIGTERM for a quit event
// that the game never reads: Ctrl-C and kill would do nothing.
TEST(Musicwrapper, StartingTheSoundLeavesSigintAndSigtermAlone) {
  const DefaultSignalActions defaults({SIGINT, SIGTERM});
  DiskAudio disk(DiskAudio::Pace::Fast);
  init_sound();
  const bool opened = Mix_QuerySpec(nullptr, nullptr, nullptr) == 1;
  struct sigaction onInt {
  }, onTerm{};
  sigaction(SIGINT, nullptr, &onInt);
  sigaction(SIGTERM, nullptr, &onTerm);
  release_sound();

  ASSERT_TRUE(opened) << "the device did not open: not a test of SDL's start-up";
  EXPECT_EQ(onInt.sa_handler, SIG_DFL) << "SIGINT taken over";
  EXPECT_EQ(onTerm.sa_handler, SIG_DFL) << "SIGTERM taken over";
}

}  // namespace
}  // namespace caveworld
