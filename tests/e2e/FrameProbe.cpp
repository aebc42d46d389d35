// Reads screenshots of the game window (binary PPM) for the end-to-end scripts: colour counts in a
// rectangle, a fingerprint of one colour's pixels (to tell digits apart), and how far the cave
// moved between two shots. Rectangles are in normalised device coordinates of the window, as the
// game draws: x from -1 (left) to 1 (right), y from -1 (bottom) to 1 (top).
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "frameprobe: " << message << "\n";
  std::exit(2);
}

int readHeaderNumber(std::istream& in) {
  int value = 0;
  for (;;) {
    const int c = in.peek();
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (std::isspace(c)) {
      in.get();
    } else {
      break;
    }
  }
  if (!(in >> value)) fail("bad PPM header");
  return value;
}

Image readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path);
  std::string magic;
  in >> magic;
  if (magic != "P6") fail(path + " is not a binary PPM");
  Image image;
  image.width = readHeaderNumber(in);
  image.height = readHeaderNumber(in);
  if (readHeaderNumber(in) != 255) fail(path + ": only 8-bit PPM is read");
  in.get();  // the one whitespace byte before the samples
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  if (!in.read(reinterpret_cast<char*>(image.rgb.data()),
               static_cast<std::streamsize>(image.rgb.size())))
    fail(path + " is short");
  return image;
}

// The game draws flat, unblended colours; only the well line is shaded from white to blue. The cave
// strips are pure blue of several shades (the narrower the strip, the brighter), so every shade
// of pure blue counts as blue.
enum Colour { Black, White, Grey, Blue, LightBlue, Red, Other, ColourCount };
constexpr std::array<const char*, ColourCount> colourNames = {"black",     "white", "grey", "blue",
                                                              "lightblue", "red",   "other"};

bool near(int value, int target) {
  return std::abs(value - target) <= 12;
}

Colour classify(const std::uint8_t* p) {
  const int r = p[0], g = p[1], b = p[2];
  if (r <= 2 && g <= 2 && b <= 2) return Black;
  if (near(r, 255) && near(g, 255) && near(b, 255)) return White;
  if (near(r, 178) && near(g, 178) && near(b, 178)) return Grey;  // 0.7 of full
  if (near(r, 0) && near(g, 0)) return Blue;
  if (near(r, 128) && near(g, 128) && near(b, 255)) return LightBlue;
  if (near(r, 255) && near(g, 0) && near(b, 0)) return Red;
  return Other;
}

Colour colourNamed(std::string_view name) {
  for (int c = 0; c < ColourCount; ++c)
    if (name == colourNames[c]) return static_cast<Colour>(c);
  fail("unknown colour " + std::string(name));
}

struct PixelRect {
  int x0, y0, x1, y1;  // inclusive-exclusive pixel bounds
};

// Pixels whose centres lie in the NDC rectangle.
PixelRect pixelRect(const Image& image, double nx0, double ny0, double nx1, double ny1) {
  auto column = [&](double nx) { return (nx + 1.0) / 2.0 * image.width - 0.5; };
  auto row = [&](double ny) { return (1.0 - ny) / 2.0 * image.height - 0.5; };
  PixelRect r{static_cast<int>(std::ceil(column(std::min(nx0, nx1)))),
              static_cast<int>(std::ceil(row(std::max(ny0, ny1)))),
              static_cast<int>(std::floor(column(std::max(nx0, nx1)))) + 1,
              static_cast<int>(std::floor(row(std::min(ny0, ny1)))) + 1};
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, image.width);
  r.y1 = std::min(r.y1, image.height);
  return r;
}

double number(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0') fail(std::string("not a number: ") + text);
  return value;
}

// A tree's bar: a one-pixel-wide black line with the blue of its strip on both sides.
bool treeBarPixel(const Image& image, int x, int y) {
  return x > 0 && x + 1 < image.width && classify(image.at(x, y)) == Black &&
         classify(image.at(x - 1, y)) == Blue && classify(image.at(x + 1, y)) == Blue;
}

// count IMAGE X0 Y0 X1 Y1: the pixels of each colour in the rectangle, then those of tree bars.
int count(const Image& image, char** args) {
  const PixelRect r =
      pixelRect(image, number(args[0]), number(args[1]), number(args[2]), number(args[3]));
  std::array<long, ColourCount> counts{};
  long bar = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      ++counts[classify(image.at(x, y))];
      bar += treeBarPixel(image, x, y);
    }
  long total = 0;
  for (int c = 0; c < ColourCount; ++c) {
    std::printf("%s=%ld ", colourNames[c], counts[c]);
    total += counts[c];
  }
  std::printf("total=%ld bar=%ld\n", total, bar);
  return 0;
}

