// The title branch of the frame: the title picture with the PRESS SPACE banner, the introduction
// pages, and what a page counter past the last page shows (titlePage itself: RulesTest).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FrameInvariants.h"
#include "FrameReplay.h"
#include "game/Display.h"
#include "game/Texts.h"
#include "game/TitleScreen.h"
#include "support/CallLog.h"
#include "support/FakesTest.h"
#include "support/GlFake.h"

namespace caveworld {
namespace {

using test::call;
using test::callLog;
using Log = std::vector<std::string>;

// The banner as drawn on the title picture: PRESS SPACE, row 0 on top.
constexpr std::array<std::string_view, 4> bannerRows = {
    "###.##..###..##..##.....##.###..#..###.###.",
    "#.#.#.#.#.#.#...#......#...#.#.#.#.#...#.#.",
    "###.##..##....#...#......#.###.###.#...##..",
    "#...#.#.###.##..##.....##..#...#.#.###.###.",
};

class TitleFrame : public test::FakesTest {
 protected:
  // The fakes are set up before the cell is bound, so display() reads this fixture's cell from the
  // first frame on.
  void SetUp() override {
    FakesTest::SetUp();
    bindStateCell(cell);
  }

  // Draws one title frame with the given counter in the score field. The call log and the fake's
  // matrix depth are cleared first, so both measure only this frame. Afterwards it checks the
  // shared frame invariants and that display() left the cell as it found it. Counter 0 is the
  // title picture; 1 to 3 are the introduction pages.
  Log frame(std::int32_t counter) {
    GameState s = initialState(RandomGenerator{5, 6}, true, 0);
    s.score = counter;
    cell.store(s);
    test::clearCallLog();
    test::fakeGlut().maxMatrixDepth = 0;
    display();
    test::expectFrameInvariants();
    EXPECT_EQ(cell.read(), s) << "the title branch stores nothing";
    return callLog();
  }

  // Built from the same generator and title flag that frame() uses, so a stored frame state
  // differs from it only in its score.
  StateCell cell{initialState(RandomGenerator{5, 6}, true, 0)};
};

// Checks every cell of the 4 by 43 bitmap against bannerRows. The count of 80 set cells is what
// the page-zero frame relies on when it expects 80 drawn blocks.
TEST(PressSpaceBanner, HoldsTheBitmapOf80Blocks) {
  const Banner& banner = pressSpaceBanner();
  int blocks = 0;
  for (std::size_t r = 0; r < bannerRows.size(); ++r)
    for (std::size_t c = 0; c < bannerRows[r].size(); ++c) {
      EXPECT_EQ(banner[r][c], bannerRows[r][c] == '#' ? 1 : 0) << "row " << r << " column " << c;
      blocks += banner[r][c];
    }
  EXPECT_EQ(blocks, 80);
}

// The page-zero log is checked in three pieces: a fixed opening, a fixed closing, and a size
// check. The opening holds the clear, the well's lines in white and blue, and the push and
// translate to (-0.9, -0.8) that start the banner. The size check leaves room for exactly 80
// blocks of 6 calls between opening and closing.
TEST_F(TitleFrame, PageZeroIsTheWellAndTheBanner) {
  const Log log = frame(0);
  const Log opening{call("glClear", GL_COLOR_BUFFER_BIT),
                    call("glLoadIdentity"),
                    call("glBegin", GL_LINES),
                    call("glColor3f", 1.0f, 1.0f, 1.0f),
                    call("glVertex2f", 0.0f, 1.0f),
                    call("glColor3f", 0.0f, 0.0f, 1.0f),
                    call("glVertex2f", 0.0f, -0.5f),
                    call("glColor3f", 0.0f, 0.0f, 1.0f),
                    call("glVertex2f", -1.0f, -0.5f),
                    call("glVertex2f", 1.0f, -0.5f),
                    call("glEnd"),
                    call("glPushMatrix"),
                    call("glGetIntegerv", GL_MATRIX_MODE),
                    call("glTranslatef", -0.9f, -0.8f, 0.0f),
                    call("glColor3f", 0.0f, 0.0f, 1.0f)};
  // Asserted first so that the slice of opening.size() calls below cannot run past the end of the
  // log.
  ASSERT_GE(log.size(), opening.size());
  EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<long>(opening.size())), opening);
  const Log closing{call("glMatrixMode", GL_MODELVIEW), call("glPopMatrix"),
                    call("glutSwapBuffers")};
  // Safe because the log is at least as long as the 15-call opening; the last three calls must be
  // the pop and the swap.
  EXPECT_EQ(Log(log.end() - 3, log.end()), closing);
  // Between them: 80 blocks of six calls each, nothing else.
  EXPECT_EQ(log.size(), opening.size() + 80 * 6 + closing.size());
}

