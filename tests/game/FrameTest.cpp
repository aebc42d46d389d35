// Whole game frames through the display callback: the three segments in order with their
// entities, the player's box, the score line and the one swap; the crash frame and its restart.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FrameInvariants.h"
#include "FrameReplay.h"
#include "Games.h"
#include "StripBlues.h"
#include "game/Display.h"
#include "game/Rules.h"
#include "support/CallLog.h"
#include "support/CaseNames.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"
#include "support/SoundFake.h"
#include "world/Segments.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using test::Picture;
using test::playing;
using test::Primitive;
using test::Rgb;
using test::safeGame;
using Log = std::vector<std::string>;

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr Rgb white{1.0f, 1.0f, 1.0f};
constexpr Rgb red{1.0f, 0.0f, 0.0f};
constexpr Rgb grey{0.7f, 0.7f, 0.7f};

// The cave data of the frame's strips, in drawing order, as the world library builds them.
std::vector<CaveData> frameStrips(const GameState& s) {
  const std::int32_t x = s.player.pos.column;
  std::vector<CaveData> strips;
  for (const std::int32_t k : frameSegments(x)) {
    const Tree<CaveData> cave = segmentCave(worldSeed(s.gen), k, x);
    for (const auto& node : cave.nodes())
      if (node.kind != NodeKind::Fork) strips.push_back(node.value);
  }
  return strips;
}

class GameFrame : public test::FakesTest {
 protected:
  void SetUp() override {
    FakesTest::SetUp();
    bindStateCell(cell);
  }

  // One frame of state s, checked for what every frame must keep.
  Log frame(const GameState& s) {
    cell.store(s);
    test::clearCallLog();
    display();
    test::expectFrameInvariants();
    return callLog();
  }

  StateCell cell{initialState(RandomGenerator{1, 1}, false, 0)};
};

// Checks that the frame's strips are the cave data of segments q - 1, q and q + 1 in order, each
// in the exact blue of its width and followed by its entity, laid edge to edge from the left end
// of q - 1 to the right end of q + 1.
void expectCaveOf(const GameState& s, const Picture& picture) {
  const std::vector<CaveData> expected = frameStrips(s);
  std::vector<const Primitive*> strips;
  std::vector<int> entityBlocks;  // GL_LINES blocks after each strip
  for (const Primitive& p : picture.primitives) {
    if (p.mode == GL_POLYGON) {
      strips.push_back(&p);
      entityBlocks.push_back(0);
    } else if (!entityBlocks.empty()) {
      ++entityBlocks.back();
    }
  }
  ASSERT_FALSE(strips.empty());
  strips.pop_back();  // the player's box
  entityBlocks.pop_back();
  ASSERT_EQ(strips.size(), expected.size());

  const std::int32_t x = s.player.pos.column;
  double edge = segmentCentre(relativeColumn(x, prevSegment(x))) - 1.2;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    SCOPED_TRACE("strip " + std::to_string(i));
    const std::vector<test::Vertex>& v = strips[i]->vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].y, expected[i].upper);
    EXPECT_EQ(v[2].y, -expected[i].lower);
    const double b = (static_cast<double>(v[1].x) - v[0].x) / 4.02;
    const double cx = (static_cast<double>(v[0].x) + v[1].x) / 2;
    EXPECT_NEAR(cx - 2 * b, edge, 2e-5);
    edge = cx + 2 * b;
    const int columns = static_cast<int>(std::lround(4 * b / 0.0375));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v[0].colour.b), test::stripBlueBits(columns))
        << columns << " columns";
    const bool oneColumn = b < 0.015625;
    int entity = 0;
    if (expected[i].eType == EntityType::E_Tree) entity = oneColumn ? 2 : 1;
    if (expected[i].eType == EntityType::E_Waterfall) entity = oneColumn ? 1 : 0;
    EXPECT_EQ(entityBlocks[i], entity);
  }
  EXPECT_NEAR(edge, segmentCentre(relativeColumn(x, nextSegment(x))) + 1.2, 2e-5);
}

TEST_F(GameFrame, DrawsTheCaveThenThePlayerThenTheScoreLine) {
  GameState s = safeGame();
  s.score = 12;
  s.maxscore = 345;
  const Log log = frame(s);

  EXPECT_EQ(Log(log.begin(), log.begin() + 6),
            (Log{call("glClear", GL_COLOR_BUFFER_BIT), call("glLoadIdentity"), call("glPushMatrix"),
                 call("glGetIntegerv", GL_MATRIX_MODE), call("glScalef", 0.7f, 0.7f, 0.7f),
                 call("glTranslatef", -1.3f, s.player.pos.y, 0.0f)}));
  const void* font = GLUT_STROKE_MONO_ROMAN;
  const Log scoreLine{
      call("glMatrixMode", GL_MODELVIEW),          call("glPopMatrix"),
      call("glTranslatef", -0.9f, 0.85f, 0.0f),    call("glScalef", 0.0003f, 0.0003f, 0.0003f),
      call("glutStrokeCharacter", font, '1'),      call("glutStrokeCharacter", font, '2'),
      call("glTranslatef", -100.0f, 200.0f, 0.0f), call("glColor3f", 0.7f, 0.7f, 0.7f),
      call("glutStrokeCharacter", font, '3'),      call("glutStrokeCharacter", font, '4'),
      call("glutStrokeCharacter", font, '5'),      call("glutSwapBuffers")};
  EXPECT_EQ(Log(log.end() - static_cast<long>(scoreLine.size()), log.end()), scoreLine);

  const Picture picture = test::replay(log);
  expectCaveOf(s, picture);

  // The player's box, white, just right of the screen's centre.
  const Primitive& box = picture.primitives.back();
  ASSERT_EQ(box.mode, GL_POLYGON);
  EXPECT_EQ(box.endCall + 1, log.size() - scoreLine.size());
  ASSERT_EQ(box.vertices.size(), 4u);
  EXPECT_EQ(box.vertices[0].colour, white);
  EXPECT_NEAR(box.vertices[0].sx, 0.0259, 1e-6);
  EXPECT_NEAR(box.vertices[1].sx, 0.04515, 1e-6);
  // y is a float far from 0 here: -y + 0.0375 rounds at its scale.
  EXPECT_NEAR(box.vertices[0].sy, 0.02625, 1e-5);
  EXPECT_NEAR(box.vertices[2].sy, -0.02625, 1e-5);

  // The score in the player's white at (-0.9, 0.85); the best 0.06 higher, 0.03 left of the
  // score's end, in grey.
  ASSERT_EQ(picture.glyphs.size(), 5u);
  EXPECT_NEAR(picture.glyphs[0].sx, -0.9, 1e-6);
  EXPECT_NEAR(picture.glyphs[0].sy, 0.85, 1e-6);
  EXPECT_EQ(picture.glyphs[0].colour, white);
  EXPECT_NEAR(picture.glyphs[2].sx, -0.9 + 0.0003 * 2 * test::monoRomanAdvance - 0.03, 1e-6);
  EXPECT_NEAR(picture.glyphs[2].sy, 0.91, 1e-6);
  EXPECT_EQ(picture.glyphs[2].colour, grey);

  EXPECT_TRUE(test::callsNamed("play_crash").empty());
  EXPECT_EQ(cell.read(), s);
}