// mask IMAGE X0 Y0 X1 Y1 COLOUR: a fingerprint of where that colour lies in the rectangle, and
// how many pixels it has; two shots of the same text give the same fingerprint.
int mask(const Image& image, char** args) {
  const PixelRect r =
      pixelRect(image, number(args[0]), number(args[1]), number(args[2]), number(args[3]));
  const Colour wanted = colourNamed(args[4]);
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  long pixels = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const bool set = classify(image.at(x, y)) == wanted;
      pixels += set;
      hash = (hash ^ static_cast<std::uint64_t>(set)) * 1099511628211ull;
    }
  std::printf("%016llx %ld\n", static_cast<unsigned long long>(hash), pixels);
  return 0;
}

// The open cave: the blue strips and the light-blue drips.
bool inCave(const Image& image, int x, int y) {
  const Colour c = classify(image.at(x, y));
  return c == Blue || c == LightBlue;
}

std::vector<std::uint8_t> caveMask(const Image& image) {
  std::vector<std::uint8_t> cave(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      cave[static_cast<std::size_t>(y) * image.width + x] = inCave(image, x, y);
  return cave;
}

// How much of the cave in `area` of A differs from B's cave moved by (dx, dy): the pixels set in
// one shot but not the other, over the pixels set in either, sampled every other pixel; the
// player's box is left out on both sides. Nothing where too little cave overlaps to judge. The
// samples are packed 64 to a word, so that a wide search stays quick.
class CaveComparison {
 public:
  CaveComparison(const Image& a, const Image& b, const PixelRect& area, const PixelRect& box)
      : width_(b.width), height_(b.height), box_(box), caveB_(caveMask(b)) {
    for (int x = area.x0; x < area.x1; x += step) xs_.push_back(x);
    for (int y = area.y0; y < area.y1; y += step) ys_.push_back(y);
    words_ = (xs_.size() + 63) / 64;
    a_.assign(ys_.size() * words_, 0);
    for (std::size_t j = 0; j < ys_.size(); ++j)
      for (std::size_t k = 0; k < xs_.size(); ++k)
        if (inCave(a, xs_[k], ys_[j])) a_[j * words_ + k / 64] |= bit(k);
  }

  // The mismatch of each vertical move from -maxDy to maxDy (index dy + maxDy) at the sideways
  // move dx.
  std::vector<std::optional<double>> mismatches(int dx, int maxDy) const {
    // The samples that count at this dx: off the box in both shots, and inside B.
    std::vector<std::uint64_t> valid(words_, 0);
    for (std::size_t k = 0; k < xs_.size(); ++k) {
      const int xb = xs_[k] + dx;
      if (!inBox(xs_[k]) && !inBox(xb) && xb >= 0 && xb < width_) valid[k / 64] |= bit(k);
    }
    // B's cave, every row, at the columns that the samples of A meet at this dx.
    std::vector<std::uint64_t> rowsB(static_cast<std::size_t>(height_) * words_, 0);
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* row = &caveB_[static_cast<std::size_t>(y) * width_];
      for (std::size_t k = 0; k < xs_.size(); ++k)
        if ((valid[k / 64] & bit(k)) != 0 && row[xs_[k] + dx] != 0)
          rowsB[static_cast<std::size_t>(y) * words_ + k / 64] |= bit(k);
    }

    std::vector<std::optional<double>> out(2 * static_cast<std::size_t>(maxDy) + 1);
    for (int dy = -maxDy; dy <= maxDy; ++dy) {
      long differ = 0, either = 0;
      for (std::size_t j = 0; j < ys_.size(); ++j) {
        const int yb = ys_[j] + dy;
        if (yb < 0 || yb >= height_) continue;
        for (std::size_t w = 0; w < words_; ++w) {
          const std::uint64_t inA = a_[j * words_ + w] & valid[w];
          const std::uint64_t inB = rowsB[static_cast<std::size_t>(yb) * words_ + w];
          differ += std::popcount(inA ^ inB);
          either += std::popcount(inA | inB);
        }
      }
      if (either >= 200)
        out[dy + maxDy] = static_cast<double>(differ) / static_cast<double>(either);
    }
    return out;
  }

 private:
  static constexpr int step = 2;
  static std::uint64_t bit(std::size_t k) { return std::uint64_t{1} << (k % 64); }
  bool inBox(int x) const { return x >= box_.x0 && x < box_.x1; }

  int width_, height_;
  PixelRect box_;
  std::vector<std::uint8_t> caveB_;  // 1 where B shows cave, row by row
  std::vector<int> xs_, ys_;         // the sampled columns and rows of A
  std::size_t words_ = 0;
  std::vector<std::uint64_t> a_;  // A's cave at the samples, a row of words per sampled row
};

