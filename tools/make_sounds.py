#!/usr/bin/env python3
"""Synthesises the game's sound clips as WAV files under content/audio/ (IMA ADPCM, see
ima_adpcm.py), and keeps each clip's document (audio/NAME.json) at the length of its sound.

A theme per campaign (the prologue, the Sneaky Plains and its boss) and one for home, the win
and loss music, and the effects: hit, block, bonfire, opening and taking loot, drawing and
discarding cards, and the buttons' click. Plain additive tones, plucked notes and filtered noise, seeded, so a
run makes the same files. The outputs are committed. Needs only Python's standard library.

    tools/make_sounds.py [--check] [CONTENT_DIR]

--check writes nothing and fails naming each clip that differs from what it would write.
"""
import json
import math
import os
import random
import sys

import ima_adpcm

RATE = 22050


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12)


def pluck(buf, start, freq, length, volume=0.3, bright=3):
    """A soft plucked tone with harmonics that fade faster than the fundamental."""
    s0 = int(start * RATE)
    for i in range(int(length * RATE)):
        if s0 + i >= len(buf):
            break
        t = i / RATE
        attack = min(1.0, t / 0.008)
        v = 0.0
        for h in range(1, bright + 1):
            v += math.sin(2 * math.pi * freq * h * t) * math.exp(-t * (2.5 + 2 * h)) / h
        buf[s0 + i] += v * volume * attack


def pad(buf, start, freq, length, volume=0.08):
    """A slow swelling tone under the melody."""
    s0 = int(start * RATE)
    n = int(length * RATE)
    for i in range(n):
        if s0 + i >= len(buf):
            break
        t = i / RATE
        env = math.sin(math.pi * i / n)
        v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * freq * 2.01 * t)
        buf[s0 + i] += v * volume * env


def noise(buf, start, length, volume, decay, smooth, rng):
    """Noise through a one-pole low-pass filter (smooth near 1 is darker)."""
    s0 = int(start * RATE)
    y = 0.0
    for i in range(int(length * RATE)):
        if s0 + i >= len(buf):
            break
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        buf[s0 + i] += y * volume * math.exp(-i / RATE * decay)


def theme(chords, melody, beat, seed):
    """Loops seamlessly: its length is a whole number of bars and every note ends inside it."""
    length = len(chords) * 4 * beat
    buf = [0.0] * int(length * RATE)
    for bar, chord in enumerate(chords):
        for n in chord:
            pad(buf, bar * 4 * beat, note(n), 4 * beat)
        for k in range(4):
            pluck(buf, (bar * 4 + k) * beat, note(chord[k % len(chord)] + 12), beat * 1.5, 0.12)
    rng = random.Random(seed)
    for i, n in enumerate(melody):
        if n is not None:
            pluck(buf, i * beat * 2, note(n), min(beat * 3, length - i * beat * 2), 0.22 + 0.04 * rng.random())
    return buf


def sting(notes, step, tail, volume=0.3):
    buf = [0.0] * int((len(notes) * step + tail) * RATE)
    for i, n in enumerate(notes):
        for m in n if isinstance(n, tuple) else (n,):
            pluck(buf, i * step, note(m), tail + step * (len(notes) - i), volume, 4)
    return buf


