"""Levels 41 on: the last gimmicks met alone (the basket, the plank bridge, the plain cannon, the air
range, the spring riding a slider, the stopper group), then every gimmick of the game side by side in
the hardest stages, with more ropes than cuts and releases timed to swings and shuttles.

make_stages.py imports this module after later_levels and appends NORMAL to its table; the stage
parts (Stage, fields, the floor and hook heights) are the ones it defines.
"""
import sys

from later_levels import loose_ball, pickup

_base = sys.modules.get("make_stages") or sys.modules["__main__"]
Stage, Stage2D, fields, GIMMICKS = _base.Stage, _base.Stage2D, _base.fields, _base.GIMMICKS
FLOOR_TOP, HOOK_Y = _base.FLOOR_TOP, _base.HOOK_Y


# ---------------------------------------------------------------- parts used by several stages


def basket(s, x, y, name="Basket", holds_ball=True):
    """A wooden basket in mid-air (it does not fall) holding a loose ball: only a hit on its outside
    breaks it and lets the ball drop."""
    s.gimmick(name, "wooden_basket", x, y)
    if holds_ball:
        loose_ball(s, x, y - 0.3)


def plank_bridge(s, x, y, gap=4.0, ledge=3.0):
    """Two ledges with a plank bridge over the gap: a body falling across it breaks it, one rolling
    along it does not."""
    s.block(x - gap / 2.0 - ledge / 2.0, y, ledge)
    s.block(x + gap / 2.0 + ledge / 2.0, y, ledge)
    s.gimmick("Bridge%d" % len(s.gimmicks), "wooden_plank_bridge", x, y + 0.25)


def hanging_crate(s, x, y, hooks, hy=-1.0, name="Crate"):
    """A steel crate on ropes in a cannon's line of fire."""
    s.bodies.append({"template": GIMMICKS + "hanging_crate.json", "name": name, "position": [x, y, 0]})
    for hx in hooks:
        s.rope(name, hx, hy=hy)


def cannon(s, template, x, y, rot, **tuning):
    node = s.gimmick("Cannon%d" % len(s.gimmicks), template, x, y, rot=rot)
    if tuning:
        kind = {"cannon": "CannonObj", "rhythm_cannon": "RhythmCannonObj", "key_cannon": "KeyCannonObj"}[template]
        fields(node, kind, **tuning)
    return node


def air_range(s, x, y, hook_x, hook_y):
    """A spinning ring in a ball's way: the ball flying through it is tied to the rope hanging from
    (hook_x, hook_y) and swings from there."""
    rope = "AirRope%d" % len(s.ropes)
    s.ropes.append({"template": "templates/rope/air_rope.json", "name": rope, "position": [hook_x, hook_y, 0]})
    fields(s.gimmick("Air%d" % len(s.gimmicks), "air_range", x, y), "AirRange", myRope={"ref": "/Ropes/" + rope})


def slider_spring(s, x, y, rot=0.0, speed=4, distance=6):
    """A deck shuttling `distance` to the right from x, a spring on its middle."""
    fields(s.gimmick("SliderSpring%d" % len(s.gimmicks), "slider_spring", x, y, rot=rot), "SliderObj",
           slideSpeed=speed, distance=distance)


def stopper_stack(s, x, y, count=2):
    """Loose crates stacked on a ledge, held still by a stopper group until the stage is in view."""
    crates = [{"template": GIMMICKS + "box.json", "name": "Crate%d" % i, "position": [0, 0.7 + 1.4 * i, 0]}
              for i in range(count)]
    s.gimmicks.append({"name": "Stopper%d" % len(s.gimmicks), "position": [x, y, 0],
                       "components": [{"type": "ObjStopper"}], "children": crates})


def roller(s, x, y=-6.0, speed=180):
    """A roller turning clockwise: a ball dropped on its right edge is thrown off to the right."""
    fields(s.gimmick("Roller%d" % len(s.gimmicks), "roller", x, y), "Roller", rollSpeed=speed)


