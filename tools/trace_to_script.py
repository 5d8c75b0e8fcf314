#!/usr/bin/env python3
"""Turns the touches of `chimera autoplay --trace` into a play script that makes them again,
frame for frame: a `wait` for the frames between two touches and a `tap X,Y` for each, with
what the bot touched as the line's comment. Played with the same seed from the same start
(`chimera --seed N script FILE` in a fresh data folder), the game goes the same way.

    build/bin/chimera --data-dir D autoplay --seed 1 --trace 2>/dev/null |
        tools/trace_to_script.py --expect 'save /playerAttributes/_bossesSlain/0 "plains_thornback"' > FILE

Each --expect is written as an `expect` line at the end; --header lines as comments at the top.
"""
import argparse
import re
import sys

FRAMES_A_SECOND = 60
TOUCH = re.compile(r"^(\d+\.\d+) s tap (.*) at (-?\d+),(-?\d+)$")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--expect", action="append", default=[], help="an expect line for the end")
    ap.add_argument("--header", action="append", default=[], help="a comment line for the top")
    args = ap.parse_args()
    out = ["# " + h for h in args.header]
    frame = 0  # the frame the script is at
    touches = 0
    for line in sys.stdin:
        m = TOUCH.match(line.strip())
        if not m:
            continue
        at = round(float(m.group(1)) * FRAMES_A_SECOND)
        if at > frame:
            # Half a frame short, so that the wait ends on the frame, whatever the rounding.
            out.append("wait %.4f" % ((at - frame - 0.5) / FRAMES_A_SECOND))
        out.append("tap %s,%s  # %s" % (m.group(3), m.group(4), m.group(2).replace('"', "'")))
        frame = at + 2  # a tap presses for one frame and releases for one
        touches += 1
    if not touches:
        sys.exit("trace_to_script: no touches in the input (is it `chimera autoplay --trace`?)")
    out += ["expect " + e for e in args.expect]
    print("\n".join(out))


if __name__ == "__main__":
    main()
