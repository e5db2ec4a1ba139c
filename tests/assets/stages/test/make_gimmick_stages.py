#!/usr/bin/env python3
"""Writes the gimmick test stages: one stage per family of gimmicks, each played by a pointer script
of the same name under tests/scripts/gimmick/.

    python3 tests/assets/stages/test/make_gimmick_stages.py           # writes them
    python3 tests/assets/stages/test/make_gimmick_stages.py --check   # are the committed ones up to date?

They use the shipped stage parts (blocks, pins, balls, ropes) of make_stages.py and the gimmick
templates under assets/templates/gimmick/. Positions are relative to the stage, as in make_stages.py.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "assets", "stages"))
from make_stages import FLOOR_TOP, HOOK_Y, GIMMICKS, Stage, fields  # noqa: E402

GENERATED_BY = "tests/assets/stages/test/make_gimmick_stages.py"



class GimmickStage(Stage):
    def template(self):
        t = super().template()
        if not self.gimmicks:  # the 2D stages keep their empty gimmick folder
            t["children"][3:3] = [{"name": "Gimmicks", "children": []}]
        return t


def blocks():
    """A wooden crate bridges a gap: the ball breaks it and falls on pins standing on a bounce block."""
    s = GimmickStage()
    s.block(-6.1, 1.5, 3.6)
    s.block(0.1, 1.5, 3.6)
    s.gimmick("Crate", "wooden_box", -3, 3.0, scale=[3, 2, 2])
    s.gimmick("Bouncer", "bounce_block", -3, FLOOR_TOP - 0.5, scale=[5, 1, 2])
    s.block(3.5, FLOOR_TOP - 0.5, 7)
    s.hang(-3, 8)
    s.pin_row(-3, FLOOR_TOP, ["pin", "pin", "pin"])
    return s


def explosion():
    """The ball sets off a box of explosives standing among the pins; a loose crate is blown away."""
    s = GimmickStage()
    s.floor(w=15)
    top = s.block(0, -5, 8)
    s.gimmick("Explosive", "explosion_box", 0, top + 0.8)
    s.gimmick("Crate", "box", -3.2, top + 0.7)
    s.pin_row(-1.9, top, ["pin"])
    s.pin_row(2.1, top, ["pin", "pin"])
    s.hang(0, 8)
    return s


def cannon():
    """A rhythm cannon fires bursts at the pins, but a steel crate hangs in the way until it is cut down."""
    s = GimmickStage()
    s.floor(w=15)
    s.gimmick("Cannon", "rhythm_cannon", -5.5, -5.0, rot=-70)
    top = s.block(5, -7, 4)
    s.pin_row(5, top, ["pin", "pin", "pin"], gap=0.8)
    crate = "Crate"
    s.bodies.append({"template": GIMMICKS + "hanging_crate.json", "name": crate, "position": [0, -5.0, 0]})
    s.rope(crate, -2.5, hy=-1.0)
    s.rope(crate, 2.5, hy=-1.0)
    return s


def puncher():
    """The ball drops in front of a boxing glove, which punches it along a ledge into the pins."""
    s = GimmickStage()
    s.floor(w=15)
    top = s.block(-1.5, -4.5, 11)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(2.8, top, ["pin", "pin", "pin"])
    s.hang(-3, 8)
    return s


def pipe():
    """The ball falls into a clay pipe and comes out of its pair above the pins, still falling."""
    s = GimmickStage()
    s.floor(w=15)
    entry = s.gimmick("PipeIn", "pipe", -4, 0, rot=90)
    fields(entry, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeOut"})
    out = s.gimmick("PipeOut", "pipe", 4, 4, rot=-90)
    fields(out, "ClayPipeObj", exitObj={"ref": "/Gimmicks/PipeIn"})
    s.pin_row(4, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-4, 8)
    return s


def spring():
    """The ball lands on a tilted spring that throws it over a wall; it drops down the far wall onto the pins."""
    s = GimmickStage()
    s.floor(w=17)
    spring = s.gimmick("Spring", "spring", -4, -7.5, rot=-18)
    fields(spring, "Spring", springPower=900)
    s.block(0, -8.5, 1, 4)
    s.block(8.4, 0, 1.2, 20)
    s.pin_row(6.7, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-4.3, 8)
    return s


def slider():
    """A sliding roof shuttles over the pins: the ball must be cut while the roof is away. A roller turns by the wall."""
    s = GimmickStage()
    s.floor(w=15)
    roof = s.gimmick("Roof", "slider", -8, -3)
    fields(roof, "SliderObj", slideSpeed=6, distance=12)
    s.gimmick("Roller", "roller", 6, 4)
    s.pin_row(-2, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-2, 8)
    return s


def cage():
    """A ball hangs inside a locked cage; cut, it drops out through the open bottom onto the pins."""
    s = GimmickStage()
    s.floor(w=15)
    s.gimmick("Cage", "cage", 0, 5)
    s.pin_row(0, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(0, 4.5)
    s.ropes[-1]["components"].append({"type": "CageRope"})
    return s


# ---------------------------------------------------------------- fields, switches and pickups
def loose_ball(s, x, y):
    """A ball that is on no rope: it rests where it is put until something moves it."""
    name = "Ball%d" % len(s.bodies)
    s.bodies.append({"template": "stages/parts/ball.json", "name": name, "position": [x, y, 0]})
    return name


def switch():
    """The cut ball drops on a button; the glass shelf holding a second ball over the pins vanishes."""
    s = GimmickStage()
    s.floor(w=15)
    # The ledge slopes down to the right, so the ball rolls on towards the pins after pressing.
    s.block(-4, -3.5, 6, rot=-SWITCH_SLOPE)
    up = math.radians(SWITCH_SLOPE)
    button = s.gimmick("Button", "switch_button", -4 + 0.5 * math.sin(up), -3.5 + 0.5 * math.cos(up),
                       rot=-SWITCH_SLOPE)
    fields(button, "SwitchButton", switchTargetList=[{"ref": "/Gimmicks/Shelf"}])
    s.gimmick("Shelf", "disappear_wall", 4, 1.5, scale=[3, 0.5, 2])
    loose_ball(s, 4, 2.4)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-4, 5)
    return s


def vehicle():
    """A cart shuttles under the ball: cut onto it, the ball rides along its sloping deck and rolls off onto the pins."""
    s = GimmickStage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    s.pin_row(VEHICLE_PINS_X, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(-5.5, 5)
    return s


def pickup(template, x):
    """The ball falls through a pickup on its way to the pins."""
    s = GimmickStage()
    s.floor(w=15)
    s.gimmick("Pickup", template, x, -2)
    s.pin_row(x, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(x, 6)
    return s


def luckybox():
    return pickup("lucky_box", -1)


def chestkey():
    return pickup("chest_key", 1)


def wind():
    """A balloon lifts a ball once its tether is cut; a wind zone blows the balloon to the right, and the
    ball it carries sweeps the pins off a high shelf."""
    s = GimmickStage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", WIND_X, WIND_Y, scale=[1, 1.2, 1]), "WindEffect", windPower=WIND_POWER)
    top = s.block(5.5, SHELF_Y, 4, 0.6)
    s.pin_row(5, top, ["pin", "pin", "pin"])
    ball = s.ball(-5, -6)
    s.rope(ball, -5, hy=-9)
    fields(s.gimmick("Balloon", "balloon", -5, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=FLOAT_POWER)
    return s


WIND_X, WIND_Y, SHELF_Y = -1.0, 8.0, 9.0
WIND_POWER, FLOAT_POWER = 5000, 25
VEHICLE_PINS_X = 6.0
SWITCH_SLOPE = 12.0


# ---------------------------------------------------------------- balloons, 2D ropes, soft boxes
def balloon():
    """A balloon tugs at a ball tied down to the floor; cut free, the ball rises between two pillars
    and strikes the pins overhanging them from below."""
    s = GimmickStage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(side * 1.15, 1.5, 0.3, 3)
        s.pin(side * 1.05, top)
    ball = s.ball(0, -6)
    s.rope(ball, 0, hy=-9)
    fields(s.gimmick("Balloon", "balloon", 0, -2.6), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=60)
    return s


def soft_box():
    """A soft plank bridges the gap above the pins: sliced through its middle, its halves drop away
    and the ball cut down next falls through onto the pins."""
    s = GimmickStage()
    s.floor(w=15)
    s.block(-4.7, -0.5, 4.8)
    s.block(4.7, -0.5, 4.8)
    s.gimmick("Plank", "soft_box", 0, 0.3, scale=[5, 0.6, 2])
    s.pin_row(0, FLOOR_TOP, ["pin", "pin", "pin"])
    s.hang(0, 4)
    return s


class Stage2D(GimmickStage):
    """A stage of the 2D world: its blocks, pins, ball and ropes are 2D bodies."""

    def block2d(self, x, y, w, h=1.0):
        self.blocks.append({"template": "templates/stage/block2d.json", "name": "Block%d" % len(self.blocks),
                            "tag": "Block", "position": [x, y, 0], "scale": [w, h, 2]})
        return y + h / 2.0

    def pin2d_row(self, x, y, count, gap=0.9):
        for i in range(count):
            self.pins.append({"template": "stages/parts/pin2d.json", "name": "pin2d_%d" % len(self.pins),
                              "position": [round(x - gap * (count - 1) / 2.0 + i * gap, 3), y, 0]})

    def hang2d(self, x, y, kind, hy=HOOK_Y):
        ball = "Ball%d" % len(self.bodies)
        self.bodies.append({"template": "stages/parts/ball2d.json", "name": ball, "position": [x, y, 0]})
        name = "Rope%d" % len(self.ropes)
        rope_type = {"straight": "StraightRope", "rubber": "RubberRope"}[kind]
        self.ropes.append({"template": "templates/rope/%s_rope.json" % kind, "name": name, "position": [x, hy, 0],
                           "components": [{"type": rope_type, "fields": {"hangTargetTrans": {"ref": "/" + ball}}}]})
        return ball


def straight_rope_2d():
    """A 2D ball on a short straight rope over three 2D pins: one cut and it drops into them."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(0, top, 3)
    s.hang2d(0, 4, "straight", hy=8)
    return s


