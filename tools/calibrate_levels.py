#!/usr/bin/env python3
"""Measures how many moves the built-in player needs for each level and suggests move limits.

The player plays the same whatever the move limit, so one analysis with every limit opened wide
tells, play by play, how many moves a win takes; the win rate under any tighter limit follows
from it. The script copies the assets, opens the limits, runs the game's own analysis and prints
per level: the limit now and the win rate it gives, the limit nearest the target curve and its
rate, and the rates one move either side.

    python3 tools/calibrate_levels.py [--chainpop build/release/chainpop] [--levels 1-44]
                                      [--plays 80] [--open 60] [--apply]

--apply writes the suggested limits into assets/catalogue.json (goals are left to the author: when
no limit comes near the target, the goals are what needs to change).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def target(level, breather):
    """The curve the catalogue is tuned to: nearly every play wins over the first five levels,
    then the rate falls gently to about 55 % at level 30 and levels on below that."""
    if level <= 5:
        rate = 0.97
    elif level <= 30:
        rate = 0.97 - (0.97 - 0.55) * (level - 5) / 25
    else:
        rate = max(0.45, 0.55 - 0.01 * (level - 30))
    return min(0.97, rate + 0.15) if breather else rate


def rate_within(wins_by_moves, plays, limit):
    return sum(wins_by_moves[: limit + 1]) / plays


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--chainpop", default=os.path.join(ROOT, "build", "release", "chainpop"))
    parser.add_argument("--levels", default="1-44")
    parser.add_argument("--plays", type=int, default=80)
    parser.add_argument("--open", type=int, default=60, help="the wide limit every level is measured with")
    parser.add_argument("--skill", default="0.75")
    parser.add_argument("--apply", action="store_true", help="write the suggested limits to the catalogue")
    args = parser.parse_args()
    first, last = (int(x) for x in re.fullmatch(r"(\d+)-(\d+)", args.levels).groups())

    catalogue_file = os.path.join(ROOT, "assets", "catalogue.json")
    with open(catalogue_file) as f:
        catalogue = json.load(f)
    levels = catalogue["levels"]

    with tempfile.TemporaryDirectory() as work:
        assets = os.path.join(work, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        opened = json.loads(json.dumps(catalogue))
        for level in opened["levels"]:
            level["moves"] = args.open
        with open(os.path.join(assets, "catalogue.json"), "w") as f:
            json.dump(opened, f)
        report_file = os.path.join(work, "report.json")
        subprocess.run(
            [args.chainpop, "--assets", assets, "--analyse-levels", args.levels, "--plays", str(args.plays),
             "--skill", args.skill, "--report", report_file],
            check=True, stdout=subprocess.DEVNULL)
        with open(report_file) as f:
            report = json.load(f)

    print("level  now  rate | target  limit  rate  (-1    +1)  | needs mean  never won")
    for measured in report["levels"]:
        number = measured["level"]
        level = levels[number - 1]
        breather = "breather" in level.get("notes", "")
        wins_by_moves = measured["winsByMovesUsed"]
        plays = measured["plays"]
        goal = target(number, breather)
        best = min(range(1, args.open + 1), key=lambda m: abs(rate_within(wins_by_moves, plays, m) - goal))
        used = [m for m, count in enumerate(wins_by_moves) for _ in range(count)]
        mean = sum(used) / len(used) if used else 0
        print(f"{number:5} {level['moves']:4} {rate_within(wins_by_moves, plays, level['moves']):5.2f} |"
              f" {goal:6.2f} {best:6} {rate_within(wins_by_moves, plays, best):5.2f}"
              f" ({rate_within(wins_by_moves, plays, best - 1):4.2f} {rate_within(wins_by_moves, plays, best + 1):4.2f})"
              f" | {mean:10.1f} {plays - len(used):10}" + ("  breather" if breather else ""))
        if args.apply:
            level["moves"] = best
    if args.apply:
        text = open(catalogue_file).read()
        # Only the numbers change, so the hand-kept layout of the catalogue stays as it is.
        index = iter(range(len(levels)))
        pattern = re.compile(r'("moves": )(-?\d+)')
        start = text.index('"levels"')
        head, tail = text[:start], text[start:]
        tail = pattern.sub(lambda m: m.group(1) + str(levels[next(index)]["moves"]), tail)
        with open(catalogue_file, "w") as f:
            f.write(head + tail)
    return 0


if __name__ == "__main__":
    sys.exit(main())
