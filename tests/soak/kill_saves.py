#!/usr/bin/env python3
"""Kills a game that saves in a loop at random moments and checks the save file it leaves.

Each scenario is a play script with its starting data folder. Runs without kills first record
the save file after each line of the script (the script cut after that line, played to its
end): those are the states a player's actions leave. Then the game is started again and
again and killed with SIGKILL after a random delay within the length of a whole run. After
every kill:
  - the save file loads (`chimera save dump` reads it), or is absent where it was absent;
  - it is one of the recorded states (the play time aside), never one between two of them;
  - the game started again from it logs no error;
  - no temporary file (.NAME.tmp-*) is left beside it once the game has started again.

  kill_saves.py --chimera build/bin/chimera --kills 200
  kill_saves.py --chimera build/bin/chimera --scenario builder --at 0.031   # replay one kill
Exit 0 when every kill passed, 1 on any failure, 2 on bad arguments or a scenario that does
not play without kills.
"""

import argparse
import concurrent.futures
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SAVE = "chimera.sav"
ABSENT = "(no save file)"

# name: (script, folder of NAME.json saves or None, what it saves)
SCENARIOS = {
    "builder": ("tests/soak/builder-saves.script", "tests/soak/builder-saves.data",
                "the builder's Save after each of five changes"),
    "campaign": ("tests/scripts/campaign-run.script", "tests/scripts/campaign-run.data",
                 "a whole run: loot banked at the bonfire, the boss, the way home"),
    "lost-battle": ("tests/scripts/lost-battle.script", "tests/scripts/lost-battle.data",
                    "two runs, each ending in a lost battle"),
    "prologue": ("tests/scripts/prologue.script", None, "a first start to the prologue's end"),
}

# Lines that only look at the game: the file after them is the file after the line before.
LOOKING = ("expect", "screenshot", "#")


class Failure(Exception):
    pass


def plural(n, word):
    return f"{n} {word}" + ("" if n == 1 else "s")


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