class CaveAtColumn : public GameFrame, public testing::WithParamInterface<std::int32_t> {};

TEST_P(CaveAtColumn, FillsThreeSegmentsAroundThePlayerAtAnyColumnAndTime) {
  GameState s = playing(seedGenerator(77), GetParam(), 0.25f, 16777216.0f);
  const Picture picture = test::replay(frame(s));
  expectCaveOf(s, picture);
  // Whatever the column, the player's box stands at the same place on the screen.
  const Primitive& box = picture.primitives.back();
  EXPECT_NEAR(box.vertices[0].sx, 0.0259, 1e-6);
  EXPECT_NEAR(box.vertices[0].sy, 0.02625, 1e-6);
  EXPECT_NEAR(box.vertices[2].sy, -0.02625, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Columns, CaveAtColumn,
                         testing::Values(32, 0, -1, 63, 64, -100000, intMin, intMax),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           return "Column" + test::intName(info.param);
                         });

TEST_F(GameFrame, ACrashDrawsARedBoxStoresANewGameAndPlaysTheSoundOnce) {
  GameState s = playing(seedGenerator(5), startColumn, 100.0f);  // far below the cave's floor
  s.score = 7;
  s.maxscore = 5;
  s.time = 33.0f;
  std::optional<GameState> heldAtTheSound;
  test::fakeSound().onCall = [&](std::string_view) { heldAtTheSound = cell.read(); };
  const Log log = frame(s);

  const Picture picture = test::replay(log);
  const Primitive& box = picture.primitives.back();
  EXPECT_EQ(box.vertices[0].colour, red);
  EXPECT_EQ(cell.read(), crashState(s.gen, 7, 5));
  EXPECT_EQ(cell.read().maxscore, 7);
  EXPECT_EQ(heldAtTheSound, crashState(s.gen, 7, 5)) << "the new game is stored before the sound";

  // The sound plays once, right after the box and before the world's matrix block closes.
  ASSERT_EQ(test::callsNamed("play_crash").size(), 1u);
  EXPECT_EQ(log[box.endCall + 1], "play_crash()");
  EXPECT_EQ(log[box.endCall + 2], call("glMatrixMode", GL_MODELVIEW));

  // The score line shows the old game's values, the score in the box's red.
  EXPECT_EQ(picture.text(), "75");
  EXPECT_EQ(picture.glyphs[0].colour, red);
  EXPECT_EQ(picture.glyphs[1].colour, grey);
}

TEST_F(GameFrame, TheFrameAfterACrashShowsTheNewGame) {
  GameState s = playing(seedGenerator(5), startColumn, 100.0f);
  s.score = 7;
  s.maxscore = 5;
  frame(s);
  const GameState restarted = cell.read();
  const Log next = frame(restarted);
  const Picture picture = test::replay(next);
  EXPECT_EQ(picture.text(), "07");
  // The score takes the colour of the box drawn just before it.
  EXPECT_EQ(picture.glyphs[0].colour, picture.primitives.back().vertices[0].colour);
  EXPECT_EQ(next[5], call("glTranslatef", -1.3f, -1.0f, 0.0f));
  // A new generator, so a new cave.
  EXPECT_NE(frameStrips(restarted), frameStrips(s));
}

TEST_F(GameFrame, TheSameGameAndColumnDrawTheSameCaveWhateverTheHeightAndTime) {
  GameState a = safeGame();
  GameState b = a;
  b.player.pos.y += 0.125f;
  b.time = 77.0f;
  auto strips = [](const Log& log) {
    Log polygons;
    for (const Primitive& p : test::replay(log).primitives)
      if (p.mode == GL_POLYGON)
        for (const test::Vertex& v : p.vertices)
          polygons.push_back(call("v", v.x, v.y, v.colour.b));
    return polygons;
  };
  const Log first = strips(frame(a));
  const Log second = strips(frame(b));
  ASSERT_EQ(first.size(), second.size());
  // Every strip is the same; only the player's box (the last four vertices) moves.
  EXPECT_EQ(Log(first.begin(), first.end() - 4), Log(second.begin(), second.end() - 4));
}

}  // namespace
}  // namespace caveworld
