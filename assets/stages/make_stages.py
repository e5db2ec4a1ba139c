#!/usr/bin/env python3
"""Writes the shipped stages and the two level tables.

    python3 assets/stages/make_stages.py [--out DIR]

Each stage is a template under assets/stages/normal/ or assets/stages/bonus/; the tables go to
assets/levels/. The view shows about x -9..9 and y -14..18 around a stage's origin; everything here
stays inside x -7.5..7.5 and y -12..16. A ball hangs from its hook by one node per unit of rope and
must fall about twelve units to strike a pin hard enough; pins that are pushed over count as well.
After editing, run build/pincut-solve --all and keep the solutions it writes
(assets/stages/solutions/). Each file it writes names this script under "generatedBy"; a test
regenerates them into a temporary folder (--out) and fails when the committed files differ.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
GENERATED_BY = "assets/stages/make_stages.py"

FLOOR_TOP = -10.5
HOOK_Y = 12.5
DISTANCE = 20

GIMMICKS = "templates/gimmick/"

PIN_TEMPLATES = {
    "pin": "stages/parts/pin.json",
    "gold": "stages/parts/gold_pin.json",
    "crown": "stages/parts/crown_pin.json",
}


def fields(node, component, **values):
    """Overrides serialised fields of one component of a gimmick's root."""
    node.setdefault("components", []).append({"type": component, "fields": values})
    return node


