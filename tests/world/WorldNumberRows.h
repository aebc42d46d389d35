// The row types of the tables in WorldNumbers.h, which tools/reference/world_numbers.py writes,
// and how each row names its test case (see support/CaseNames.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "support/CaseNames.h"
#include "support/FloatBits.h"
#include "support/TreeNodes.h"
#include "world/Entities.h"
#include "world/RandomGenerator.h"
#include "world/Tree.h"
#include "world/Treepopulate.h"
#include "world/Treestructs2.h"

namespace caveworld::model {

using enum EntityType;
using test::Fork;
using test::fromBits;
using test::Leaf;
using test::Player;

// RandomGeneratorTest.
struct SeedRow {
  // The seed under test, which is also the only input PrintTo uses to name the case.
  std::int32_t seed;
  RandomGenerator expected;
};
// gtest finds this PrintTo through the argument's namespace, and PrintToStringParamName turns its
// output into the case name. The output must therefore stay letters, digits and underscores, and
// it must differ between rows of one table.
inline void PrintTo(const SeedRow& r, std::ostream* os) {
  *os << "Seed" << test::intName(r.seed);
}

struct StepRow {
  std::int32_t value;
  RandomGenerator next;
};

struct SplitRow {
  RandomGenerator from, first, second;
};

struct IntDrawRow {
  std::int32_t low, high, expected;
  RandomGenerator next;
};
inline void PrintTo(const IntDrawRow& r, std::ostream* os) {
  *os << "From" << test::intName(r.low) << "_To" << test::intName(r.high);
}

// The bounds are doubles but are named through a float cast. The expected draw is kept as raw
// float bits, so the comparison is exact to the bit.
struct FloatDrawRow {
  double low, high;
  RandomGenerator g;
  std::uint32_t expectedBits;
};
// The name adds both seeds of g, so rows that share a range still get distinct names as long as
// their generators differ.
inline void PrintTo(const FloatDrawRow& r, std::ostream* os) {
  *os << "From" << test::floatName(static_cast<float>(r.low)) << "_To"
      << test::floatName(static_cast<float>(r.high)) << "_Gen" << r.g.seed1 << "_" << r.g.seed2;
}

struct ClockRow {
  ClockReadings clocks;
  RandomGenerator expected;
};
inline void PrintTo(const ClockRow& r, std::ostream* os) {
  *os << "Wall" << r.clocks.wallSeconds << "s_" << r.clocks.wallMicroseconds << "us_User"
      << r.clocks.userSeconds << "s";
}

// EntitiesTest.
struct KindRow {
  RandomGenerator g;
  EntityType expected;
};
// Each of the three kinds writes its own name and returns; a value outside them writes nothing.
inline void PrintTo(const KindRow& r, std::ostream* os) {
  switch (r.expected) {
    case E_None:
      *os << "None";
      return;
    case E_Tree:
      *os << "Tree";
      return;
    case E_Waterfall:
      *os << "Waterfall";
      return;
  }
}

// The coordinates are kept as bit patterns, so the defaulted == tells apart values that compare
// equal as floats, such as 0.0 and -0.0.
struct PointBits {
  std::uint32_t x, y, z;
  friend bool operator==(const PointBits&, const PointBits&) = default;
  friend std::ostream& operator<<(std::ostream& os, const PointBits& p) {
    // Switches back to std::dec after the hex fields, so later output on the same stream prints in
    // decimal.
    return os << std::hex << "{0x" << p.x << ", 0x" << p.y << ", 0x" << p.z << "}" << std::dec;
  }
};

// TreestructsTest.
struct ChoplsdRow {
  std::int32_t n, expected;
};

struct TreeTextRow {
  std::string call;  // names the case: letters, digits and underscores
  Tree<std::int32_t> tree;
  std::string text;
};
inline void PrintTo(const TreeTextRow& r, std::ostream* os) {
  *os << r.call;
}

// runs is a view, so the text it points at must outlive the row.
struct StripTableRow {
  std::int32_t p;
  std::string_view runs;
};
inline void PrintTo(const StripTableRow& r, std::ostream* os) {
  *os << "Column" << test::intName(r.p);
}

// TreepopulateTest. CaveData as float bits, so a failure shows which bit pattern differs.
struct DataBits {
  // The defaulted == compares both bit patterns and the entity kind, all three at once.
  std::uint32_t upper, lower;
  EntityType eType;
  friend bool operator==(const DataBits&, const DataBits&) = default;
  friend std::ostream& operator<<(std::ostream& os, const DataBits& d) {
    // The bits print in hex, then the stream returns to decimal before the entity kind is printed
    // as its integer value.
    return os << std::hex << "{0x" << d.upper << ", 0x" << d.lower << ", " << std::dec
              << static_cast<int>(d.eType) << "}";
  }
};

struct ForkRow {
  RandomGenerator g;
  float nodeHeight;
  CaveData root;
  std::int32_t segmentIndex;
  DataBits left, right;
};
// The name carries every input of the row (generator, height, root bounds, index), so the inputs
// alone are what keep names apart.
inline void PrintTo(const ForkRow& r, std::ostream* os) {
  *os << "Gen" << r.g.seed1 << "_" << r.g.seed2 << "_Height" << test::floatName(r.nodeHeight)
      << "_Root" << test::floatName(r.root.upper) << "_" << test::floatName(r.root.lower)
      << "_Index" << test::intName(r.segmentIndex);
}

struct ChoiceRow {
  std::int32_t seed;
  EntityType left, right;
};
inline void PrintTo(const ChoiceRow& r, std::ostream* os) {
  *os << "Seed" << test::intName(r.seed);
}

struct SpreadRow {
  std::uint32_t v, r;
  std::uint32_t upper, lower;
};
// v and r print in uppercase hex with a 0x tag, for example V0xFF_R0x10.
inline void PrintTo(const SpreadRow& r, std::ostream* os) {
  *os << std::hex << std::uppercase << "V0x" << r.v << "_R0x" << r.r;
}

struct RuleRow {
  std::int32_t segmentIndex;
  RandomGenerator g;
  DataBits expected;
};
inline void PrintTo(const RuleRow& r, std::ostream* os) {
  *os << "Index" << test::intName(r.segmentIndex) << "_Gen" << r.g.seed1 << "_" << r.g.seed2;
}

// WorldFrameTest.
struct FrameRow {
  // frameStrips draws worldSeed from this generator, and column is the x whose segment and both
  // neighbours are built.
  RandomGenerator gen;
  std::int32_t column;
  // This is the count of six-value strip records, compared against values.size() / 6, and
  // signature is the FNV-1a hash of all those values.
  std::size_t strips;
  std::uint64_t signature;
};
inline void PrintTo(const FrameRow& r, std::ostream* os) {
  *os << "Column" << test::intName(r.column) << "_Gen" << r.gen.seed1 << "_" << r.gen.seed2;
}

}  // namespace caveworld::model
