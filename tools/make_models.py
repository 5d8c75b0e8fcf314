#!/usr/bin/env python3
"""Makes the game's models under content/models/ in the compact form the game reads fastest
(NAME.mesh, described in src/engine/MeshFile.h), each vertex with its colour from 0 to 1, for
the MeshModel component to draw; --obj DIR writes them as Wavefront OBJ text as well.

Models are built of three kinds of piece: blobs (smooth ellipsoids, bent or bumped), tubes
swept along a spine with a radius profile (limbs, tails, logs, arms) and cones (a tube that
ends in a point: claws, talons, horns, tusks, spikes, flames). Every piece is painted per
vertex: a base colour and a second colour laid on in a pattern.

THE TABLE. `MODELS` below holds one entry per model file, `"NAME": {...}`, written to
content/models/NAME.mesh. An entry names its `kind` (the function of `KINDS` that builds it)
and the colours and options that kind reads; anything left out takes the kind's default.
Adding a model for a new body-part item is one entry, such as

    "fin_basic": {"kind": "tail", "base": (0.3, 0.5, 0.7), "second": (0.9, 0.9, 0.95),
                  "pattern": "stripes", "length": 0.8, "root": 0.1},

and the item's template then shows it with {"type": "MeshModel", "model": "models/fin_basic.mesh"}.

Common keys: base, second (RGB from 0 to 1), pattern ("plain", "stripes", "spots", "scales",
"belly": the underside in the second colour), seed (for spots and bumps; the entry's name
otherwise). The kinds, with the box each fills (the body-part templates' colliders are
these boxes, centred on the object's origin) and their own keys:

  torso  a smooth blob, 1 x 0.8 x 1.2 (size); bumps (0 to 0.1), spikes (count along the
         back), spike_colour, legs (0, or 4 short sprawled legs for a body that has no leg
         parts of its own), hump, head (the keys of a head, for a body without a head part)
  head   skull and snout facing +z, 0.7 across (size): eyes, a mouth and nostrils always;
         snout (length, 0 to 0.3), ears ("round", "pointed" or none), horns (0 or 2),
         tusks (bool), horn_colour, jaw ("flat" for a long low head), disc (a flat snout
         end), disc_colour
  leg    +x is the hip, -x the foot, 0.8 long (length), radius: thigh, knee joint, shin,
         foot with toes; toes (count)
  claw   +x is the shoulder, -x the hand, 0.9 long (length): arm, wrist, hand and talons;
         talons (count), talon_colour
  tail   from z -length/2 (the root, radius `root`) to +length/2, tapering to a point, with a
         gentle curl (curl); spikes (count along the top), tuft (bool), backwards (rooted at
         +z instead)
  hooves two short vertical legs with hooves, one in front of the other (spacing along z),
         centred on the origin: one leg part of a four-legged animal
  upright_claw  a claw along +z (length), for a template whose claw points forward

Props, centred on the box their objects' colliders fill unless said: signpost, wall, chest,
bonfire, loot_bag, and, standing on the ground at y 0: tree, rock, grass.

The output is the same on every run (seeded random numbers, fixed number formatting): run it
again after changing the table and commit the files.

    tools/make_models.py [CONTENT_DIR]
"""
import math
import os
import random
import struct
import sys

# --- vectors


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1 / n) if n > 1e-9 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(x):
    return max(0.0, min(1.0, x))


# --- paint: a colour for a point of a piece, from the piece's base and second colours


class Paint:
    def __init__(self, base, second=None, pattern="plain", seed="", scale=1.0):
        self.base = base
        self.second = second if second is not None else base
        self.pattern = pattern
        self.scale = scale
        rng = random.Random(seed)
        # Spots: points scattered through the model's box; a vertex near one takes the second
        # colour.
        self.spots = [(rng.uniform(-0.7, 0.7), rng.uniform(-0.5, 0.5), rng.uniform(-0.8, 0.8),
                       rng.uniform(0.06, 0.12)) for _ in range(40)]

    def at(self, p, n, u, v):
        """p the position, n the normal, u along the piece (0 to 1), v around it (0 to 1)."""
        t = 0.0
        if self.pattern == "stripes":
            t = 1.0 if math.sin(u * math.pi * 9 * self.scale + 0.8 * math.sin(v * math.pi * 2)) > 0.35 else 0.0
        elif self.pattern == "spots":
            for sx, sy, sz, r in self.spots:
                d = math.sqrt((p[0] - sx) ** 2 + (p[1] - sy) ** 2 + (p[2] - sz) ** 2)
                if d < r * self.scale:
                    t = 1.0
                    break
        elif self.pattern == "scales":
            a, b = u * 14 * self.scale, v * 18
            row = math.floor(a)
            fa, fb = a - row, (b + 0.5 * (row % 2)) % 1.0
            edge = min(fa, 1 - fa, fb, 1 - fb)
            t = 0.8 if edge < 0.12 else 0.0
        elif self.pattern == "belly":
            t = clamp01((-n[1] - 0.1) * 2.0)
        elif self.pattern == "tip":
            t = clamp01((u - 0.6) * 3.0)
        c = lerp(self.base, self.second, t)
        return tuple(clamp01(x) for x in c)


def plain(colour):
    return Paint(colour)


# --- the mesh being built