def soft_plank(s, x, y, w=4.0, ledge=1.6):
    """A soft plank across a gap between two short ledges: sliced, its halves drop away."""
    s.block(x - w / 2.0 - ledge / 2.0 + 0.4, y - 0.8, ledge)
    s.block(x + w / 2.0 + ledge / 2.0 - 0.4, y - 0.8, ledge)
    s.gimmick("Plank%d" % len(s.gimmicks), "soft_box", x, y, scale=[w, 0.6, 2])


def cannon_line(s, template, side=-1, y=-5.0, pins=("pin", "gold", "pin"), crate_x=0.0, hook_h=4.0, reach=5.5,
                **tuning):
    """A cannon on one side firing across at pins on a ledge on the other, a steel crate on two ropes
    hanging in its line: cut the crate down and the shots get through. A crate high up drops onto a
    shelf of its own, out of the line and out of everything below."""
    cannon(s, template, side * reach, y, side * 70, **tuning)
    top = s.block(-side * 5, y - 2.0, 4)
    s.pin_row(-side * 5, top, list(pins), gap=0.8)
    hanging_crate(s, crate_x, y, [crate_x - 2.5, crate_x + 2.5], hy=y + hook_h, name="Crate%d" % len(s.bodies))
    if y > -5.0:
        s.block(crate_x, y - 4.2, 3)
    return top


def tray(s, x, y, w=3.0, wall=0, wall_h=2.5):
    """A ledge with a lip at each end: what falls on it stays there. `wall` (-1 left, 1 right) makes
    that end a wall `wall_h` high, for pins knocked towards it."""
    top = s.block(x, y, w)
    for side in (-1, 1):
        h = wall_h if side == wall else 0.8
        s.block(x + side * (w / 2.0 - 0.15), top + h / 2.0, 0.3, h)
    return top


def basket_over_tray(s, x, y, tray_y, pins=("pin", "pin")):
    """A basket holding a ball, broken by a ball dropped on its right rim; both balls end in a walled
    tray of pins below, whichever way they bounce."""
    basket(s, x, y)
    s.hang(x + 1.6, min(y + 5.0, HOOK_Y - 3.0))
    top = tray(s, x + 0.6, tray_y, 4.4, wall=1, wall_h=y + 1.5 - tray_y)
    s.pin_row(x, top, list(pins))


# ---------------------------------------------------------------- level 41: the last gimmicks, one by one
def l40_s0():
    """A basket in mid-air holds a ball over the pins: drop the other ball on its rim to break it."""
    s = Stage()
    s.floor(w=15)
    basket(s, 0, -2)
    s.hang(1.6, 7)
    s.pin_row(0.4, FLOOR_TOP, ["pin", "gold", "pin", "pin"])
    return s


def l40_s1():
    """A plank bridge over a chest key and the pins: the ball falling on it breaks through."""
    s = Stage()
    s.floor(w=15)
    plank_bridge(s, -1, -4.5)
    s.hang(-1, 7)
    pickup(s, "chest_key", -1, -7.5)
    s.pin_row(-1, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l40_s2():
    """A cannon fires a stream of balls at the pins, but a steel crate hangs in the way."""
    s = Stage()
    s.floor(w=15)
    cannon(s, "cannon", -5.5, -5.0, -70)
    top = s.block(5, -7, 4)
    s.pin_row(5, top, ["pin", "gold", "pin"], gap=0.8)
    hanging_crate(s, 0, -5.0, [-2.5, 2.5])
    return s


def l40_s3():
    """The ball falls through a spinning ring, which ties it to a rope: it swings into the pins."""
    s = Stage()
    s.floor(w=15)
    air_range(s, -4, -1, 0, 2)
    s.hang(-4, 7)
    top = s.block(1.5, -5.0, 4)
    s.pin_row(1.5, top, ["pin", "gold", "pin"])
    return s


def l41_s0():
    """A spring rides a shuttling deck: drop the ball as the spring passes under it, over the wall."""
    s = Stage()
    s.floor(w=17)
    slider_spring(s, -6, -9.8, rot=-18)
    s.block(2.5, -8.5, 1, 4)
    s.block(8.4, 0, 1.2, 20)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "gold", "pin"])
    s.hang(-3, 6)
    return s