class Stage:
    def __init__(self, kind="Stage", color="Normal"):
        self.kind = kind
        self.color = color
        self.blocks = []
        self.pins = []
        self.ropes = []
        self.bodies = []
        self.gimmicks = []
        self.checkers = []
        self.bonus_rope = None

    def gimmick(self, name, template, x, y, rot=0.0, scale=None):
        """A gimmick from assets/templates/gimmick/, placed like any other part of the stage."""
        node = {"template": GIMMICKS + template + ".json", "name": name, "position": [x, y, 0],
                "rotation": [0, 0, rot]}
        if scale:
            node["scale"] = scale
        self.gimmicks.append(node)
        return node

    def praise(self, x, y, word="RANDOM", w=3.0, h=1.5):
        """A praise checker: a ball passing (x, y) fast pops the word once. The speed is read over
        two frames, which hold one or two physics steps: put it where a ball has fallen twelve units
        or more (about 26 units per second), so that even one step reads above 15."""
        self.checkers.append({
            "template": "stages/parts/praise_checker.json",
            "name": "Praise%d" % len(self.checkers),
            "position": [x, y, 0],
            "scale": [w, h, 2],
            "components": [{"type": "PraiseChcker", "fields": {"wordType": word}}],
        })

    def block(self, x, y, w, h=1.0, rot=0.0):
        """A solid block centred at (x, y), w wide and h high, turned rot degrees."""
        self.blocks.append({
            "template": "templates/stage/block.json",
            "name": "Block%d" % len(self.blocks),
            "tag": "Block",
            "position": [x, y, 0],
            "rotation": [0, 0, rot],
            "scale": [w, h, 2],
        })
        return y + h / 2.0

    def floor(self, x=0.0, w=15.0):
        return self.block(x, FLOOR_TOP - 0.5, w, 1.0)

    def pillar(self, x, top, w=1.6):
        """A pillar standing on the floor, its top at `top`."""
        h = top - FLOOR_TOP
        self.block(x, FLOOR_TOP + h / 2.0, w, h)
        return top

    def pin(self, x, y, kind="pin"):
        self.pins.append({"template": PIN_TEMPLATES[kind], "name": "%s_%d" % (kind, len(self.pins)),
                          "position": [x, y, 0]})

    def pin_row(self, x, y, kinds, gap=0.7):
        start = x - gap * (len(kinds) - 1) / 2.0
        for i, k in enumerate(kinds):
            self.pin(round(start + i * gap, 3), y, k)

    def ball(self, x, y, mini=False):
        # Below the hooks by three units at least, under the HUD's row of stage dots.
        y = min(y, HOOK_Y - 3.0)
        name = "Ball%d" % len(self.bodies)
        self.bodies.append({
            "template": "stages/parts/mini_ball.json" if mini else "stages/parts/ball.json",
            "name": name,
            "position": [x, y, 0],
        })
        return name

    def rope(self, body, hx, hy=HOOK_Y, sag=0.0, swing=False, stiff=False):
        name = "Rope%d" % len(self.ropes)
        fields = {"hangTargetTrans": {"ref": "/" + body}}
        if sag:
            fields["myInfo"] = {"addLength": sag}
        if swing:
            fields["isSwingInfinity"] = True
        if stiff:
            fields["curve"] = {"keys": [{"time": 0, "value": 0.9, "inTangent": 0, "outTangent": -0.4},
                                        {"time": 1, "value": 0.5, "inTangent": -0.4, "outTangent": 0}]}
        self.ropes.append({
            "template": "templates/rope/rope3d.json",
            "name": name,
            "position": [hx, hy, 0],
            "components": [{"type": "Rope3D", "fields": fields}],
        })
        return name

    def hang(self, x, y, hook_x=None, **rope):
        body = self.ball(x, y, mini=rope.pop("mini", False))
        self.rope(body, x if hook_x is None else hook_x, **rope)
        return body

    def template(self):
        fields = {"colorType": self.color, "ropeParent": {"ref": "/Ropes"}, "targetParent": {"ref": "/Targets"}}
        # A ball leaving the sides offers the retry; a bonus stage has no retry, it counts its balls.
        sides = [
            {"template": "stages/parts/retry_side.json", "name": "RetryLeft", "position": [-11, 2, 0]},
            {"template": "stages/parts/retry_side.json", "name": "RetryRight", "position": [11, 2, 0]},
        ]
        tutorial = []
        if self.kind == "FirstStage":
            # The cut hint's canvas, switched on by the stage once it is in view.
            fields["tutorialCanvas"] = {"ref": "/TutorialCanvas"}
            fields["finger"] = {"ref": "/TutorialCanvas/Circle/Finger"}
            tutorial = [{"template": "templates/ui/tutorial_canvas.json", "name": "TutorialCanvas"}]
        if self.kind == "BonusStage":
            ball = self.bodies[0]
            fields["ball"] = {"ref": "/" + ball["name"]}
            fields["revivePos"] = ball["position"]
            fields["rope"] = {"ref": "/Ropes/" + self.ropes[0]["name"]}
            sides = []
        # Stages without gimmicks keep the layout they always had.
        gimmicks = [{"name": "Gimmicks", "children": self.gimmicks}] if self.gimmicks else []
        checkers = [{"name": "Praise", "children": self.checkers}] if self.checkers else []
        return {
            "name": "Stage",
            "components": [{"type": self.kind, "fields": fields}],
            "children": [
                {"name": "Blocks", "children": self.blocks},
                {"name": "Targets", "components": [{"type": "TargetParent"}], "children": self.pins},
                {"name": "Ropes", "children": self.ropes},
                *gimmicks,
                *checkers,
                *self.bodies,
                {"template": "templates/stage/frame_out.json", "name": "FrameOut"},
                *sides,
                *tutorial,
            ],
        }


# ---------------------------------------------------------------- level 1: the cut (one cut)
def l00_s0():
    s = Stage("FirstStage")
    s.floor(w=10)
    s.hang(0, 5)
    s.pin_row(0, FLOOR_TOP, ["pin", "pin", "pin"])
    s.praise(0, -5, "YEAH")
    return s


def l00_s1():
    s = Stage()
    s.floor(w=12)
    s.hang(-3, 5)
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l00_s2():
    s = Stage()
    s.floor(w=12)
    top = s.block(3, -4.5, 3.5)
    s.hang(3, 9, sag=1.5)
    s.pin_row(3, top, ["pin", "pin"])
    return s


