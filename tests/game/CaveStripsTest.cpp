// Cave strips: how a populated segment tree is drawn, strip by strip with its entity, and which
// strip is reported to the crash test.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "FrameReplay.h"
#include "StripBlues.h"
#include "game/Rules.h"
#include "game/WorldView.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/TreeNodes.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using test::Fork;
using test::Leaf;
using test::Player;
using Log = std::vector<std::string>;
using CaveTree = Tree<CaveData>;

constexpr CaveData forkData{0.0f, 0.0f, EntityType::E_Tree};  // a Fork's value is never drawn

class CaveStrips : public test::FakesTest {};

Log stripCalls(float left, float right, float upper, float lower, float blue) {
  return {call("glBegin", GL_POLYGON),
          call("glColor3f", 0.0f, 0.0f, blue),
          call("glVertex2f", left, upper),
          call("glVertex2f", right, upper),
          call("glVertex2f", right, -lower),
          call("glVertex2f", left, -lower),
          call("glEnd")};
}

TEST_F(CaveStrips, ALeafRootIsOneWideStripAndReportsNothing) {
  const CaveTree tree = Leaf(CaveData{0.4f, 0.3f, EntityType::E_None});
  EXPECT_EQ(drawTreeNode(tree.root(), 1.5f, 0.6f, 0.0f), std::nullopt);
  const test::Picture picture = test::replay(callLog());
  ASSERT_EQ(picture.primitives.size(), 1u);
  const std::vector<test::Vertex>& v = picture.primitives[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].x - v[0].x, 2.412f);  // 4.02 b
  EXPECT_FLOAT_EQ((v[0].x + v[1].x) / 2, 1.5f);
  EXPECT_FLOAT_EQ(v[0].colour.b, 1.0f / 61.0f);
  // top left, top right, bottom right, bottom left
  EXPECT_EQ(v[0].y, 0.4f);
  EXPECT_EQ(v[1].y, 0.4f);
  EXPECT_EQ(v[2].y, -0.3f);
  EXPECT_EQ(v[3].y, -0.3f);
  EXPECT_EQ(v[2].x, v[1].x);
  EXPECT_EQ(v[3].x, v[0].x);
}

TEST_F(CaveStrips, AForkDrawsItsLeftHalfWithItsEntityBeforeItsRightHalf) {
  const CaveTree tree = Fork(forkData, Leaf(CaveData{0.5f, 0.25f, EntityType::E_Tree}),
                             Leaf(CaveData{0.75f, 0.5f, EntityType::E_Tree}));
  EXPECT_EQ(drawTreeNode(tree.root(), 2.0f, 0.6f, 100.0f), std::nullopt);

  // Each half is centred at 2.0 -+ 0.6 with quarter-width 0.3, all in floats.
  const float b = 0.6f / 2.0f, l = 2.0f - 0.6f, r = 2.0f + 0.6f;
  const float blue = 1.0f / (100.0f * b + 1.0f);
  Log expected = stripCalls(l - 2.01f * b, l + 2.01f * b, 0.5f, 0.25f, blue);
  // at time 100 the bar spans floor to ceiling, at the strip's own centre; no caps in a wide strip
  for (const std::string& line :
       Log{call("glBegin", GL_LINES), call("glColor3f", 0.0f, 0.0f, 0.0f),
           call("glVertex2f", l, -0.25f), call("glVertex2f", l, 0.5f), call("glEnd")})
    expected.push_back(line);
  for (const std::string& line : stripCalls(r - 2.01f * b, r + 2.01f * b, 0.75f, 0.5f, blue))
    expected.push_back(line);
  for (const std::string& line :
       Log{call("glBegin", GL_LINES), call("glColor3f", 0.0f, 0.0f, 0.0f),
           call("glVertex2f", r, -0.5f), call("glVertex2f", r, 0.75f), call("glEnd")})
    expected.push_back(line);
  EXPECT_EQ(callLog(), expected);

  // The two strips overlap by 0.01 b in the middle.
  const test::Picture picture = test::replay(callLog());
  EXPECT_NEAR(picture.primitives[0].vertices[1].x - picture.primitives[2].vertices[0].x, 0.02 * b,
              1e-6);
}