def l41_s1():
    """A stack of crates held still on a ledge until the stage is in: the ball knocks it into the pins."""
    s = Stage()
    s.floor(w=15)
    top = s.block(-1, -4, 6)
    stopper_stack(s, -2.2, top)
    s.pin_row(1.2, top, ["pin", "gold", "pin"])
    s.hang(-3.2, 7)
    return s


def l41_s2():
    """The flat world: a swing on a straight rope, a ball on a rubber rope, a plain drop."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(-0.5, top, 3)
    s.pin2d_row(5, top, 2)
    s.hang2d(-5.5, 7.5, "straight", hx=-2.5, hy=11)
    s.hang2d(5, 7.5, "rubber", hy=11)
    return s


def l41_s3():
    """A roller on the left throws its ball at the pins; a basket on the right holds a ball over a
    chest key."""
    s = Stage()
    s.floor(w=15)
    roller(s, -4.5)
    s.hang(-3.9, 6)
    s.pin_row(-1.5, FLOOR_TOP, ["pin", "gold"])
    basket(s, 4.2, -4.5)
    s.hang(5.8, 5)
    pickup(s, "chest_key", 4.2, -6.8)
    top = tray(s, 4.6, -9.0, 3.6)
    s.pin_row(4.4, top, ["pin", "pin", "gold"])
    return s


# ---------------------------------------------------------------- level 43: cannons among the rest
def l42_s0():
    """A key cannon with a crate in its line, and a plank bridge high on the left over pins on a ledge."""
    s = Stage()
    s.floor(w=15)
    cannon_line(s, "key_cannon")
    plank_bridge(s, -4, 5.5, gap=3.6, ledge=1.4)
    s.hang(-4, 9.5)
    top = tray(s, -4, 1.0, 3.4)
    s.pin_row(-4, top, ["pin", "pin"])
    return s


def l42_s1():
    """A ball falls through the ring on the left and swings into the pins; the roller on the right
    throws the other ball, through a lucky box, at its pins."""
    s = Stage()
    s.floor(w=15)
    air_range(s, -6.5, -4, -3, -3.5)
    s.hang(-6.5, 7)
    top = s.block(-1.5, -8.5, 4)
    s.pin_row(-1.8, top, ["pin", "gold", "pin"])
    roller(s, 3.5)
    s.hang(4.1, 6)
    pickup(s, "lucky_box", 4.1, -3.5)
    s.pin_row(6.6, FLOOR_TOP, ["pin", "pin"])
    return s


def l42_s2():
    """A rhythm cannon with a crate in its line; above it a basket holds a ball over pins, and a
    stack of crates waits on the cannon's ledge."""
    s = Stage()
    s.floor(w=15)
    top = cannon_line(s, "rhythm_cannon", pins=("pin", "gold"))
    stopper_stack(s, 6.5, top, count=1)
    basket_over_tray(s, -2.5, 6, 1.0)
    return s


def l42_s3():
    """A soft plank over a spring shuttling on its deck: sliced, its halves drop on the deck, and the
    spring throws them over the wall into the pins."""
    s = Stage()
    s.floor(w=17)
    slider_spring(s, -6, -9.8, rot=-18)
    s.block(2.5, -8.5, 1, 4)
    s.block(8.4, 0, 1.2, 20)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "gold", "pin"])
    soft_plank(s, -3, -1.5)
    return s