def l00_s3():
    s = Stage()
    s.floor(w=14)
    s.hang(2.5, 6)
    s.pin_row(2.5, FLOOR_TOP, ["pin", "gold", "pin"], gap=0.65)
    s.block(-4, -3, 4)
    return s


# ---------------------------------------------------------------- level 2: pick the right rope
def l01_s0():
    s = Stage()
    s.floor(w=14)
    s.hang(-4, 6)
    s.hang(4, 6)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin", "pin"])
    s.praise(4, -7.5, "COOL")
    return s


def l01_s1():
    s = Stage()
    s.floor(w=14)
    s.hang(-1.5, 7, hook_x=-5, sag=2.5)
    s.pin_row(-1.5, FLOOR_TOP, ["pin", "gold", "pin"])
    s.block(5, -2, 3)
    s.pin(5, -1.5)
    s.hang(5, 9)
    return s


def l01_s2():
    s = Stage()
    s.floor(w=14)
    top = s.pillar(2, -3.5)
    s.pin_row(2, top, ["pin", "pin"], gap=0.65)
    s.hang(2, 9)
    s.hang(-4, 8, mini=True)
    return s


def l01_s3():
    s = Stage()
    s.floor(w=14)
    s.hang(-3, 6)
    s.hang(0.5, 6, mini=True)
    s.hang(4, 6)
    s.pin_row(0.5, FLOOR_TOP, ["gold", "crown", "gold"], gap=0.65)
    s.praise(0.5, -6, "STRIKE")
    return s


