#!/usr/bin/env python3
"""The numbers that the world tests pin, worked out a second way.

The game's world, written a second time in Python, apart from src/: the random generator
(L'Ecuyer's 1988 combined generator with its seeding, splitting and draws), the segment tree's
level-of-detail rule, the population of a segment tree, the three segments of a game frame and
the points of the built-in level. It shares no code with the game, though a few of its comments
say what RandomGenerator.cpp's say, and it takes its own road where it can (the generator's
products in wide integers, trees as nested tuples built the way they read, the level as its
border and five cells). So when the two agree on a number, the number is not merely what the C++
code happens to do.

It writes the world tests' tables as the C++ header tests/world/WorldNumbers.h, which the tests
include in place of typed numbers. Python 3 and nothing else:

    python3 tools/reference/world_numbers.py                 # the header, on standard output
    python3 tools/reference/world_numbers.py --write         # rewrite tests/world/WorldNumbers.h
    python3 tools/reference/world_numbers.py --check FILE    # exit 1, with a diff, if FILE differs
    python3 tools/reference/world_numbers.py --search        # search the generators whose
                                                             # full-range draw hits the int limits
                                                             # (about six minutes)

Left to the tests' own hand-worked cases: the start values and constants (given, not worked
out), floorDiv, floorMod, movedir and trans, and the three segments around a column
(tests/world/SegmentCases.h); the frames at the int limits below go through those segments all the
same.

The test world_numbers_match runs --check on the committed header, so a change here or there
fails `ctest` until the header is regenerated and the C++ tests agree with it. Floats are 32-bit:
every value the game stores as a float is rounded to one here, and float bits are written as the
tests compare them.
"""

import difflib
import os
import struct
import sys
import textwrap

INT_MIN, INT_MAX = -(2**31), 2**31 - 1


def wrap32(n):
    """n as a 32-bit two's complement int: sums and products that leave the int range wrap."""
    return (n + 2**31) % 2**32 - 2**31


