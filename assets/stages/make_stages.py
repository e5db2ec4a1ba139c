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
    s.gimmick("Cannon", "rhythm_cannon", -5.5, -5.0, rot=-70)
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
    s.pin_row(6.0, FLOOR_TOP, ["pin", "pin", "pin"])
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


# ---------------------------------------------------------------- level 17: soft planks and flat ropes
def soft_plank(s, x, y, w=5.0):
    """A soft plank resting across a gap: the swipe slices it and its halves drop away."""
    s.block(x - w / 2.0 - 2.2, y - 0.8, 4.8)
    s.block(x + w / 2.0 + 2.2, y - 0.8, 4.8)
    s.gimmick("Plank%d" % len(s.gimmicks), "soft_box", x, y, scale=[w, 0.6, 2])


def loose_ball(s, x, y):
    """A ball on no rope: it rests where it is put until something moves it."""
    name = "Ball%d" % len(s.bodies)
    s.bodies.append({"template": "stages/parts/ball.json", "name": name, "position": [x, y, 0]})
    return name


def l16_s0():
    """A soft plank lies over the pins: slice it, then cut the ball down through the gap."""
    s = Stage()
    s.floor(w=15)
    soft_plank(s, 0, -5.5)
    s.pin_row(0, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(0, 6)
    return s


def l16_s1():
    """Two balls: one breaks a crate bridge, the other collects a chest key on its way down."""
    s = Stage()
    s.floor(w=15)
    s.block(-6.1, 1.5, 3.6)
    s.block(0.1, 1.5, 3.6)
    s.gimmick("Crate", "wooden_box", -3, 3.0, scale=[3, 2, 2])
    s.hang(-3, 8)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin"])
    s.gimmick("Pickup", "chest_key", 5, -4.5)
    s.hang(5, 6)
    s.pin_row(5, FLOOR_TOP, ["gold", "pin"])
    return s


class Stage2D(Stage):
    """A stage of the 2D world: its blocks, pins, balls and ropes are 2D bodies."""

    def template(self):
        t = super().template()
        if not self.gimmicks:  # the 2D world looks for its gimmick folder
            t["children"][3:3] = [{"name": "Gimmicks", "children": []}]
        return t

    def block2d(self, x, y, w, h=1.0):
        self.blocks.append({"template": "templates/stage/block2d.json", "name": "Block%d" % len(self.blocks),
                            "tag": "Block", "position": [x, y, 0], "scale": [w, h, 2]})
        return y + h / 2.0

    def pin2d_row(self, x, y, count, gap=0.9):
        for i in range(count):
            self.pins.append({"template": "stages/parts/pin2d.json", "name": "pin2d_%d" % len(self.pins),
                              "position": [round(x - gap * (count - 1) / 2.0 + i * gap, 3), y, 0]})

    def hang2d(self, x, y, kind, hx=None, hy=HOOK_Y):
        ball = "Ball%d" % len(self.bodies)
        self.bodies.append({"template": "stages/parts/ball2d.json", "name": ball, "position": [x, y, 0]})
        name = "Rope%d" % len(self.ropes)
        rope_type = {"straight": "StraightRope", "rubber": "RubberRope"}[kind]
        self.ropes.append({"template": "templates/rope/%s_rope.json" % kind, "name": name,
                           "position": [x if hx is None else hx, hy, 0],
                           "components": [{"type": rope_type, "fields": {"hangTargetTrans": {"ref": "/" + ball}}}]})
        return ball


def l16_s2():
    """The flat world: a ball on a straight rope over three pins."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(2, top, 3)
    s.hang2d(2, 4, "straight", hy=8)
    return s


def l16_s3():
    """A soft plank over the pins on the left, a plain drop on the right."""
    s = Stage()
    s.floor(w=15)
    s.block(-6.2, -0.5, 2.6)
    s.block(0.2, -0.5, 2.6)
    s.gimmick("Plank", "soft_box", -3, 0.3, scale=[4, 0.6, 2])
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold"])
    s.hang(-3, 4)
    s.hang(5, 6)
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


# ---------------------------------------------------------------- level 18: rollers and rubber
def l17_s0():
    """A turning roller by the pins: the ball dropped on its edge is carried off onto them."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Roller", "roller", 0, -6), "Roller", rollSpeed=180)
    s.pin_row(3.2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(0.6, 6)
    return s


def l17_s1():
    """A ball on two ropes over the pins: both must go; a chest key floats under it."""
    s = Stage()
    s.floor(w=15)
    b = s.ball(-2, 7)
    s.rope(b, -5)
    s.rope(b, 1)
    s.gimmick("Pickup", "chest_key", -2, -4.5)
    s.pin_row(-2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(5, 6, mini=True)
    s.pin_row(5, FLOOR_TOP, ["pin"])
    return s


def l17_s2():
    """The flat world: a ball on a stretchy rubber rope over three pins."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(-2, top, 3)
    s.hang2d(-2, 3, "rubber", hy=8)
    return s


def l17_s3():
    """The flat world: a straight rope and a rubber one, each over its pins."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(-4, top, 2)
    s.pin2d_row(4, top, 3)
    s.hang2d(-4, 4, "straight", hy=8)
    s.hang2d(4, 3, "rubber", hy=8)
    return s


# ---------------------------------------------------------------- level 19: cannons and baskets
def l18_s0():
    """A key cannon lobs bursts at the pins, a chest key among them; a steel crate hangs in the way."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Cannon", "key_cannon", -4.5, -4.5, rot=-70)
    top = s.block(5, -7, 4)
    s.pin_row(5, top, ["pin", "pin", "pin"], gap=0.8)
    crate = "Crate"
    s.bodies.append({"template": GIMMICKS + "hanging_crate.json", "name": crate, "position": [0, -5.0, 0]})
    # Hooked low, under the title's "Tap to start".
    s.rope(crate, -2.5, hy=-2.6)
    s.rope(crate, 2.5, hy=-2.6)
    return s


def l18_s1():
    """A swinging ball and a still one: the swing must be let go on its way to the far pins."""
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=0, swing=True)
    s.pin_row(4.5, FLOOR_TOP, ["pin", "gold"])
    s.hang(-5, 5, mini=True)
    s.pin_row(-5, FLOOR_TOP, ["pin"])
    return s


def l18_s2():
    """The spring from the other side: the ball lands on it and is thrown over the wall to the left."""
    s = Stage()
    s.floor(w=17)
    spring = s.gimmick("Spring", "spring", 4, -7.5, rot=18)
    fields(spring, "Spring", springPower=900)
    s.block(0, -8.5, 1, 4)
    s.block(-8.4, 0, 1.2, 20)
    s.pin_row(-6.7, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(4.3, 8)
    return s


def l18_s3():
    """Explosives among the pins on a ledge, set off by a ball through a crate bridge."""
    s = Stage()
    s.floor(w=15)
    s.block(-5.6, 4.5, 4.6)
    s.block(3.6, 4.5, 4.6)
    s.gimmick("Crate", "wooden_box", -1, 6.0, scale=[3, 2, 2])
    top = s.block(-1, -5, 8)
    s.gimmick("Explosive", "explosion_box", -1, top + 0.8)
    s.pin_row(-3.2, top, ["pin"])
    s.pin_row(1.2, top, ["pin", "gold"])
    s.hang(-1, 9.5)
    return s


# ---------------------------------------------------------------- level 20: balloons and wind
def l19_s0():
    """A balloon tugs at a ball tied to the floor; cut free, it rises into the pins overhanging it."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(-2 + side * 1.15, 1.5, 0.3, 3)
        s.pin(-2 + side * 1.05, top)
    ball = s.ball(-2, -6)
    s.rope(ball, -2, hy=-9)
    fields(s.gimmick("Balloon", "balloon", -2, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=60)
    return s


def l19_s1():
    """Three ropes hold one ball over a chest key and the pins: all three must go."""
    s = Stage()
    s.floor(w=15)
    b = s.ball(0, 6)
    s.rope(b, -4)
    s.rope(b, 0)
    s.rope(b, 4)
    s.gimmick("Pickup", "chest_key", 0, -4.5)
    s.pin_row(0, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l19_s2():
    """A wind zone blows a freed balloon and the ball it carries across to pins on a high shelf."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", -1.0, 8.0, scale=[1, 1.2, 1]), "WindEffect", windPower=5000)
    top = s.block(5.5, 9.0, 4, 0.6)
    s.pin_row(5, top, ["pin", "pin", "pin"])
    ball = s.ball(-5, -6)
    s.rope(ball, -5, hy=-9)
    fields(s.gimmick("Balloon", "balloon", -5, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=25)
    return s


def l19_s3():
    """A slider shuttles over one set of pins; a mini ball drops on the other."""
    s = Stage()
    s.floor(w=15)
    roof = s.gimmick("Roof", "slider", -8, -3)
    fields(roof, "SliderObj", slideSpeed=6, distance=7)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold"])
    s.hang(-4, 8)
    s.hang(5, 6, mini=True)
    s.pin_row(5, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 21: cages and gloves
def l20_s0():
    """A ball hangs locked in a cage; cut, it drops out through the open bottom onto the pins."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Cage", "cage", 2, 5)
    s.pin_row(2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(2, 4.5)
    s.ropes[-1]["components"].append({"type": "CageRope"})
    return s


def l20_s1():
    """Explosives on a ledge for one ball, a chest key on the other's way down."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-3, -5, 7)
    s.gimmick("Explosive", "explosion_box", -3, top + 0.8)
    s.pin_row(-5.2, top, ["pin"])
    s.pin_row(-0.8, top, ["pin", "gold"])
    s.hang(-3, 8)
    s.gimmick("Pickup", "chest_key", 5, -4.5)
    s.hang(5, 6)
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


def l20_s2():
    """The ball drops in front of a boxing glove, which punches it along a ledge into the pins."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1.5, -4.5, 11)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(2.8, top, ["pin", "gold", "pin"])
    s.hang(-3, 8)
    return s


def l20_s3():
    """A pipe carries one ball across; the other waits in a swing for the moment to let go."""
    s = Stage()
    s.floor(w=15)
    entry = s.gimmick("PipeIn", "pipe", 4, 0, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", -4, 4, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold"])
    s.hang(4, 8)
    s.hang(-1, 10, hook_x=2, swing=True, mini=True)
    s.pin_row(2, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 22: two at a time
def l21_s0():
    """A ball on two ropes with a lucky box under it: both ropes must go before it falls."""
    s = Stage()
    s.floor(w=15)
    b = s.ball(1, 7)
    s.rope(b, -2)
    s.rope(b, 4)
    s.gimmick("Pickup", "lucky_box", 1, -4.5)
    s.pin_row(1, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l21_s1():
    """The cart again, with a gold pin among those it must reach."""
    s = Stage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    s.pin_row(6.0, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-5.5, 5)
    return s


def l21_s2():
    """A rhythm cannon's bursts reach the pins once the steel crate is cut down, both its ropes."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Cannon", "rhythm_cannon", -5.5, -5.0, rot=-70)
    top = s.block(5, -7, 4)
    s.pin_row(5, top, ["pin", "pin", "gold"], gap=0.8)
    crate = "Crate"
    s.bodies.append({"template": GIMMICKS + "hanging_crate.json", "name": crate, "position": [0, -5.0, 0]})
    s.rope(crate, -3.5, hy=0.0)
    s.rope(crate, 1.5, hy=-1.0)
    return s


def l21_s3():
    """Two swinging balls, each to be let go over the far pins."""
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=-1, swing=True)
    s.hang(4, 10, hook_x=1, swing=True, mini=True)
    s.pin_row(4.5, FLOOR_TOP, ["pin", "gold"])
    s.pin_row(-4.5, FLOOR_TOP, ["pin", "pin"])
    return s


# ---------------------------------------------------------------- level 23: timing
def l22_s0():
    """A sliding roof over the pins and a chest key under the ball: cut when the roof is away."""
    s = Stage()
    s.floor(w=15)
    roof = s.gimmick("Roof", "slider", -5.5, -3)
    fields(roof, "SliderObj", slideSpeed=7, distance=9)
    s.gimmick("Pickup", "chest_key", 2, -6)
    s.pin_row(2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(2, 8)
    return s


def l22_s1():
    """The cut ball presses a button that drops a second ball's shelf; a swing covers the far pins."""
    s = Stage()
    s.floor(w=15)
    s.block(-4, -3.5, 6, rot=-SWITCH_SLOPE)
    up = math.radians(SWITCH_SLOPE)
    button = s.gimmick("Button", "switch_button", -4 + 0.5 * math.sin(up), -3.5 + 0.5 * math.cos(up),
                       rot=-SWITCH_SLOPE)
    fields(button, "SwitchButton", switchTargetList=[{"ref": "/Gimmicks/Shelf"}])
    s.gimmick("Shelf", "disappear_wall", 4, 1.5, scale=[3, 0.5, 2])
    loose_ball(s, 4, 2.4)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-4, 5)
    return s


def l22_s2():
    """A balloon tied under the pins and a plain ball over others: one cut each, either order."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(3 + side * 1.15, 1.5, 0.3, 3)
        s.pin(3 + side * 1.05, top)
    ball = s.ball(3, -6)
    s.rope(ball, 3, hy=-9)
    fields(s.gimmick("Balloon", "balloon", 3, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=60)
    s.hang(-4, 6)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold"])
    return s


def l22_s3():
    """Three ropes hold a ball; and a mini ball waits beside it."""
    s = Stage()
    s.floor(w=15)
    b = s.ball(1, 6)
    s.rope(b, -4)
    s.rope(b, 1)
    s.rope(b, 6)
    s.pin_row(1, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(-6, 6, mini=True)
    s.pin_row(-6, FLOOR_TOP, ["gold"])
    return s


# ---------------------------------------------------------------- level 24: one thing after another
def l23_s0():
    """A soft plank over the pins and a ball on two ropes over it: slice, then both ropes."""
    s = Stage()
    s.floor(w=15)
    soft_plank(s, 0, -5.5, w=4.5)
    s.pin_row(0, FLOOR_TOP, ["pin", "gold", "pin"])
    b = s.ball(0, 6)
    s.rope(b, -3)
    s.rope(b, 3)
    return s


def l23_s1():
    """A cart for one ball, a pipe for the other, a chest key on the pipe's way out."""
    s = Stage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    s.pin_row(6.0, FLOOR_TOP, ["pin", "pin"])
    s.hang(-5.5, 5)
    entry = s.gimmick("PipeIn", "pipe", 3, 6, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", 0, 2, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.gimmick("Pickup", "chest_key", 0, -4.5)
    s.hang(3, 9.5, mini=True)
    s.pin_row(0, FLOOR_TOP, ["gold"])
    return s


def l23_s2():
    """The wind carries a freed balloon to the high pins; a plain ball waits for the low ones."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", -1.0, 8.0, scale=[1, 1.2, 1]), "WindEffect", windPower=5000)
    top = s.block(5.5, 9.0, 4, 0.6)
    s.pin_row(5, top, ["pin", "gold", "pin"])
    ball = s.ball(-5, -6)
    s.rope(ball, -5, hy=-9)
    fields(s.gimmick("Balloon", "balloon", -5, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=25)
    s.hang(2, 4, mini=True)
    s.pin_row(2, FLOOR_TOP, ["pin"])
    return s


def l23_s3():
    """A swing and a three-rope ball: the swing is let go at its far end, the ball in order."""
    s = Stage()
    s.floor(w=15)
    s.hang(-5, 10, hook_x=-1.5, swing=True, mini=True)
    s.pin_row(2.5, FLOOR_TOP, ["gold"])
    b = s.ball(-4, 5)
    s.rope(b, -7)
    s.rope(b, -4)
    s.rope(b, -1)
    s.pin_row(-4.5, FLOOR_TOP, ["pin", "crown"])
    return s


# ---------------------------------------------------------------- level 25: locks and punches
def l24_s0():
    """A caged ball over one set of pins and a plain ball over the other."""
    s = Stage()
    s.floor(w=15)
    s.gimmick("Cage", "cage", -3, 6.5)
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-3, 6)
    s.ropes[-1]["components"].append({"type": "CageRope"})
    s.hang(4, 6, mini=True)
    s.pin_row(4, FLOOR_TOP, ["pin"])
    return s


def l24_s1():
    """The glove punches a ball along the ledge; a second ball drops on the pins below it."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1.5, -4.5, 11)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(2.8, top, ["pin", "pin"])
    s.hang(-3, 8)
    s.hang(6, 6, mini=True)
    s.pin_row(6, FLOOR_TOP, ["gold"])
    return s


def l24_s2():
    """The flat world again: a rubber rope on the left, a straight one on the right."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(-4, top, 3)
    s.pin2d_row(4, top, 2)
    s.hang2d(-4, 3, "rubber", hy=8)
    s.hang2d(4, 4, "straight", hy=8)
    return s


def l24_s3():
    """A sliding roof guards the pins under a ball that first needs a soft plank sliced away."""
    s = Stage()
    s.floor(w=15)
    roof = s.gimmick("Roof", "slider", -8, -5)
    fields(roof, "SliderObj", slideSpeed=6, distance=12)
    soft_plank(s, 0, 0.3, w=4)
    s.pin_row(0, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(0, 4)
    return s


# ---------------------------------------------------------------- level 26: the long way round
def l25_s0():
    """A ball on three ropes over a lucky box and the pins."""
    s = Stage()
    s.floor(w=15)
    b = s.ball(-1, 6)
    s.rope(b, -5)
    s.rope(b, -1)
    s.rope(b, 3)
    s.gimmick("Pickup", "lucky_box", -1, -5)
    s.pin_row(-1, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l25_s1():
    """A spring throws the ball over the wall; a chest key floats on its way up."""
    s = Stage()
    s.floor(w=17)
    spring = s.gimmick("Spring", "spring", -4, -7.5, rot=-18)
    fields(spring, "Spring", springPower=900)
    s.block(0, -8.5, 1, 4)
    s.block(8.4, 0, 1.2, 20)
    s.pin_row(6.7, FLOOR_TOP, ["pin", "gold", "pin"])
    s.gimmick("Pickup", "chest_key", -4.3, 0)
    s.hang(-4.3, 8)
    return s


def l25_s2():
    """A balloon and a wind: the balloon's ball must be freed, then a swing let go under the shelf."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", -1.0, 8.0, scale=[1, 1.2, 1]), "WindEffect", windPower=5000)
    top = s.block(5.5, 9.0, 4, 0.6)
    s.pin_row(5, top, ["pin", "pin"])
    ball = s.ball(-5, -6)
    s.rope(ball, -5, hy=-9)
    fields(s.gimmick("Balloon", "balloon", -5, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=25)
    s.hang(1, 5, hook_x=3, swing=True, mini=True)
    s.pin_row(5, FLOOR_TOP, ["gold"])
    return s


def l25_s3():
    """The switch drops a shelf, but its ball must first break through a crate."""
    s = Stage()
    s.floor(w=15)
    s.block(-4, -3.5, 6, rot=-SWITCH_SLOPE)
    up = math.radians(SWITCH_SLOPE)
    button = s.gimmick("Button", "switch_button", -4 + 0.5 * math.sin(up), -3.5 + 0.5 * math.cos(up),
                       rot=-SWITCH_SLOPE)
    fields(button, "SwitchButton", switchTargetList=[{"ref": "/Gimmicks/Shelf"}])
    s.block(-6.6, 2.5, 2.2)
    s.block(-1.4, 2.5, 2.2)
    s.gimmick("Crate", "wooden_box", -4, 4.0, scale=[3, 2, 2])
    s.gimmick("Shelf", "disappear_wall", 4, 1.5, scale=[3, 0.5, 2])
    loose_ball(s, 4, 2.4)
    s.pin_row(4, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(-4, 8)
    return s


# ---------------------------------------------------------------- level 27: all of it
def l26_s0():
    """A swing from the right to be let go over the far pins, and a mini ball over its own."""
    s = Stage()
    s.floor(w=15)
    s.hang(4, 10, hook_x=0, swing=True)
    s.pin_row(-4.5, FLOOR_TOP, ["pin", "gold"])
    s.hang(5, 5, mini=True)
    s.pin_row(5, FLOOR_TOP, ["pin"])
    return s


def l26_s1():
    """Explosives under a ball on two ropes, and a chest key under a mini ball."""
    s = Stage()
    s.floor(w=15)
    top = s.block(1, -5, 8)
    s.gimmick("Explosive", "explosion_box", 1, top + 0.8)
    s.gimmick("Crate", "box", 4.2, top + 0.7)
    s.pin_row(2.9, top, ["gold"])
    s.pin_row(-1.1, top, ["pin", "pin"])
    b = s.ball(1, 8)
    s.rope(b, -2)
    s.rope(b, 4)
    s.gimmick("Pickup", "chest_key", -6, -4.5)
    s.hang(-6, 6, mini=True)
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    return s


def l26_s2():
    """The crate bridge over the explosives again, a crown pin among those the blast must reach."""
    s = Stage()
    s.floor(w=15)
    s.block(-5.6, 4.5, 4.6)
    s.block(3.6, 4.5, 4.6)
    s.gimmick("Crate", "wooden_box", -1, 6.0, scale=[3, 2, 2])
    top = s.block(-1, -5, 8)
    s.gimmick("Explosive", "explosion_box", -1, top + 0.8)
    s.pin_row(-3.2, top, ["crown"])
    s.pin_row(1.2, top, ["pin", "gold"])
    s.hang(-1, 9.5)
    return s


def l26_s3():
    """A cart and a swing: two balls, two moments."""
    s = Stage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    s.pin_row(6.0, FLOOR_TOP, ["pin", "gold"])
    s.hang(-5.5, 5)
    s.hang(-1, 10, hook_x=2, swing=True, mini=True)
    s.pin_row(2, FLOOR_TOP, ["pin"])
    return s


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
    [l14_s0, l14_s1, l14_s2, l14_s3],
    [l15_s0, l15_s1, l15_s2, l15_s3],
    [l16_s0, l16_s1, l16_s2, l16_s3],
    [l17_s0, l17_s1, l17_s2, l17_s3],
    [l18_s0, l18_s1, l18_s2, l18_s3],
    [l19_s1, l19_s0, l19_s2, l19_s3],
    [l20_s1, l20_s0, l20_s2, l20_s3],
    [l21_s0, l21_s1, l21_s2, l21_s3],
    [l22_s0, l22_s1, l22_s2, l22_s3],
    [l23_s0, l23_s1, l23_s2, l23_s3],
    [l24_s0, l24_s1, l24_s2, l24_s3],
    [l25_s0, l25_s1, l25_s2, l25_s3],
    [l26_s0, l26_s1, l26_s2, l26_s3],
]
BONUS = [[bonus0], [bonus1], [bonus2]]

# Levels 28 on and the later bonus levels combine the gimmicks above (assets/stages/later_levels.py).
import later_levels  # noqa: E402

NORMAL += later_levels.NORMAL
BONUS += later_levels.BONUS

# Levels 41 on: the last gimmicks alone, then all of them together (assets/stages/final_levels.py).
import final_levels  # noqa: E402

NORMAL += final_levels.NORMAL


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