class Mesh:
    def __init__(self):
        self.v = []  # (x, y, z, r, g, b)
        self.f = []  # (a, b, c), zero-based

    def vertex(self, p, colour):
        self.v.append((p[0], p[1], p[2], colour[0], colour[1], colour[2]))
        return len(self.v) - 1

    def grid(self, points, colours, rows, cols, wrap=True):
        """A surface of rows x cols points (row-major); each row wraps around when `wrap`."""
        first = len(self.v)
        for p, c in zip(points, colours):
            self.vertex(p, c)
        span = cols if wrap else cols - 1
        for r in range(rows - 1):
            for k in range(span):
                a = first + r * cols + k
                b = first + r * cols + (k + 1) % cols
                c = first + (r + 1) * cols + (k + 1) % cols
                d = first + (r + 1) * cols + k
                # Counter-clockwise seen from outside: rows run up a piece, columns around it.
                self.f.append((a, c, d))
                self.f.append((a, b, c))
        return first

    def merge(self, other, offset):
        """Adds another mesh's vertices and faces, moved by `offset`."""
        first = len(self.v)
        for x, y, z, r, g, b in other.v:
            self.v.append((x + offset[0], y + offset[1], z + offset[2], r, g, b))
        self.f.extend((a + first, b + first, c + first) for a, b, c in other.f)

    def fan(self, centre, colour, ring, flip):
        """Closes a ring of vertex indices with a fan around a new centre vertex."""
        c = self.vertex(centre, colour)
        for k in range(len(ring)):
            a, b = ring[k], ring[(k + 1) % len(ring)]
            self.f.append((c, a, b) if flip else (c, b, a))

    def numbers(self):
        """The vertices as the files hold them: each number rounded as fmt writes it."""
        return [tuple(fmt(q) for q in vertex) for vertex in self.v]

    def write_obj(self, path, comment):
        lines = ["# " + comment]
        for vertex in self.numbers():
            lines.append("v %s %s %s %s %s %s" % vertex)
        for a, b, c in self.f:
            lines.append("f %d %d %d" % (a + 1, b + 1, c + 1))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")

    def compact(self):
        """The compact form the game reads (src/engine/MeshFile.h): the same numbers as the
        OBJ text, as 32-bit floats, so that either file gives the same mesh."""
        numbers = [[float(q) for q in vertex] for vertex in self.numbers()]
        out = [b"CHMESH1\n", struct.pack("<3I", len(self.v), len(self.f), 1)]
        out += [struct.pack("<3f", *n[:3]) for n in numbers]
        out += [struct.pack("<3f", *n[3:]) for n in numbers]
        out += [struct.pack("<3I", *face) for face in self.f]
        return b"".join(out)


def fmt(q):
    s = "%.4f" % q
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# --- pieces


def blob(mesh, centre, radii, paint, rings=12, segments=16, shape=None):
    """A smooth ellipsoid; `shape(p, n) -> p` may bend or bump each point."""
    points, colours = [], []
    for r in range(rings + 1):
        lat = math.pi * r / rings - math.pi / 2
        for s in range(segments):
            lon = 2 * math.pi * s / segments
            n = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
            p = add(centre, (n[0] * radii[0], n[1] * radii[1], n[2] * radii[2]))
            if shape:
                p = shape(p, n)
            points.append(p)
            colours.append(paint.at(p, n, r / rings, s / segments))
    # The poles are rings of one point repeated: degenerate faces there have no area.
    mesh.grid(points, colours, rings + 1, segments)


