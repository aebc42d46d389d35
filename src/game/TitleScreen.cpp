// The title picture and the introduction pages, drawn from the built-in banner and texts.
#include "game/TitleScreen.h"

#include <GL/freeglut.h>

#include "game/DrawingBrackets.h"
#include "game/Rules.h"
#include "game/Texts.h"

namespace caveworld {

namespace {

constexpr Banner bannerFrom(const std::array<std::string_view, bannerHeight>& rows) {
  Banner banner{};
  for (std::size_t r = 0; r < bannerHeight; ++r)
    for (std::size_t c = 0; c < bannerWidth; ++c) banner[r][c] = rows[r][c] == '#' ? 1 : 0;
  return banner;
}

constexpr Banner banner = bannerFrom({
    "###.##..###..##..##.....##.###..#..###.###.",
    "#.#.#.#.#.#.#...#......#...#.#.#.#.#...#.#.",
    "###.##..##....#...#......#.###.###.#...##..",
    "#...#.#.###.##..##.....##..#...#.#.###.###.",
});

constexpr float blockSide = 0.03f;

}  // namespace

const Banner& pressSpaceBanner() {
  return banner;
}

void drawTitleScreen(std::int32_t score) {
  const std::int32_t page = titlePage(score);
  if (page == 0) {
    drawWellLines();
    drawPressSpace();
  } else {
    drawIntroPage(page);
  }
  glutSwapBuffers();
}

// The shaft fades from white at the top of the screen to blue at the horizon (smooth shading).
void drawWellLines() {
  drawPrimitive(GL_LINES, [] {
    glColor3f(1.0f, 1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex2f(0.0f, -0.5f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex2f(-1.0f, -0.5f);
    glVertex2f(1.0f, -0.5f);
  });
}

// Column by column, each column top to bottom; every set cell is its own block.
void drawPressSpace() {
  withPushedMatrix([] {
    glTranslatef(-0.9f, -0.8f, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    const Banner& cells = pressSpaceBanner();
    for (std::size_t c = 0; c < cells[0].size(); ++c) {
      for (std::size_t r = 0; r < cells.size(); ++r) {
        if (cells[r][c] != 1) continue;
        const float left = blockSide * static_cast<float>(c);
        const float right = left + blockSide;
        const float bottom = -(blockSide * static_cast<float>(r));
        const float top = blockSide - blockSide * static_cast<float>(r);
        drawPrimitive(GL_POLYGON, [&] {
          glVertex2f(left, top);
          glVertex2f(right, top);
          glVertex2f(right, bottom);
          glVertex2f(left, bottom);
        });
      }
    }
  });
}

// One font unit is 0.0004: the lines, 200 units apart, start 0.08 apart at the left edge.
void drawIntroPage(std::int32_t n) {
  withPushedMatrix([n] {
    glTranslatef(-1.0f, 0.7f, -1.0f);
    glScalef(0.0004f, 0.0004f, 0.0004f);
    renderLines(introText()[static_cast<std::size_t>(n - 1)]);
  });
}

// Each line in its own block undoes its pen advance; each further line nests one translation
// deeper, so line k starts 200 k units below line 0.
void renderLines(std::span<const std::string_view> lines) {
  if (lines.empty()) return;
  withPushedMatrix([&] { drawStrokeString(lines.front()); });
  withPushedMatrix([&] {
    glTranslatef(0.0f, -200.0f, 0.0f);
    renderLines(lines.subspan(1));
  });
}

}  // namespace caveworld
