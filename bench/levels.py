#!/usr/bin/env python3
"""Headless speed of whole levels: plays every shipped level with its kept solution, from the title
to its level-clear, and prints per level the frames played, the frame of the clear, start-up, mean
and 99th-percentile frame time and the real-time factor (game time over the time of the frames,
start-up excluded), then the mean factor. Times are wall times, or with --cpu-time the CPU time of
the game's thread (steadier on a busy machine).

    python3 bench/levels.py [--build build] [--cpu N] [--repeat K] [--clears FILE] [--cpu-time]

--cpu pins every run to one core (taskset); --repeat keeps each level's fastest of K runs; --clears
writes the frames of every stage and level clear per level (JSON), to compare two builds' play.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOLUTIONS = os.path.join(ROOT, "assets", "stages", "solutions")


def levels():
    """(name, flag, number, solution file) of every level with a kept solution, normal levels first."""
    out = []
    for kind, flag, table in (("level", "--level", "NormalLevelTable.json"), ("bonus", "--bonus", "BonusLevelTable.json")):
        with open(os.path.join(ROOT, "assets", "levels", table)) as f:
            count = len(json.load(f)["levelInfoList"])
        for n in range(count):
            script = os.path.join(SOLUTIONS, f"{kind}{n}.json")
            if os.path.exists(script):
                out.append((f"{kind} {n}", flag, n, script))
    return out


def play(game, flag, number, script, cpu):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.jsonl")
        cmd = [game, "--headless", flag, str(number), "--input", script, "--exit-on", "level_clear",
               "--frames", "20000", "--frame-stats", "--data-dir", os.path.join(tmp, "data"), "--trace", trace]
        if cpu is not None:
            cmd = ["taskset", "-c", str(cpu)] + cmd
        run = subprocess.run(cmd, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed ({run.returncode}):\n{run.stderr}")
        stats = json.loads(run.stdout.strip().splitlines()[-1])
        with open(trace) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        stats["clears"] = [line["frame"] for line in lines if line["event"] in ("stage_clear", "level_clear")]
        stats["errors"] = [line["message"] for line in lines if line["event"] == "error"]
        if not lines or lines[-1]["event"] != "level_clear":
            sys.exit(f"{' '.join(cmd)}: the level did not clear")
        return stats


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--cpu", type=int)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--clears")
    parser.add_argument("--cpu-time", action="store_true")
    args = parser.parse_args()
    game = os.path.join(args.build, "pincut")
    key = "cpu_" if args.cpu_time else ""
    print(f"{'level':<10}{'frames':>7}{'clear at':>9}{'start ms':>10}{'mean us':>9}{'p99 us':>8}{'max us':>8}{'x real':>8}")
    factors = []
    clears = {}
    for name, flag, number, script in levels():
        runs = [play(game, flag, number, script, args.cpu) for _ in range(args.repeat)]
        best = max(runs, key=lambda s: s[key + "realtime_factor"])
        factors.append(best[key + "realtime_factor"])
        clears[name] = best["clears"]
        print(f"{name:<10}{best['frames']:>7}{best['clears'][-1]:>9}{best['startup_ms']:>10.1f}"
              f"{best[key + 'frame_mean_us']:>9.0f}{best[key + 'frame_p99_us']:>8.0f}{best[key + 'frame_max_us']:>8.0f}"
              f"{best[key + 'realtime_factor']:>8.0f}")
        for e in best["errors"]:
            print(f"  error line: {e}")
    if args.clears:
        with open(args.clears, "w") as f:
            json.dump(clears, f, indent=1)
    print(f"mean real-time factor over {len(factors)} levels: {sum(factors) / len(factors):.0f}")


if __name__ == "__main__":
    main()
