#!/usr/bin/env python3
"""The numbers that the world tests pin, recomputed from the game's rules.

A second, independent model of the world: the random generator (L'Ecuyer's 1988 combined
generator with its seeding, splitting and draws), the segment tree's level-of-detail rule, the
population of a segment tree, and the three segments of a game frame. It is written from the
rules themselves, not from src/ (it shares no code with the game and does not look at it), so
when it and the game agree on a number, the number is not merely what the C++ code happens to do.

Run from anywhere, with Python 3 and nothing else:

    python3 tools/reference/world_numbers.py            # every table
    python3 tools/reference/world_numbers.py frames     # one section: generator, trees,
                                                        # population or frames
    python3 tools/reference/world_numbers.py --search   # also search the generators whose
                                                        # full-range draw hits the int limits
                                                        # (about six minutes)

Each section prints the rows of the tests that it regenerates, under the test's name:
RandomGeneratorTest, EntitiesTest (randomEntity), TreestructsTest (the strip table),
TreepopulateTest and WorldFrameTest. Floats are 32-bit: every value the game stores as a float is
rounded to one here, and float bits are printed as the tests write them.
"""

import struct
import sys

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


def hexbits(x):
    return "0x%08X" % bits(x)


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
    """The draws of one Fork from its generator g at height h, named as in the rules."""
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


def data_bits(d):
    return "{0x%08X, 0x%08X, %s}" % (bits(d[0]), bits(d[1]), KIND_NAMES[d[2]])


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
# The tables, as the tests hold them.

G42 = seed_generator(42)  # (43, 1)


def generator_tables(search):
    print("RandomGeneratorTest: seedGenerator")
    for s in [0, 1, -1, 42, 2147483561, 2147483562, 2147483647, -2147483647, INT_MIN]:
        print("  %d -> %s" % (s, seed_generator(s)))

    print("RandomGeneratorTest: nextRandom from seed 42 %s" % (G42,))
    g = G42
    for _ in range(3):
        x, g = next_random(g)
        print("  %d, then %s" % (x, g))

    print("RandomGeneratorTest: splitGenerator of %s -> %s, %s" % ((G42,) + split_generator(G42)))
    top = (2147483562, 7)
    print("  of %s -> %s, %s" % ((top,) + split_generator(top)))

    print("RandomGeneratorTest: uniformInt from seed 42")
    for low, high in [(0, 2), (2, 0), (-1, 1), (0, 1), (INT_MIN, INT_MAX), (5, 5),
                      (0, 2147483559), (0, 2147483560)]:
        print("  %d..%d -> %d, then %s" % ((low, high) + uniform_int(low, high, G42)))

    draws_int_min, draws_int_max = (99965031, 1), (530250417, 1)
    print("RandomGeneratorTest: full-range draws of %s and %s: %d, %d" % (
        draws_int_min, draws_int_max, uniform_int(INT_MIN, INT_MAX, draws_int_min)[0],
        uniform_int(INT_MIN, INT_MAX, draws_int_max)[0]))
    if search:
        print("  the smallest seed1 with seed2 1 drawing the int minimum and maximum: %s" %
              (search_int_limits(),))

    print("RandomGeneratorTest: uniformFloat bits")
    for low, high, g in [(f32(-0.31), f32(0.31), G42), (f32(0.31), f32(-0.31), G42),
                         (0.0, 1.0, G42), (1.0, 0.0, G42), (2.0, 2.0, G42),
                         (f32(-0.31), f32(0.31), draws_int_min),
                         (f32(-0.31), f32(0.31), draws_int_max)]:
        value, _ = uniform_float(low, high, g)
        print("  %s..%s from %s -> %s (%s)" % (short(low), short(high), g, hexbits(value),
                                               short(value)))

    print("RandomGeneratorTest: generatorFromClocks")
    for clocks in [(0, 123456, 0, 0, 1200000000, 500000), (0, 2000, 0, 1000, 1765700000, 999999),
                   (3, 250000, 1, 5, 1765701234, 654321), (10000000, 0, 0, 0, 1765700000, 1)]:
        seed = clock_seed(*clocks)
        print("  %s: seed %d, low bits %d -> %s" % (clocks, seed, seed % 2**32,
                                                     generator_from_clocks(*clocks)))

    print("EntitiesTest: randomEntity")
    for g in [(695425565, 2035525363), (323946140, 847877000), (43, 1)]:
        print("  %s -> %s" % (g, KIND_NAMES[random_entity(g)]))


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


def tree_tables():
    print("TreestructsTest: strips of makeTree")
    for p in [127, 80, 64, 63, 10, 0, -1, -16, -40, -64]:
        print("  %d: %s" % (p, describe_strips(make_tree(p))))
    print("TreestructsTest: text of makeTree(127): %s" % tree_text(make_tree(127)))
    print("  of makeTree(-64): %s" % tree_text(make_tree(-64)))
    counts = {p: len(strips(make_tree(p))) for p in range(-64, 128)}
    for name, span in [("before the player's", range(64, 128)), ("the player's", range(0, 64)),
                       ("after the player's", range(-64, 0))]:
        low, high = min(counts[p] for p in span), max(counts[p] for p in span)
        print("  strip counts %s segment: %d (p %s) to %d (p %s)" % (
            name, low, [p for p in span if counts[p] == low], high,
            [p for p in span if counts[p] == high]))