def rubber_rope_2d():
    """A 2D ball on a stretchy rubber rope over three 2D pins."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(0, top, 3)
    s.hang2d(0, 3, "rubber", hy=8)
    return s


STAGES_II = {"gimmick_balloon": balloon, "gimmick_soft_box": soft_box, "gimmick_straight_rope": straight_rope_2d,
             "gimmick_rubber_rope": rubber_rope_2d}


STAGES = {"gimmick_blocks": blocks, "gimmick_explosion": explosion, "gimmick_cannon": cannon,
          "gimmick_puncher": puncher, "gimmick_pipe": pipe, "gimmick_spring": spring,
          "gimmick_slider": slider, "gimmick_cage": cage}
STAGES.update({"gimmick_switch": switch, "gimmick_vehicle": vehicle, "gimmick_luckybox": luckybox,
               "gimmick_chestkey": chestkey, "gimmick_wind": wind})
STAGES.update(STAGES_II)


def made(fn):
    return {"generatedBy": GENERATED_BY, **fn().template()}


def main():
    if "--check" in sys.argv:
        # The committed stages are what this script makes.
        stale = []
        for name, fn in STAGES.items():
            path = os.path.join(HERE, name + ".json")
            with open(path) as f:
                if json.load(f) != json.loads(json.dumps(made(fn))):
                    stale.append(path)
        for path in stale:
            print("out of date: %s (run this script)" % path)
        sys.exit(1 if stale else 0)
    for name, fn in STAGES.items():
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(made(fn), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
