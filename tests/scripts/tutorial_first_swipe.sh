#!/usr/bin/env bash
# A first-time player (fresh data folder) meets the cut hint on level 1's first stage and follows
# it: one plain swipe from where the finger's circle starts to where it ends (read from the hint's
# own template, on the 1080 x 1920 screen) clears the stage, and the hint goes with the clear.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$build/pincut" "$src/assets" "$tmp" <<'PY'
import json, os, subprocess, sys

game, assets, tmp = sys.argv[1:4]
stage = json.load(open(os.path.join(assets, "stages/normal/l00_s0.json")))
hint = [c for c in stage["children"] if c.get("name") == "TutorialCanvas"]
if not hint:
    sys.exit("tutorial scenario: level 1's first stage carries no cut hint")
canvas = json.load(open(os.path.join(assets, hint[0]["template"])))

def node(tree, name):
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        found = node(c, name)
        if found:
            return found

def fields(n, kind):
    return next(c.get("fields", {}) for c in n["components"] if c["type"] == kind)

scaler = fields(canvas, "CanvasScaler")
scale = 1080 / scaler["referenceResolution"][0]
circle = fields(node(canvas, "Circle"), "RectTransform")["anchoredPosition"]
finger = fields(node(canvas, "Finger"), "TutorialFinger")
start = [540 + circle[0] * scale, 960 + circle[1] * scale]
end = [start[i] + finger["direction"][i] * finger["distance"] * scale for i in range(2)]

steps = 12
script = [{"frame": 3, "phase": "down", "x": 540, "y": 120}, {"frame": 4, "phase": "up"},
          {"frame": 60, "phase": "down", "x": start[0], "y": start[1]}]
for i in range(1, steps + 1):
    script.append({"frame": 60 + i, "phase": "move", "x": start[0] + (end[0] - start[0]) * i / steps,
                   "y": start[1] + (end[1] - start[1]) * i / steps})
script.append({"frame": 61 + steps, "phase": "up"})
path, trace, data = (os.path.join(tmp, n) for n in ("s.json", "t.jsonl", "data"))
json.dump(script, open(path, "w"))
subprocess.run([game, "--headless", "--data-dir", data, "--input", path, "--trace", trace,
                "--exit-on", "stage_clear", "--frames", "900"],
               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
t = [json.loads(l) for l in open(trace)]

def fail(msg):
    print("tutorial scenario: " + msg)
    for l in t:
        if l["event"] in ("tutorial", "cut", "stage_clear", "stage_live", "error", "scene_loaded"):
            print(json.dumps(l)[:200])
    sys.exit(1)

tutorial = [l for l in t if l["event"] == "tutorial"]
cuts = [l for l in t if l["event"] == "cut"]
clears = [l for l in t if l["event"] == "stage_clear"]
if not tutorial or tutorial[0]["shown"] is not True or tutorial[0]["frame"] >= 60:
    fail("the hint was not shown before the swipe")
if [c["ropes"] for c in cuts] != [1]:
    fail("the one swipe did not cut the rope")
if not clears or clears[0]["stage_id"] != 0 or clears[0]["skipped"]:
    fail("the stage was not cleared")
if tutorial[-1]["shown"] is not False or not 60 < tutorial[-1]["frame"] <= clears[0]["frame"]:
    fail("the hint did not go with the clear")
if any(l["event"] == "error" for l in t):
    fail("error lines in the trace")
print("tutorial scenario ok")
PY