# ---------------------------------------------------------------- level 44
def l43_s0():
    """A cannon on the right fires left past a hanging crate; above, a ball falls through a ring and
    swings into pins on a high ledge."""
    s = Stage()
    s.floor(w=15)
    cannon_line(s, "cannon", side=1)
    air_range(s, -4, 5, 0, 8)
    s.hang(-4, 9.5)
    top = tray(s, 1.5, 1.0, 4, wall=1, wall_h=3.0)
    s.pin_row(1.3, top, ["pin", "gold", "pin"])
    return s


def l43_s1():
    """The ball breaks through a plank bridge, takes a chest key and must land on the passing cart."""
    s = Stage()
    s.floor(w=17)
    cart = s.gimmick("Cart", "vehicle", -5, -3)
    fields(cart, "Vehicle", oyaParent={"ref": "/"})
    plank_bridge(s, -5, 3.5, gap=4, ledge=1.5)
    s.hang(-5.5, 9.5)
    pickup(s, "chest_key", -5.5, 1.0)
    s.pin_row(6.0, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l43_s2():
    """The flat world: a swing on a straight rope to be let go over its pins, a ball on a rubber rope."""
    s = Stage2D()
    top = s.block2d(0, FLOOR_TOP - 0.5, 15)
    s.pin2d_row(-4.5, top, 2)
    s.pin2d_row(4.5, top, 3)
    s.hang2d(-4.5, 7.5, "rubber", hy=11)
    s.hang2d(1.5, 7.5, "straight", hx=4.5, hy=11)
    return s


def l43_s3():
    """A cannon with a crate in its line and crates stacked by its pins; a roller high on the left
    throws a ball at pins on a ledge."""
    s = Stage()
    s.floor(w=15)
    top = cannon_line(s, "cannon", pins=("pin", "pin"))
    stopper_stack(s, 3.4, top, count=1)
    roller(s, -4, 5)
    s.hang(-3.4, 9.5)
    top = tray(s, -0.8, 0.5, 2.4, wall=1, wall_h=4.0)
    s.pin_row(-0.8, top, ["gold"])
    return s


# ---------------------------------------------------------------- level 45
def l44_s0():
    """Two cannons, each with a crate in its line: the low one fires left at pins beside a stack of
    crates, the key cannon high on the left fires right."""
    s = Stage()
    s.floor(w=15)
    top = cannon_line(s, "cannon", side=1, pins=("pin", "gold"), crate_x=2.5)
    stopper_stack(s, -6.6, top, count=1)
    cannon_line(s, "key_cannon", y=3.0, pins=("pin", "pin"), crate_x=-1.5)
    return s


def l44_s1():
    """A rhythm cannon high on the left fires across a hanging crate; below, a spring on a shuttling
    deck must catch the falling ball."""
    s = Stage()
    s.floor(w=17)
    cannon_line(s, "rhythm_cannon", y=2.0, pins=("pin", "gold"), crate_x=0.5)
    slider_spring(s, -6, -9.8, rot=-18)
    s.block(2.5, -8.5, 1, 4)
    s.block(8.4, -6, 1.2, 8)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "pin"])
    s.hang(-3, -1.5, hook_x=-3)
    s.ropes[-1]["position"][1] = 1.0
    return s


def l44_s2():
    """A key cannon with a crate in its line; high up a basket holds a ball over pins on the left and
    a plank bridge holds back a ball over pins on the right."""
    s = Stage()
    s.floor(w=15)
    cannon_line(s, "key_cannon", y=-5.5, hook_h=2.5, reach=4.5)
    basket_over_tray(s, -4.0, 4.0, 0.0)
    plank_bridge(s, 3.5, 5.0, gap=3.6, ledge=1.4)
    s.hang(3.5, 9.5)
    top = tray(s, 3.5, 1.0, 3.4)
    s.pin_row(3.5, top, ["pin", "gold"])
    return s


