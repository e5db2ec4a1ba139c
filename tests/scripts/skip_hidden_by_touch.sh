#!/usr/bin/env bash
# The skip offer withdrawn by a touch on the play area, played headless: after level 5's first
# stage is retried twice and the skip button appears, the player taps the stage; a tap where the
# button was then asks for no video, and the stage is still in play.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$build/pincut" "$src/tests/scripts/retry_twice_swipes.json" "$tmp" <<'PY'
import json, os, subprocess, sys

game, swipes, tmp = sys.argv[1:4]
script = json.load(open(swipes))

def run(script, exit_on, frames):
    data = os.path.join(tmp, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    path, trace = os.path.join(tmp, "s.json"), os.path.join(tmp, "t.jsonl")
    json.dump(script, open(path, "w"))
    until = ["--exit-on", exit_on] if exit_on else []
    subprocess.run([game, "--headless", "--level", "4", "--data-dir", data, "--input", path, "--trace", trace,
                    *until, "--frames", str(frames)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [json.loads(l) for l in open(trace)]

def fail(msg, trace):
    print("skip hider scenario: " + msg)
    for l in trace:
        if l["event"] in ("retry", "skip_offered", "stage_clear", "cut", "error") or l["event"].startswith("ad_"):
            print(json.dumps(l)[:200])
    sys.exit(1)

t = run(script, "skip_offered", 4000)
offers = [l for l in t if l["event"] == "skip_offered"]
if len(offers) != 1:
    fail("expected the skip offer with the second retry", t)
offered = offers[0]["frame"]
# A tap on the empty sky of the stage, then one where the skip button sits (bottom centre).
script = [e for e in script if e["frame"] < offered]
script += [{"frame": offered + 20, "phase": "down", "x": 540, "y": 1500},
           {"frame": offered + 22, "phase": "up", "x": 540, "y": 1500},
           {"frame": offered + 40, "phase": "down", "x": 540, "y": 160},
           {"frame": offered + 43, "phase": "up", "x": 540, "y": 160}]
t = run(script, None, offered + 200)
asked = [l for l in t if l["event"] == "ad_request" and l["key"] == "SkipStage"]
if asked:
    fail("the withdrawn skip button still asked for its video", t)
if any(l["event"] == "stage_clear" for l in t):
    fail("the stage was cleared", t)
if not any(l["event"] == "cut" and l["frame"] >= offered + 20 for l in t):
    fail("the tap on the stage was not taken by the cutter", t)
if any(l["event"] == "error" for l in t):
    fail("error lines in the trace", t)
print("skip hider scenario ok")
PY