class Scenario:
    def __init__(self, name, chimera, work):
        script, data, self.what = SCENARIOS[name]
        self.name = name
        self.chimera = chimera
        self.work = os.path.join(work, name)
        self.script = os.path.join(SOURCE, script)
        try:
            with open(self.script) as f:
                self.lines = f.read().splitlines()
        except OSError as e:
            raise Failure(f"cannot read the script {self.script}: {e.strerror}")
        self.fixture = os.path.join(self.work, "fixture")
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.fixture)
        for json_path in sorted(glob.glob(os.path.join(SOURCE, data, "*.json")) if data else []):
            out = os.path.join(self.fixture, os.path.basename(json_path)[: -len(".json")])
            packed = run([chimera, "save", "pack", json_path, out])
            if packed.returncode != 0:
                raise Failure(f"cannot pack {json_path}: {packed.stderr.strip()}")
        self.states = set()  # canonical JSON without the play time, after some line
        self.seen = set()
        self.length = None  # seconds of wall time a whole run takes

    def fresh_folder(self, label):
        folder = os.path.join(self.work, label)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.fixture, folder)
        return folder

    def play_command(self, folder, script):
        return [self.chimera, "--data-dir", folder, "--seed", "1", "script", script]

    def state_of(self, folder):
        """The save file as canonical JSON, and without its play time (which differs by when
        the save happened); raises Failure naming why it does not load."""
        path = os.path.join(folder, SAVE)
        if not os.path.lexists(path):
            return ABSENT, ABSENT
        dumped = run([self.chimera, "save", "dump", path])
        if dumped.returncode != 0:
            raise Failure(f"the save file does not load: {dumped.stderr.strip()}")
        record = json.loads(dumped.stdout)
        record.pop("TotalTimePlayed", None)
        return dumped.stdout, json.dumps(record, sort_keys=True)

    def after_lines(self, count):
        """Plays the script's first `count` lines; the save file's states then."""
        label = f"record-{count:04d}"
        folder = self.fresh_folder(label)
        cut = os.path.join(self.work, label + ".script")
        with open(cut, "w") as f:
            f.write("\n".join(self.lines[:count]) + "\n")
        started = time.monotonic()
        played = run(self.play_command(folder, cut))
        took = time.monotonic() - started
        if played.returncode != 0:
            raise Failure(f"{self.script} does not play without kills when cut after line "
                          f"{count}: {(played.stdout + played.stderr).strip()}")
        states = self.state_of(folder)
        shutil.rmtree(folder)
        os.remove(cut)
        return states, took

    def record(self):
        """Finds every state the file holds after a line, by halving: the play time grows
        with every save, so a file the same after two lines was not saved between them."""
        cuts = [0] + [i + 1 for i, line in enumerate(self.lines)
                      if line.strip() and not line.strip().startswith(LOOKING)]
        found = {}

        def at(i):
            if i not in found:
                found[i] = self.after_lines(cuts[i])[0]
            return found[i]

        def between(lo, hi):
            if hi - lo > 1 and at(lo)[0] != at(hi)[0]:
                mid = (lo + hi) // 2
                between(lo, mid)
                between(mid, hi)

        between(0, len(cuts) - 1)
        self.states = {states[1] for states in found.values()}
        self.plays = len(found)

    def time_run(self):
        # The middle of three, with room for a slower machine: a delay past the end of a run
        # is drawn again.
        took = sorted(self.after_lines(len(self.lines))[1] for _ in range(3))
        self.length = 1.2 * took[1]

    def describe(self, state):
        if state == ABSENT:
            return ABSENT
        record = json.loads(state)
        creature = (record.get("serializedCreature") or {}).get("bodyParts") or []
        inventory = (record.get("serializedInventory") or {}).get("_serializedItems") or []
        return f"{len(inventory)} items in the inventory + {len(creature)} on the creature"

    def kill_once(self, delay, label):
        """One kill after `delay` seconds; None if the game ended first, else the findings."""
        folder = self.fresh_folder(label)
        game = subprocess.Popen(self.play_command(folder, self.script),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        if game.wait() != -signal.SIGKILL:
            shutil.rmtree(folder)
            return None
        found = {"left_temp": bool(glob.glob(os.path.join(folder, ".*.tmp-*")))}
        problems = []
        try:
            state = self.state_of(folder)[1]
            if state in self.states:
                self.seen.add(state)
            else:
                known = ", ".join(sorted({self.describe(s) for s in self.states}))
                problems.append(f"the save file holds a state between two saves, "
                                f"{self.describe(state)}; the script's lines leave {known}")
                found["torn"] = True
        except Failure as e:
            problems.append(str(e))
        restart = os.path.join(self.work, "restart.script")
        with open(restart, "w") as f:
            f.write("wait 0.5\n")
        again = run(self.play_command(folder, restart))
        errors = [l for l in again.stderr.splitlines() if l.startswith("error:")]
        if errors:
            problems.append(f"the game started again from it logs {errors[0]}")
        elif again.returncode != 0:
            problems.append(f"the game started again from it exits {again.returncode}")
        left = sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, ".*.tmp-*")))
        if left:
            found["temp_after_restart"] = True
            problems.append(f"a temporary file is left after the game started again: "
                            f"{', '.join(left)}")
        found["problems"] = problems
        if not problems:
            shutil.rmtree(folder)
        return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--chimera", required=True, help="the chimera program")
    ap.add_argument("--kills", type=int, default=200, help="kills in all, shared by scenarios")
    ap.add_argument("--seed", type=int, help="seed of the kill delays (default: from the clock)")
    ap.add_argument("--scenario", action="append", choices=sorted(SCENARIOS),
                    help="only this scenario (repeatable)")
    ap.add_argument("--at", type=float, help="one kill this many seconds after the start")
    ap.add_argument("--work", default=None, help="scratch folder (default: build/soak-kills)")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("CHIMERA_JOBS", "4")))
    args = ap.parse_args()
    if not os.access(args.chimera, os.X_OK):
        print(f"kill_saves: {args.chimera} is not a program that can be run", file=sys.stderr)
        return 2
    if args.kills < 1 or args.jobs < 1:
        print("kill_saves: --kills and --jobs need a positive number", file=sys.stderr)
        return 2
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    work = os.path.abspath(args.work or os.path.join(SOURCE, "build", "soak-kills"))
    names = args.scenario or list(SCENARIOS)

    try:
        scenarios = [Scenario(name, os.path.abspath(args.chimera), work) for name in names]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for done in [pool.submit(s.record) for s in scenarios]:
                done.result()
        for s in scenarios:
            s.time_run()
            print(f"{s.name}: {s.what}; {plural(len(s.states), 'state')} after its {len(s.lines)} "
                  f"lines ({s.plays} plays without kills); a run takes {s.length * 1000:.0f} ms")
    except Failure as e:
        print(f"kill_saves: {e}", file=sys.stderr)
        return 2

    if args.at is not None:
        plan = [(s, args.at) for s in scenarios]
    else:
        # The builder saves the most often in the shortest run: it takes the larger share.
        weights = [2 if s.name == "builder" else 1 for s in scenarios]
        share = [args.kills * w // sum(weights) for w in weights]
        share[0] += args.kills - sum(share)
        plan = [(s, None) for s, n in zip(scenarios, share) for _ in range(n)]

    failures = []
    stats = {s.name: {"kills": 0, "torn": 0, "left_temp": 0, "temp_after": 0,
                      "failed": 0} for s in scenarios}
    for index, (s, at) in enumerate(plan):
        st = stats[s.name]
        for _ in range(50):  # a delay past a quick run's end kills nothing: draw again
            delay = at if at is not None else rng.uniform(0.0, s.length)
            found = s.kill_once(delay, f"kill-{index:04d}")
            if found is not None or at is not None:
                break
        if found is None:
            print(f"{s.name}: the game ended before the kill at {delay:.4f} s")
            continue
        st["kills"] += 1
        st["torn"] += found.get("torn", False)
        st["left_temp"] += found["left_temp"]
        st["temp_after"] += found.get("temp_after_restart", False)
        if found["problems"]:
            st["failed"] += 1
            failures.append((s, index, delay, found["problems"]))

    for s, index, delay, problems in failures:
        print(f"FAIL {s.name} kill {index} at {delay:.4f} s (replay: --scenario {s.name} "
              f"--at {delay:.4f}; seed {seed}; folder {s.work}/kill-{index:04d}):")
        for p in problems:
            print(f"  {p}")
    total = {k: sum(st[k] for st in stats.values()) for k in next(iter(stats.values()))}
    for s in scenarios:
        st = stats[s.name]
        print(f"{s.name}: {plural(st['kills'], 'kill')}, {len(s.seen)} of {len(s.states)} "
              f"states seen, {st['torn']} tore a save, {st['left_temp']} left a temporary file "
              f"at the kill, {st['temp_after']} still there after a restart, "
              f"{st['failed']} failed")
    print(f"{plural(total['kills'], 'kill')} (seed {seed}): {total['torn']} tore a save, "
          f"{total['temp_after']} left a temporary file for good, {total['failed']} failed in all")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
