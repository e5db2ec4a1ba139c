#!/usr/bin/env bash
# The paid skip played headless: level 5's first stage is lost twice (its swinging ball is cut
# loose at the wrong moment) and retried; after the second retry the skip button is offered, the
# player taps it, watches the placeholder rewarded video to its end, and the stage counts as
# cleared, skipped, with the next stage live. Checked on the trace, with no error lines.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$build/pincut" "$src/tests/scripts/retry_twice_swipes.json" "$tmp" <<'PY'
import json, os, subprocess, sys

game, swipes, tmp = sys.argv[1:4]
script = json.load(open(swipes))

def run(exit_on, frames=4000):
    data = os.path.join(tmp, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    path, trace = os.path.join(tmp, "s.json"), os.path.join(tmp, "t.jsonl")
    json.dump(script, open(path, "w"))
    subprocess.run([game, "--headless", "--level", "4", "--data-dir", data, "--input", path, "--trace", trace,
                    "--exit-on", exit_on, "--frames", str(frames)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [json.loads(l) for l in open(trace)]

def fail(msg, trace):
    print("skip scenario: " + msg)
    for l in trace:
        if l["event"] in ("retry_offered", "retry", "skip_offered", "stage_clear", "stage_live", "error") \
                or l["event"].startswith("ad_"):
            print(json.dumps(l)[:200])
    sys.exit(1)

t = run("skip_offered")
offers = [l for l in t if l["event"] == "skip_offered"]
retries = [l for l in t if l["event"] == "retry"]
if len(offers) != 1 or len(retries) != 2:
    fail("expected the skip offer with the second retry", t)
offered = offers[0]["frame"]
stage = offers[0]["stage_id"]
# The skip button sits at the bottom centre of the 1080 x 1920 screen.
script = [e for e in script if e["frame"] < offered]
script += [{"frame": offered + 30, "phase": "down", "x": 540, "y": 160},
           {"frame": offered + 33, "phase": "up", "x": 540, "y": 160}]
t = run("stage_live:4")
shown = [l for l in t if l["event"] == "ad_shown" and l["kind"] == "rewarded" and l["key"] == "SkipStage"]
closed = [l for l in t if l["event"] == "ad_closed" and l["kind"] == "rewarded"]
clears = [l for l in t if l["event"] == "stage_clear"]
if not shown or not closed or closed[0]["rewarded"] is not True:
    fail("the skip video was not shown and watched to its end", t)
if not clears or clears[0]["stage_id"] != stage or clears[0]["skipped"] is not True:
    fail("the stage was not cleared as skipped", t)
if not (shown[0]["frame"] < closed[0]["frame"] <= clears[0]["frame"]):
    fail("the stage was skipped before the video ended", t)
lives = [l for l in t if l["event"] == "stage_live" and l["stage_id"] == stage + 1]
if not lives:
    fail("the next stage did not go live", t)
if any(l["event"] == "error" for l in t):
    fail("error lines in the trace", t)
print("skip scenario ok")
PY