# ---------------------------------------------------------------- level 3: two balls, two cuts
def l02_s0():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 6)
    s.hang(4, 6)
    s.pin_row(-4, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    return s


def l02_s1():
    s = Stage()
    s.floor(w=15)
    top = s.block(-4, -3.5, 3)
    s.pin_row(-4, top, ["pin", "gold"])
    s.hang(-4, 10, sag=1.5)
    s.hang(4, 5)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin", "pin"])
    return s


def l02_s2():
    s = Stage()
    s.floor(w=15)
    s.hang(-5, 6)
    s.hang(0, 7, mini=True)
    s.hang(5, 6)
    s.pin_row(-5, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(5, FLOOR_TOP, ["gold", "pin"])
    return s


def l02_s3():
    s = Stage()
    s.floor(w=15)
    t1 = s.pillar(-4, -5)
    t2 = s.pillar(4, -4)
    s.pin_row(-4, t1, ["pin", "pin"], gap=0.65)
    s.pin_row(4, t2, ["pin", "crown"], gap=0.65)
    s.hang(-4, 11)
    s.hang(4, 12)
    s.praise(4, 0)
    return s


# ---------------------------------------------------------------- level 4: a ball on two ropes
def l03_s0():
    s = Stage()
    s.floor(w=14)
    b = s.ball(0, 7)
    s.rope(b, -4)
    s.rope(b, 4)
    s.pin_row(0, FLOOR_TOP, ["pin", "pin"], gap=0.65)
    return s


def l03_s1():
    s = Stage()
    s.floor(w=15)
    b = s.ball(-1, 8)
    s.rope(b, -5)
    s.rope(b, 3)
    s.pin_row(-1, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(5, 6, mini=True)
    return s


def l03_s2():
    s = Stage()
    s.floor(w=15)
    top = s.block(0, -4, 3)
    s.pin_row(0, top, ["pin", "pin"])
    b = s.ball(0, 9)
    s.rope(b, -5, sag=1.0)
    s.rope(b, 5, sag=1.0)
    return s


def l03_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(-3, 7)
    s.rope(b, -6)
    s.rope(b, 0)
    c = s.ball(4, 7)
    s.rope(c, 1.5)
    s.rope(c, 6.5)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(4, FLOOR_TOP, ["pin", "gold"])
    return s


# ---------------------------------------------------------------- level 5: the swing (one cut, timed)
def l04_s0():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=0, swing=True)
    # A box around the pins catches a ball let go anywhere near the end of its swing.
    s.block(2.2, FLOOR_TOP + 1.25, 0.5, 2.5)
    s.block(5.8, FLOOR_TOP + 1.25, 0.5, 2.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin", "pin"])
    s.praise(4, -6, "WOOHOO", w=3.2, h=3.0)
    return s


def l04_s1():
    s = Stage()
    s.floor(w=15)
    s.hang(4, 10, hook_x=0, swing=True)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l04_s2():
    s = Stage()
    s.floor(w=15)
    top = s.block(-4.5, -3, 3)
    s.pin_row(-4.5, top, ["pin", "pin"])
    s.hang(4.5, 10, hook_x=0, swing=True)
    return s


def l04_s3():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 11, hook_x=0, swing=True, mini=True)
    s.pin_row(4.5, FLOOR_TOP, ["gold", "crown"], gap=0.65)
    s.block(0, -4, 2.5)
    return s


# ---------------------------------------------------------------- level 6: swings and drops
def l05_s0():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=-1, swing=True)
    s.hang(5, 6)
    s.pin_row(2.5, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


def l05_s1():
    s = Stage()
    s.floor(w=15)
    t = s.pillar(0, -5)
    s.pin_row(0, t, ["pin", "gold"], gap=0.65)
    s.hang(-4, 10, hook_x=0, swing=True)
    s.hang(5.5, 7)
    s.pin_row(5.5, FLOOR_TOP, ["pin"])
    return s


def l05_s2():
    s = Stage()
    s.floor(w=15)
    s.hang(4, 11, hook_x=1, swing=True)
    s.hang(-5, 6, mini=True)
    s.pin_row(-2, FLOOR_TOP, ["pin", "pin", "pin"])
    s.pin_row(-5, FLOOR_TOP, ["pin"])
    return s


def l05_s3():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 11, hook_x=-0.5, swing=True)
    s.hang(5, 11, hook_x=1.5, swing=True)
    s.pin_row(3.5, FLOOR_TOP, ["pin", "crown"])
    s.pin_row(-3, FLOOR_TOP, ["gold", "pin"])
    return s


# ---------------------------------------------------------------- level 7: order on two ropes
def l06_s0():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -5)
    s.rope(b, 5)
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


def l06_s1():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -5)
    s.rope(b, 5)
    s.pin_row(-5, FLOOR_TOP, ["pin", "gold"])
    return s


def l06_s2():
    s = Stage()
    s.floor(w=15)
    top = s.block(5, -3, 3)
    s.pin_row(5, top, ["pin", "pin"])
    b = s.ball(-1, 9)
    s.rope(b, -5)
    s.rope(b, 4)
    return s


def l06_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 9, mini=True)
    s.rope(b, -3)
    s.rope(b, 3)
    s.block(-7.2, FLOOR_TOP + 1.25, 0.5, 2.5)
    s.block(-3.8, FLOOR_TOP + 1.25, 0.5, 2.5)
    s.pin_row(-5.5, FLOOR_TOP, ["pin", "crown"], gap=0.65)
    return s


# ---------------------------------------------------------------- level 8: stiff ropes and ledges
def l07_s0():
    s = Stage()
    s.floor(w=15)
    s.hang(-3, 7, stiff=True)
    s.hang(3, 7, stiff=True)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(3, FLOOR_TOP, ["pin", "pin"])
    return s


def l07_s1():
    s = Stage()
    s.floor(w=15)
    t = s.pillar(-4, -4)
    s.pin_row(-4, t, ["gold", "pin"], gap=0.65)
    s.hang(-4, 10, hook_x=-1, stiff=True)
    s.hang(4, 6, sag=1.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    return s


def l07_s2():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -4, stiff=True)
    s.rope(b, 4, stiff=True)
    s.pin_row(0, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-6, 7, mini=True)
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    return s


