// Real frames: the display callback draws through Mesa under the X server, in GLUT game mode as
// start-up sets it up, and the test reads the pixels back. Skips only where no X server is named.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Games.h"
#include "game/Display.h"
#include "game/StateCell.h"
#include "game/Texts.h"
#include "game/TitleScreen.h"
#include "support/GameWindow.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace caveworld {
namespace {

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// An 8-bit channel of an X pixel value, from its mask.
int channel(unsigned long value, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long bits = (value & mask) >> shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(bits * 255 / max);
}

// The one game-mode window, opened as start-up opens it, and what the last frame left on it.
class Screen {
 public:
  static Screen& get() {
    static Screen screen;
    return screen;
  }

  // Draws one frame with the real display callback and reads it back. glReadPixels reads the
  // back buffer, which Mesa's software path keeps after its copying swap; the picture counts only
  // once the window on the X server shows the same pixels (the server's copy can trail the swap).
  void draw(const GameState& s) {
    cell_.store(s);
    display();
    glFinish();
    glGetIntegerv(GL_VIEWPORT, viewport_);
    const std::size_t count = static_cast<std::size_t>(viewport_[2]) * viewport_[3];
    std::vector<unsigned char> rgb(count * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport_[0], viewport_[1], viewport_[2], viewport_[3], GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    pixels_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
      pixels_[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};

    std::vector<Pixel> shown;
    for (int attempt = 0; attempt < 200 && shown != pixels_; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      shown = windowPixels();
    }
    ASSERT_TRUE(shown == pixels_) << "the window does not show the frame that was drawn";
  }

  // What the X server holds for the window, in the viewport's rows and columns, bottom row first.
  std::vector<Pixel> windowPixels() const {
    Display* x = glXGetCurrentDisplay();
    XSync(x, False);
    const int h = glutGet(GLUT_WINDOW_HEIGHT);
    XImage* image = XGetImage(x, glXGetCurrentDrawable(), viewport_[0],
                              h - viewport_[1] - viewport_[3], static_cast<unsigned>(viewport_[2]),
                              static_cast<unsigned>(viewport_[3]), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<Pixel> found(static_cast<std::size_t>(viewport_[2]) * viewport_[3]);
    for (int py = 0; py < viewport_[3]; ++py)
      for (int px = 0; px < viewport_[2]; ++px) {
        const unsigned long v = XGetPixel(image, px, viewport_[3] - 1 - py);
        found[static_cast<std::size_t>(py) * viewport_[2] + px] = {channel(v, image->red_mask),
                                                                   channel(v, image->green_mask),
                                                                   channel(v, image->blue_mask)};
      }
    XDestroyImage(image);
    return found;
  }

  // The pixel at a point in normalised device coordinates.
  Pixel at(double x, double y) const {
    const int px = static_cast<int>(std::floor((x + 1) / 2 * viewport_[2]));
    const int py = static_cast<int>(std::floor((y + 1) / 2 * viewport_[3]));
    if (px < 0 || py < 0 || px >= viewport_[2] || py >= viewport_[3]) return {-1, -1, -1};
    return pixels_[static_cast<std::size_t>(py) * viewport_[2] + px];
  }

  // Every pixel whose centre lies in the rectangle, by normalised device coordinates.
  std::vector<Pixel> in(double left, double bottom, double right, double top) const {
    std::vector<Pixel> found;
    const double dx = 2.0 / viewport_[2], dy = 2.0 / viewport_[3];
    for (double y = -1 + dy / 2; y < 1; y += dy)
      for (double x = -1 + dx / 2; x < 1; x += dx)
        if (x >= left && x <= right && y >= bottom && y <= top) found.push_back(at(x, y));
    return found;
  }

  int width() const { return viewport_[2]; }
  int height() const { return viewport_[3]; }
  int windowWidth() const { return glutGet(GLUT_WINDOW_WIDTH); }
  int windowHeight() const { return glutGet(GLUT_WINDOW_HEIGHT); }

 private:
  Screen() : cell_(test::gameWindow("game_render_tests")) {}

  StateCell& cell_;
  GLint viewport_[4] = {0, 0, 0, 0};
  std::vector<Pixel> pixels_;  // bottom row first, as in GL
};

bool isBlueOnly(const Pixel& p) {
  return p.r == 0 && p.g == 0 && p.b > 0;
}
bool isBlack(const Pixel& p) {
  return p.r == 0 && p.g == 0 && p.b == 0;
}

class RealFrame : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
      GTEST_SKIP() << "no X server: DISPLAY is not set (run through scripts/with-xorg.sh)";
  }
  static GameState titleState(std::int32_t page) {
    GameState s = initialState(RandomGenerator{3, 4}, true, 0);
    s.score = page;
    return s;
  }
};

// On X11, freeglut would obey a resize of the game-mode window and leave the rest of the screen
// frozen, the keyboard and pointer still held.
TEST_F(RealFrame, TheGameModeWindowFillsTheScreenAndTheFrameFillsTheWindow) {
  Screen& screen = Screen::get();
  screen.draw(titleState(0));
  EXPECT_EQ(screen.windowWidth(), glutGet(GLUT_SCREEN_WIDTH));
  EXPECT_EQ(screen.windowHeight(), glutGet(GLUT_SCREEN_HEIGHT));
  EXPECT_EQ(screen.width(), screen.windowWidth());
  EXPECT_EQ(screen.height(), screen.windowHeight());
}

TEST_F(RealFrame, TheTitlePictureShowsTheBannerBlocksWhereTheyBelong) {
  Screen& screen = Screen::get();
  screen.draw(titleState(0));
  const Banner& banner = pressSpaceBanner();
  int blocks = 0;
  for (std::size_t r = 0; r < bannerHeight; ++r)
    for (std::size_t c = 0; c < bannerWidth; ++c) {
      const double x = -0.9 + 0.03 * static_cast<double>(c) + 0.015;
      const double y = -0.8 + 0.015 - 0.03 * static_cast<double>(r);
      const Pixel p = screen.at(x, y);
      if (banner[r][c] == 1) {
        ++blocks;
        EXPECT_EQ(p, (Pixel{0, 0, 255})) << "block at row " << r << " column " << c;
      } else {
        EXPECT_EQ(p, (Pixel{0, 0, 0})) << "gap at row " << r << " column " << c;
      }
    }
  EXPECT_EQ(blocks, 80);
  // The horizon crosses the screen at y = -0.5, in blue; the shaft at x = 0 above it is lit.
  int horizon = 0;
  for (const Pixel& p : screen.in(0.5, -0.51, 0.5 + 2.0 / screen.width(), -0.49))
    horizon += isBlueOnly(p);
  EXPECT_GT(horizon, 0);
  int shaft = 0;
  for (const Pixel& p : screen.in(-0.01, 0.4, 0.01, 0.4 + 2.0 / screen.height()))
    shaft += !isBlack(p);
  EXPECT_GT(shaft, 0);
}

TEST_F(RealFrame, AnIntroductionPageShowsItsLinesInTheBannersBlue) {
  Screen& screen = Screen::get();
  screen.draw(titleState(0));  // leaves the banner's blue current, as at the start of a run
  screen.draw(titleState(3));
  const IntroPage page = introText()[2];
  const double unit = 0.0004, advance = 104.76 * unit;
  for (std::size_t k = 0; k < page.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    const double base = 0.7 - 0.08 * static_cast<double>(k);
    const double end = -1.0 + advance * static_cast<double>(page[k].size());
    int lit = 0, stray = 0;
    for (const Pixel& p : screen.in(-1.0, base - 0.015, end, base + 0.05)) {
      lit += !isBlack(p);
      stray += !isBlack(p) && !isBlueOnly(p);
    }
    EXPECT_GT(lit, 20 * static_cast<int>(page[k].size()) / 4);
    EXPECT_EQ(stray, 0);
    // Nothing to the right of the line's last character.
    for (const Pixel& p : screen.in(end + 0.01, base - 0.015, 1.0, base + 0.05))
      EXPECT_TRUE(isBlack(p));
  }
  // Below the last line ("Q to quit", 0.16 below the first) the screen is black.
  for (const Pixel& p : screen.in(-1.0, -1.0, 1.0, 0.7 - 0.16 - 0.025)) ASSERT_TRUE(isBlack(p));
}

TEST_F(RealFrame, AGameFrameShowsTheCaveThePlayerAndTheScores) {
  Screen& screen = Screen::get();
  GameState s = test::safeGame();
  s.score = 8;
  s.maxscore = 8;
  screen.draw(s);

  // The player's white box just right of the centre: x 0.0259 to 0.04515, y -0.02625 to 0.02625.
  for (const Pixel& p : screen.in(0.029, -0.02, 0.042, 0.02)) EXPECT_EQ(p, (Pixel{255, 255, 255}));
  EXPECT_NE(screen.at(0.0355, 0.035), (Pixel{255, 255, 255}));
  EXPECT_NE(screen.at(0.0355, -0.035), (Pixel{255, 255, 255}));
  EXPECT_NE(screen.at(0.018, 0.0), (Pixel{255, 255, 255}));
  EXPECT_NE(screen.at(0.052, 0.0), (Pixel{255, 255, 255}));

  // The player's own strip, one column wide and so the brightest blue (16/31), above the box.
  const CaveData cave = test::playerCave(s);
  const double ceiling = 0.7 * (cave.upper + s.player.pos.y);
  ASSERT_GT(ceiling, 0.1);
  const Pixel above = screen.at(0.0345, 0.06);
  EXPECT_EQ(above.r, 0);
  EXPECT_EQ(above.g, 0);
  EXPECT_NEAR(above.b, 16.0 / 31.0 * 255, 1.5);

  // The cave's strips: a good part of the screen is open cave in shades of blue.
  const std::vector<Pixel> all = screen.in(-1, -1, 1, 1);
  int blue = 0;
  for (const Pixel& p : all) blue += isBlueOnly(p);
  EXPECT_GT(blue, static_cast<int>(all.size()) / 10);

  // The score "8" in the box's white near the top left, the best "8" in grey just above it.
  int white = 0, grey = 0;
  for (const Pixel& p : screen.in(-0.91, 0.84, -0.86, 0.895)) white += p == Pixel{255, 255, 255};
  for (const Pixel& p : screen.in(-0.91, 0.90, -0.86, 0.955))
    grey += p.r == p.g && p.g == p.b && p.r >= 175 && p.r <= 182;
  EXPECT_GT(white, 5);
  EXPECT_GT(grey, 5);
}

TEST_F(RealFrame, ACrashFrameShowsTheBoxInRed) {
  Screen& screen = Screen::get();
  screen.draw(test::playing(seedGenerator(5), startColumn, 100.0f));
  for (const Pixel& p : screen.in(0.029, -0.02, 0.042, 0.02)) EXPECT_EQ(p, (Pixel{255, 0, 0}));
}

}  // namespace
}  // namespace caveworld