def f32(x):
    """x rounded to the nearest 32-bit float (kept as a Python float, which holds it exactly).

    A sum, difference or product of two such floats, taken in double precision and then rounded
    here, is the correctly rounded float result: double has more than twice the bits of float.
    """
    return struct.unpack("<f", struct.pack("<f", x))[0]


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def from_bits(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


def short(x):
    """The shortest decimal that reads back as the same float."""
    for digits in range(1, 10):
        text = "%.*g" % (digits, x)
        if f32(float(text)) == x:
            return text
    return repr(x)


# --------------------------------------------------------------------------------------------
# The generator: two multiplicative congruential generators, moduli 2147483563 and 2147483399,
# combined by subtraction. A generator is the pair (seed1, seed2), seed1 in 1..2147483562 and
# seed2 in 1..2147483398.

M1, M2 = 2147483563, 2147483399
STEP_VALUES = 2147483562  # a step yields 1 .. 2147483562
BASE = 2147483561  # uniformInt accumulates its steps in this base


def next_random(g):
    """One step: (number in 1..2147483562, next generator). The number comes from the new seeds."""
    t1 = 40014 * g[0] % M1
    t2 = 40692 * g[1] % M2
    z = t1 - t2
    if z < 1:
        z += STEP_VALUES
    return z, (t1, t2)


def seed_generator(s):
    """The generator of an int: s and -s seed alike; the int minimum seeds as 2147483648 would."""
    s = abs(s)
    return (s % STEP_VALUES + 1, s // STEP_VALUES % 2147483398 + 1)


def split_generator(g):
    _, (t1, t2) = next_random(g)
    first = (1 if g[0] == 2147483562 else g[0] + 1, t2)
    second = (t1, 2147483398 if g[1] == 1 else g[1] - 1)
    return first, second


def draw_steps(k):
    """How many steps a range of k values takes: one below BASE values, two below BASE squared..."""
    return 1 if k < BASE else 1 + draw_steps(k // BASE)


def uniform_int(low, high, g):
    """An int of the closed range (either order), with no draw rejected, and the next generator."""
    low, high = min(low, high), max(low, high)
    k = high - low + 1
    v = 1
    for _ in range(draw_steps(k)):
        x, g = next_random(g)
        v = x + v * BASE
    return low + v % k, g


def uniform_float(low, high, g):
    """A float of the closed range: the midpoint plus a scaled full-range int, in float arithmetic.

    The bounds are doubles (a float bound widened exactly); the midpoint and the scale are worked
    in double and rounded to float once; then x, the product and the sum each round to float.
    """
    if low > high:
        low, high = high, low
    x, g = uniform_int(INT_MIN, INT_MAX, g)
    mid = f32((low + high) / 2)
    scale = f32((high - low) / 4294967295)
    return f32(mid + f32(scale * f32(x))), g


def clock_seed(user_s, user_us, sys_s, sys_us, wall_s, wall_us):
    """The seed of the process-wide generator: the clocks, CPU time and wall clock in picoseconds."""
    cpu = ((user_s * 1000000 + user_us) + sys_s * 1000000 + sys_us) * 1000000
    return wall_s * 12345 + wall_us * 1000000 + cpu


def generator_from_clocks(*clocks):
    """The low 32 bits of the clock seed, as a two's complement int, seeded."""
    return seed_generator(wrap32(clock_seed(*clocks) % 2**32))


NONE, TREE, WATERFALL = 0, 1, 2  # entity kinds, in their declared order
KIND_NAMES = ["None", "Tree", "Waterfall"]


def random_entity(g):
    return [NONE, TREE, WATERFALL][uniform_int(0, 2, g)[0]]


# --------------------------------------------------------------------------------------------
# The segment tree: ("Fork", value, left, right), ("Leaf", value) or ("Player", value). A node of
# height h covers 2^h columns; a segment's root has height 6.

MAX_HEIGHT = 6
VIEW_RANGE = [3, 4, 4, 4, 4, 4, 4, 4]  # by node height


def choplsd(n):
    return 2 * (n // 2)


def going_down(n, h, pos):
    """The run of 2^h columns from n, cut in halves while its start lies within range of pos."""
    if h == 0:
        return ("Leaf", n)
    if abs(choplsd(n) - choplsd(pos)) > VIEW_RANGE[h] * 2**h:
        return ("Leaf", n)
    return ("Fork", n, going_down(n, h - 1, pos), going_down(n + 2 ** (h - 1), h - 1, pos))


def append(new, t):
    if t[0] == "Fork":
        return ("Fork", t[1], append(new, t[2]), append(new, t[3]))
    return t if t[0] == "Leaf" else new


def int_to_tree(x, k, pos):
    """The tree whose path to node x of height k (in units of 2^k columns) ends in a Player."""
    if k == MAX_HEIGHT:
        return ("Player", x)
    if x % 2 == 0:
        fork = ("Fork", x, ("Player", x * 2**k), going_down((x + 1) * 2**k, k, pos))
    else:
        fork = ("Fork", x - 1, going_down((x - 1) * 2**k, k, pos), ("Player", x * 2**k))
    return append(fork, int_to_tree(x // 2, k + 1, pos))


def make_tree(p):
    """The tree of a segment for the player's column counted from the segment's first column."""
    if p < 0:
        return going_down(-p, MAX_HEIGHT, p)
    if p < 2**MAX_HEIGHT:
        return int_to_tree(p, 0, p)
    return going_down(0, MAX_HEIGHT, p)


def strips(tree, first=0, height=MAX_HEIGHT):
    """The Leaf and Player nodes, left to right: (first column, width, kind, value)."""
    if tree[0] == "Fork":
        half = 2 ** (height - 1)
        return strips(tree[2], first, height - 1) + strips(tree[3], first + half, height - 1)
    return [(first, 2**height, tree[0], tree[1])]


def describe_strips(tree):
    """Runs of equal width as "first..last/width", the Player column as "c P"."""
    parts = []
    run = None
    for first, width, kind, _ in strips(tree):
        if kind == "Player":
            if run:
                parts.append(run)
                run = None
            parts.append("%d P" % first)
        elif run and run[2] == width:
            run = (run[0], first + width - 1, width)
        else:
            if run:
                parts.append(run)
            run = (first, first + width - 1, width)
    if run:
        parts.append(run)
    return ", ".join(p if isinstance(p, str) else "%d..%d/%d" % p for p in parts)


def tree_text(t, nested=False):
    """The trees' textual form: nested nodes and negative values in parentheses."""

    def value(v):
        return "(%d)" % v if v < 0 else "%d" % v

    text = t[0] + " " + value(t[1])
    if t[0] == "Fork":
        text += " " + tree_text(t[2], True) + " " + tree_text(t[3], True)
    return "(" + text + ")" if nested else text


# --------------------------------------------------------------------------------------------
# Population: every Fork hands each half a random variation of its own data, every drawn strip
# gets a last change from the segment index. Data is (upper, lower, kind), each float worked in
# double and rounded once. With every_step=True the functions instead round to float after every
# operation, as plain float arithmetic would: the tests pick cases where the two differ.

POINT_01 = f32(0.01)
POINT_2 = f32(0.2)


def spread_heights(v, r, every_step=False):
    """A child's (upper, lower) from the parent value v and the offset r; thin strips are raised."""
    a, b = v + r, v - r
    if every_step:
        a, b = f32(a), f32(b)
    if (f32(a + b) if every_step else a + b) > POINT_2:
        return f32(a), f32(b)
    return f32(a + POINT_2), f32(b + POINT_2)


def segment_rule(data, g, n, every_step=False):
    """The last change of a drawn strip: the first row whose divisor divides the index n."""
    u, l, e = data
    step = f32 if every_step else float
    if n == 0:
        return (100.0, l, NONE)
    if n % 3 == 0:
        return (f32(u + 0.5), f32(l + 0.5), e)
    if n % 5 == 0:
        coin = uniform_int(0, 1, g)[0]
        return (u, l, e) if coin == 0 else (u, f32(l + 2.0), e)
    if n % 7 == 0:
        return (f32(u * 2.0), l, WATERFALL)
    if n % 11 == 0:
        return (f32(u / 2.0), f32(l / 2.0), NONE)
    if n % 13 == 0:
        return (f32(step(u / 20.0) + 0.5), f32(step(l / 20.0) + 0.5), e)
    return data


def offset_bound(h, every_step=False):
    """The largest offset a Fork of height h draws: h / 20 + 0.01."""
    return f32((f32(h / 20.0) if every_step else h / 20.0) + POINT_01)


def fork_steps(g, h, every_step=False):
    """The draws of one Fork from its generator g at height h, under the names the tests use."""
    hi = offset_bound(h, every_step)
    r_left, g1 = uniform_float(-hi, hi, g)
    r_right, _ = uniform_float(-hi, hi, g1)
    g_a, g_b = split_generator(g1)
    g_a1, g_a2 = split_generator(g_a)
    g_e, g_c = split_generator(g_a1)
    choice = uniform_int(-1, 1, g_c)[0]
    return dict(hi=hi, rL=r_left, g1=g1, rR=r_right, gB=g_b, gA2=g_a2, gE=g_e, gC=g_c,
                choice=choice)


def populate(tree, g, h, data, n, every_step=False):
    if tree[0] != "Fork":
        return (tree[0], segment_rule(data, g, n, every_step))
    s = fork_steps(g, h, every_step)
    u, l, e = data
    e_left = random_entity(s["gE"]) if s["choice"] == 1 else e
    e_right = random_entity(s["gE"]) if s["choice"] == -1 else e
    left = populate(tree[2], s["gB"], h - 1.0, spread_heights(u, s["rL"], every_step) + (e_left,),
                    n, every_step)
    right = populate(tree[3], s["gA2"], h - 1.0,
                     spread_heights(l, s["rR"], every_step) + (e_right,), n, every_step)
    return ("Fork", data, left, right)


SEGMENT_ROOT = (0.0, 0.0, TREE)


def leaf_data(tree):
    return [d for _, _, _, d in strips(tree)]


# --------------------------------------------------------------------------------------------
# A game frame: one worldSeed drawn from the game's generator (not advanced), then the segments
# q - 1, q and q + 1 around the player's column x, each built for the column counted from its
# first column, seeded with worldSeed + k and populated.

KIND_CODES = {"Fork": 0, "Leaf": 1, "Player": 2}  # node kinds, in their declared order


def frame_values(gen, x):
    """Six numbers a strip: first column, width, node kind, upper and lower bits, entity kind."""
    world_seed = uniform_int(INT_MIN, INT_MAX, gen)[0]
    q = x // 64
    values = []
    for k in (wrap32(q - 1), q, wrap32(q + 1)):
        tree = make_tree(wrap32(x - 64 * k))
        populated = populate(tree, seed_generator(wrap32(world_seed + k)), 6.0, SEGMENT_ROOT, k)
        for first, width, kind, d in strips(populated):
            values += [first, width, KIND_CODES[kind], bits(d[0]), bits(d[1]), d[2]]
    return values


def signature(values):
    """FNV-1a (64 bits) over the little-endian bytes of each 32-bit value."""
    h = 0xCBF29CE484222325
    for v in values:
        for byte in struct.pack("<I", v % 2**32):
            h = ((h ^ byte) * 0x100000001B3) % 2**64
    return h


# --------------------------------------------------------------------------------------------
# The level grid and its points: the 14 by 14 grid, indexed column first with y counted from the
# bottom, holds its whole border and five inner cells; a set cell (x, y) becomes the point
# (x * 0.2, y * 0.2, 0), each coordinate the int turned float and multiplied in float.

LEVEL_SIZE = 14
INNER_CELLS = {(1, 11), (5, 12), (6, 7), (7, 7), (8, 7)}


def level_set(x, y):
    return x in (0, LEVEL_SIZE - 1) or y in (0, LEVEL_SIZE - 1) or (x, y) in INNER_CELLS


def level_points():
    return [(f32(f32(x) * POINT_2), f32(f32(y) * POINT_2), 0.0)
            for x in range(LEVEL_SIZE) for y in range(LEVEL_SIZE) if level_set(x, y)]


# --------------------------------------------------------------------------------------------
# The header: the tables of the world tests, as C++ that tests/world/WorldNumberRows.h gives a
# type to. Every number below is worked out here; the cases (which seeds, columns and bounds) are
# chosen here too, each with the reason a test has it.

HEADER = "tests/world/WorldNumbers.h"


class FromBits(float):
    """A float input that a case gives by its bits, written as fromBits(0x...) in the header."""

    def __new__(cls, b):
        value = float.__new__(cls, from_bits(b))
        value.b = b
        return value


def c_int(n):
    return {INT_MIN: "INT32_MIN", INT_MAX: "INT32_MAX"}.get(n, str(n))


def c_float(x):
    if isinstance(x, FromBits):
        return "fromBits(0x%08X)" % x.b
    text = short(x)
    return text + ("f" if "." in text or "e" in text else ".0f")


def c_gen(g):
    return "{%d, %d}" % g


def c_named_gen(g):
    """A generator that a case starts from, by the name the header gives it where it has one."""
    return {G42: "g42", TOP_SEEDS: "topSeeds", DRAWS_INT_MIN: "drawsIntMin",
            DRAWS_INT_MAX: "drawsIntMax", COIN_ZERO: "coinZero"}.get(g, c_gen(g))


def c_kind(k):
    return "E_" + KIND_NAMES[k]


def c_bits(x):
    return "0x%08X" % bits(x)


def c_data_bits(d):
    return "{%s, %s, %s}" % (c_bits(d[0]), c_bits(d[1]), c_kind(d[2]))


def c_cave(d):
    return "{%s, %s, %s}" % (c_float(d[0]), c_float(d[1]), c_kind(d[2]))


def c_tree(t):
    if t[0] == "Fork":
        return "Fork(%d, %s, %s)" % (t[1], c_tree(t[2]), c_tree(t[3]))
    return "%s(%d)" % t


def comment(text, indent):
    return [indent + "// " + line for line in textwrap.wrap(text, 97 - len(indent))]


class Header:
    def __init__(self):
        self.lines = []

    def section(self, test):
        self.lines += ["", "// " + "-" * 94, "// " + test]

    def constant(self, type_name, name, value, why=None):
        self.lines.append("")
        if why:
            self.lines += comment(why, "")
        self.lines.append("inline constexpr %s %s%s;" % (type_name, name, value))

    def table(self, type_name, name, rows, why=None, constexpr=True):
        """rows: (C++ text, comment or None)."""
        self.lines.append("")
        if why:
            self.lines += comment(why, "")
        self.lines.append("inline %s %s %s[] = {" % ("constexpr" if constexpr else "const",
                                                       type_name, name))
        for text, note in rows:
            if note:
                self.lines += comment(note, "    ")
            text, _, trailing = text.partition("  // ")
            self.lines += wrap_row(text + ",", "  // " + trailing if trailing else "")
        self.lines.append("};")


def top_level_items(text):
    """The items of a braced row, split at the commas outside any brackets or quotes."""
    items, depth, start, quoted = [], 0, 0, False
    for i, c in enumerate(text):
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "{(":
            depth += 1
        elif not quoted and c in "})":
            depth -= 1
        elif not quoted and c == "," and depth == 1:
            items.append(text[start:i + 1])
            start = i + 2
    return items + [text[start:]]


def wrap_row(text, trailing):
    """A row on one line of at most 120 characters, or its items filled into lines of 100.

    One line a row where it fits: rows wrapped alike would read as repeated code.
    """
    if len("    " + text + trailing) <= 120:
        return ["    " + text + trailing]
    lines, line = [], "    "
    for item in top_level_items(text):
        if line.strip() and len(line) + 1 + len(item) > 100:
            lines.append(line)
            line = "     "
        line += ("" if not line.strip() else " ") + item
    return lines + [line + trailing]


G42 = seed_generator(42)  # (43, 1)
TOP_SEEDS = (2147483562, 2147483398)
# The smallest seed1 (with seed2 1) whose full-range draw is the int minimum, and the maximum's:
# search_int_limits() finds them in about six minutes, too long for every test run, so the check
# confirms only that they draw the limits, not that they are the smallest.
DRAWS_INT_MIN, DRAWS_INT_MAX = (99965031, 1), (530250417, 1)
COIN_ZERO = (1168723366, 280080821)  # its coin, uniformInt(0, 1), is 0


def search_int_limits():
    """The smallest seed1 (with seed2 1) whose full-range draw is the int minimum, and the maximum's.

    The arithmetic of uniform_int(INT_MIN, INT_MAX, (seed1, 1)), unrolled for speed: with seed2 1
    the second seeds of both steps are fixed, and the first seed steps by 40014 as seed1 grows.
    """
    t2_first, t2_second = 40692 * 1 % M2, 40692 * 40692 % M2
    found = {}
    t1 = 0
    for seed1 in range(1, STEP_VALUES + 1):
        t1 += 40014
        if t1 >= M1:
            t1 -= M1
        x1 = t1 - t2_first
        if x1 < 1:
            x1 += STEP_VALUES
        x2 = 40014 * t1 % M1 - t2_second
        if x2 < 1:
            x2 += STEP_VALUES
        low_bits = (x2 + (x1 + BASE) * BASE) % 2**32
        limit = {0: INT_MIN, 2**32 - 1: INT_MAX}.get(low_bits)
        if limit is not None and limit not in found:
            assert uniform_int(INT_MIN, INT_MAX, (seed1, 1))[0] == limit
            found[limit] = (seed1, 1)
            if len(found) == 2:
                break
    return found.get(INT_MIN), found.get(INT_MAX)


def generator_tables(out):
    out.section("RandomGeneratorTest")
    out.constant("RandomGenerator", "g42", c_gen(G42), "seedGenerator(42)")
    out.constant("RandomGenerator", "topSeeds", c_gen(TOP_SEEDS))
    rows = []
    for s in [0, 1, -1, 42, 2147483561, 2147483562, 2147483647, -2147483647, INT_MIN]:
        note = "No int negates it; it seeds as 2147483648 would." if s == INT_MIN else None
        rows.append(("{%s, %s}" % (c_int(s), c_gen(seed_generator(s))), note))
    out.table("SeedRow", "seedRows", rows)

    rows, g = [], G42
    for _ in range(3):
        x, g = next_random(g)
        rows.append(("{%d, %s}" % (x, c_gen(g)), None))
    out.table("StepRow", "stepsFrom42", rows, "The first three steps from g42.")

    for name, g, why in [("splitOf42", G42, "seed2 1 wraps to the top in the second generator."),
                         ("splitOfTop", (2147483562, 7),
                          "The top seed1 wraps to 1 in the first generator.")]:
        out.constant("SplitRow", name, "{%s, %s, %s}" % ((c_named_gen(g),) + tuple(
            c_gen(half) for half in split_generator(g))), why)

    rows = []
    for low, high in [(0, 2), (2, 0), (-1, 1), (0, 1), (INT_MIN, INT_MAX), (5, 5),
                      (0, 2147483559), (0, 2147483560)]:
        note = {2147483559: "2147483560 values take one step; 2147483561 values take two."}
        value, g = uniform_int(low, high, G42)
        rows.append(("{%s, %s, %d, %s}" % (c_int(low), c_int(high), value, c_gen(g)),
                     note.get(high)))
    out.table("IntDrawRow", "intDrawsFrom42", rows)

    for g, limit in [(DRAWS_INT_MIN, INT_MIN), (DRAWS_INT_MAX, INT_MAX)]:
        if uniform_int(INT_MIN, INT_MAX, g)[0] != limit:
            sys.exit("%s no longer draws %d: find the generators again with --search" % (g, limit))
    out.constant("RandomGenerator", "drawsIntMin", c_gen(DRAWS_INT_MIN),
                 "The smallest seed1 (with seed2 1) whose full-range draw is exactly -2147483648, "
                 "and the smallest whose draw is 2147483647: found with "
                 "tools/reference/world_numbers.py --search.")
    out.constant("RandomGenerator", "drawsIntMax", c_gen(DRAWS_INT_MAX))

    rows = []
    for low, high, g in [(f32(-0.31), f32(0.31), G42), (f32(0.31), f32(-0.31), G42),
                         (0.0, 1.0, G42), (1.0, 0.0, G42), (2.0, 2.0, G42),
                         (f32(-0.31), f32(0.31), DRAWS_INT_MIN),
                         (f32(-0.31), f32(0.31), DRAWS_INT_MAX)]:
        value, _ = uniform_float(low, high, g)
        note = "The extreme draws land exactly on the bounds." if g == DRAWS_INT_MIN else None
        rows.append(("{%s, %s, %s, %s}  // %s" % (c_float(low), c_float(high), c_named_gen(g),
                                                  c_bits(value), short(value)), note))
    out.table("FloatDrawRow", "floatDraws", rows)

    rows = []
    for clocks, note in [((0, 123456, 0, 0, 1200000000, 500000), None),
                         ((0, 2000, 0, 1000, 1765700000, 999999),
                          "Low bits with the top bit set make a negative int."),
                         ((3, 250000, 1, 5, 1765701234, 654321), None),
                         ((10000000, 0, 0, 0, 1765700000, 1),
                          "115 days of CPU time: the picoseconds pass 2^63, the low bits stay "
                          "exact.")]:
        seed = clock_seed(*clocks)
        note = "%sseed %d, low bits %d" % (note[:-1] + ": " if note else "", seed, seed % 2**32)
        rows.append(("{{%s}, %s}" % (", ".join(map(str, clocks)),
                                     c_gen(generator_from_clocks(*clocks))), note))
    out.table("ClockRow", "clockReadings", rows)


def entity_tables(out):
    out.section("EntitiesTest")
    rows = [("{%s, %s}" % (c_named_gen(g), c_kind(random_entity(g))), None)
            for g in [(695425565, 2035525363), (323946140, 847877000), G42]]
    out.table("KindRow", "randomEntities", rows)
    points = level_points()
    out.constant("std::size_t", "levelPointCount", " = %d" % len(points),
                 "The points of the built-in level: its whole border and five inner cells.")
    rows = [("{%s, %s, %s}" % tuple(map(c_bits, p)), None) for p in points[:17]]
    rows[15] = (rows[15][0], "11 * 0.2f rounds to 2.2f, but 13 * 0.2f to the float above 2.6f.")
    out.table("PointBits", "firstLevelPoints", rows,
              "The left border column, bottom to top, then the next three points.")


def tree_tables(out):
    out.section("TreestructsTest")
    rows = [("{%s, %s}" % (c_int(n), c_int(choplsd(n))), None)
            for n in [5, 4, 0, -1, -3, INT_MIN, INT_MAX]]
    out.table("ChoplsdRow", "choplsdRows", rows)

    leaf, fork, player = (lambda v: ("Leaf", v)), (lambda v, l, r: ("Fork", v, l, r)), \
        (lambda v: ("Player", v))
    calls = {"goingDown": going_down, "intToTree": int_to_tree, "makeTree": make_tree,
             "append": append}
    cases = [
        ("goingDown_h0", "goingDown", (7, 0, -1000), None),
        ("goingDown_negative_start", "goingDown", (-3, 0, 0), None),
        ("goingDown_distance_8", "goingDown", (0, 1, 8),
         "The distance threshold is inclusive, and both columns are first taken down to even."),
        ("goingDown_distance_8_odd_pos", "goingDown", (0, 1, 9), None),
        ("goingDown_distance_10", "goingDown", (0, 1, 10), None),
        ("goingDown_pos_Minus8", "goingDown", (0, 1, -8), None),
        ("goingDown_pos_Minus9", "goingDown", (0, 1, -9), None),
        ("intToTree_k6_negative", "intToTree", (-5, 6, 3), None),
        ("intToTree_k6", "intToTree", (9, 6, 100), None),
        ("intToTree_k5", "intToTree", (1, 5, 1000), None),
        ("append_into_Player", "append", (leaf(1), player(-2)), None),
        ("append_into_two_Players", "append",
         (leaf(1), fork(-4, player(0), fork(2, leaf(-3), player(3)))), None),
        ("append_without_Player", "append", (leaf(9), fork(0, leaf(0), leaf(1))), None),
        ("makeTree_127", "makeTree", (127,), None),
        ("makeTree_Minus64", "makeTree", (-64,), None),
    ]
    rows = []
    for name, call, args, note in cases:
        text = tree_text(calls[call](*args))
        c_args = ", ".join(c_tree(a) if isinstance(a, tuple) else c_int(a) for a in args)
        rows.append(('{"%s", %s(%s), "%s"}' % (name, call, c_args, text), note))
    out.table("TreeTextRow", "treeTexts", rows, constexpr=False)

    rows = [('{%d, "%s"}' % (p, describe_strips(make_tree(p))), None)
            for p in [127, 80, 64, 63, 10, 0, -1, -16, -40, -64]]
    out.table("StripTableRow", "stripTable", rows,
              "Strips written as runs of equal width, \"first..last/width\", and \"c P\" for the "
              "Player column.")

    first, last = -64, 127
    counts = {p: len(strips(make_tree(p))) for p in range(first, last + 1)}
    out.constant("std::int32_t", "firstRelativeColumn", " = %d" % first)
    out.lines += [""] + comment(
        "The number of strips of makeTree(p) for every relative column the game forms, from p = "
        "firstRelativeColumn up. After the player's segment the shape changes with every column "
        "(-1 gives 20 strips, -2 gives 19); in it, columns 2j and 2j + 1 share a shape.", "")
    out.lines.append("inline constexpr std::size_t stripCounts[] = {")
    for name, span in [("after the player's", range(-64, 0)), ("the player's", range(0, 64)),
                       ("before the player's", range(64, 128))]:
        low, high = min(counts[p] for p in span), max(counts[p] for p in span)
        out.lines += comment("%d..%d, %s segment: from %d (p %s) to %d (p %s)" % (
            span[0], span[-1], name, low, spans_text([p for p in span if counts[p] == low]), high,
            spans_text([p for p in span if counts[p] == high])), "    ")
        # One line a segment: a long line of data rather than rows that look alike.
        out.lines.append("    " + " ".join("%d," % counts[p] for p in span))
    out.lines.append("};")

    column = 10
    forks, node, first_col, height = [], make_tree(column), 0, MAX_HEIGHT
    while node[0] == "Fork":
        forks.append(node[1])
        half = 2 ** (height - 1)
        node, first_col = (node[2], first_col) if column < first_col + half else \
            (node[3], first_col + half)
        height -= 1
    out.constant("std::int32_t", "pathColumn", " = %d" % column,
                 "makeTree(pathColumn): the values of the Forks from the root down to the Player "
                 "node, and the Player's own value.")
    out.table("std::int32_t", "pathForks", [(", ".join(map(str, forks)), None)])
    out.constant("std::int32_t", "pathPlayer", " = %d" % node[1])


def spans_text(ps):
    """Columns as ranges: [1, 2, 3, 7] gives "1..3, 7"."""
    parts, start = [], None
    for i, p in enumerate(ps):
        if start is None:
            start = p
        if i + 1 == len(ps) or ps[i + 1] != p + 1:
            parts.append("%d" % p if start == p else "%d..%d" % (start, p))
            start = None
    return ", ".join(parts)


def population_tables(out):
    out.section("TreepopulateTest")
    out.lines += [""] + comment("The offset bound h / 20 + 0.01 by height, rounded once (and "
                                "after every step): " + ", ".join(
                                    "%s: %s (%s)" % (short(h), c_bits(offset_bound(h)),
                                                     c_bits(offset_bound(h, every_step=True)))
                                    for h in [6.0, 5.0, 4.0, 3.0, 2.0, 1.0]) + ".", "")
    two_leaves = ("Fork", 0, ("Leaf", 0), ("Leaf", 1))
    s = fork_steps(G42, 6.0)
    steps = ("From g42 at height 6: rL %s (%s), g1 %s, rR %s (%s), gB %s, gA2 %s, gE %s, gC %s; "
             "the choice is %d, and randomEntity(gE) gives E_%s for the left half." % (
                 short(s["rL"]), c_bits(s["rL"]), s["g1"], short(s["rR"]), c_bits(s["rR"]),
                 s["gB"], s["gA2"], s["gE"], s["gC"], s["choice"],
                 KIND_NAMES[random_entity(s["gE"])]))
    root = SEGMENT_ROOT
    cases = [(G42, 6.0, root, 1, steps),
             (G42, 6.0, root, 5, "Both coins (from gB and gA2) are 1."),
             (G42, 6.0, root, 0, None), (G42, 6.0, root, 7, None), (G42, 6.0, root, 13, None),
             (G42, 6.0, (0.5, f32(0.3), TREE), 1,
              "A parent whose upper and lower differ: the left half spreads from the upper "
              "alone, the right half from the lower alone.")]
    for i, (g, h, b) in enumerate([((3, 1), 4.0, 0x3DE73475), ((2, 1), 3.0, 0x3D387F08),
                                   ((8, 1), 1.0, 0x3DE147AE)]):
        note = ("At heights 4, 3 and 1 the offset bound h / 20 + 0.01 rounded once is a float "
                "below the one rounded twice; these parents let the last bit of the offset show."
                if i == 0 else None)
        cases.append((g, h, (FromBits(b), FromBits(b), TREE), 1, note))
    rows = []
    for g, h, data, n, note in cases:
        left, right = leaf_data(populate(two_leaves, g, h, data, n))
        every = leaf_data(populate(two_leaves, g, h, data, n, every_step=True))
        if every != [left, right]:
            note = (note + " " if note else "") + "Rounded after every step: %s, %s." % tuple(
                map(c_data_bits, every))
        rows.append(("{%s, %s, %s, %d, %s, %s}" % (c_named_gen(g), c_float(h), c_cave(data), n,
                                                   c_data_bits(left), c_data_bits(right)), note))
    out.table("ForkRow", "twoLeafForks", rows,
              "A Fork whose halves are two Leaf nodes: generator, node height, root data, "
              "segment index, then the data of the left and the right Leaf.")

    four = ("Fork", 0, ("Fork", 0, ("Leaf", 0), ("Leaf", 16)),
            ("Fork", 32, ("Leaf", 32), ("Leaf", 48)))
    rows = [(c_data_bits(d), None) for d in leaf_data(populate(four, G42, 6.0, root, 1))]
    out.table("DataBits", "fourStripsFrom42", rows,
              "Fork(0, Fork(0, Leaf(0), Leaf(16)), Fork(32, Leaf(32), Leaf(48))) from g42 at "
              "height 6, index 1.")

    rows = []
    for seed in [1, 14, 4, 5, 10]:
        left, right = leaf_data(populate(two_leaves, seed_generator(seed), 6.0,
                                         (0.0, 0.0, WATERFALL), 1))
        choice = fork_steps(seed_generator(seed), 6.0)["choice"]
        rows.append(("{%d, %s, %s}  // choice %d" % (seed, c_kind(left[2]), c_kind(right[2]),
                                                     choice), None))
    out.table("ChoiceRow", "forkChoices", rows,
              "The two-leaf Fork from seedGenerator(seed) at height 6, index 1, under a Waterfall "
              "parent: the kinds of its left and right Leaf.")

    rows = []
    for v, r, note in [(0x3DCCCCCD, 0x00000000,
                        "0.1 + 0.1 is exactly the float 0.2: not greater, so both are raised to "
                        "0.3."),
                       (0x3F000000, 0x3E99999A,
                        "0.5 and 0.3: the sum 1.0 keeps (0.8, 0.2) as they are."),
                       (0xBE2164B7, 0x3DCBE7BD,
                        "Rounded once from double; rounding a = v + r and b = v - r to float "
                        "first, then the boost, changes the last bits of these."),
                       (0xBD6CD6E6, 0x3E00D751, None),
                       (0x3DCCCCCD, 0x3CCCCCD1,
                        "The comparison is on the exact double sum: 2 v, just the float 0.2, so "
                        "both are raised.")]:
        upper, lower = spread_heights(from_bits(v), from_bits(r))
        twice = spread_heights(from_bits(v), from_bits(r), every_step=True)
        if twice != (upper, lower):
            note = (note + " " if note else "") + "Rounded after every step: %s, %s." % (
                c_bits(twice[0]), c_bits(twice[1]))
        rows.append(("{0x%08X, 0x%08X, %s, %s}" % (v, r, c_bits(upper), c_bits(lower)), note))
    out.table("SpreadRow", "spreads", rows, "spreadHeights(v, r) in float bits: v, r, then the "
              "upper and the lower it gives.")

    rule_input = (f32(0.3), f32(0.7), TREE)
    coin_zero = COIN_ZERO
    if uniform_int(0, 1, coin_zero)[0] != 0:
        sys.exit("the coin of %s is no longer 0: choose another generator" % (coin_zero,))
    out.constant("CaveData", "ruleInput", c_cave(rule_input),
                 "segmentRule's input: %s, %s." % (c_bits(rule_input[0]), c_bits(rule_input[1])))
    out.constant("RandomGenerator", "coinZero", c_gen(coin_zero), "Its coin is 0.")
    rows = []
    notes = {(15, G42): "3 before 5", (21, G42): "3 before 7", (35, G42): "coin 1: l + 2"}
    for n, g in [(0, G42), (15, G42), (21, G42), (-3, G42), (35, G42), (-10, G42),
                 (35, coin_zero), (77, G42), (-77, G42), (143, G42), (13, G42), (26, G42),
                 (169, G42), (-13, G42), (1, G42), (2, G42), (4, G42), (17, G42), (19, G42),
                 (INT_MIN, G42)]:
        text = "{%s, %s, %s}" % (c_int(n), c_named_gen(g), c_data_bits(segment_rule(rule_input, g, n)))
        rows.append((text + ("  // " + notes[(n, g)] if (n, g) in notes else ""), None))
    out.table("RuleRow", "segmentRules", rows)

    upper_13 = (FromBits(0x40350321), f32(0.7), TREE)
    out.constant("CaveData", "rowOf13Input", c_cave(upper_13),
                 "u / 20 + 0.5 rounded once: rounding u / 20 first gives the next float up "
                 "(rounded after every step: %s)." % c_data_bits(
                     segment_rule(upper_13, G42, 13, every_step=True)))
    out.constant("DataBits", "rowOf13", c_data_bits(segment_rule(upper_13, G42, 13)))


def frame_tables(out):
    out.section("WorldFrameTest")
    rows = []
    for gen in [G42, TOP_SEEDS]:
        for x in [32, 1000, -77, INT_MIN, INT_MAX]:
            values = frame_values(gen, x)
            rows.append(("{%s, %s, %d, 0x%016Xu}" % (c_named_gen(gen), c_int(x), len(values) // 6,
                                                     signature(values)), None))
    out.table("FrameRow", "frames", rows,
              "The game's generator, the player's column, the strips of the frame's three "
              "segments and their signature.")


def header_text():
    out = Header()
    out.lines += [
        "// Generated by tools/reference/world_numbers.py: do not edit. Regenerate with",
        "//   python3 tools/reference/world_numbers.py --write",
        "// The numbers of the world tests, worked out by the game's world written a second time "
        "in Python,",
        "// apart from src/. The test world_numbers_match fails while this file differs from "
        "what the",
        "// script writes.",
        "#pragma once",
        "",
        "#include <climits>",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        '#include "WorldNumberRows.h"',
        "",
        "namespace caveworld::model {",
    ]
    for tables in [generator_tables, entity_tables, tree_tables, population_tables,
                   frame_tables]:
        tables(out)
    out.lines += ["", "}  // namespace caveworld::model"]
    return "\n".join(out.lines) + "\n"


def main(args):
    here = os.path.dirname(os.path.abspath(__file__))
    committed = os.path.join(here, "..", "..", HEADER)
    if args == ["--search"]:
        print("the smallest seed1 with seed2 1 drawing the int minimum and maximum: %s, %s" %
              search_int_limits())
    elif args == []:
        sys.stdout.write(header_text())
    elif args == ["--write"]:
        with open(committed, "w") as f:
            f.write(header_text())
    elif len(args) == 2 and args[0] == "--check":
        with open(args[1]) as f:
            old = f.read()
        new = header_text()
        if old != new:
            sys.stdout.writelines(difflib.unified_diff(
                old.splitlines(True), new.splitlines(True), args[1], "world_numbers.py"))
            sys.exit("%s differs from what world_numbers.py writes; if the change is meant, "
                     "regenerate it with: python3 tools/reference/world_numbers.py --write"
                     % args[1])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
