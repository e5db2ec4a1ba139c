"""Levels 28 to 40 and the later bonus levels: the gimmicks met one by one in the levels before, now
side by side, with more ropes than cuts, balls held by two ropes and releases timed to a swing.

make_stages.py imports this module after its own levels and appends NORMAL and BONUS to its tables;
the stage parts (Stage, fields, the floor and hook heights) are the ones it defines.
"""
import math
import sys

# The stage script that imports us: as a program it is __main__, as a module (the gimmick test
# stages import it) it is make_stages. Either way its parts are defined by the time we load.
_base = sys.modules.get("make_stages") or sys.modules["__main__"]
Stage, fields, GIMMICKS = _base.Stage, _base.fields, _base.GIMMICKS
FLOOR_TOP, HOOK_Y = _base.FLOOR_TOP, _base.HOOK_Y


# ---------------------------------------------------------------- parts used by several stages
def crate_bridge(s, x, y=1.5, name="Crate"):
    """Two ledges with a wooden crate across the gap at x: a ball falling on it breaks through."""
    s.block(x - 3.1, y, 3.6)
    s.block(x + 3.1, y, 3.6)
    s.gimmick(name, "wooden_box", x, y + 1.5, scale=[3, 2, 2])


def pipe_pair(s, entry_x, exit_x, entry_y=0.0, exit_y=4.0, tag=""):
    """A clay pipe opening upwards at entry_x and its pair opening downwards at exit_x."""
    a, b = "PipeIn" + tag, "PipeOut" + tag
    fields(s.gimmick(a, "pipe", entry_x, entry_y, rot=90), "ClayPipeObj", exitObj={"ref": "/Gimmicks/" + b})
    fields(s.gimmick(b, "pipe", exit_x, exit_y, rot=-90), "ClayPipeObj", exitObj={"ref": "/Gimmicks/" + a})


def explosive_ledge(s, x, w=8.0, y=-5.0, crate_side=1, kinds_near=("pin",), kinds_far=("pin", "gold")):
    """A ledge with a box of explosives among its pins and a loose crate beside it."""
    top = s.block(x, y, w)
    s.gimmick("Explosive", "explosion_box", x, top + 0.8)
    s.gimmick("Loose", "box", x + crate_side * 3.2, top + 0.7)
    s.pin_row(x + crate_side * 1.9, top, list(kinds_near))
    s.pin_row(x - crate_side * 2.1, top, list(kinds_far))
    return top


def bounce_floor(s, x, w=5.0, rest=()):
    """Pins stand on a bounce block at floor height; plain floor blocks fill the rest (x, w) pairs."""
    s.gimmick("Bouncer", "bounce_block", x, FLOOR_TOP - 0.5, scale=[w, 1, 2])
    for bx, bw in rest:
        s.block(bx, FLOOR_TOP - 0.5, bw)


def pickup(s, item, x, y=-4.5):
    """A chest key or lucky box floating in a ball's way down."""
    s.gimmick("Pickup" if item == "chest_key" else "Box", item, x, y)


def two_rope_ball(s, x, y, left, right, mini=False, **rope):
    b = s.ball(x, y, mini=mini)
    s.rope(b, left, **rope)
    s.rope(b, right, **rope)
    return b


def three_rope_ball(s, x, y, hooks):
    b = s.ball(x, y)
    for h in hooks:
        s.rope(b, h)
    return b


def spring_over_wall(s, x=-4.0, power=900, rot=-18):
    """A tilted spring throws a ball landing on it over a low wall to the right."""
    fields(s.gimmick("Spring", "spring", x, -7.5, rot=rot), "Spring", springPower=power)
    s.block(x + 4, -8.5, 1, 4)


def slider_roof(s, x, y=-3.0, speed=6, distance=12, name="Roof"):
    fields(s.gimmick(name, "slider", x, y), "SliderObj", slideSpeed=speed, distance=distance)


def loose_ball(s, x, y):
    name = "Ball%d" % len(s.bodies)
    s.bodies.append({"template": "stages/parts/ball.json", "name": name, "position": [x, y, 0]})
    return name


def cage(s, x, y):
    """A ball locked in a cage of bars, hanging from a hook above it; cut, it drops out of the open bottom."""
    s.gimmick("Cage", "cage", x, y + 0.5)
    s.hang(x, y)
    s.ropes[-1]["components"].append({"type": "CageRope"})