def l44_s3():
    """A ball through a ring swings through a chest key into pins on a high ledge; below, the spring
    on its deck must throw the second ball over the wall."""
    s = Stage()
    s.floor(w=17)
    air_range(s, -4, 5, 0, 8)
    s.hang(-4, 9.5)
    pickup(s, "chest_key", -1.2, 3.3)
    top = tray(s, 1.5, 1.0, 4, wall=1, wall_h=3.0)
    s.pin_row(1.3, top, ["pin", "gold", "pin"])
    slider_spring(s, -6, -9.8, rot=-18)
    s.block(2.5, -8.5, 1, 4)
    s.block(8.4, -6, 1.2, 8)
    s.pin_row(5.5, FLOOR_TOP, ["pin", "pin"])
    s.hang(-3, -1.5, hook_x=-3)
    s.ropes[-1]["position"][1] = 1.0
    return s


# ---------------------------------------------------------------- level 46
def l45_s0():
    """A cannon low and a rhythm cannon high, each with a crate in its line, crates stacked by the pins."""
    s = Stage()
    s.floor(w=15)
    top = cannon_line(s, "cannon", side=1, pins=("pin", "gold"), crate_x=2.5)
    stopper_stack(s, -6.6, top, count=1)
    cannon_line(s, "rhythm_cannon", y=3.0, crate_x=-1.5)
    return s


def l45_s1():
    """A basket holds a ball over the far end of a spring's quick shuttle: break it just as the spring
    comes under it; crates stacked behind the wall."""
    s = Stage()
    s.floor(w=15)
    slider_spring(s, -5.0, -9.8, rot=-18, speed=7, distance=5.0)
    s.block(2.5, -8.5, 1, 4)
    s.block(7.0, -6, 1, 8)
    s.pin_row(4.2, FLOOR_TOP, ["pin", "gold", "pin"])
    stopper_stack(s, 5.8, FLOOR_TOP, count=2)
    basket(s, -1.2, -5)
    s.hang(0.4, 7)
    return s


def l45_s2():
    """A ball through a ring swings into pins beside a roller; the roller throws another ball across
    a plank bridge's gap onto more pins."""
    s = Stage()
    s.floor(w=15)
    air_range(s, -6.5, 3, -2.5, 6)
    s.hang(-6.5, 9.5)
    top = s.block(-1.5, -1.0, 3)
    s.pin_row(-1.5, top, ["pin", "gold"])
    plank_bridge(s, 4.0, 3.5, gap=4, ledge=1.5)
    s.hang(4, 9.5)
    roller(s, 4, -6)
    s.pin_row(6.5, FLOOR_TOP, ["pin", "gold", "pin"])
    return s


def l45_s3():
    """A key cannon with a crate in its line and a stack of crates by its pins; high above, a ball
    falls through a ring and swings into pins on a walled ledge."""
    s = Stage()
    s.floor(w=15)
    top = cannon_line(s, "key_cannon", y=-5.5, pins=("pin", "pin"), hook_h=2.5, reach=4.5)
    stopper_stack(s, 6.5, top, count=1)
    air_range(s, -4, 8, 0, 11)
    s.hang(-4, 9.5)
    top = tray(s, 1.5, 4.5, 4, wall=1, wall_h=3.0)
    s.pin_row(1.3, top, ["pin", "gold", "pin"])
    return s


# Each level opens on a stage that keeps the title's texts clear (everything but blocks above or
# below the middle of the screen).
# Levels 43 to 46 hold the combined stages ordered by how hard the solver finds them (fewer of its
# plans winning, narrower timing), the easiest of them in level 42 after the last introductions.
NORMAL = [
    [l40_s1, l40_s0, l40_s2, l40_s3],
    [l41_s3, l41_s1, l41_s0, l45_s2],
    [l42_s1, l45_s1, l43_s1, l43_s3],
    [l43_s2, l42_s3, l44_s3, l45_s0],
    [l41_s2, l44_s2, l43_s0, l44_s1],
    [l45_s3, l42_s0, l42_s2, l44_s0],
]
