#!/usr/bin/env bash
# The first three levels from a fresh data folder, played with their shipped solutions and the
# placeholder adverts: leaving the first level-clear screen inside the first 45 s of the install,
# the "LevelClear" interstitial is skipped by its condition and the next level loads; the player
# waits on the second level-clear screen until 50 s have passed, and the interstitial is shown, the
# next level loads behind it, the player closes it after its count-down and plays the third level
# to its clear. The script is built step by step from probe runs, as a player reacts to the screen.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$build/pincut" "$src/assets/stages/solutions" "$tmp" <<'EOF'
import json, os, subprocess, sys

game, solutions, tmp = sys.argv[1:4]
script = []

def fail(msg, trace=None):
    print("advert level-clear scenario: " + msg)
    for line in trace or []:
        if line["event"] not in ("analytics", "panel", "knock", "sound", "vibrate", "camera"):
            print(json.dumps(line)[:200])
    sys.exit(1)

def run(exit_on, frames=12000):
    data = os.path.join(tmp, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    path, trace = os.path.join(tmp, "s.json"), os.path.join(tmp, "t.jsonl")
    json.dump(script, open(path, "w"))
    subprocess.run([game, "--headless", "--data-dir", data, "--input", path, "--trace", trace,
                    "--exit-on", exit_on, "--frames", str(frames)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [json.loads(l) for l in open(trace)]

def frame_of(trace, event, nth=1, **fields):
    hits = [l for l in trace if l["event"] == event and all(l.get(k) == v for k, v in fields.items())]
    return hits[nth - 1]["frame"] if len(hits) >= nth else None

def play_level(level, offset):
    for e in json.load(open(os.path.join(solutions, "level%d.json" % level))):
        script.append(dict(e, frame=e["frame"] + offset))

def tap(frame, x, y):
    script.extend([{"frame": frame, "phase": "down", "x": x, "y": y}, {"frame": frame + 3, "phase": "up", "x": x, "y": y}])

NEXT = (540, 400)      # the level-clear screen's next button
CLOSE = (990, 1830)    # the placeholder advert's close button, top right
LATER = (540, 835)     # the rating dialog's later button

# Level 1, left as soon as the next button is up.
play_level(0, 0)
t = run("level_clear")
clear = frame_of(t, "level_clear") or fail("level 1 did not clear", t)
tap(clear + 260, *NEXT)
t = run("scene_loaded:2")
reload1 = frame_of(t, "scene_loaded", 2) or fail("no second level after level 1", t)
first = [l for l in t if l["event"] == "ad_result" and l["key"] == "LevelClear"]
if not first or first[0]["ok"] or first[0]["error"] != "SkippedByConditionToShow":
    fail("the first level-clear interstitial was not skipped by its condition", t)
if any(l["event"] == "ad_shown" for l in t):
    fail("an advert was shown in the first 45 s", t)

# Level 2, then the player waits on its level-clear screen until 50 s have passed.
play_level(1, reload1)
t = run("level_clear:2")
clear = frame_of(t, "level_clear", 2) or fail("level 2 did not clear", t)
# The rating dialog opens on this screen; the player leaves it for later.
t = run("rating")
asked = frame_of(t, "rating", action="shown") or fail("no rating dialog after level 2", t)
tap(asked + 30, *LATER)
tap(max(clear + 260, 50 * 60), *NEXT)
t = run("ad_shown")
shown = frame_of(t, "ad_shown", kind="interstitial", key="LevelClear") or fail("no level-clear interstitial", t)
# Closed after its count-down (3 s); the next level has loaded behind it by then.
tap(shown + 220, *CLOSE)
t = run("scene_loaded:3")
reload2 = frame_of(t, "scene_loaded", 3) or fail("no third level after the advert", t)
closed = frame_of(t, "ad_closed", kind="interstitial")
if closed is None or not (shown < closed <= reload2):
    fail("the interstitial did not report itself closed before the next level", t)

# Level 3, played once the advert is gone.
play_level(2, shown + 240)
t = run("level_clear:3")
if frame_of(t, "level_clear", 3) is None:
    fail("level 3 did not clear after the advert was closed", t)
if any(l["event"] == "error" for l in t):
    fail("error lines in the trace", t)
print("advert level-clear scenario ok")
EOF