SWITCH_SLOPE = 12.0


def switch_shelf(s, bx, by, shelf_x, shelf_y=1.5):
    """A button on a ledge sloping right at (bx, by); pressed, the glass shelf at shelf_x vanishes
    and drops the ball resting on it."""
    s.block(bx, by, 6, rot=-SWITCH_SLOPE)
    up = math.radians(SWITCH_SLOPE)
    button = s.gimmick("Button", "switch_button", bx + 0.5 * math.sin(up), by + 0.5 * math.cos(up),
                       rot=-SWITCH_SLOPE)
    fields(button, "SwitchButton", switchTargetList=[{"ref": "/Gimmicks/Shelf"}])
    s.gimmick("Shelf", "disappear_wall", shelf_x, shelf_y, scale=[3, 0.5, 2])
    loose_ball(s, shelf_x, shelf_y + 0.9)


# ---------------------------------------------------------------- level 28: two ropes over the gimmicks
def l27_s0():
    """A ball on two ropes over pins on a bounce block; a mini ball swings above the others."""
    s = Stage()
    bounce_floor(s, -3, rest=[(3.5, 8)])
    two_rope_ball(s, -3, 7, -6.5, 0.5)
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-1, 10, hook_x=3, swing=True, mini=True)
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


def l27_s1():
    """A crate bridge with its ball held by two ropes and a chest key under the bridge, and a plain drop."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, 3)
    two_rope_ball(s, 3, 8, 0.5, 5.5)
    pickup(s, "chest_key", 3)
    s.pin_row(3, FLOOR_TOP, ["pin", "gold"])
    s.hang(-5, 6)
    s.pin_row(-5, FLOOR_TOP, ["pin", "pin"])
    return s


def l27_s2():
    """A pipe sends the left ball to the right; the right ball on two ropes must not block its way."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, -4, 4)
    s.hang(-4, 8)
    s.pin_row(4, FLOOR_TOP, ["pin", "crown", "pin"])
    two_rope_ball(s, 0, 7, -2.5, 2.5, mini=True)
    s.pin_row(0, FLOOR_TOP, ["pin"])
    return s