def clips():
    rng = random.Random(7)
    out = {}
    # Home: calm major, C - Am - F - G.
    out["home"] = theme([(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2,
                        [72, 76, 74, 72, 69, 72, 71, None, 72, 76, 79, 77, 76, 72, 74, None],
                        0.25, 1)
    # Prologue: darker minor, Am - F - C - E.
    out["prologue"] = theme([(57, 60, 64), (53, 57, 60), (48, 52, 55), (52, 56, 59)] * 2,
                            [69, None, 72, 71, 69, 65, 67, None, 69, 72, 76, 74, 72, 71, 68, None],
                            0.3, 2)
    # Sneaky Plains: a quick, sly dorian walk, D - C - G - D.
    out["plains"] = theme([(50, 53, 57), (48, 52, 55), (43, 47, 50), (50, 53, 57)] * 2,
                          [74, 77, 76, 74, 72, None, 71, 72, 74, 81, 79, 77, 76, 74, 72, None],
                          0.22, 3)
    # Its boss: low and heavy, E minor against B flat.
    out["plains-boss"] = theme([(40, 43, 47), (46, 50, 53), (40, 43, 47), (47, 51, 54)] * 2,
                               [64, None, 67, 70, 71, None, 70, 67, 64, 67, 70, 74, 71, None, 63, None],
                               0.26, 4)
    out["win"] = sting([60, 64, 67, (72, 76, 79)], 0.14, 1.2)
    out["lose"] = sting([67, 63, 60, (55, 58, 62)], 0.28, 1.4)
    hit = [0.0] * int(0.3 * RATE)
    noise(hit, 0, 0.3, 0.8, 18, 0.6, rng)
    pluck(hit, 0, 90, 0.3, 0.6, 2)
    out["hit"] = hit
    block = [0.0] * int(0.45 * RATE)
    for f in (820, 1230, 1710):
        pluck(block, 0, f, 0.45, 0.18, 1)
    noise(block, 0, 0.05, 0.3, 60, 0.2, rng)
    out["block"] = block
    fire = [0.0] * int(3.0 * RATE)
    noise(fire, 0, 3.0, 0.12, 0, 0.93, rng)
    for _ in range(40):
        noise(fire, rng.uniform(0, 2.9), 0.05, rng.uniform(0.3, 0.7), 90, 0.3, rng)
    out["bonfire"] = fire
    out["loot-open"] = sting([76, 79, 84, 88], 0.07, 0.5, 0.22)
    out["loot-take"] = sting([84, 91], 0.06, 0.45, 0.25)
    draw = [0.0] * int(0.18 * RATE)
    noise(draw, 0, 0.18, 0.5, 22, 0.55, rng)
    out["card_draw"] = draw
    discard = [0.0] * int(0.4 * RATE)
    for k in range(3):
        noise(discard, k * 0.08, 0.16, 0.4, 30, 0.6, rng)
    out["discard_hand"] = discard
    click = [0.0] * int(0.08 * RATE)
    pluck(click, 0, 1500, 0.08, 0.35, 1)
    out["button"] = click
    # One sound a skill: each attack kind its own thud, scrape or snap, each block its own ring.
    out["bite"] = snap(rng, 0.22, 140, 2)
    out["crunch"] = snap(rng, 0.35, 70, 3)
    out["sting"] = snap(rng, 0.16, 520, 1)
    out["peck"] = snap(rng, 0.1, 900, 1)
    out["claw"] = scrape(rng, 3, 0.07)
    out["flurry"] = scrape(rng, 4, 0.05)
    out["whip"] = swish(rng, 0.25, 0.88)
    out["ram"] = thud(rng, 0.35, 60)
    out["slam"] = thud(rng, 0.45, 45)
    out["shell"] = chime(rng, (520, 780), 0.4)
    out["fan"] = chime(rng, (1046, 1318, 1568), 0.35)
    out["rake"] = scrape(rng, 2, 0.09)
    out["harden"] = chime(rng, (330, 495), 0.5)
    out["brace"] = chime(rng, (660,), 0.25)
    out["marsh"] = marsh_theme()
    out["marsh-boss"] = marsh_boss_theme()
    out["frost"] = frost_theme()
    out["frost-boss"] = frost_boss_theme()
    out["wastes"] = wastes_theme()
    out["wastes-boss"] = wastes_boss_theme()
    return out


def snap(rng, length, freq, bright):
    """A short bright noise over a falling tone: a bite or a sting."""
    buf = [0.0] * int(length * RATE)
    noise(buf, 0, length, 0.7, 30, 0.4, rng)
    pluck(buf, 0, freq, length, 0.5, bright)
    return buf


def scrape(rng, strikes, step):
    """Quick rough strokes, one a strike of a claw."""
    buf = [0.0] * int((strikes * step + 0.2) * RATE)
    for k in range(strikes):
        noise(buf, k * step, 0.12, 0.6, 28, 0.15, rng)
    return buf


def swish(rng, length, smooth):
    buf = [0.0] * int(length * RATE)
    noise(buf, 0, length, 0.6, 10, smooth, rng)
    return buf


def thud(rng, length, freq):
    """A heavy low blow."""
    buf = [0.0] * int(length * RATE)
    pluck(buf, 0, freq, length, 0.8, 1)
    noise(buf, 0, 0.08, 0.5, 40, 0.7, rng)
    return buf


def chime(rng, freqs, length):
    buf = [0.0] * int(length * RATE)
    for f in freqs:
        pluck(buf, 0, f, length, 0.2, 1)
    noise(buf, 0, 0.04, 0.2, 60, 0.3, rng)
    return buf


def encoded(samples):
    """The clip's file, IMA ADPCM (a quarter of the 16-bit size), and its signal to noise in dB."""
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    pcm = [int(max(-1, min(1, s * gain)) * 32767) for s in samples]
    data, decoded = ima_adpcm.wav_bytes(pcm, RATE)
    return data, ima_adpcm.snr(pcm, decoded)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "content")
    folder = os.path.join(content, "audio")
    os.makedirs(folder, exist_ok=True)
    stale = []
    for name, samples in clips().items():
        path = os.path.join(folder, name + ".wav")
        data, snr = encoded(samples)
        doc_path = os.path.join(folder, name + ".json")
        doc = {"kind": "AudioClip"}
        if os.path.exists(doc_path):
            with open(doc_path) as f:
                doc = json.load(f)
        length = round(len(samples) / RATE, 3)
        if check:
            same = False
            if os.path.exists(path):
                with open(path, "rb") as f:
                    same = f.read() == data
            if not same or doc.get("length") != length:
                stale.append(os.path.normpath(path))
            continue
        with open(path, "wb") as f:
            f.write(data)
        doc["length"] = length
        with open(doc_path, "w") as f:
            json.dump(doc, f)
            f.write("\n")
        print("wrote", os.path.normpath(path), length, "s,", "%.1f dB" % snr)
    if stale:
        sys.exit("make_sounds.py: not what this tool makes (run it again): " + ", ".join(stale))


# Murky Marsh: slow and murky, G minor - E flat - C minor - D.
def marsh_theme():
    return theme([(43, 46, 50), (39, 43, 46), (48, 51, 55), (50, 54, 57)] * 2,
                 [67, None, 70, 69, 67, 63, 62, None, 67, 70, 74, 72, 70, 69, 66, None],
                 0.34, 5)


# Its boss: a low drone against a falling line, C minor - A flat.
def marsh_boss_theme():
    return theme([(36, 39, 43), (44, 48, 51), (36, 39, 43), (43, 47, 50)] * 2,
                 [60, None, 63, 62, 60, None, 58, 56, 55, 58, 60, 63, 62, None, 59, None],
                 0.3, 6)


# Frost Ridge: clear and high, E minor - C - G - D.
def frost_theme():
    return theme([(52, 55, 59), (48, 52, 55), (55, 59, 62), (50, 54, 57)] * 2,
                 [83, 79, 76, None, 78, 74, 79, None, 83, 86, 84, 83, 81, 79, 78, None],
                 0.28, 7)


# Its boss: hard and cold, B minor against F.
def frost_boss_theme():
    return theme([(47, 50, 54), (41, 45, 48), (47, 50, 54), (42, 46, 49)] * 2,
                 [71, None, 74, 77, 78, None, 77, 74, 71, 74, 77, 81, 78, None, 70, None],
                 0.24, 8)


# Ember Wastes: driving and hot, D phrygian, D - E flat - C - D.
def wastes_theme():
    return theme([(50, 53, 57), (51, 55, 58), (48, 51, 55), (50, 53, 57)] * 2,
                 [74, 75, 74, None, 72, 70, 69, None, 74, 77, 75, 74, 72, 70, 75, None],
                 0.2, 9)


# Its boss: fast and heavy, A minor against B flat.
def wastes_boss_theme():
    return theme([(45, 48, 52), (46, 50, 53), (45, 48, 52), (40, 44, 47)] * 2,
                 [69, 70, 72, None, 76, 75, 72, 70, 69, None, 64, 65, 69, 70, 68, None],
                 0.19, 10)


if __name__ == "__main__":
    main()