def l07_s3():
    s = Stage()
    s.floor(w=15)
    s.block(-3.5, -2, 4)
    s.block(3.5, -2, 4)
    s.pin_row(-3.5, -1.5, ["pin", "pin"])
    s.pin_row(3.5, -1.5, ["pin", "crown"])
    s.hang(-3.5, 10, stiff=True)
    s.hang(3.5, 10, stiff=True)
    return s


# ---------------------------------------------------------------- level 9: three balls
def l08_s0():
    s = Stage()
    s.floor(w=15)
    for x in (-5, 0, 5):
        s.hang(x, 6)
        s.pin_row(x, FLOOR_TOP, ["pin", "pin"])
    return s


def l08_s1():
    s = Stage()
    s.floor(w=15)
    s.hang(-5, 7)
    s.hang(0, 9, mini=True)
    s.hang(5, 7)
    s.pin_row(-5, FLOOR_TOP, ["pin"])
    t = s.pillar(0, -4)
    s.pin_row(0, t, ["gold", "gold"], gap=0.65)
    s.pin_row(5, FLOOR_TOP, ["pin"])
    return s


def l08_s2():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=0, swing=True)
    s.hang(-5.5, 5)
    s.pin_row(-5.5, FLOOR_TOP, ["pin"])
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    return s


def l08_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -4)
    s.rope(b, 4)
    s.hang(-6, 6, mini=True)
    s.hang(6, 6, mini=True)
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    s.pin_row(0, FLOOR_TOP, ["crown"])
    s.pin_row(6, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 10: a body on three ropes
def l09_s0():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 7)
    s.rope(b, -5)
    s.rope(b, 0)
    s.rope(b, 5)
    s.pin_row(0, FLOOR_TOP, ["pin", "pin", "pin"])
    return s


def l09_s1():
    s = Stage()
    s.floor(w=15)
    b = s.ball(-1, 8)
    s.rope(b, -6)
    s.rope(b, -1)
    s.rope(b, 4)
    s.pin_row(-1, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l09_s2():
    s = Stage()
    s.floor(w=15)
    top = s.block(0, -4, 3)
    s.pin_row(0, top, ["pin", "pin"])
    b = s.ball(0, 9)
    s.rope(b, -5, sag=1.0)
    s.rope(b, 0)
    s.rope(b, 5, sag=1.0)
    return s


def l09_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -5)
    s.rope(b, 0)
    s.rope(b, 5)
    s.pin_row(5, FLOOR_TOP, ["pin", "crown"])
    return s


# ---------------------------------------------------------------- level 11: mixed
def l10_s0():
    s = Stage()
    s.floor(w=15)
    b = s.ball(-2, 8)
    s.rope(b, -6)
    s.rope(b, 2)
    s.hang(5, 11, hook_x=2, swing=True, mini=True)
    s.pin_row(-2, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(-5.5, FLOOR_TOP, ["gold"])
    return s


def l10_s1():
    s = Stage()
    s.floor(w=15)
    t = s.pillar(3, -3)
    s.pin_row(3, t, ["pin", "pin"], gap=0.65)
    b = s.ball(3, 9)
    s.rope(b, 0)
    s.rope(b, 6)
    s.hang(-4, 6)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold"])
    return s


def l10_s2():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=-0.5, swing=True)
    b = s.ball(4, 7)
    s.rope(b, 2)
    s.rope(b, 6.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(2.5, FLOOR_TOP, ["pin"])
    return s


def l10_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 7)
    s.rope(b, -5)
    s.rope(b, 0)
    s.rope(b, 5)
    s.hang(-6, 8, mini=True)
    s.pin_row(0, FLOOR_TOP, ["pin", "crown", "pin"])
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 12: everything at once
def l11_s0():
    s = Stage()
    s.floor(w=15)
    for x in (-5, 0, 5):
        s.hang(x, 7, sag=1.0 if x else 0.0)
        s.pin_row(x, FLOOR_TOP, ["pin", "gold"] if x == 0 else ["pin"])
    return s