def l27_s3():
    """Explosives on a ledge, their ball swinging from a hook to the side."""
    s = Stage()
    s.floor(w=15)
    explosive_ledge(s, 1)
    s.hang(1, 8, hook_x=-2, swing=True)
    s.hang(-6, 6, mini=True)
    s.pin_row(-6, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 29: pick the ropes that matter
def l28_s0():
    """A plain drop, and a ball on two ropes whose pins lie off to the right of it."""
    s = Stage()
    s.floor(w=15)
    s.hang(-5.5, 6)
    two_rope_ball(s, 0, 7, -3, 3)
    s.pin_row(-5.5, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(1.5, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l28_s1():
    """The spring throws a two-rope ball over the wall; a lucky box hangs in its fall."""
    s = Stage()
    s.floor(w=17)
    spring_over_wall(s)
    s.block(8.4, 0, 1.2, 20)
    pickup(s, "lucky_box", -4.3, -2.0)
    two_rope_ball(s, -4.3, 8, -7, -1.5)
    s.pin_row(6.7, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l28_s2():
    """Two crate bridges side by side, each ball on its own rope; a chest key in the left gap."""
    s = Stage()
    s.floor(w=15)
    s.block(-6.6, 1.5, 1.8)
    s.gimmick("CrateLeft", "wooden_box", -4, 3.0, scale=[3, 2, 2])
    s.block(0, 1.5, 2.2)
    s.gimmick("CrateRight", "wooden_box", 4, 3.0, scale=[3, 2, 2])
    s.block(6.6, 1.5, 1.8)
    s.hang(-4, 8)
    s.hang(4, 8)
    pickup(s, "chest_key", -4)
    s.pin_row(-4, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(4, FLOOR_TOP, ["gold", "pin"])
    return s


def l28_s3():
    """A swinging ball must drop into the pipe's mouth; its pair opens over the pins."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, -4, 4)
    s.hang(-6, 9, hook_x=-3, swing=True)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(0, 6, mini=True)
    s.pin_row(0, FLOOR_TOP, ["crown"])
    return s


# ---------------------------------------------------------------- level 30: blasts and bridges
def l29_s0():
    """Explosives among pins on a low ledge, their ball on two ropes; a drop on the far side."""
    s = Stage()
    s.floor(w=15)
    explosive_ledge(s, -2, w=7, y=-6, crate_side=-1)
    two_rope_ball(s, -2, 7, -5, 1)
    s.hang(5.5, 6)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "pin"])
    return s


def l29_s1():
    """A crate bridge on the left, a pipe on the right that lets out over the bridge."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, -3)
    pipe_pair(s, 5, -3, entry_y=-1.0, exit_y=7.0)
    s.hang(5, 8)
    pickup(s, "chest_key", -3, -4.0)
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l29_s2():
    """Two balls hang from the middle hook: the right one swings free of it, the left one needs both its ropes cut."""
    s = Stage()
    s.floor(w=15)
    two_rope_ball(s, -3.5, 7, -6.5, 0)
    s.hang(3.5, 7, hook_x=0, sag=0.5)
    s.pin_row(-3.5, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(3.5, FLOOR_TOP, ["pin", "crown"])
    return s


def l29_s3():
    """Pins on a bounce block, a swinging ball, and a crate bridge to break with a second ball."""
    s = Stage()
    bounce_floor(s, 4.5, w=6, rest=[(-3, 9)])
    s.hang(1, 9, hook_x=-1.5, swing=True)
    s.pin_row(4.5, FLOOR_TOP, ["pin", "gold", "pin"])
    s.block(-6.4, 1.5, 2.2)
    s.block(-0.6, 1.5, 2.2)
    s.gimmick("Crate", "wooden_box", -3.5, 3.0, scale=[3, 2, 2])
    s.hang(-3.5, 8)
    s.pin_row(-3.5, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 31: three cuts
def l30_s0():
    """A ball on two ropes over nothing: cut one, and let go of the other as it swings over the pins."""
    s = Stage()
    s.floor(w=15)
    two_rope_ball(s, -2.5, 8, -5.5, 0.5)
    s.pin_row(2, FLOOR_TOP, ["gold", "gold"])
    s.hang(5.5, 7, sag=1.0)
    s.pin_row(5.5, FLOOR_TOP, ["pin"])
    return s


def l30_s1():
    """A three-rope ball over a crate bridge."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, 0)
    three_rope_ball(s, 0, 8, (-4, 0, 4))
    s.pin_row(0, FLOOR_TOP, ["pin", "crown", "pin"])
    return s


def l30_s2():
    """The explosives wait on a ledge for a ball let go from a swing; a mini ball on two ropes beside."""
    s = Stage()
    s.floor(w=15)
    explosive_ledge(s, 2.5, w=7, crate_side=1)
    s.hang(-1.5, 9, hook_x=-4, swing=True)
    two_rope_ball(s, -5.5, 6, -7, -4, mini=True)
    s.pin_row(-5.5, FLOOR_TOP, ["pin"])
    return s


def l30_s3():
    """A pipe on the right lets its ball out over the left pins; a mini ball on two ropes in the middle."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, 4, -4)
    s.hang(4, 8)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold", "pin"])
    two_rope_ball(s, 0.5, 6, -1.5, 2.5, mini=True)
    s.pin_row(0.5, FLOOR_TOP, ["gold"])
    return s


# ---------------------------------------------------------------- level 32: sliding roofs
def l31_s0():
    """A roof slides over the pins: the two-rope ball falls only while it is away."""
    s = Stage()
    s.floor(w=15)
    slider_roof(s, -5.5, speed=6, distance=9)
    two_rope_ball(s, -2, 7, -5, 1)
    s.pin_row(-2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(6, 6, mini=True)
    s.pin_row(6, FLOOR_TOP, ["pin"])
    return s


def l31_s1():
    """The cut ball presses a button; the shelf vanishes under a second ball, which takes a chest key down."""
    s = Stage()
    s.floor(w=15)
    switch_shelf(s, -4, -3.5, 4)
    pickup(s, "chest_key", 4, -4.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-4, 5)
    s.hang(-1, 9, hook_x=1.5, swing=True, mini=True)
    return s


def l31_s2():
    """A crate bridge under a sliding roof."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, 2)
    slider_roof(s, -6, y=5.5, speed=5, distance=12)
    s.hang(2, 9.5)
    s.pin_row(2, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(-5.5, 6)
    s.pin_row(-5.5, FLOOR_TOP, ["pin"])
    return s


def l31_s3():
    """A pipe lets its ball out over pins that a roof keeps sliding across."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, -4, 4)
    slider_roof(s, -2, y=-3.0, speed=6, distance=9)
    s.hang(-4, 8)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    two_rope_ball(s, -4.5, -1.5, -7, -2, mini=True, sag=0.5)
    return s


# ---------------------------------------------------------------- level 33: cages and switches
def l32_s0():
    """A ball locked in a cage over the pins, and a plain drop through a chest key beside it."""
    s = Stage()
    s.floor(w=15)
    cage(s, -3, 6.5)
    s.pin_row(-3, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(4, 6)
    pickup(s, "chest_key", 4)
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    return s


def l32_s1():
    """Out of the cage onto a bounce block; a swing for the pin to the left."""
    s = Stage()
    bounce_floor(s, 3, rest=[(-4, 7)])
    cage(s, 3, 4)
    s.pin_row(3, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-5, 9, hook_x=-2, swing=True)
    s.pin_row(-5, FLOOR_TOP, ["pin"])
    return s


def l32_s2():
    """The button drops a shelf ball onto a box of explosives among the pins."""
    s = Stage()
    s.floor(w=15)
    switch_shelf(s, -4, -3.5, 4)
    top = s.block(4, -6.5, 6)
    s.gimmick("Explosive", "explosion_box", 4, top + 0.8)
    s.pin_row(2.2, top, ["pin"])
    s.pin_row(5.8, top, ["gold"])
    s.hang(-4, 5)
    return s


def l32_s3():
    """A cage ball into a pipe, a two-rope ball straight down."""
    s = Stage()
    s.floor(w=15)
    cage(s, -4, 4.5)
    pipe_pair(s, -4, 4, entry_y=-2.0, exit_y=2.0)
    s.pin_row(4, FLOOR_TOP, ["pin", "crown"])
    two_rope_ball(s, 0.5, 6, -1.5, 2.5, mini=True)
    s.pin_row(0.5, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 34: the glove
def l33_s0():
    """The ball lands on a ledge before a boxing glove: cut it to arrive as the glove shoots out."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1, -4.5, 10)
    s.gimmick("Puncher", "puncher", -6.3, top + 0.9)
    s.pin_row(2.8, top, ["pin", "gold", "pin"])
    s.hang(-2.5, 8)
    pickup(s, "chest_key", -2.5, -3.2)
    return s


def l33_s1():
    """A punched ball and a caged one."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-2.5, -5.5, 9)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(1.2, top, ["pin", "pin"])
    s.hang(-4.5, 8)
    cage(s, 5, 4)
    s.pin_row(5, FLOOR_TOP, ["gold", "pin"])
    return s


def l33_s2():
    """The glove punches a ball off the ledge onto a crate bridge below it."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-4, 5, 7)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    crate_bridge(s, 3, y=-2.0)
    s.pin_row(3, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(-4.5, 9.5)
    return s


def l33_s3():
    """A ball on two ropes under a sliding roof, a plain drop beside it."""
    s = Stage()
    s.floor(w=15)
    slider_roof(s, -8, y=-4.0, speed=7, distance=9)
    two_rope_ball(s, -4, 7, -6.5, -1.5)
    s.hang(4, 7, sag=0.5)
    s.pin_row(-4, FLOOR_TOP, ["pin", "gold"])
    s.pin_row(4, FLOOR_TOP, ["pin", "pin"])
    return s


# ---------------------------------------------------------------- level 35: balloons
def balloon_ball(s, x, y=-6.0, hook_y=-9.0, power=60, name="Balloon"):
    """A ball tied down to a hook below it, with a balloon that lifts it once the tether is cut."""
    ball = s.ball(x, y)
    s.rope(ball, x, hy=hook_y)
    fields(s.gimmick(name, "balloon", x, y + 3.4), "Balloon", hangTargetTrans={"ref": "/" + ball},
           floatPower=power)
    return ball


def l34_s0():
    """A crate bridge low over the pins and a cage high above it: the caged ball breaks through."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, -2, y=-4.5)
    cage(s, -2, 6.5)
    s.pin_row(-2, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(5.5, 6, sag=1.0)
    s.pin_row(5.5, FLOOR_TOP, ["pin"])
    return s


def l34_s1():
    """Wind blows a balloon over a high shelf of pins; a lucky box floats in its path."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", -1.0, 8.0, scale=[1, 1.2, 1]), "WindEffect", windPower=5000)
    top = s.block(5.5, 9.0, 4, 0.6)
    s.pin_row(5, top, ["pin", "gold", "pin"])
    balloon_ball(s, -5, power=25)
    pickup(s, "lucky_box", -5, 1.5)
    return s


def l34_s2():
    """A balloon ball below, a two-rope ball above, each for its own pins."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(3 + side * 1.15, 1.5, 0.3, 3)
        s.pin(3 + side * 1.05, top)
    balloon_ball(s, 3)
    two_rope_ball(s, -4, 7, -6.5, -1.5)
    s.pin_row(-4, FLOOR_TOP, ["pin", "crown"])
    return s


def l34_s3():
    """A ball tied down under a balloon: cut free, it rises into pins overhanging two pillars."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(-3 + side * 1.15, 1.5, 0.3, 3)
        s.pin(-3 + side * 1.05, top)
    balloon_ball(s, -3)
    s.hang(4, 6)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold"])
    return s


# ---------------------------------------------------------------- level 36: blasts through pipes
def l35_s0():
    """Three balls over pins on a bounce block; the middle one swings."""
    s = Stage()
    bounce_floor(s, 0, w=6, rest=[(-5.25, 4.5), (5.25, 4.5)])
    s.hang(-5.5, 6)
    s.hang(2, 9, hook_x=-1, swing=True)
    s.hang(5.5, 6, mini=True)
    s.pin_row(-5.5, FLOOR_TOP, ["pin"])
    s.pin_row(0, FLOOR_TOP, ["pin", "gold", "pin"])
    s.pin_row(5.5, FLOOR_TOP, ["pin"])
    return s


def l35_s1():
    """The pipe lets its ball out over a box of explosives on a ledge."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, -5, 2, entry_y=1.0, exit_y=5.0)
    explosive_ledge(s, 2, w=7, y=-4.0, crate_side=1)
    two_rope_ball(s, -5, 8, -7, -3)
    return s


def l35_s2():
    """A two-rope ball presses the button; the shelf ball falls through a lucky box."""
    s = Stage()
    s.floor(w=15)
    switch_shelf(s, -4, -3.5, 4)
    pickup(s, "lucky_box", 4, -4.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "crown", "pin"])
    two_rope_ball(s, -4, 5, -6.5, -1.5)
    return s


def l35_s3():
    """Two caged balls and a swinging one between them."""
    s = Stage()
    s.floor(w=15)
    cage(s, -5, 4)
    cage(s, 5, 4)
    s.pin_row(-5, FLOOR_TOP, ["pin", "pin"])
    s.pin_row(5, FLOOR_TOP, ["gold", "pin"])
    s.hang(1.5, 9, hook_x=0, swing=True, mini=True)
    s.pin_row(0, FLOOR_TOP, ["pin"])
    return s


# ---------------------------------------------------------------- level 37: roof and glove
def l36_s0():
    """A three-rope ball under which a roof slides."""
    s = Stage()
    s.floor(w=15)
    slider_roof(s, -5.5, y=-3.0, speed=6, distance=9)
    three_rope_ball(s, -2, 7, (-5.5, -2, 1.5))
    s.pin_row(-2, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l36_s1():
    """The glove punches a ball along a ledge; a chest key hangs under the second ball's drop."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1.5, -4.5, 11)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(2.8, top, ["pin", "pin"])
    two_rope_ball(s, -3, 8, -5.5, -0.5)
    s.hang(6.5, 6, mini=True)
    pickup(s, "chest_key", 6.5, -7.0)
    s.pin_row(6.5, FLOOR_TOP, ["gold"])
    return s


def l36_s2():
    """A balloon ball rises into pins over two pillars; a crate bridge waits for a drop."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(-4.5 + side * 1.15, 1.5, 0.3, 3)
        s.pin(-4.5 + side * 1.05, top)
    balloon_ball(s, -4.5)
    crate_bridge(s, 3.5, y=0.5)
    s.hang(3.5, 8)
    s.pin_row(3.5, FLOOR_TOP, ["pin", "crown"])
    return s


def l36_s3():
    """Crossing pipes, the left ball on two ropes."""
    s = Stage()
    s.floor(w=15)
    pipe_pair(s, -5, 2.5, entry_y=-1.0, exit_y=4.0, tag="A")
    pipe_pair(s, 5, -2.5, entry_y=-1.0, exit_y=4.0, tag="B")
    two_rope_ball(s, -5, 7, -7, -3)
    s.hang(5, 7)
    s.pin_row(2.5, FLOOR_TOP, ["pin", "gold"])
    s.pin_row(-2.5, FLOOR_TOP, ["crown", "pin"])
    return s


# ---------------------------------------------------------------- level 38: wind and springs
def l37_s0():
    """A swing lets go over explosives; a two-rope ball over the far pins."""
    s = Stage()
    s.floor(w=15)
    explosive_ledge(s, -2.5, w=7, y=-6.0, crate_side=-1)
    s.hang(1, 9, hook_x=-1.5, swing=True)
    two_rope_ball(s, 5.5, 6, 4, 7)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "pin"])
    return s


def l37_s1():
    """Wind blows a balloon ball along the shelf of pins; a chest key under a two-rope drop."""
    s = Stage()
    s.floor(w=15)
    fields(s.gimmick("Wind", "wind", -1.0, 8.0, scale=[1, 1.2, 1]), "WindEffect", windPower=5000)
    top = s.block(5.5, 9.0, 4, 0.6)
    s.pin_row(5, top, ["pin", "gold", "pin"])
    balloon_ball(s, -5, power=25)
    two_rope_ball(s, 2, 4, 0, 4, mini=True)
    pickup(s, "chest_key", 2, -5.0)
    s.pin_row(2, FLOOR_TOP, ["pin"])
    return s


def l37_s2():
    """The spring throws a caged ball over the wall."""
    s = Stage()
    s.floor(w=17)
    spring_over_wall(s)
    s.block(8.4, 0, 1.2, 20)
    cage(s, -4.3, 6)
    s.pin_row(6.7, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(2, 8, mini=True)
    s.pin_row(2, FLOOR_TOP, ["pin"])
    return s


def l37_s3():
    """A button, a shelf and a sliding roof over the pins under the shelf."""
    s = Stage()
    s.floor(w=15)
    switch_shelf(s, -4, -3.5, 4)
    slider_roof(s, -1, y=-5.5, speed=6, distance=9)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-4, 5)
    return s


# ---------------------------------------------------------------- level 39: four balls
def l38_s0():
    """Three balls, one of them on two ropes; the pins of the middle one lie off to its side."""
    s = Stage()
    s.floor(w=15)
    s.hang(-6, 6, mini=True)
    two_rope_ball(s, -1.5, 7, -4.5, 1.5)
    s.hang(6, 6, mini=True)
    for x, kinds in ((-6, ["pin"]), (1, ["pin", "gold", "pin"]), (6, ["pin"])):
        s.pin_row(x, FLOOR_TOP, kinds)
    return s


def l38_s1():
    """A caged ball drops into a pipe whose pair lets out under a sliding roof; a chest key on the way."""
    s = Stage()
    s.floor(w=15)
    cage(s, -4, 4.5)
    pipe_pair(s, -4, 4, entry_y=-2.0, exit_y=2.0)
    slider_roof(s, 0, y=-4.0, speed=6, distance=8)
    pickup(s, "chest_key", 4, -1.5)
    s.pin_row(4, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l38_s2():
    """The glove punches a ball into a box of explosives at the end of the ledge."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1.5, -4.5, 11)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.gimmick("Explosive", "explosion_box", 3.5, top + 0.8)
    s.pin_row(1.8, top, ["pin"])
    s.pin_row(5.2, top, ["gold", "pin"])
    two_rope_ball(s, -3, 8, -6, 0)
    return s


def l38_s3():
    """A two-rope ball over a bounce block and a swing beside it."""
    s = Stage()
    bounce_floor(s, -2.5, w=6, rest=[(4.25, 7.5)])
    two_rope_ball(s, -2.5, 8, -6, 1)
    s.pin_row(-2.5, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(3, 9, hook_x=6, swing=True)
    s.pin_row(5, FLOOR_TOP, ["pin", "pin"])
    return s


# ---------------------------------------------------------------- level 40: all of it
def l39_s0():
    """Two swings over pins between low walls, and a mini ball between them."""
    s = Stage()
    s.floor(w=15)
    s.hang(-4, 10, hook_x=-1, swing=True)
    s.hang(4, 10, hook_x=1, swing=True, mini=True)
    for x in (-6.5, -2.5, 2.5, 6.5):
        s.block(x, FLOOR_TOP + 1.0, 0.5, 2.0)
    s.pin_row(-4.5, FLOOR_TOP, ["pin", "gold"])
    s.pin_row(4.5, FLOOR_TOP, ["gold", "pin"])
    s.hang(0, 6, mini=True)
    s.pin_row(0, FLOOR_TOP, ["pin"])
    return s


def l39_s1():
    """A crate bridge, a pipe and a cage: the caged ball breaks through into the pipe."""
    s = Stage()
    s.floor(w=15)
    crate_bridge(s, -3, y=0.0)
    cage(s, -3, 7.5)
    pipe_pair(s, -3, 4.5, entry_y=-5.0, exit_y=4.0)
    s.pin_row(4.5, FLOOR_TOP, ["pin", "crown", "pin"])
    s.hang(6.5, 6, mini=True)
    pickup(s, "chest_key", 6.5, -6.0)
    return s


def l39_s2():
    """Button, shelf and explosives with a lucky box in the shelf ball's fall."""
    s = Stage()
    s.floor(w=15)
    switch_shelf(s, -4, -3.5, 4)
    pickup(s, "lucky_box", 4, -3.0)
    top = s.block(4, -7.0, 6)
    s.gimmick("Explosive", "explosion_box", 4, top + 0.8)
    s.pin_row(2.2, top, ["pin"])
    s.pin_row(5.8, top, ["gold"])
    two_rope_ball(s, -4, 5, -6.5, -1.5)
    return s


def l39_s3():
    """Balloon, glove and a two-rope ball."""
    s = Stage()
    s.floor(w=15)
    for side in (-1, 1):
        top = s.block(5 + side * 1.15, 1.5, 0.3, 3)
        s.pin(5 + side * 1.05, top)
    balloon_ball(s, 5)
    top = s.block(-3, -4.5, 8)
    s.gimmick("Puncher", "puncher", -7, top + 0.9)
    s.pin_row(0.3, top, ["pin", "crown"])
    two_rope_ball(s, -4, 8, -6.5, -1.5)
    return s


# ---------------------------------------------------------------- bonus levels 4 to 6
def bonus3():
    s = Stage("BonusStage", "Bonus")
    s.floor(w=15)
    s.hang(0, 8)
    crate_bridge(s, 0)
    s.pin_row(0, FLOOR_TOP, ["gold", "gold", "crown", "gold"], gap=0.65)
    return s


def bonus4():
    s = Stage("BonusStage", "Bonus")
    s.floor(w=15)
    s.hang(-4, 8)
    pipe_pair(s, -4, 4)
    s.pin_row(4, FLOOR_TOP, ["gold", "gold", "gold"], gap=0.65)
    return s


def bonus5():
    s = Stage("BonusStage", "Bonus")
    s.gimmick("Bouncer", "bounce_block", 3, FLOOR_TOP - 0.5, scale=[5, 1, 2])
    s.block(-3.5, FLOOR_TOP - 0.5, 8)
    s.hang(3, 9, hook_x=0, swing=True)
    s.pin_row(3, FLOOR_TOP, ["gold", "crown", "gold"], gap=0.65)
    return s


NORMAL = [
    [l27_s0, l27_s1, l27_s2, l27_s3],
    [l28_s0, l28_s1, l28_s2, l28_s3],
    [l29_s0, l29_s1, l29_s2, l29_s3],
    [l30_s0, l30_s1, l30_s2, l30_s3],
    [l31_s0, l31_s1, l31_s2, l31_s3],
    [l32_s0, l32_s1, l32_s2, l32_s3],
    [l33_s0, l33_s1, l33_s2, l33_s3],
    [l34_s0, l34_s1, l34_s2, l34_s3],
    [l35_s0, l35_s1, l35_s2, l35_s3],
    [l36_s0, l36_s1, l36_s2, l36_s3],
    [l37_s0, l37_s1, l37_s2, l37_s3],
    [l38_s0, l38_s1, l38_s2, l38_s3],
    [l39_s0, l39_s1, l39_s2, l39_s3],
]
BONUS = [[bonus3], [bonus4], [bonus5]]