def population_tables():
    two_leaves = ("Fork", 0, ("Leaf", 0), ("Leaf", 1))

    s = fork_steps(G42, 6.0)
    print("TreepopulateTest: the two-leaf Fork from seed 42 at height 6, step by step")
    print("  rL %s (%s), g1 %s, rR %s (%s)" % (short(s["rL"]), hexbits(s["rL"]), s["g1"],
                                               short(s["rR"]), hexbits(s["rR"])))
    print("  gB %s, gA2 %s, gE %s, gC %s, choice %d, randomEntity(gE) %s" % (
        s["gB"], s["gA2"], s["gE"], s["gC"], s["choice"], KIND_NAMES[random_entity(s["gE"])]))

    print("TreepopulateTest: the offset bound by height, rounded once (and after every step)")
    for h in [6.0, 5.0, 4.0, 3.0, 2.0, 1.0]:
        print("  %s: %s (%s)" % (short(h), hexbits(offset_bound(h)),
                                 hexbits(offset_bound(h, every_step=True))))

    print("TreepopulateTest: the two-leaf Fork (left, right)")
    cases = [(G42, 6.0, SEGMENT_ROOT, 1), (G42, 6.0, SEGMENT_ROOT, 5),
             (G42, 6.0, SEGMENT_ROOT, 0), (G42, 6.0, SEGMENT_ROOT, 7),
             (G42, 6.0, SEGMENT_ROOT, 13), (G42, 6.0, (0.5, f32(0.3), TREE), 1)]
    for g, h, b in [((3, 1), 4.0, 0x3DE73475), ((2, 1), 3.0, 0x3D387F08),
                    ((8, 1), 1.0, 0x3DE147AE)]:
        cases.append((g, h, (from_bits(b), from_bits(b), TREE), 1))
    for g, h, root, n in cases:
        left, right = leaf_data(populate(two_leaves, g, h, root, n))
        print("  gen %s, height %s, root (%s, %s), index %d: %s, %s" % (
            g, short(h), hexbits(root[0]), hexbits(root[1]), n, data_bits(left), data_bits(right)))
        left, right = leaf_data(populate(two_leaves, g, h, root, n, every_step=True))
        print("    rounded after every step: %s, %s" % (data_bits(left), data_bits(right)))

    four = ("Fork", 0, ("Fork", 0, ("Leaf", 0), ("Leaf", 16)),
            ("Fork", 32, ("Leaf", 32), ("Leaf", 48)))
    print("TreepopulateTest: four strips from seed 42, index 1")
    for d in leaf_data(populate(four, G42, 6.0, SEGMENT_ROOT, 1)):
        print("  " + data_bits(d))

    print("TreepopulateTest: the Fork's choice, from seedGenerator(seed), parent a Waterfall")
    for seed in [1, 14, 4, 5, 10]:
        left, right = leaf_data(populate(two_leaves, seed_generator(seed), 6.0,
                                         (0.0, 0.0, WATERFALL), 1))
        choice = fork_steps(seed_generator(seed), 6.0)["choice"]
        print("  seed %d: choice %d, left %s, right %s" % (seed, choice, KIND_NAMES[left[2]],
                                                           KIND_NAMES[right[2]]))

    print("TreepopulateTest: spreadHeights(v, r)")
    for v, r in [(0x3DCCCCCD, 0x00000000), (0x3F000000, 0x3E99999A), (0xBE2164B7, 0x3DCBE7BD),
                 (0xBD6CD6E6, 0x3E00D751), (0x3DCCCCCD, 0x3CCCCCD1)]:
        upper, lower = spread_heights(from_bits(v), from_bits(r))
        twice = spread_heights(from_bits(v), from_bits(r), every_step=True)
        print("  0x%08X, 0x%08X -> %s, %s (rounded after every step: %s, %s)" % (
            v, r, hexbits(upper), hexbits(lower), hexbits(twice[0]), hexbits(twice[1])))

    rule_input = (f32(0.3), f32(0.7), TREE)
    coin_zero = (1168723366, 280080821)
    print("TreepopulateTest: segmentRule of (0.3, 0.7, Tree); the coin of %s is %d" % (
        coin_zero, uniform_int(0, 1, coin_zero)[0]))
    for n, g in [(0, G42), (15, G42), (21, G42), (-3, G42), (35, G42), (-10, G42),
                 (35, coin_zero), (77, G42), (-77, G42), (143, G42), (13, G42), (26, G42),
                 (169, G42), (-13, G42), (1, G42), (2, G42), (4, G42), (17, G42), (19, G42),
                 (INT_MIN, G42)]:
        print("  index %d, gen %s: %s" % (n, g, data_bits(segment_rule(rule_input, g, n))))
    upper_13 = (from_bits(0x40350321), f32(0.7), TREE)
    print("  row of 13 from upper 0x40350321: %s (rounded after every step: %s)" % (
        data_bits(segment_rule(upper_13, G42, 13)),
        data_bits(segment_rule(upper_13, G42, 13, every_step=True))))


def frame_tables():
    print("WorldFrameTest: strips and signature of the frame's three segments")
    for gen in [G42, (2147483562, 2147483398)]:
        for x in [32, 1000, -77, INT_MIN, INT_MAX]:
            values = frame_values(gen, x)
            print("  gen %s, column %d: %d strips, 0x%016X" % (gen, x, len(values) // 6,
                                                              signature(values)))


SECTIONS = {"generator": generator_tables, "trees": tree_tables,
            "population": population_tables, "frames": frame_tables}


def main(args):
    search = "--search" in args
    names = [a for a in args if a != "--search"] or list(SECTIONS)
    for name in names:
        if name not in SECTIONS:
            sys.exit("unknown section %r: choose from %s" % (name, ", ".join(SECTIONS)))
        if name == "generator":
            generator_tables(search)
        else:
            SECTIONS[name]()


if __name__ == "__main__":
    main(sys.argv[1:])