def catmull(points, steps):
    """The spine through `points`, `steps` samples between each pair."""
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            out.append(tuple(0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                                    (-a + 3 * b - 3 * c + d) * t ** 3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    out.append(points[-1])
    return out


def tube(mesh, spine, radius, paint, sides=12, steps=6, cap_start=True, cap_end=True):
    """A tube swept along the spine's control points; radius(t) for t from 0 to 1. A radius of
    0 at an end closes it in a point (a cone)."""
    path = catmull(spine, steps)
    count = len(path)
    # Frames carried along the spine without twisting.
    tangents = [norm(sub(path[min(i + 1, count - 1)], path[max(i - 1, 0)])) for i in range(count)]
    up = (0.0, 1.0, 0.0) if abs(tangents[0][1]) < 0.9 else (1.0, 0.0, 0.0)
    side = norm(cross(tangents[0], up))
    frames = []
    for t in tangents:
        side = norm(sub(side, mul(t, dot(side, t))))
        frames.append((side, cross(t, side)))
    points, colours = [], []
    for i, (p, (a, b)) in enumerate(zip(path, frames)):
        u = i / (count - 1)
        r = radius(u)
        for s in range(sides):
            ang = 2 * math.pi * s / sides
            n = add(mul(a, math.cos(ang)), mul(b, math.sin(ang)))
            q = add(p, mul(n, r))
            points.append(q)
            colours.append(paint.at(q, n, u, s / sides))
    first = mesh.grid(points, colours, count, sides)
    if cap_start and radius(0) > 1e-6:
        mesh.fan(path[0], paint.at(path[0], mul(tangents[0], -1), 0, 0),
                 [first + s for s in range(sides)], False)
    if cap_end and radius(1) > 1e-6:
        last = first + (count - 1) * sides
        mesh.fan(path[-1], paint.at(path[-1], tangents[-1], 1, 0),
                 [last + s for s in range(sides)], True)


def cone(mesh, base, tip, r, paint, bend=(0, 0, 0), sides=8):
    """A cone from a round base to a point, bowed towards `bend` at its middle."""
    mid = add(lerp(base, tip, 0.5), bend)
    tube(mesh, [base, mid, tip], lambda t: r * (1 - t) ** 0.9, paint, sides=sides, steps=3)


def taper(r0, r1, power=1.0):
    return lambda t: r0 + (r1 - r0) * t ** power


def profile(*pairs):
    """A radius profile through (t, radius) pairs, straight between them."""
    def at(t):
        for (t0, r0), (t1, r1) in zip(pairs, pairs[1:]):
            if t <= t1:
                return r0 + (r1 - r0) * ((t - t0) / (t1 - t0) if t1 > t0 else 0)
        return pairs[-1][1]
    return at


WHITE = (0.96, 0.95, 0.9)
PUPIL = (0.05, 0.04, 0.05)
MOUTH = (0.3, 0.06, 0.08)
BONE = (0.9, 0.86, 0.74)
DARK = (0.12, 0.1, 0.1)


def paint_of(e, scale=1.0):
    return Paint(e["base"], e.get("second"), e.get("pattern", "plain"), e["seed"], scale)


def eyes(mesh, at, r, spread):
    """Two eyes looking along +z: whites and pupils, at height and depth `at`."""
    for sx in (-1, 1):
        c = (sx * spread, at[1], at[2])
        blob(mesh, c, (r, r, r), plain(WHITE), 6, 10)
        blob(mesh, add(c, (sx * r * 0.1, r * 0.1, r * 0.7)), (r * 0.55,) * 3, plain(PUPIL), 5, 8)


# --- body parts


def make_torso(e):
    m = Mesh()
    sx, sy, sz = e.get("size", (1.0, 0.8, 1.2))
    bumps = e.get("bumps", 0.0)
    rng = random.Random(e["seed"])
    phases = [rng.uniform(0, 6.3) for _ in range(3)]
    hump = e.get("hump", 0.0)

    def shape(p, n):
        k = 1 + bumps * math.sin(5 * n[0] + phases[0]) * math.sin(4 * n[1] + phases[1]) * \
            math.sin(6 * n[2] + phases[2])
        q = mul(p, k)
        if hump and n[1] > 0:
            q = add(q, (0, hump * n[1] * math.exp(-4 * n[2] * n[2]), 0))
        return q

    blob(m, (0, 0, 0), (sx * 0.52, sy * 0.5, sz * 0.52), paint_of(e, 1.3), 16, 24, shape)
    spikes = e.get("spikes", 0)
    for i in range(spikes):
        z = sz * (0.36 - 0.72 * i / max(spikes - 1, 1))
        y = sy * 0.5 * math.sqrt(max(0.0, 1 - (z / (sz * 0.52)) ** 2)) + hump * 0.8
        cone(m, (0, y - 0.05, z), (0, y + sy * 0.35, z - 0.08), sz * 0.06,
             plain(e.get("spike_colour", BONE)), bend=(0, 0, -0.03))
    if e.get("head"):
        # A head of its own at the front, for a body that has no head part.
        head = dict(e, **e["head"])
        m.merge(make_head(head), (0, sy * 0.2, sz * 0.5))
    if e.get("legs"):
        # Short sprawled legs for a low body: out, then down to a splayed foot.
        for fx in (-1, 1):
            for fz in (-1, 1):
                hip = (fx * sx * 0.4, -sy * 0.15, fz * sz * 0.3)
                knee = (fx * sx * 0.7, -sy * 0.05, fz * sz * 0.34)
                foot = (fx * sx * 0.78, -sy * 0.62, fz * sz * 0.38)
                tube(m, [hip, knee, foot], taper(sy * 0.2, sy * 0.12), paint_of(e), 8, 4)
                for toe in (-1, 0, 1):
                    cone(m, foot, add(foot, (fx * 0.08, -0.02, toe * 0.08 + fz * 0.04)), 0.025,
                         plain(e.get("second", DARK)), sides=5)
    return m


def make_head(e):
    m = Mesh()
    s = e.get("size", 0.7)
    h = e.get("height", s)
    flat = e.get("jaw") == "flat"
    snout = e.get("snout", 0.12)
    skull_r = (s * 0.46, h * 0.42 * (0.75 if flat else 1), s * 0.44)
    # The whole head fits a box `s` across: the skull sits back, the snout reaches forward.
    back = -s * 0.5 + skull_r[2]
    blob(m, (0, h * 0.04, back), skull_r, paint_of(e, 1.6), 12, 18)
    snout_c = (0, -h * 0.1, back + skull_r[2] * 0.55 + snout * 0.5)
    snout_r = (s * 0.26 * (1.2 if flat else 1), h * 0.2 * (0.8 if flat else 1), snout * 0.5 + s * 0.14)
    blob(m, snout_c, snout_r, Paint(e.get("muzzle", e["base"]), e.get("second"), "belly", e["seed"]),
         10, 14)
    front = snout_c[2] + snout_r[2]
    if e.get("disc"):
        # A flat snout end, as a boar's.
        blob(m, (0, snout_c[1], front - 0.01), (snout_r[0] * 0.75, snout_r[1] * 0.8, 0.035),
             plain(e.get("disc_colour", (0.8, 0.55, 0.55))), 6, 12)
        front += 0.02
    # Nostrils at the front of the snout, a mouth curving across below them.
    for sx in (-1, 1):
        blob(m, (sx * snout_r[0] * 0.35, snout_c[1] + snout_r[1] * 0.25, front - 0.012),
             (0.025, 0.02, 0.02), plain(DARK), 4, 6)
    mouth_y = snout_c[1] - snout_r[1] * 0.45
    tube(m, [(-snout_r[0] * 0.85, mouth_y + 0.01, front - snout_r[2] * 0.55),
             (0, mouth_y - 0.01, front - 0.02),
             (snout_r[0] * 0.85, mouth_y + 0.01, front - snout_r[2] * 0.55)],
         lambda t: 0.016, plain(MOUTH), 6, 4)
    eye_r = s * 0.1
    eyes(m, (0, h * 0.14, back + skull_r[2] * 0.78), eye_r, s * 0.2)
    ears = e.get("ears", "round")
    for sx in (-1, 1):
        base = (sx * s * 0.26, h * 0.3, back - s * 0.04)
        if ears == "round":
            blob(m, add(base, (sx * 0.03, 0.06, 0)), (0.07, 0.09, 0.035), paint_of(e), 6, 8)
        elif ears == "pointed":
            cone(m, base, add(base, (sx * 0.09, 0.2, -0.04)), 0.065, paint_of(e), sides=6)
    if e.get("horns"):
        for sx in (-1, 1):
            base = (sx * s * 0.18, h * 0.34, back + 0.02)
            cone(m, base, add(base, (sx * 0.2, 0.26, -0.12)), s * 0.07,
                 plain(e.get("horn_colour", BONE)), bend=(sx * 0.06, 0.02, 0.06))
    if e.get("tusks"):
        for sx in (-1, 1):
            base = (sx * snout_r[0] * 0.7, mouth_y, front - 0.06)
            cone(m, base, add(base, (sx * 0.05, 0.16, 0.05)), 0.035, plain(BONE),
                 bend=(sx * 0.02, 0, 0.04), sides=6)
    return m


def make_leg(e):
    m = Mesh()
    length = e.get("length", 0.8)
    r = e.get("radius", 0.12)
    half = length / 2
    # Out from the hip, up a little to the knee, then down to the foot: a leg that stands.
    hip, knee, ankle = (half, 0, 0), (0.04, 0.07, 0), (-half * 0.68, -0.2, 0)
    p = paint_of(e, 0.6)
    tube(m, [hip, lerp(hip, knee, 0.5), knee], taper(r, r * 0.8), p, 12, 4, cap_end=False)
    blob(m, knee, (r * 0.95,) * 3, Paint(e.get("second", e["base"]), e["base"], "plain"), 8, 12)
    tube(m, [knee, lerp(knee, ankle, 0.5), ankle], taper(r * 0.72, r * 0.55), p, 10, 4,
         cap_start=False)
    foot = (-half * 0.8, -0.25, 0)
    blob(m, foot, (r * 0.9, r * 0.55, r * 1.05), plain(e.get("second", e["base"])), 8, 12)
    toes = e.get("toes", 3)
    for i in range(toes):
        z = (i - (toes - 1) / 2) * r * 0.6
        base = add(foot, (-r * 0.5, -r * 0.15, z))
        cone(m, base, add(base, (-r * 0.7, -r * 0.2, z * 0.4)), r * 0.22,
             plain(e.get("toe_colour", DARK)), sides=6)
    return m


def make_claw(e):
    m = Mesh()
    length = e.get("length", 0.9)
    r = e.get("radius", 0.1)
    half = length / 2
    shoulder, wrist = (half, 0, 0), (-half * 0.45, 0.0, 0)
    p = paint_of(e, 0.7)
    tube(m, [shoulder, (half * 0.3, 0.03, 0), wrist], profile((0, r), (0.4, r * 0.95), (1, r * 0.7)),
         p, 12, 4)
    blob(m, wrist, (r * 0.8,) * 3, plain(e.get("second", e["base"])), 8, 10)
    hand = (-half * 0.62, -0.01, 0)
    blob(m, hand, (r * 0.9, r * 0.75, r * 1.1), paint_of(e), 8, 12)
    talons = e.get("talons", 3)
    for i in range(talons):
        z = (i - (talons - 1) / 2) * r * 0.75
        base = add(hand, (-r * 0.5, 0, z))
        cone(m, base, (-half, -r * 0.7, z * 1.2), r * 0.28, plain(e.get("talon_colour", BONE)),
             bend=(0.0, r * 0.5, 0), sides=7)
    return m


def make_tail(e):
    m = Mesh()
    length = e.get("length", 0.8)
    root = e.get("root", 0.1)
    curl = e.get("curl", 0.08)
    z0, z1 = -length / 2, length / 2
    spine = [(0, 0, z0), (0, curl * 0.6, z0 + length * 0.35), (0, curl, z0 + length * 0.7),
             (0, curl * 0.4, z1)]
    if e.get("backwards"):
        # Rooted at +z, for an animal whose tail object trails behind it unturned.
        spine = [(x, y, -z) for x, y, z in spine]
    tube(m, spine, taper(root, 0.0, 0.8), paint_of(e, length), 10, 8)
    for i in range(e.get("spikes", 0)):
        t = 0.15 + 0.6 * i / max(e.get("spikes", 1) - 1, 1)
        z = z0 + length * t
        y = curl * min(t / 0.7, 1.0) + root * (1 - t) * 0.85
        if e.get("backwards"):
            z = -z
        cone(m, (0, y - 0.02, z), (0, y + root * 1.2, z + 0.05), root * 0.4, plain(BONE),
             sides=6)
    if e.get("tuft"):
        tip = (z1 - 0.04) * (-1 if e.get("backwards") else 1)
        blob(m, (0, curl * 0.4, tip), (0.05, 0.05, 0.08), plain(e.get("second", DARK)), 6, 8)
    return m


def make_hooves(e):
    """Two short legs straight down, one in front of the other along z."""
    m = Mesh()
    h = e.get("height", 0.7)
    r = e.get("radius", 0.12)
    spacing = e.get("spacing", 0.8)
    for z in (-spacing / 2, spacing / 2):
        top, bottom = (0, h / 2, z), (0, -h / 2 + r * 0.5, z)
        tube(m, [top, (0, 0.05, z + 0.02), bottom], taper(r, r * 0.7), paint_of(e, 0.5), 10, 4)
        blob(m, (0, -h / 2 + r * 0.45, z + 0.02), (r * 0.85, r * 0.5, r * 0.95),
             plain(e.get("hoof", DARK)), 6, 10)
    return m


def make_upright_claw(e):
    """A claw pointing along +z: arm, hand and talons."""
    m = Mesh()
    length = e.get("length", 0.9)
    r = e.get("radius", 0.13)
    half = length / 2
    tube(m, [(0, 0, -half), (0, 0.04, 0), (0, 0, half * 0.4)], taper(r, r * 0.75), paint_of(e), 12, 4)
    hand = (0, 0, half * 0.55)
    blob(m, hand, (r * 1.1, r * 0.8, r * 0.9), paint_of(e), 8, 12)
    for i in range(3):
        x = (i - 1) * r * 0.8
        cone(m, add(hand, (x, 0, r * 0.5)), (x * 1.3, -r * 0.8, half), r * 0.3,
             plain(e.get("talon_colour", BONE)), bend=(0, r * 0.5, 0), sides=7)
    return m


# --- props


def make_signpost(e):
    """A post with two arrow boards pointing the ways on; 1.6 high, centred."""
    m = Mesh()
    wood = Paint(e["base"], e.get("second"), "stripes", e["seed"], 0.6)
    tube(m, [(0, -0.8, 0), (0, 0, 0), (0, 0.72, 0)], lambda t: 0.07, wood, 8, 3)
    for y, direction in ((0.45, 1), (0.12, -1)):
        z0, z1 = -0.15 * direction, 0.5 * direction
        board = Paint(e.get("board", e["base"]), e.get("second"), "stripes", e["seed"], 0.4)
        # A flat board along z, its arrow end a cone.
        tube(m, [(0.06, y, z0), (0.06, y, z1)], lambda t: 0.09, board, 4, 2)
        cone(m, (0.06, y, z1), (0.06, y, z1 + 0.14 * direction), 0.13, board, sides=4)
    return m


def make_wall(e):
    """A dead end: a wall of stacked rough stones, 0.3 deep, 1.6 high, 0.9 wide, centred."""
    m = Mesh()
    rng = random.Random(e["seed"])
    rows = 5
    for row in range(rows):
        y = -0.8 + 0.16 + row * 0.32
        count = 3 if row % 2 == 0 else 2
        for k in range(count):
            z = -0.45 + (k + 0.5) * 0.9 / count
            shade = rng.uniform(0.85, 1.1)
            colour = tuple(clamp01(c * shade) for c in e["base"])
            blob(m, (0, y, z), (0.15, 0.17, 0.45 / count + 0.03),
                 Paint(colour, e.get("second"), "spots", e["seed"] + str(row) + str(k), 0.8), 6, 10,
                 lambda p, n: add(p, mul(n, 0.015 * math.sin(7 * n[0] + 5 * n[2]))))
    # Moss along the top.
    blob(m, (0, 0.72, 0), (0.17, 0.06, 0.46), plain(e.get("moss", (0.3, 0.45, 0.2))), 5, 12)
    return m


def make_chest(e):
    """A wooden chest with a domed lid, iron bands and a lock; 0.8 x 0.7 x 1.1, centred."""
    m = Mesh()
    wood = Paint(e["base"], e.get("second"), "stripes", e["seed"], 0.5)
    iron = plain(e.get("iron", (0.3, 0.3, 0.33)))

    def boxy(p, n):
        # Pushes a blob's sides out towards its box: flat faces, round edges.
        k = lambda a: math.copysign(abs(a) ** 0.35, a)
        return tuple(c + r * k(q) * 0.35 for c, r, q in zip(p, (0.4, 0.2, 0.55), n))

    blob(m, (0, -0.13, 0), (0.3, 0.15, 0.42), wood, 10, 16, boxy)
    blob(m, (0, 0.1, 0), (0.38, 0.24, 0.53), wood, 10, 16,
         lambda p, n: (p[0], max(p[1], 0.1), p[2]))
    for z in (-0.36, 0.36):
        blob(m, (0, -0.02, z), (0.45, 0.37, 0.035), iron, 8, 12)
    blob(m, (-0.41, 0.05, 0), (0.04, 0.09, 0.08), plain(e.get("lock", (0.85, 0.7, 0.2))), 5, 8)
    blob(m, (0.41, 0.05, 0), (0.04, 0.09, 0.08), plain(e.get("lock", (0.85, 0.7, 0.2))), 5, 8)
    return m


def make_bonfire(e):
    """Stones in a ring, crossed logs and flames; 0.9 x 0.7 x 0.9, centred."""
    m = Mesh()
    stone = Paint((0.5, 0.49, 0.5), (0.38, 0.37, 0.38), "spots", e["seed"])
    for k in range(9):
        a = 2 * math.pi * k / 9
        blob(m, (0.38 * math.cos(a), -0.3, 0.38 * math.sin(a)), (0.09, 0.07, 0.09), stone, 5, 8)
    log = Paint((0.4, 0.26, 0.15), (0.28, 0.17, 0.1), "stripes", e["seed"], 0.5)
    for k in range(3):
        a = math.pi * k / 3
        d = (0.3 * math.cos(a), 0, 0.3 * math.sin(a))
        tube(m, [add((0, -0.25, 0), mul(d, -1)), add((0, -0.2, 0), d)], lambda t: 0.06, log, 8, 2)
    flame = Paint(e.get("base", (0.98, 0.55, 0.1)), e.get("second", (1.0, 0.9, 0.3)), "tip", e["seed"])
    for k, (x, z, hgt) in enumerate(((0, 0, 0.6), (0.1, 0.06, 0.42), (-0.09, 0.05, 0.46),
                                     (0.02, -0.1, 0.4))):
        cone(m, (x, -0.22, z), (x * 0.6, -0.22 + hgt, z * 0.6), 0.13 - 0.015 * k, flame,
             bend=(0.03 * (k - 1.5), 0, 0.02), sides=8)
    return m


def make_loot_bag(e):
    """A tied sack; 0.7 across, centred."""
    m = Mesh()
    cloth = Paint(e["base"], e.get("second"), e.get("pattern", "spots"), e["seed"], 0.8)
    blob(m, (0, -0.1, 0), (0.33, 0.25, 0.33), cloth, 12, 16,
         lambda p, n: (p[0] * (1 - 0.25 * max(n[1], 0)), p[1], p[2] * (1 - 0.25 * max(n[1], 0))))
    tube(m, [(0, 0.12, 0), (0, 0.2, 0)], taper(0.1, 0.06), cloth, 10, 2)
    tube(m, [(0, 0.2, 0), (0, 0.3, 0.02)], taper(0.07, 0.12), cloth, 10, 2)
    tube(m, [(0, 0.17, 0), (0, 0.19, 0)], lambda t: 0.105, plain(e.get("rope", (0.8, 0.7, 0.4))),
         10, 1)
    return m


def make_tree(e):
    """A trunk and a crown of blobs, standing on y 0; about 3.2 high."""
    m = Mesh()
    rng = random.Random(e["seed"])
    bark = Paint(e.get("bark", (0.42, 0.3, 0.2)), (0.32, 0.22, 0.14), "stripes", e["seed"], 0.8)
    tube(m, [(0, 0, 0), (0.05, 1.0, 0), (0, 1.9, 0.05)], taper(0.22, 0.12), bark, 10, 3)
    leaves = Paint(e["base"], e.get("second"), "spots", e["seed"], 2.5)
    for k in range(e.get("lumps", 5)):
        c = (rng.uniform(-0.45, 0.45), rng.uniform(1.9, 2.7), rng.uniform(-0.45, 0.45))
        r = rng.uniform(0.55, 0.8)
        blob(m, c, (r, r * 0.85, r), leaves, 8, 12)
    return m


def make_rock(e):
    """A rough boulder resting on y 0."""
    m = Mesh()
    rng = random.Random(e["seed"])
    ph = [rng.uniform(0, 6.3) for _ in range(3)]
    size = e.get("size", 0.6)
    blob(m, (0, size * 0.35, 0), (size, size * 0.6, size * 0.8),
         Paint(e["base"], e.get("second"), "spots", e["seed"], 1.5), 10, 14,
         lambda p, n: add(p, mul(n, size * 0.12 * math.sin(3 * n[0] + ph[0]) * math.sin(4 * n[2] + ph[1]))))
    return m


def make_grass(e):
    """A tuft of blades standing on y 0."""
    m = Mesh()
    rng = random.Random(e["seed"])
    blade = Paint(e["base"], e.get("second"), "tip", e["seed"])
    for _ in range(e.get("blades", 9)):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.0, 0.12)
        base = (d * math.cos(a), 0, d * math.sin(a))
        hgt = rng.uniform(0.25, 0.45)
        lean = (math.cos(a) * 0.12, 0, math.sin(a) * 0.12)
        cone(m, base, add(base, add((0, hgt, 0), lean)), 0.03, blade, bend=mul(lean, 0.3), sides=4)
    return m


KINDS = {
    "torso": make_torso, "head": make_head, "leg": make_leg, "claw": make_claw,
    "tail": make_tail, "hooves": make_hooves, "upright_claw": make_upright_claw,
    "signpost": make_signpost, "wall": make_wall, "chest": make_chest, "bonfire": make_bonfire,
    "loot_bag": make_loot_bag, "tree": make_tree, "rock": make_rock, "grass": make_grass,
}

GREEN, LEAF = (0.45, 0.62, 0.35), (0.3, 0.42, 0.22)
BOAR, BOAR_DARK = (0.5, 0.36, 0.24), (0.3, 0.2, 0.13)
LIZARD, LIZARD_DARK = (0.5, 0.58, 0.36), (0.3, 0.38, 0.22)

MODELS = {
    # The items' body parts.
    "torso_basic": {"kind": "torso", "base": GREEN, "second": (0.78, 0.82, 0.55),
                    "pattern": "belly"},
    "head_basic": {"kind": "head", "base": (0.52, 0.7, 0.45), "second": (0.8, 0.85, 0.62),
                   "muzzle": (0.66, 0.78, 0.52), "ears": "pointed"},
    "leg_basic": {"kind": "leg", "base": (0.8, 0.66, 0.42), "second": (0.62, 0.48, 0.3),
                  "pattern": "stripes"},
    "claw_basic": {"kind": "claw", "base": (0.55, 0.2, 0.18), "second": (0.75, 0.35, 0.28),
                   "pattern": "scales", "talons": 3},
    "tail_basic": {"kind": "tail", "base": (0.4, 0.55, 0.3), "second": (0.22, 0.32, 0.16),
                   "pattern": "stripes", "length": 0.8, "root": 0.1, "tuft": True},
    # The further body parts, each in the box of its template's collider.
    "torso_lean": {"kind": "torso", "size": (0.8, 0.6, 1.2), "base": (0.85, 0.75, 0.45),
                   "second": (0.95, 0.9, 0.7), "pattern": "belly"},
    "torso_scaled": {"kind": "torso", "size": (0.9, 0.7, 1.3), "base": (0.3, 0.55, 0.5),
                     "second": (0.18, 0.36, 0.32), "pattern": "scales"},
    "torso_shaggy": {"kind": "torso", "size": (1.2, 1.0, 1.2), "base": (0.5, 0.38, 0.26),
                     "second": (0.36, 0.26, 0.17), "pattern": "stripes", "bumps": 0.08},
    "torso_shell": {"kind": "torso", "size": (1.2, 0.9, 1.3), "base": (0.55, 0.5, 0.38),
                    "second": (0.38, 0.33, 0.24), "pattern": "scales", "hump": 0.12},
    "torso_spiked": {"kind": "torso", "size": (1.0, 0.9, 1.0), "base": (0.62, 0.3, 0.28),
                     "second": (0.8, 0.55, 0.45), "pattern": "belly", "spikes": 4},
    "head_beak": {"kind": "head", "size": 0.5, "height": 0.5, "base": (0.55, 0.6, 0.4),
                  "second": (0.7, 0.72, 0.5), "muzzle": (0.9, 0.65, 0.2), "snout": 0.3,
                  "ears": None},
    "head_fangs": {"kind": "head", "size": 0.8, "height": 0.65, "base": (0.7, 0.25, 0.3),
                   "second": (0.5, 0.15, 0.2), "muzzle": (0.8, 0.4, 0.42), "snout": 0.2,
                   "tusks": True, "ears": "pointed"},
    "head_helm": {"kind": "head", "size": 0.8, "height": 0.8, "base": (0.4, 0.45, 0.5),
                  "second": (0.28, 0.32, 0.36), "pattern": "scales", "muzzle": (0.55, 0.58, 0.6),
                  "ears": None, "horns": 2, "horn_colour": (0.75, 0.78, 0.8)},
    "head_horned": {"kind": "head", "size": 0.7, "height": 0.6, "base": (0.8, 0.78, 0.7),
                    "second": (0.6, 0.58, 0.5), "muzzle": (0.9, 0.85, 0.78), "horns": 2,
                    "horn_colour": (0.35, 0.3, 0.25), "ears": "round"},
    "leg_plated": {"kind": "leg", "length": 0.8, "radius": 0.14, "base": (0.5, 0.55, 0.6),
                   "second": (0.35, 0.38, 0.42), "pattern": "scales"},
    "leg_runner": {"kind": "leg", "length": 1.0, "radius": 0.08, "base": (0.9, 0.82, 0.6),
                   "second": (0.7, 0.6, 0.4), "pattern": "stripes", "toes": 2},
    "leg_stomper": {"kind": "leg", "length": 0.9, "radius": 0.17, "base": (0.45, 0.4, 0.36),
                    "second": (0.3, 0.27, 0.24), "pattern": "spots", "toes": 4},
    "arm_pincer": {"kind": "claw", "length": 0.7, "radius": 0.15, "base": (0.82, 0.36, 0.2),
                   "second": (0.6, 0.22, 0.12), "pattern": "scales", "talons": 2,
                   "talon_colour": (0.9, 0.5, 0.3)},
    "claw_mantis": {"kind": "claw", "length": 1.1, "radius": 0.07, "base": (0.45, 0.72, 0.3),
                    "second": (0.3, 0.5, 0.2), "pattern": "stripes", "talons": 1,
                    "talon_colour": (0.6, 0.85, 0.45)},
    "claw_raptor": {"kind": "claw", "length": 1.0, "radius": 0.1, "base": (0.75, 0.72, 0.62),
                    "second": (0.55, 0.5, 0.42), "pattern": "scales", "talons": 4},
    "tail_club": {"kind": "tail", "length": 0.9, "root": 0.16, "base": (0.5, 0.42, 0.3),
                  "second": (0.35, 0.28, 0.2), "pattern": "stripes", "tuft": True,
                  "curl": 0.04},
    "tail_fan": {"kind": "tail", "length": 0.6, "root": 0.08, "base": (0.3, 0.6, 0.85),
                 "second": (0.85, 0.9, 0.95), "pattern": "stripes", "spikes": 3},
    "tail_spiked": {"kind": "tail", "length": 1.0, "root": 0.09, "base": (0.6, 0.2, 0.5),
                    "second": (0.4, 0.12, 0.32), "pattern": "stripes", "spikes": 4},
    "tail_stinger": {"kind": "tail", "length": 1.1, "root": 0.07, "base": (0.85, 0.8, 0.2),
                     "second": (0.15, 0.12, 0.1), "pattern": "stripes", "curl": 0.2},
    # The boar: a stout bristly body, a tusked snout, four short legs (two a side).
    "boar_torso": {"kind": "torso", "size": (1.0, 0.7, 1.3), "base": BOAR, "second": BOAR_DARK,
                   "pattern": "stripes", "hump": 0.08, "bumps": 0.04},
    "boar_head": {"kind": "head", "size": 0.6, "height": 0.5, "base": BOAR, "second": BOAR_DARK,
                  "muzzle": (0.62, 0.44, 0.36), "snout": 0.26, "tusks": True, "ears": "pointed",
                  "disc": True},
    "boar_legs": {"kind": "hooves", "base": BOAR, "second": BOAR_DARK, "height": 0.55,
                  "radius": 0.1, "spacing": 0.85},
    # The lizard: a long low scaly body on sprawled legs, a flat head, a long tapering tail.
    "lizard_body": {"kind": "torso", "size": (0.8, 0.4, 1.4), "base": LIZARD,
                    "second": LIZARD_DARK, "pattern": "scales", "legs": 4},
    "lizard_head": {"kind": "head", "size": 0.5, "height": 0.35, "base": LIZARD,
                    "second": (0.75, 0.78, 0.55), "jaw": "flat", "snout": 0.22, "ears": None},
    "lizard_tail": {"kind": "tail", "backwards": True, "length": 1.1, "root": 0.11, "curl": 0.05, "base": LIZARD,
                    "second": LIZARD_DARK, "pattern": "scales"},
    # The mutant: a lumpy spotted body; what grows on it comes from the items' parts.
    "mutant_torso": {"kind": "torso", "size": (1.0, 0.7, 1.3), "base": (0.4, 0.55, 0.3),
                     "second": (0.62, 0.3, 0.45), "pattern": "spots", "bumps": 0.1},
    "mutant_legs": {"kind": "hooves", "base": (0.4, 0.55, 0.3), "second": (0.62, 0.3, 0.45),
                    "pattern": "spots", "height": 0.6, "radius": 0.11, "spacing": 0.8},
    # The prologue's hollow beast: grey and gaunt.
    "beast_torso": {"kind": "torso", "size": (0.9, 0.6, 1.1), "base": (0.45, 0.45, 0.5),
                    "second": (0.3, 0.3, 0.36), "pattern": "stripes", "bumps": 0.05,
                    "head": {"size": 0.5, "height": 0.45, "pattern": "plain", "snout": 0.16,
                             "ears": "pointed", "muzzle": (0.55, 0.55, 0.6)}},
    "beast_legs": {"kind": "hooves", "base": (0.45, 0.45, 0.5), "second": (0.3, 0.3, 0.36),
                   "height": 0.65, "radius": 0.09, "spacing": 0.7},
    # The boss, Thornback: a huge dark body with thorns down its back, horns, a spiked tail.
    "boss_torso": {"kind": "torso", "size": (1.6, 1.1, 2.0), "base": (0.35, 0.2, 0.3),
                   "second": (0.55, 0.3, 0.35), "pattern": "scales", "spikes": 6, "hump": 0.15,
                   "spike_colour": (0.85, 0.8, 0.7)},
    "boss_head": {"kind": "head", "size": 0.8, "height": 0.7, "base": (0.35, 0.2, 0.3),
                  "second": (0.55, 0.3, 0.35), "muzzle": (0.45, 0.28, 0.35), "snout": 0.2,
                  "horns": 2, "tusks": True, "ears": None},
    "boss_legs": {"kind": "hooves", "base": (0.35, 0.2, 0.3), "second": (0.2, 0.1, 0.15),
                  "height": 0.7, "radius": 0.14, "spacing": 1.2},
    "boss_claw": {"kind": "upright_claw", "base": (0.8, 0.8, 0.75), "second": (0.6, 0.55, 0.5),
                  "pattern": "stripes", "length": 0.9, "radius": 0.14},
    "boss_tail": {"kind": "tail", "backwards": True, "length": 1.2, "root": 0.16, "curl": 0.12,
                  "base": (0.35, 0.2, 0.3), "second": (0.55, 0.3, 0.35), "pattern": "stripes",
                  "spikes": 4},
    # The rooms' props.
    "signpost": {"kind": "signpost", "base": (0.5, 0.36, 0.22), "second": (0.42, 0.29, 0.17),
                 "board": (0.66, 0.5, 0.3)},
    "deadend_wall": {"kind": "wall", "base": (0.5, 0.46, 0.44), "second": (0.38, 0.35, 0.34)},
    "chest": {"kind": "chest", "base": (0.62, 0.42, 0.2), "second": (0.5, 0.33, 0.15)},
    "bonfire": {"kind": "bonfire", "base": (0.98, 0.5, 0.1), "second": (1.0, 0.88, 0.3)},
    "loot_bag": {"kind": "loot_bag", "base": (0.62, 0.45, 0.24), "second": (0.52, 0.36, 0.18)},
    "tree": {"kind": "tree", "base": (0.24, 0.46, 0.24), "second": (0.34, 0.58, 0.28)},
    "tree_dark": {"kind": "tree", "base": (0.18, 0.36, 0.22), "second": (0.25, 0.45, 0.26),
                  "lumps": 6},
    "rock": {"kind": "rock", "base": (0.5, 0.49, 0.5), "second": (0.4, 0.42, 0.38)},
    "grass": {"kind": "grass", "base": (0.3, 0.5, 0.22), "second": (0.62, 0.74, 0.36)},
}


def main():
    """make_models.py [--check] [CONTENT] [--obj DIR]: the models in the compact form under
    CONTENT/models (the game's content by default); with --obj the same models as OBJ text in
    DIR too, for tools that read that (chimera fur, model viewers). --check writes nothing and
    fails naming each model file that differs from what it would write."""
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    obj_dir = None
    if "--obj" in args:
        at = args.index("--obj")
        if at + 1 >= len(args):
            sys.exit("make_models.py: --obj needs a folder")
        obj_dir = args[at + 1]
        del args[at:at + 2]
    content = args[0] if args else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content")
    folder = os.path.join(content, "models")
    os.makedirs(folder, exist_ok=True)
    stale = []
    for name, entry in MODELS.items():
        e = dict(entry)
        e.setdefault("seed", name)
        mesh = KINDS[e["kind"]](e)
        path = os.path.join(folder, name + ".mesh")
        data = mesh.compact()
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(os.path.normpath(path))
            continue
        with open(path, "wb") as f:
            f.write(data)
        if obj_dir:
            mesh.write_obj(os.path.join(obj_dir, name + ".obj"),
                           "%s: made by tools/make_models.py (%d vertices, %d triangles)"
                           % (name, len(mesh.v), len(mesh.f)))
    if stale:
        sys.exit("make_models.py: differs from what the tool makes (run it to remake): " +
                 ", ".join(stale))


if __name__ == "__main__":
    main()