// The log is replayed into screen coordinates, and each square's top-left corner is mapped back to
// a banner cell. The first block's corner at (-0.9, -0.77) gives column 0, row 0; a corner at
// (-0.87, -0.86) gives column 1, row 3.
TEST_F(TitleFrame, BannerBlocksComeColumnByColumnEachTopToBottom) {
  frame(0);
  // Built column-major because the drawing order is compared, not just the set of cells.
  std::vector<std::pair<int, int>> expected;  // (column, row) of every set cell, column-major
  for (int c = 0; c < 43; ++c)
    for (int r = 0; r < 4; ++r)
      if (bannerRows[r][c] == '#') expected.emplace_back(c, r);

  const test::Picture picture = test::replay(callLog());
  std::vector<std::pair<int, int>> drawn;
  for (const test::Primitive& p : picture.primitives) {
    if (p.mode != GL_POLYGON) continue;
    ASSERT_EQ(p.vertices.size(), 4u);
    const double left = p.vertices[0].sx, top = p.vertices[0].sy;
    // lround absorbs the float error left after the division by the 0.03 block size.
    const int c = static_cast<int>(std::lround((left + 0.9) / 0.03));
    const int r = static_cast<int>(std::lround((-0.77 - top) / 0.03));
    drawn.emplace_back(c, r);
    // top left, top right, bottom right, bottom left: a 0.03 square, in blue
    EXPECT_NEAR(p.vertices[1].sx - left, 0.03, 1e-6);
    EXPECT_NEAR(p.vertices[2].sx - left, 0.03, 1e-6);
    EXPECT_NEAR(p.vertices[3].sx, left, 1e-6);
    EXPECT_NEAR(p.vertices[1].sy, top, 1e-6);
    EXPECT_NEAR(top - p.vertices[2].sy, 0.03, 1e-6);
    EXPECT_NEAR(top - p.vertices[3].sy, 0.03, 1e-6);
    EXPECT_EQ(p.vertices[0].colour, (test::Rgb{0.0f, 0.0f, 1.0f}));
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(drawn.front(), std::make_pair(0, 0));
}

TEST_F(TitleFrame, IntroductionPagesAreTheirLinesOneBelowTheOther) {
  const auto pages = introText();
  ASSERT_EQ(pages.size(), 3u);
  const std::array<std::size_t, 3> lineCounts = {7, 3, 3};
  for (std::int32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const IntroPage page = pages[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(page.size(), lineCounts[static_cast<std::size_t>(n - 1)]);
    const Log log = frame(n);
    EXPECT_TRUE(test::callsNamed("glColor3f").empty()) << "the text keeps the current colour";
    EXPECT_EQ(test::fakeGlut().maxMatrixDepth, static_cast<int>(page.size()) + 1);
    EXPECT_EQ(log[4], call("glTranslatef", -1.0f, 0.7f, -1.0f));
    EXPECT_EQ(log[5], call("glScalef", 0.0004f, 0.0004f, 0.0004f));

    const test::Picture picture = test::replay(log);
    std::size_t g = 0;
    for (std::size_t k = 0; k < page.size(); ++k) {
      ASSERT_LT(g, picture.glyphs.size());
      EXPECT_NEAR(picture.glyphs[g].sx, -1.0, 1e-6) << "line " << k;
      EXPECT_NEAR(picture.glyphs[g].sy, 0.7 - 0.08 * static_cast<double>(k), 1e-6) << "line " << k;
      std::string line;
      // Rebuilds a line from consecutive glyphs at that line's height, stopping at the first glyph
      // on another row.
      for (; g < picture.glyphs.size() &&
             std::abs(picture.glyphs[g].sy - (0.7 - 0.08 * static_cast<double>(k))) < 1e-6;
           ++g)
        line += static_cast<char>(picture.glyphs[g].code);
      EXPECT_EQ(line, page[k]);
    }
    // Every glyph belongs to some line, so nothing is drawn beyond the page.
    EXPECT_EQ(g, picture.glyphs.size());
  }
}

// The strings are compared exactly, spaces and punctuation included, such as the trailing space
// after "ancient".
TEST(IntroText, HoldsThePagesWordForWord) {
  const std::vector<std::vector<std::string_view>> expected = {
      {"Strange well in Arkham country-water", "gives out (or, was never struck -hole",
       "kept tightly covered by a, stone ever", "since dug)-no bottom-shunned and",
       "feared-, what lay beneath (either", "unholy temple or other, very ancient ",
       "thing, or great cave-world)"},
      {"You have come to the bottom of the well.", "The shaft stretches above you,",
       "the caverns call out your name."},
      {"Tap up/down to change from moving up to down", "Tap left/right to move left or right",
       "Q to quit"}};
  const auto pages = introText();
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t n = 0; n < pages.size(); ++n)
    EXPECT_EQ(std::vector<std::string_view>(pages[n].begin(), pages[n].end()), expected[n])
        << "page " << n + 1;
}

// Text frames set no colour, so their glyphs take the colour left current by the frame before.
// Concatenating the page-zero log with page 2's lets replay carry that state across, and the
// glyphs come out in the banner's blue.
TEST_F(TitleFrame, AnIntroductionPageAfterTheTitlePictureIsBlue) {
  frame(0);
  Log both = callLog();
  const Log page = frame(2);
  both.insert(both.end(), page.begin(), page.end());
  for (const test::Glyph& glyph : test::replay(both).glyphs)
    EXPECT_EQ(glyph.colour, (test::Rgb{0.0f, 0.0f, 1.0f}));
}

// Any counter above 3, up to the largest int32, gives a call log identical to page 3's.
TEST_F(TitleFrame, ACounterPastTheLastPageShowsTheLastPage) {
  const Log lastPage = frame(3);
  for (const std::int32_t counter : {4, 5, 40, std::numeric_limits<std::int32_t>::max()})
    EXPECT_EQ(frame(counter), lastPage) << "counter " << counter;
}

// Only the fakes; renderLines is called directly, with no state cell.
class RenderLines : public test::FakesTest {};

// An empty list of lines issues no GL calls at all.
TEST_F(RenderLines, NoLinesOpenNoBlock) {
  renderLines({});
  EXPECT_TRUE(callLog().empty());
}

// One line gives two push/pop blocks, each wrapped in a matrix-mode query and a restore to
// GL_MODELVIEW. The first strokes 'H' (72) and 'i' (105); the second only translates down 200
// units.
TEST_F(RenderLines, OneLineOpensItsOwnBlockAndAnEmptyTranslationBlock) {
  const std::array<std::string_view, 1> lines = {"Hi"};
  renderLines(lines);
  const void* font = GLUT_STROKE_MONO_ROMAN;
  EXPECT_EQ(callLog(),
            (Log{call("glPushMatrix"), call("glGetIntegerv", GL_MATRIX_MODE),
                 call("glutStrokeCharacter", font, 72), call("glutStrokeCharacter", font, 105),
                 call("glMatrixMode", GL_MODELVIEW), call("glPopMatrix"), call("glPushMatrix"),
                 call("glGetIntegerv", GL_MATRIX_MODE), call("glTranslatef", 0.0f, -200.0f, 0.0f),
                 call("glMatrixMode", GL_MODELVIEW), call("glPopMatrix")}));
}

}  // namespace
}  // namespace caveworld
