#!/usr/bin/env python3
"""Draws the game's pictures as PNG files under content/: items and skills (icons/items,
icons/skills), the interface's signs (icons), effects, buttons and cards.

Shapes and colours tell the parts apart: every item has a badge in the colour of its kind of
body part with the part's silhouette on it; every skill a card-like badge in the colour of its
kind of card with its sign; effects are plain marks; the interface's own signs (star, arrows,
lock) are white, for the image's colour to tint; the enemy's intention signs are badges in the
colour of the kind of card it will play. Run it again after changing a picture;
the outputs are committed. Needs only Python's standard library.

    tools/make_pictures.py [CONTENT_DIR]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 3  # per axis, for smooth edges


def write_png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --- shapes: each is a function of (x, y) that says whether the point is inside; y is up, and
# the shorter side of the picture runs from -1 to 1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def box(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius
    return inside


def capsule(ax, ay, bx, by, r):
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        px, py = ax + t * vx, ay + t * vy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def star(cx, cy, r0, r1, points=5, turn=0.0):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + turn + i * math.pi / points
        r = r1 if i % 2 == 0 else r0
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def render(layers, width=SIZE, height=SIZE):
    """layers: (shape, (r, g, b, a)) drawn in order, each over the ones before."""
    unit = min(width, height) / 2
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES - width / 2) / unit
                    y = (height / 2 - (py + (sy + 0.5) / SAMPLES)) / unit
                    c = [0.0, 0.0, 0.0, 0.0]
                    for shape, colour in layers:
                        a = shape(x, y)
                        a = (colour[3] / 255) * (a if isinstance(a, float) else float(bool(a)))
                        if a > 0:
                            c = [c[i] * (1 - a) + colour[i] * a for i in range(3)] + [a + c[3] * (1 - a)]
                    # colours weighted by coverage, so edges blend with what lies under them
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            colour = [acc[i] / acc[3] if acc[3] else 0 for i in range(3)]
            row.append(tuple(int(round(v)) for v in colour) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def glow(cx, cy, r):
    """Not a hard shape: coverage falls from 1 in the middle to 0 at radius r."""
    def cover(x, y):
        d = math.sqrt((x - cx) ** 2 + (y - cy) ** 2) / r
        return max(0.0, 1.0 - d) ** 1.6
    return cover


INK = (40, 30, 36, 255)
WHITE = (255, 255, 255, 255)
LIGHT = (250, 244, 230, 255)

# Badge colours by kind of body part and of card.
PART = {"Body": (92, 156, 84), "Limb": (70, 124, 190), "Head": (200, 72, 74), "Tail": (142, 92, 176)}
CARD = {"Attack": (204, 84, 60), "Block": (70, 130, 196), "Skill": (222, 176, 60)}


def badge(rgb):
    edge = tuple(int(v * 0.6) for v in rgb) + (255,)
    return [(circle(0, 0, 0.96), edge), (circle(0, 0, 0.86), rgb + (255,))]


def card(rgb):
    edge = tuple(int(v * 0.6) for v in rgb) + (255,)
    return [(box(-0.8, -0.96, 0.8, 0.96, 0.18), edge), (box(-0.7, -0.86, 0.7, 0.86, 0.12), rgb + (255,))]


def claw_marks(colour):
    return [(polygon([(-0.55 + k * 0.4, 0.6), (-0.42 + k * 0.4, 0.62), (-0.2 + k * 0.4, -0.62),
                      (-0.32 + k * 0.4, -0.6)]), colour) for k in range(3)]


ITEMS = {
    "torso_basic": badge(PART["Body"]) + [(box(-0.5, -0.38, 0.5, 0.38, 0.16), LIGHT),
                                          (box(-0.4, -0.28, 0.4, 0.28, 0.1), (206, 226, 190, 255))],
    "head_basic": badge(PART["Head"]) + [(circle(0, 0, 0.5), LIGHT), (circle(-0.2, 0.1, 0.09), INK),
                                         (circle(0.2, 0.1, 0.09), INK),
                                         (box(-0.2, -0.26, 0.2, -0.18), INK)],
    "leg_basic": badge(PART["Limb"]) + [(capsule(0, 0.55, 0, -0.35, 0.16), LIGHT),
                                        (ellipse(0.14, -0.45, 0.3, 0.13), LIGHT)],
    "claw_basic": badge(PART["Limb"]) + [(capsule(-0.3, 0.5, -0.05, -0.05, 0.14), LIGHT)]
    + [(polygon([(-0.1 + k * 0.16, -0.02), (0.04 + k * 0.16, 0.02), (0.28 + k * 0.12, -0.6)]), LIGHT)
       for k in range(3)],
    "tail_basic": badge(PART["Tail"]) + [(capsule(-0.45, -0.35, -0.05, -0.1, 0.17), LIGHT),
                                         (capsule(-0.05, -0.1, 0.25, 0.25, 0.12), LIGHT),
                                         (capsule(0.25, 0.25, 0.5, 0.55, 0.07), LIGHT)],
    # Bodies: the trunk's outline tells them apart.
    "torso_shell": badge(PART["Body"]) + [(ellipse(0, 0.05, 0.6, 0.42), LIGHT), (ring(0, 0.05, 0.2, 0.28), PART["Body"] + (255,)),
                                          (box(-0.04, -0.37, 0.04, 0.47), PART["Body"] + (255,))],
    "torso_lean": badge(PART["Body"]) + [(capsule(-0.45, 0, 0.45, 0, 0.2), LIGHT)],
    "torso_spiked": badge(PART["Body"]) + [(box(-0.45, -0.3, 0.45, 0.2, 0.1), LIGHT)]
    + [(polygon([(-0.45 + k * 0.3, 0.2), (-0.15 + k * 0.3, 0.2), (-0.3 + k * 0.3, 0.6)]), LIGHT) for k in range(3)],
    "torso_shaggy": badge(PART["Body"]) + [(circle(0, 0, 0.52), LIGHT)]
    + [(capsule(-0.36 + k * 0.18, -0.2, -0.4 + k * 0.18, -0.56, 0.06), LIGHT) for k in range(5)],
    "torso_scaled": badge(PART["Body"]) + [(box(-0.5, -0.38, 0.5, 0.38, 0.16), LIGHT)]
    + [(circle(-0.25 + k * 0.25, 0.1 - r * 0.25, 0.1), PART["Body"] + (255,)) for k in range(3) for r in range(2)],
    # Limbs: legs stand, claws and blades reach.
    "leg_stomper": badge(PART["Limb"]) + [(capsule(0, 0.55, 0, -0.3, 0.24), LIGHT), (box(-0.4, -0.6, 0.4, -0.34, 0.08), LIGHT)],
    "leg_runner": badge(PART["Limb"]) + [(capsule(-0.1, 0.6, 0.1, 0.0, 0.09), LIGHT), (capsule(0.1, 0.0, -0.05, -0.5, 0.08), LIGHT),
                                         (capsule(-0.05, -0.5, 0.35, -0.55, 0.07), LIGHT)],
    "claw_raptor": badge(PART["Limb"]) + [(capsule(-0.35, 0.5, 0.0, -0.05, 0.13), LIGHT)]
    + [(polygon([(-0.05 + k * 0.2, -0.02), (0.1 + k * 0.2, 0.02), (0.4 + k * 0.1, -0.62)]), LIGHT) for k in range(2)],
    "claw_mantis": badge(PART["Limb"]) + [(polygon([(-0.5, 0.5), (-0.36, 0.58), (0.5, -0.55), (0.42, -0.62)]), LIGHT),
                                          (polygon([(-0.1, 0.12), (0.1, 0.1), (0.0, -0.1)]), PART["Limb"] + (255,))],
    "arm_pincer": badge(PART["Limb"]) + [(capsule(-0.5, -0.3, -0.05, 0.0, 0.13), LIGHT), (ring(0.2, 0.1, 0.18, 0.36), LIGHT),
                                         (box(0.2, 0.0, 0.6, 0.2), PART["Limb"] + (255,))],
    "leg_plated": badge(PART["Limb"]) + [(box(-0.18, -0.45, 0.18, 0.6, 0.06), LIGHT)]
    + [(box(-0.2, 0.4 - k * 0.3, 0.2, 0.44 - k * 0.3), PART["Limb"] + (255,)) for k in range(3)],
    # Heads: a face each.
    "head_fangs": badge(PART["Head"]) + [(ellipse(0, 0, 0.58, 0.46), LIGHT), (box(-0.4, -0.12, 0.4, 0.0), INK),
                                         (polygon([(-0.3, 0.0), (-0.18, 0.0), (-0.24, -0.3)]), LIGHT),
                                         (polygon([(0.18, 0.0), (0.3, 0.0), (0.24, -0.3)]), LIGHT),
                                         (circle(-0.22, 0.2, 0.08), INK), (circle(0.22, 0.2, 0.08), INK)],
    "head_horned": badge(PART["Head"]) + [(circle(0, -0.05, 0.42), LIGHT),
                                          (polygon([(-0.4, 0.15), (-0.25, 0.3), (-0.6, 0.62)]), LIGHT),
                                          (polygon([(0.4, 0.15), (0.25, 0.3), (0.6, 0.62)]), LIGHT),
                                          (circle(-0.16, 0.0, 0.08), INK), (circle(0.16, 0.0, 0.08), INK)],
    "head_beak": badge(PART["Head"]) + [(circle(-0.15, 0.05, 0.4), LIGHT), (polygon([(0.15, 0.2), (0.15, -0.15), (0.65, -0.1)]), (240, 190, 70, 255)),
                                        (circle(-0.15, 0.15, 0.08), INK)],
    "head_helm": badge(PART["Head"]) + [(circle(0, 0, 0.5), LIGHT), (box(-0.5, -0.02, 0.5, 0.5), (170, 176, 186, 255)),
                                        (box(-0.3, -0.12, 0.3, -0.04), INK)],
    # Tails: the tip tells them apart.
    "tail_club": badge(PART["Tail"]) + [(capsule(-0.5, -0.4, 0.1, 0.1, 0.12), LIGHT), (circle(0.28, 0.28, 0.26), LIGHT)],
    "tail_spiked": badge(PART["Tail"]) + [(capsule(-0.5, -0.4, 0.4, 0.4, 0.09), LIGHT)]
    + [(polygon([(-0.3 + k * 0.25, -0.2 + k * 0.25), (-0.2 + k * 0.25, -0.1 + k * 0.25), (-0.38 + k * 0.25, 0.08 + k * 0.25)]), LIGHT)
       for k in range(3)],
    "tail_fan": badge(PART["Tail"]) + [(capsule(0, -0.6, 0, -0.1, 0.08), LIGHT)]
    + [(capsule(0, -0.1, 0.55 * math.cos(a), -0.1 + 0.55 * math.sin(a), 0.1), LIGHT) for a in (0.5, 1.05, 1.57, 2.09, 2.64)],
    "tail_stinger": badge(PART["Tail"]) + [(capsule(-0.45, -0.45, -0.1, 0.1, 0.09), LIGHT), (capsule(-0.1, 0.1, 0.25, 0.3, 0.07), LIGHT),
                                           (polygon([(0.2, 0.2), (0.38, 0.4), (0.62, 0.62), (0.3, 0.42)]), (250, 220, 80, 255))],
}

SWORD = union(polygon([(-0.08, -0.2), (0.08, -0.2), (0.06, 0.62), (0, 0.72), (-0.06, 0.62)]),
              box(-0.28, -0.3, 0.28, -0.2), box(-0.06, -0.6, 0.06, -0.3))
SHIELD_POINTS = [(-0.45, 0.5), (0.45, 0.5), (0.42, -0.05), (0, -0.6), (-0.42, -0.05)]
SHIELD = polygon(SHIELD_POINTS)

SKILLS = {
    "strike": card(CARD["Attack"]) + [(SWORD, LIGHT)],
    "bite": card(CARD["Attack"]) + [(ellipse(0, 0, 0.5, 0.42), LIGHT)]
    + [(polygon([(-0.4 + k * 0.2, 0.28), (-0.2 + k * 0.2, 0.28), (-0.3 + k * 0.2, 0.02)]), INK) for k in range(4)]
    + [(polygon([(-0.3 + k * 0.2, -0.28), (-0.1 + k * 0.2, -0.28), (-0.2 + k * 0.2, -0.02)]), INK) for k in range(3)],
    "claw": card(CARD["Attack"]) + claw_marks(LIGHT),
    "tail_whip": card(CARD["Attack"]) + [(ring(0.0, -0.1, 0.32, 0.46), LIGHT),
                                         (box(-0.6, -0.1, 0.0, 0.6), CARD["Attack"] + (255,)),
                                         (capsule(-0.46, -0.1, -0.46, 0.45, 0.07), LIGHT)],
    "guard": card(CARD["Block"]) + [(SHIELD, LIGHT)],
    "harden": card(CARD["Skill"]) + [(SHIELD, LIGHT), (star(0, 0.02, 0.12, 0.3), CARD["Skill"] + (255,))],
    "ram": card(CARD["Attack"]) + [(polygon([(-0.5, 0.2), (0.2, 0.2), (0.2, 0.45), (0.6, 0.0), (0.2, -0.45), (0.2, -0.2), (-0.5, -0.2)]), LIGHT)],
    "club_slam": card(CARD["Attack"]) + [(capsule(-0.3, -0.55, 0.1, 0.15, 0.08), LIGHT), (circle(0.18, 0.3, 0.24), LIGHT)],
    "crushing_bite": card(CARD["Attack"]) + [(ellipse(0, 0, 0.55, 0.5), LIGHT)]
    + [(polygon([(-0.45 + k * 0.3, 0.34), (-0.15 + k * 0.3, 0.34), (-0.3 + k * 0.3, -0.05)]), INK) for k in range(3)]
    + [(polygon([(-0.3 + k * 0.3, -0.34), (0.0 + k * 0.3, -0.34), (-0.15 + k * 0.3, 0.05)]), INK) for k in range(2)],
    "sting": card(CARD["Attack"]) + [(polygon([(-0.12, 0.6), (0.12, 0.6), (0, -0.65)]), LIGHT), (circle(0, 0.55, 0.16), LIGHT)],
    "peck": card(CARD["Attack"]) + [(polygon([(-0.5, 0.25), (-0.5, -0.25), (0.6, 0.0)]), LIGHT), (circle(-0.55, 0.0, 0.08), INK)],
    "rake": card(CARD["Attack"]) + claw_marks(LIGHT)[:2],
    "flurry": card(CARD["Attack"]) + [(polygon([(-0.6 + k * 0.3, 0.6), (-0.5 + k * 0.3, 0.62), (-0.35 + k * 0.3, -0.62),
                                                (-0.45 + k * 0.3, -0.6)]), LIGHT) for k in range(4)],
    "shell_up": card(CARD["Block"]) + [(ellipse(0, 0, 0.55, 0.42), LIGHT), (ring(0, 0, 0.16, 0.24), CARD["Block"] + (255,))],
    "fan_shield": card(CARD["Block"]) + [(capsule(0, -0.5, 0.5 * math.cos(a), -0.5 + 0.9 * math.sin(a), 0.1), LIGHT)
                                         for a in (0.6, 1.1, 1.57, 2.04, 2.54)],
    "brace": card(CARD["Block"]) + [(box(-0.5, -0.5, 0.5, -0.3, 0.06), LIGHT), (box(-0.12, -0.3, 0.12, 0.55, 0.06), LIGHT)],
}

EFFECTS = {
    "claw": claw_marks((236, 60, 48, 255)),
    "impact": [(star(0, 0, 0.42, 0.95, 8), (250, 170, 50, 255)), (star(0, 0, 0.25, 0.6, 8, 0.2), (255, 236, 150, 255))],
    "block_field": [(ring(0, 0, 0.7, 0.95), (110, 180, 255, 200)), (circle(0, 0, 0.7), (110, 180, 255, 70))],
    "heal": [(circle(0, 0, 0.9), (90, 190, 110, 255)), (box(-0.16, -0.6, 0.16, 0.6, 0.06), LIGHT),
             (box(-0.6, -0.16, 0.6, 0.16, 0.06), LIGHT)],
    "card_spawn": [(glow(0, 0, 1.0), WHITE), (star(0, 0, 0.08, 0.5, 4), WHITE)],
}

# Buttons and cards: white faces with a darker rim and a light top edge, which the image's
# colour tints; buttons are twice as wide as tall, cards portrait.
BUTTON = (256, 128)
CARD_SIZE = (160, 224)
FACE = (236, 236, 236, 255)
EDGE = (150, 150, 150, 255)
SHINE = (255, 255, 255, 255)
# A button's label lies over most of its face, so the face carries no sign of its own.
BUTTON_FACE = [(box(-1.96, -0.96, 1.96, 0.96, 0.3), EDGE), (box(-1.86, -0.86, 1.86, 0.86, 0.22), FACE),
               (box(-1.7, 0.5, 1.7, 0.7, 0.1), SHINE)]
BUTTONS = {"end_turn": BUTTON_FACE, "home": BUTTON_FACE}
CARDS = {
    "front": [(box(-0.98, -1.38, 0.98, 1.38, 0.16), EDGE), (box(-0.9, -1.3, 0.9, 1.3, 0.12), FACE),
              (box(-0.78, 0.15, 0.78, 1.15, 0.08), (210, 210, 210, 255))],
    "back": [(box(-0.98, -1.38, 0.98, 1.38, 0.16), EDGE), (box(-0.9, -1.3, 0.9, 1.3, 0.12), (200, 200, 200, 255)),
             (ring(0, 0, 0.42, 0.56), FACE), (star(0, 0, 0.16, 0.36, 5), FACE)],
}

# Plain white shapes with a dark rim, which the user interface tints with the image's colour.
RIM = (60, 48, 40, 255)
ARROW = [(-0.34, 0.92), (0.34, 0.92), (0.34, 0.05), (0.72, 0.05), (0, -0.9), (-0.72, 0.05), (-0.34, 0.05)]
ARROW_UP = [(x, -y) for x, y in ARROW]
SHACKLE = union(ring(0, 0.22, 0.3, 0.46), box(-0.46, 0.22, -0.3, 0.5), box(0.3, 0.22, 0.46, 0.5))
UI = {
    "star": [(star(0, -0.04, 0.44, 0.98), RIM), (star(0, -0.04, 0.34, 0.82), WHITE)],
    "arrow_down": [(polygon([(x * 1.12, y * 1.08) for x, y in ARROW]), RIM), (polygon(ARROW), WHITE)],
    "arrow-down": [(polygon([(x * 1.12, y * 1.08) for x, y in ARROW]), RIM), (polygon(ARROW), WHITE)],
    "arrow-up": [(polygon([(x * 1.12, y * 1.08) for x, y in ARROW_UP]), RIM), (polygon(ARROW_UP), WHITE)],
    "lock": [(box(-0.62, -0.82, 0.62, 0.12, 0.14), RIM), (SHACKLE, RIM),
             (box(-0.52, -0.72, 0.52, 0.02, 0.1), WHITE), (circle(0, -0.3, 0.11), RIM)],
    # The block a creature holds, and the enemy's announced move by kind of card.
    "block": [(polygon([(x * 1.15, y * 1.12 - 0.02) for x, y in SHIELD_POINTS]), RIM),
              (SHIELD, CARD["Block"] + (255,))],
    "intent_attack": badge(CARD["Attack"]) + [(SWORD, LIGHT)],
    "intent_block": badge(CARD["Block"]) + [(SHIELD, LIGHT)],
    "intent_buff": badge(CARD["Skill"]) + [(polygon(ARROW_UP), LIGHT)],
}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    square = [("icons/items", ITEMS), ("icons/skills", SKILLS), ("icons", UI), ("effects", EFFECTS)]
    for folder, pictures in square + [("buttons", BUTTONS), ("cards", CARDS)]:
        size = BUTTON if folder == "buttons" else CARD_SIZE if folder == "cards" else (SIZE, SIZE)
        for name, layers in pictures.items():
            path = os.path.join(content, folder, name + ".png")
            write_png(path, render(layers, *size))
            print("wrote", os.path.normpath(path))

if __name__ == "__main__":
    main()
