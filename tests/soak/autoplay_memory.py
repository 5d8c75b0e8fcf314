#!/usr/bin/env python3
"""Plays many rooms by `chimera autoplay` and checks that the resident memory stays flat.

  autoplay_memory.py --chimera build-soak/bin/chimera --rooms 10000
The game prints `rooms K: rss N KiB` every --every rooms; the peak of the readings in the
first thousand rooms and the peak in the last thousand must be within --tolerance (10%) of
each other. Peaks, not means: the first rooms fill caches and pools that later rooms reuse.
The play starts from --start-save (a seasoned player, whose battles are short) with
`--hold-inventory`: every won room banks an item, and an inventory of thousands of items is
progress the player keeps, not memory a room left behind, so each run starts again from the
save's own inventory.
Exit 0 when the run ends well and the memory holds, 1 otherwise (a sanitizer finding, an
error exit, a missing command or reading), 2 on bad arguments.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

READING = re.compile(r"^rooms (\d+): rss (\d+) KiB$")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--chimera", required=True, help="the chimera program")
    ap.add_argument("--rooms", type=int, default=10000)
    ap.add_argument("--every", type=int, default=100, help="rooms between two readings")
    ap.add_argument("--window", type=int, default=1000, help="rooms at each end compared")
    ap.add_argument("--tolerance", type=float, default=0.10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="build-soak/autoplay", help="the data folder to play in")
    ap.add_argument("--start-save", default="tests/scripts/campaign-run.data/chimera.sav.json",
                    help="the save to start from, as the JSON of `chimera save dump`")
    args = ap.parse_args()
    if args.rooms < 2 * args.window or args.every < 1 or args.every > args.window:
        print("autoplay_memory: --rooms must hold two windows, each of at least one reading",
              file=sys.stderr)
        return 2
    if not os.access(args.chimera, os.X_OK):
        print(f"autoplay_memory: {args.chimera} is not a program that can be run",
              file=sys.stderr)
        return 2
    usage = subprocess.run([args.chimera, "--help"], capture_output=True, text=True)
    if not re.search(r"^\s+autoplay\b", usage.stdout + usage.stderr, re.M):
        print(f"autoplay_memory: FAIL: {args.chimera} has no autoplay command, so the "
              f"{args.rooms}-room soak cannot run")
        return 1

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    packed = subprocess.run([args.chimera, "save", "pack", args.start_save,
                             os.path.join(args.work, "chimera.sav")],
                            capture_output=True, text=True)
    if packed.returncode != 0:
        print(f"autoplay_memory: FAIL: cannot pack {args.start_save}: {packed.stderr.strip()}")
        return 1
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    command = [args.chimera, "autoplay", "--rooms", str(args.rooms), "--seed", str(args.seed),
               "--data-dir", args.work, "--rss-every", str(args.every), "--hold-inventory"]
    print("playing: " + " ".join(command), flush=True)
    readings = {}
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          env=env) as game:
        findings = []
        for line in game.stdout:
            line = line.rstrip("\n")
            m = READING.match(line)
            if m:
                readings[int(m.group(1))] = int(m.group(2))
                if int(m.group(1)) % args.window == 0:
                    print(line, flush=True)
            elif "runtime error:" in line or "Sanitizer" in line or line.startswith("error:"):
                findings.append(line)
        status = game.wait()
    for line in findings[:20]:
        print(line)
    if status != 0 or findings:
        print(f"autoplay_memory: FAIL: autoplay of {args.rooms} rooms exited {status} with "
              f"{len(findings)} error or sanitizer lines")
        return 1

    first = [kib for room, kib in readings.items() if room <= args.window]
    last = [kib for room, kib in readings.items() if room > args.rooms - args.window]
    if not first or not last:
        print(f"autoplay_memory: FAIL: no rss reading in the first or the last {args.window} "
              f"rooms ({len(readings)} readings in all)")
        return 1
    first_peak, last_peak = max(first), max(last)
    change = (last_peak - first_peak) / first_peak
    verdict = "within" if abs(change) <= args.tolerance else "FAIL: beyond"
    print(f"resident memory: first {args.window} rooms {first_peak} KiB, last "
          f"{args.window} rooms {last_peak} KiB ({change:+.1%}, {verdict} "
          f"{args.tolerance:.0%})")
    return 0 if abs(change) <= args.tolerance else 1


if __name__ == "__main__":
    sys.exit(main())