// shift IMAGE_A IMAGE_B: the move (dx, dy), in pixels, that best carries the cave of A onto the
// cave of B near the player, the mismatch left (0 the same picture, 1 nothing in common), and how
// much worse the best move at least 5 pixels away is, sideways and vertically. A small margin
// means the shots cannot tell the moves apart (a cave wider than the window shows no edge).
// Within a few columns of the player every strip is one column wide in both shots, so a step of
// the player shows as a whole-column move there; the player's own box is left out. dx < 0: the
// cave moved left; dy < 0: it moved up. The sideways reach, 60 pixels, is three and a half
// columns at 1280 pixels' width, so that a step of two columns shows as what it is.
int shift(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) fail("the two shots differ in size");
  const PixelRect area = pixelRect(a, -0.18, 0.8, 0.22, -1.0);
  const PixelRect box = pixelRect(a, 0.012, 1.0, 0.057, -1.0);
  constexpr int maxDx = 60, maxDy = 180, apart = 5;
  constexpr double none = 2.0;
  const CaveComparison comparison(a, b, area, box);
  std::vector<std::vector<std::optional<double>>> byDx;
  for (int dx = -maxDx; dx <= maxDx; ++dx) byDx.push_back(comparison.mismatches(dx, maxDy));
  std::vector<double> bestOfDx(2 * maxDx + 1, none), bestOfDy(2 * maxDy + 1, none);
  int bestDx = 0, bestDy = 0;
  double best = none;
  for (int dy = -maxDy; dy <= maxDy; ++dy) {
    for (int dx = -maxDx; dx <= maxDx; ++dx) {
      const std::optional<double>& found = byDx[dx + maxDx][dy + maxDy];
      if (!found) continue;
      const double mismatch = *found;
      bestOfDx[dx + maxDx] = std::min(bestOfDx[dx + maxDx], mismatch);
      bestOfDy[dy + maxDy] = std::min(bestOfDy[dy + maxDy], mismatch);
      // Among equal matches the smallest move: a featureless picture matches itself everywhere.
      if (mismatch < best ||
          (mismatch == best && std::abs(dx) + std::abs(dy) < std::abs(bestDx) + std::abs(bestDy))) {
        best = mismatch;
        bestDx = dx;
        bestDy = dy;
      }
    }
  }
  auto margin = [&](const std::vector<double>& bestOf, int max, int at) {
    double second = none;
    for (int d = -max; d <= max; ++d)
      if (std::abs(d - at) >= apart) second = std::min(second, bestOf[d + max]);
    return std::min(second, 1.0) - std::min(best, 1.0);
  };
  std::printf("%d %d %.3f %.3f %.3f\n", bestDx, bestDy, std::min(best, 1.0),
              margin(bestOfDx, maxDx, bestDx), margin(bestOfDy, maxDy, bestDy));
  return 0;
}

// vshift IMAGE_A IMAGE_B: the vertical move alone, over the whole width of the window (the player
// did not step sideways between the shots, so even the wide strips far from the player match):
// "dy mismatch margin", as for shift.
int vshift(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) fail("the two shots differ in size");
  const PixelRect area = pixelRect(a, -1.0, 0.8, 1.0, -1.0);
  const PixelRect box = pixelRect(a, 0.012, 1.0, 0.057, -1.0);
  constexpr int maxDy = 180, apart = 5;
  const std::vector<std::optional<double>> found =
      CaveComparison(a, b, area, box).mismatches(0, maxDy);
  std::vector<double> mismatchOf(2 * maxDy + 1, 2.0);
  int bestDy = 0;
  double best = 2.0;
  for (int dy = -maxDy; dy <= maxDy; ++dy) {
    if (!found[dy + maxDy]) continue;
    const double mismatch = *found[dy + maxDy];
    mismatchOf[dy + maxDy] = mismatch;
    if (mismatch < best || (mismatch == best && std::abs(dy) < std::abs(bestDy))) {
      best = mismatch;
      bestDy = dy;
    }
  }
  double second = 2.0;
  for (int dy = -maxDy; dy <= maxDy; ++dy)
    if (std::abs(dy - bestDy) >= apart) second = std::min(second, mismatchOf[dy + maxDy]);
  std::printf("%d %.3f %.3f\n", bestDy, std::min(best, 1.0),
              std::min(second, 1.0) - std::min(best, 1.0));
  return 0;
}

void usage() {
  std::cerr << "usage: frameprobe count IMAGE X0 Y0 X1 Y1\n"
               "       frameprobe mask IMAGE X0 Y0 X1 Y1 COLOUR\n"
               "       frameprobe shift IMAGE_A IMAGE_B\n"
               "       frameprobe vshift IMAGE_A IMAGE_B\n"
               "COLOUR: black white grey blue lightblue red other\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) usage();
  const std::string_view command = argv[1];
  if (command == "count" && argc == 7) return count(readPpm(argv[2]), argv + 3);
  if (command == "mask" && argc == 8) return mask(readPpm(argv[2]), argv + 3);
  if (command == "shift" && argc == 4) return shift(readPpm(argv[2]), readPpm(argv[3]));
  if (command == "vshift" && argc == 4) return vshift(readPpm(argv[2]), readPpm(argv[3]));
  usage();
}
