"""IMA ADPCM in a WAV file (format 0x11): 16-bit mono samples in four bits each, blocks of 512
bytes that each start from an exact sample. Integer arithmetic only, so the same samples make
the same bytes on every machine. The game decodes these files itself (engine/WavFile).
"""
import math
import struct

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
    73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
    449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
    2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
    32767,
]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK = 512
FRAMES_PER_BLOCK = (BLOCK - 4) * 2 + 1


def step_once(predictor, index, nibble):
    """The decoder's step: the next sample and step index after one nibble."""
    step = STEPS[index]
    diff = step >> 3
    if nibble & 4:
        diff += step
    if nibble & 2:
        diff += step >> 1
    if nibble & 1:
        diff += step >> 2
    predictor = predictor - diff if nibble & 8 else predictor + diff
    predictor = max(-32768, min(32767, predictor))
    index = max(0, min(88, index + INDEX_SHIFT[nibble & 7]))
    return predictor, index


def nibble_for(sample, predictor, index):
    """The nibble whose step lands nearest the sample."""
    delta = sample - predictor
    nibble = 8 if delta < 0 else 0
    delta = abs(delta)
    step = STEPS[index]
    for bit in (4, 2, 1):
        if delta >= step:
            nibble |= bit
            delta -= step
        step >>= 1
    return nibble


def encode(samples):
    """The data chunk's bytes for 16-bit samples, and the samples the decoder will make."""
    out = bytearray()
    decoded = []
    index = 0
    for start in range(0, len(samples), FRAMES_PER_BLOCK):
        block = samples[start:start + FRAMES_PER_BLOCK]
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        decoded.append(predictor)
        nibbles = []
        for s in block[1:]:
            n = nibble_for(s, predictor, index)
            predictor, index = step_once(predictor, index, n)
            nibbles.append(n)
            decoded.append(predictor)
        # The last block is padded to full size too, as some players expect.
        nibbles += [0] * (FRAMES_PER_BLOCK - 1 - len(nibbles))
        out += bytes(nibbles[i] | nibbles[i + 1] << 4 for i in range(0, len(nibbles), 2))
    return bytes(out), decoded


def chunk(name, body):
    return name + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def wav_bytes(samples, rate):
    """A whole WAV file of 16-bit mono samples, and the samples the decoder will make."""
    data, decoded = encode(samples)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK // FRAMES_PER_BLOCK, BLOCK, 4, 2,
                      FRAMES_PER_BLOCK)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"fact", struct.pack("<I", len(samples)))
    body += chunk(b"data", data)
    return b"RIFF" + struct.pack("<I", len(body)) + body, decoded


def snr(source, decoded):
    """Signal to noise of the decoded samples against the source, in decibels."""
    signal = sum(s * s for s in source)
    noise = sum((s - d) ** 2 for s, d in zip(source, decoded))
    return math.inf if noise == 0 else 10 * math.log10(max(signal, 1) / noise)


def sweep():
    """A test signal over three blocks and part of a fourth: a rising tone, silence that takes
    the step to its smallest, and a square wave at full scale that takes it to its largest."""
    out = []
    for i in range(3 * FRAMES_PER_BLOCK + 101):
        if i < 1200:
            v = int(12000 * math.sin(i * i / 20000.0))
        elif i < 1600:
            v = 0
        else:
            v = 32767 if i // 40 % 2 else -32768
        out.append(v)
    return out


if __name__ == "__main__":
    # ima_adpcm.py WAV S16: the sweep as a clip, and the samples the decoder must make from it.
    import sys

    data, decoded = wav_bytes(sweep(), 22050)
    with open(sys.argv[1], "wb") as f:
        f.write(data)
    with open(sys.argv[2], "wb") as f:
        f.write(struct.pack("<%dh" % len(decoded), *decoded))