def l11_s1():
    s = Stage()
    s.floor(w=15)
    t1 = s.pillar(-4.5, -5)
    t2 = s.pillar(4.5, -5)
    s.pin_row(-4.5, t1, ["pin", "pin"], gap=0.65)
    s.pin_row(4.5, t2, ["pin", "pin"], gap=0.65)
    b = s.ball(-4.5, 9)
    s.rope(b, -7)
    s.rope(b, -2)
    s.hang(4.5, 9)
    return s


def l11_s2():
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=0, swing=True)
    s.hang(4, 10, hook_x=0.5, swing=True, mini=True)
    s.pin_row(4.5, FLOOR_TOP, ["pin", "gold"])
    s.pin_row(-4.5, FLOOR_TOP, ["pin", "pin"])
    return s


def l11_s3():
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 8)
    s.rope(b, -5)
    s.rope(b, 0)
    s.rope(b, 5)
    s.hang(-6, 6)
    s.hang(6, 6)
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    s.pin_row(0, FLOOR_TOP, ["crown", "pin"])
    s.pin_row(6, FLOOR_TOP, ["gold"])
    return s


# ---------------------------------------------------------------- level 13: crates and blasts
def l12_s1():
    """A wooden crate bridges a gap over the pins: the falling ball breaks through it."""
    s = Stage()
    s.floor(w=15)
    s.block(-5.6, 1.5, 4.6)
    s.block(3.6, 1.5, 4.6)
    s.gimmick("Crate", "wooden_box", -1, 3.0, scale=[3, 2, 2])
    s.hang(-1, 8)
    s.pin_row(-1, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l12_s0():
    """The pins stand on a bounce block; the ball drops onto them."""
    s = Stage()
    s.gimmick("Bouncer", "bounce_block", 2, FLOOR_TOP - 0.5, scale=[5, 1, 2])
    s.block(-3.5, FLOOR_TOP - 0.5, 6)
    s.hang(2, 7)
    s.pin_row(2, FLOOR_TOP, ["pin", "pin", "pin"])
    return s


def l12_s2():
    """A box of explosives stands among the pins on a ledge; a loose crate is blown away with them."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1, -5, 8)
    s.gimmick("Explosive", "explosion_box", -1, top + 0.8)
    s.gimmick("Crate", "box", -4.2, top + 0.7)
    s.pin_row(-2.9, top, ["pin"])
    s.pin_row(1.1, top, ["pin", "gold"])
    s.hang(-1, 8)
    return s


def l12_s3():
    """A crate bridge over the pins, and a second ball for the pins on the other side."""
    s = Stage()
    s.floor(w=15)
    s.block(-6.1, 1.5, 3.6)
    s.block(0.1, 1.5, 3.6)
    s.gimmick("Crate", "wooden_box", -3, 3.0, scale=[3, 2, 2])
    s.hang(-3, 8)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin"])
    s.hang(5, 6)
    s.pin_row(5, FLOOR_TOP, ["pin", "crown"])
    return s


# ---------------------------------------------------------------- level 14: springs, pipes and blasts
def l13_s1():
    """The ball falls into a clay pipe and comes out of its pair above the pins."""
    s = Stage()
    s.floor(w=15)
    entry = s.gimmick("PipeIn", "pipe", 4, 0, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", -4, 4, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(4, 8)
    return s


def l13_s2():
    """The ball lands on a tilted spring that throws it over a wall onto the pins behind it."""
    s = Stage()
    s.floor(w=17)
    spring = s.gimmick("Spring", "spring", -4, -7.5, rot=-18)
    fields(spring, "Spring", springPower=900)
    s.block(0, -8.5, 1, 4)
    s.block(8.4, 0, 1.2, 20)
    s.pin_row(6.7, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-4.3, 8)
    return s


def l13_s0():
    """Explosives on a ledge with the pins, and a crate to the side that the blast throws off."""
    s = Stage()
    s.floor(w=15)
    top = s.block(1, -5, 8)
    s.gimmick("Explosive", "explosion_box", 1, top + 0.8)
    s.gimmick("Crate", "box", 4.2, top + 0.7)
    s.pin_row(2.9, top, ["gold"])
    s.pin_row(-1.1, top, ["pin", "pin"])
    s.hang(1, 8)
    return s


def l13_s3():
    """A pipe on one side, a plain drop on the other."""
    s = Stage()
    s.floor(w=15)
    entry = s.gimmick("PipeIn", "pipe", -4, 0, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", 4, 4, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.pin_row(4, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(-4, 8)
    s.hang(0, 6, mini=True)
    s.pin_row(0, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 15: waiting for the moment
def l14_s2():
    """A sliding roof shuttles over the pins: cut the ball while the roof is away."""
    s = Stage()
    s.floor(w=15)
    roof = s.gimmick("Roof", "slider", -8, -3)
    fields(roof, "SliderObj", slideSpeed=6, distance=12)
    s.pin_row(-2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-2, 8)
    return s


def l14_s1():
    """Two balls: one breaks through a crate bridge, the other drops straight onto its pins."""
    s = Stage()
    s.floor(w=15)
    s.block(6.1, 1.5, 3.6)
    s.block(-0.1, 1.5, 3.6)
    s.gimmick("Crate", "wooden_box", 3, 3.0, scale=[3, 2, 2])
    s.hang(3, 8)
    s.pin_row(3, FLOOR_TOP, ["pin", "gold"])
    s.hang(-5, 6)
    s.pin_row(-5, FLOOR_TOP, ["pin", "pin"])
    return s


def l14_s0():
    """A chest key floats over the pins: the ball falls through it and keeps it."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Pickup", "chest_key", 1, -4.5)
    s.pin_row(1, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(1, 6)
    return s


def l14_s3():
    """A rhythm cannon fires at the pins, but a steel crate hangs in the way until it is cut down."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Cannon", "rhythm_cannon", -5.5, -5.0, rot=-85)
    top = s.block(5, -7, 4)
    s.pin_row(5, top, ["pin", "pin", "pin"], gap=0.8)
    crate = "Crate"
    s.bodies.append({"template": GIMMICKS + "hanging_crate.json", "name": crate, "position": [0, -5.0, 0]})
    s.rope(crate, -2.5, hy=-1.0)
    s.rope(crate, 2.5, hy=-1.0)
    return s


# ---------------------------------------------------------------- level 16: pickups, switches and carts
def l15_s2():
    """The cut ball drops on a button; the glass shelf holding a second ball over the pins vanishes."""
    s = Stage()
    s.floor(w=15)
    # The ledge slopes down to the right, so the ball rolls on towards the pins after pressing.
    s.block(-4, -3.5, 6, rot=-SWITCH_SLOPE)
    up = math.radians(SWITCH_SLOPE)
    button = s.gimmick("Button", "switch_button", -4 + 0.5 * math.sin(up), -3.5 + 0.5 * math.cos(up),
                       rot=-SWITCH_SLOPE)
    fields(button, "SwitchButton", switchTargetList=[{"ref": "/Gimmicks/Shelf"}])
    s.gimmick("Shelf", "disappear_wall", 4, 1.5, scale=[3, 0.5, 2])
    s.bodies.append({"template": "stages/parts/ball.json", "name": "Ball%d" % len(s.bodies), "position": [4, 2.4, 0]})
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-4, 5)
    return s


def l15_s1():
    """A cart shuttles under the ball: cut onto it, the ball rides along and rolls off onto the pins."""
    s = Stage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    s.pin_row(2.0, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-5.5, 5)
    return s


def l15_s0():
    """A lucky box floats over the pins: the ball falls through it on its way down."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Pickup", "lucky_box", -1, -4.5)
    s.pin_row(-1, FLOOR_TOP, ["pin", "pin", "gold"])
    s.hang(-1, 6)
    return s


