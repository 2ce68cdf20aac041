#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random instants while it saves, a few hundred times.

Run by hand (not part of ctest):  tools/save-kill-test.py [--game build/brannock-heroes] [--kills 300]

Each round starts the game on the saved folder with a play script that saves about every frame
(a key is due every 600 device seconds, so each skip and tick writes the save; the backup follows
every 15 minutes of play), kills it at a random instant, then starts it again on a short script
and checks that:
  - the main save loads (no decode failure, no backup, no new game),
  - the save did not go back (the killed run's completed saves are kept: a run that printed
    "game saved" leaves a newer main file than it found),
  - after that start no temporary file of a writer is left in the folder.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPORARY = re.compile(r"^\..+\.tmp-\d+-\d+$")
BAD_LOAD = ("Decode failed", "used backup", "No Save Files Found", "could not be", "incompatible", "damaged")


def temporaries(folder):
    return [n for n in os.listdir(folder) if TEMPORARY.match(n)]


def key_time(folder):
    with open(os.path.join(folder, "PlayerData.txt"), encoding="utf-8") as f:
        return json.load(f)["player"]["timeTillNextKey"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "brannock-heroes"))
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=25)
    parser.add_argument("--longest", type=float, default=2.0, help="latest kill, seconds after start")
    args = parser.parse_args()
    draw = random.Random(args.seed)

    work = tempfile.mkdtemp(prefix="bh-kill-test-")
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(ROOT, "tests", "play", "save-resume.data"), data)
    saving = os.path.join(work, "saving.play")
    check = os.path.join(work, "check.play")
    with open(check, "w") as f:
        f.write("wait 300\nexpect scene MainMenu\nexpect file PlayerData.txt\nquit\n")

    def run(script, out):
        return subprocess.Popen([args.game, "--headless", "--seed", "1", "--data-dir", data, "--script", script],
                                stdout=out, stderr=subprocess.STDOUT)

    # A first start writes the version file and brings the keys to full.
    with open(os.path.join(work, "first.txt"), "w") as out:
        if run(check, out).wait() != 0:
            sys.exit("the first start failed")

    kills = lost = regressed = littered = left = saves = backups = 0
    for round_ in range(args.kills):
        before = key_time(data)
        # The device clock starts at the real time and the last run skipped ahead: the script first
        # skips past the saved key time, so every step of it is a due key and a save.
        with open(saving, "w") as f:
            f.write(f"skip {max(0, int(before - time.time()) + 1)}\n" + "skip 600\nwait 500\n" * 4000 + "quit\n")
        log = os.path.join(work, "killed.txt")
        with open(log, "w") as out:
            game = run(saving, out)
            time.sleep(draw.uniform(0.02, args.longest))
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
                kills += 1
            game.wait()
        with open(log, errors="replace") as f:
            text = f.read()
        saved = text.count("game saved\t")
        saves += saved
        backups += text.count("backup")
        litter = temporaries(data)
        littered += len(litter)

        with open(os.path.join(work, "check.txt"), "w") as out:
            rc = run(check, out).wait()
        with open(os.path.join(work, "check.txt"), errors="replace") as f:
            checked = f.read()
        bad = [line for line in checked.splitlines() if any(b in line for b in BAD_LOAD)]
        if rc != 0 or bad:
            lost += 1
            print(f"round {round_}: the main save did not load (exit {rc}): {bad[:3]}")
        elif saved and key_time(data) <= before:
            regressed += 1
            print(f"round {round_}: {saved} saves printed, but the main file is not newer")
        remaining = temporaries(data)
        left += len(remaining)
        if remaining:
            print(f"round {round_}: temporaries left after the next start: {remaining}")

    print(f"kills {kills}, saves completed {saves}, temporaries after kills {littered}, "
          f"main loads failed {lost}, saves lost {regressed}, temporaries left after the next start {left}")
    shutil.rmtree(work)
    sys.exit(1 if lost or regressed or left else 0)


if __name__ == "__main__":
    main()
