#!/usr/bin/env python3
"""Counts, for every gimmick, the shipped stages that hold it (normal and bonus level tables).

    python3 assets/stages/count_gimmicks.py [--assets DIR] [--min N]

A stage holds a gimmick when one of its parts is made from that gimmick's template (a rope template
for the flat-world ropes) or carries its component (the cage's rope, a stopper
group). With --min, it also lists the gimmicks that fewer than N stages hold and exits 1
when there are any: level designers run it after make_stages.py to see what the levels still lack.
"""
import argparse
import collections
import json
import os

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Gimmick name -> how a stage part shows it: a template path or a component type. Pillars are not
# listed: the stages' pillars are plain blocks standing on the floor (Stage.pillar), and the seesaw
# is a marker without behaviour.
GIMMICKS = {
    "cannon": ("template", "templates/gimmick/cannon.json"),
    "rhythm cannon": ("template", "templates/gimmick/rhythm_cannon.json"),
    "key cannon": ("template", "templates/gimmick/key_cannon.json"),
    "puncher (glove)": ("template", "templates/gimmick/puncher.json"),
    "pipe pair": ("template", "templates/gimmick/pipe.json"),
    "spring": ("template", "templates/gimmick/spring.json"),
    "slider spring": ("template", "templates/gimmick/slider_spring.json"),
    "wooden crate": ("template", "templates/gimmick/wooden_box.json"),
    "wooden basket": ("template", "templates/gimmick/wooden_basket.json"),
    "plank bridge (box area)": ("template", "templates/gimmick/wooden_plank_bridge.json"),
    "explosion box": ("template", "templates/gimmick/explosion_box.json"),
    "bounce block": ("template", "templates/gimmick/bounce_block.json"),
    "loose box": ("template", "templates/gimmick/box.json"),
    "roller": ("template", "templates/gimmick/roller.json"),
    "slider": ("template", "templates/gimmick/slider.json"),
    "stopper group": ("component", "ObjStopper"),
    "cage (cage rope)": ("component", "CageRope"),
    "wind": ("template", "templates/gimmick/wind.json"),
    "air range": ("template", "templates/gimmick/air_range.json"),
    "cart (vehicle)": ("template", "templates/gimmick/vehicle.json"),
    "switch + vanishing wall": ("template", "templates/gimmick/switch_button.json"),
    "lucky box": ("template", "templates/gimmick/lucky_box.json"),
    "chest key": ("template", "templates/gimmick/chest_key.json"),
    "balloon": ("template", "templates/gimmick/balloon.json"),
    "2D straight rope": ("template", "templates/rope/straight_rope.json"),
    "2D rubber rope": ("template", "templates/rope/rubber_rope.json"),
    "soft box": ("template", "templates/gimmick/soft_box.json"),
}


def parts(node):
    """Every node of a stage template's tree."""
    yield node
    for child in node.get("children", []):
        yield from parts(child)


def held(stage):
    templates, components = set(), set()
    for node in parts(stage):
        if "template" in node:
            templates.add(node["template"])
        for c in node.get("components", []):
            components.add(c.get("type"))
    return {name for name, (kind, key) in GIMMICKS.items()
            if key in (templates if kind == "template" else components)}


def count(assets):
    """{gimmick: [stage path, ...]} over the stages the level tables list, in table order."""
    found = collections.OrderedDict((name, []) for name in GIMMICKS)
    for table in ("NormalLevelTable.json", "BonusLevelTable.json"):
        with open(os.path.join(assets, "levels", table)) as f:
            levels = json.load(f)["levelInfoList"]
        for level in levels:
            for path in level["stageList"]:
                with open(os.path.join(assets, path)) as f:
                    for name in held(json.load(f)):
                        found[name].append(path)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=ASSETS, help="asset folder (default: assets/)")
    parser.add_argument("--min", type=int, default=0, help="list the gimmicks fewer stages hold")
    args = parser.parse_args()
    found = count(args.assets)
    for name, stages in found.items():
        print("%-26s %3d" % (name, len(stages)))
    short = [name for name, stages in found.items() if len(stages) < args.min]
    for name in short:
        print("short: %s (%d of %d)" % (name, len(found[name]), args.min))
    return 1 if short else 0


if __name__ == "__main__":
    raise SystemExit(main())