def l15_s3():
    """A pipe on the right sends its ball to the pins on the left; a mini ball drops in the middle."""
    s = Stage()
    s.floor(w=15)
    entry = s.gimmick("PipeIn", "pipe", 4, 0, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", -4, 4, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(4, 8)
    s.hang(0, 6, mini=True)
    s.pin_row(0, FLOOR_TOP, ["crown"])
    return s


SWITCH_SLOPE = 12.0


# ---------------------------------------------------------------- bonus levels: one ball, two tries
def bonus0():
    s = Stage("BonusStage", "Bonus")
    s.floor(w=15)
    s.hang(0, 6)
    s.pin_row(0, FLOOR_TOP, ["gold", "gold", "gold", "gold"], gap=0.65)
    return s


def bonus1():
    s = Stage("BonusStage", "Bonus")
    s.floor(w=15)
    s.hang(-4, 10, hook_x=0, swing=True)
    s.pin_row(4, FLOOR_TOP, ["gold", "gold", "gold"], gap=0.65)
    return s


def bonus2():
    s = Stage("BonusStage", "Bonus")
    s.floor(w=15)
    top = s.block(0, -4, 3)
    s.hang(0, 9, sag=1.5)
    s.pin_row(0, top, ["gold", "crown", "gold"], gap=0.65)
    return s


NORMAL = [
    [l00_s0, l00_s1, l00_s2, l00_s3],
    [l01_s0, l01_s1, l01_s2, l01_s3],
    [l02_s0, l02_s1, l02_s2, l02_s3],
    [l03_s0, l03_s1, l03_s2, l03_s3],
    [l04_s0, l04_s1, l04_s2, l04_s3],
    [l05_s0, l05_s1, l05_s2, l05_s3],
    [l06_s0, l06_s1, l06_s2, l06_s3],
    [l07_s0, l07_s1, l07_s2, l07_s3],
    [l08_s0, l08_s1, l08_s2, l08_s3],
    [l09_s0, l09_s1, l09_s2, l09_s3],
    [l10_s0, l10_s1, l10_s2, l10_s3],
    [l11_s0, l11_s1, l11_s2, l11_s3],
    [l12_s0, l12_s1, l12_s2, l12_s3],
    [l13_s0, l13_s1, l13_s2, l13_s3],
]
# Levels 15 and 16 wait for their cannon and cart stages to be tuned for the faster fall.
DRAFTS = [
    [l14_s0, l14_s1, l14_s2, l14_s3],
    [l15_s0, l15_s1, l15_s2, l15_s3],
]
BONUS = [[bonus0], [bonus1], [bonus2]]


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump({"generatedBy": GENERATED_BY, **data}, f, indent=1)
        f.write("\n")


def table(kind, levels, folder):
    infos = []
    for i, stages in enumerate(levels):
        paths = []
        for fn in stages:
            path = "stages/%s/%s.json" % (folder, fn.__name__)
            write(path, fn().template())
            paths.append(path)
        infos.append({"id": i, "distance": DISTANCE, "stageList": paths})
    return {"levelType": kind, "levelInfoList": infos}


def main():
    global ASSETS
    parser = argparse.ArgumentParser(description="Writes the shipped stages and level tables.")
    parser.add_argument("--out", default=ASSETS, help="asset folder to write into (default: assets/)")
    ASSETS = parser.parse_args().out
    write("levels/NormalLevelTable.json", table("Normal", NORMAL, "normal"))
    write("levels/BonusLevelTable.json", table("Bonus", BONUS, "bonus"))


if __name__ == "__main__":
    main()