TEST_F(CaveStrips, TheDataOfThePlayerNodeIsReportedWithTheFloorNegated) {
  const CaveData leaf{0.5f, 0.25f, EntityType::E_None};
  const CaveData player{0.75f, 0.5f, EntityType::E_Waterfall};
  const StripData expected{{0.75f, -0.5f}, EntityType::E_Waterfall};
  EXPECT_EQ(drawTreeNode(Fork(forkData, Leaf(leaf), Player(player)).root(), 0.0f, 0.6f, 0.0f),
            expected);
  EXPECT_EQ(drawTreeNode(Fork(forkData, Player(player), Leaf(leaf)).root(), 0.0f, 0.6f, 0.0f),
            expected);
}

TEST_F(CaveStrips, APlayerSixLevelsDownIsOneBrightColumn) {
  CaveTree tree = Player(CaveData{0.5f, 0.5f, EntityType::E_Tree});
  for (int level = 0; level < 6; ++level)
    tree = Fork(forkData, Leaf(CaveData{0.1f, 0.1f, EntityType::E_None}), tree);
  ASSERT_TRUE(drawTreeNode(tree.root(), 0.0f, 0.6f, 0.0f).has_value());

  const test::Picture picture = test::replay(callLog());
  // Six leaves, then the player's strip and its tree bar with caps.
  ASSERT_EQ(picture.primitives.size(), 9u);
  const test::Primitive& strip = picture.primitives[6];
  EXPECT_NEAR(strip.vertices[1].x - strip.vertices[0].x, 0.0376875, 1e-6);
  EXPECT_FLOAT_EQ(strip.vertices[0].colour.b, 16.0f / 31.0f);
  // The right-most column of the segment: its node ends at the root's right edge, 1.2.
  EXPECT_NEAR((strip.vertices[0].x + strip.vertices[1].x) / 2, 1.2 - 0.0375 / 2, 1e-6);
  // The entity is drawn at the strip's own centre with its quarter-width: caps 2 b wide.
  const test::Primitive& caps = picture.primitives[8];
  EXPECT_NEAR(caps.vertices[1].x - caps.vertices[0].x, 2 * 0.009375, 1e-6);
  EXPECT_FLOAT_EQ((caps.vertices[0].x + caps.vertices[1].x) / 2,
                  (strip.vertices[0].x + strip.vertices[1].x) / 2);
}

class StripBlue : public CaveStrips, public testing::WithParamInterface<test::StripBlue> {};

TEST_P(StripBlue, IsWorkedInFloatsAtEveryDepth) {
  const test::StripBlue c = GetParam();
  drawTreeNode(Leaf(CaveData{0.5f, 0.5f, EntityType::E_None}).root(), 1.0f, c.b, 0.0f);
  ASSERT_EQ(callLog().size(), 7u);
  EXPECT_EQ(callLog()[1], call("glColor3f", 0.0f, 0.0f, std::bit_cast<float>(c.blueBits)));
}

INSTANTIATE_TEST_SUITE_P(Depths, StripBlue, testing::ValuesIn(test::stripBlues),
                         [](const testing::TestParamInfo<test::StripBlue>& info) {
                           return std::to_string(info.param.columns) + "Columns";
                         });

TEST(Choosedata, TakesWhicheverHalfReportedTheStrip) {
  const StripData a{{1.0f, -1.0f}, EntityType::E_Tree};
  const StripData b{{2.0f, -2.0f}, EntityType::E_None};
  EXPECT_EQ(choosedata(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(choosedata(a, std::nullopt), a);
  EXPECT_EQ(choosedata(std::nullopt, b), b);
}

TEST(ChoosedataDeathTest, TwoPlayerColumnsEndTheProgram) {
  const StripData a{{1.0f, -1.0f}, EntityType::E_Tree};
  EXPECT_EXIT(choosedata(a, a), testing::ExitedWithCode(1),
              "Display:\\(45,2\\)-\\(47,37\\).*Non-exhaustive patterns in function choosedata");
}

}  // namespace
}  // namespace caveworld
