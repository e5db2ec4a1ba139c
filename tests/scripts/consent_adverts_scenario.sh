#!/usr/bin/env bash
# A player in a sensitive region (--region DE) meets the consent dialog before anything starts:
# while it is open the stage cannot be played and no advert service starts. Accepting it starts the
# ad mediation, whose ad units start once it reports itself ready, and level 1 then plays with its
# solution, its interstitial requests answered by their show condition (never "consent
# undecided"). The next start over the same data folder asks nothing and starts the adverts at once.
set -euo pipefail
build="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$build/pincut" "$src/assets/stages/solutions/level1.json" "$tmp" <<'EOF'
import json, os, subprocess, sys

game, solution, tmp = sys.argv[1:4]
ACCEPT = (540, 663)  # the dialog's accept button on the 1080 x 1920 screen (origin bottom left)

def fail(msg, trace):
    print("consent adverts scenario: " + msg)
    for line in trace:
        if line["event"] in ("consent", "ad_start", "ad_result", "stage_clear", "level_clear", "error"):
            print(json.dumps(line)[:200])
    sys.exit(1)

def run(name, script, data, frames):
    path, trace = os.path.join(tmp, name + ".json"), os.path.join(tmp, name + ".jsonl")
    json.dump(script, open(path, "w"))
    subprocess.run([game, "--headless", "--level", "1", "--region", "DE", "--data-dir", os.path.join(tmp, data),
                    "--input", path, "--trace", trace, "--exit-on", "level_clear", "--frames", str(frames)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [json.loads(l) for l in open(trace)]

def lines(trace, event, **fields):
    return [l for l in trace if l["event"] == event and all(l.get(k) == v for k, v in fields.items())]

def states(trace):
    return [l["state"] for l in lines(trace, "consent")]

steps = json.load(open(solution))
shifted = [dict(e, frame=e["frame"] + 40) for e in steps]

# Not answered: the solution's swipes meet the dialog, nothing plays and nothing starts.
t = run("waiting", shifted, "waiting", 1500)
if states(t) != ["asking"]:
    fail("the dialog was not the only consent step: %s" % states(t), t)
if lines(t, "ad_start") or lines(t, "stage_clear"):
    fail("something started behind the open dialog", t)

# Accepted at frame 20: the mediation starts with the answer, its units when it reports back.
tap = [{"frame": 20, "phase": "down", "x": ACCEPT[0], "y": ACCEPT[1]},
       {"frame": 23, "phase": "up", "x": ACCEPT[0], "y": ACCEPT[1]}]
t = run("accepted", tap + shifted, "player", 4000)
if states(t) != ["asking", "accepted", "done"]:
    fail("the consent steps were %s" % states(t), t)
accepted = lines(t, "consent", state="accepted")[0]["frame"]
mediation = lines(t, "ad_start", step="mediation")
units = lines(t, "ad_start", step="units")
if not mediation or mediation[0]["frame"] < accepted or not units or units[0]["frame"] < mediation[0]["frame"]:
    fail("the adverts did not start after the answer, mediation before units", t)
if not lines(t, "level_clear"):
    fail("level 1 was not cleared after the answer", t)
results = lines(t, "ad_result", kind="interstitial")
if not results or any(r.get("error") == "NotDecidedConsent" for r in results):
    fail("the interstitial requests did not see the decided consent", t)

# The next start: the stored answer holds, the adverts start as the first scene loads.
t = run("returning", steps, "player", 4000)
if states(t) != ["decided", "done"]:
    fail("a returning player went through %s" % states(t), t)
units = lines(t, "ad_start", step="units")
if not units or units[0]["frame"] > 2 or not lines(t, "level_clear"):
    fail("a returning player's adverts did not start at once, or level 1 was not cleared", t)
print("consent adverts scenario ok")
EOF
