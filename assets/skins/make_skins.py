#!/usr/bin/env python3
"""Writes the ball and pin skins: the four skin tables, one template per skin colour, their
materials, the pin shapes (lathe profiles) and the small textures of the textured balls.

Run from anywhere: python3 assets/skins/make_skins.py [--out DIR] (default: this folder).
Every file written carries "generatedBy"; a test runs the script and compares."""
import argparse
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATED_BY = "assets/skins/make_skins.py"
PREFIX = "skins"  # asset paths of what is written here

files = {}  # relative path -> bytes


def put_json(path, value):
    files[path] = (json.dumps(value, indent=1) + "\n").encode()


def png(width, height, pixel):
    """An RGBA PNG of pixel(x, y) -> (r, g, b)."""
    raw = b""
    for y in range(height):
        raw += b"\0" + b"".join(bytes(pixel(x, y)) + b"\xff" for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def material(name, color, shader="lit", texture=None, blend=None, gloss=0.5):
    value = {"generatedBy": GENERATED_BY, "shader": shader, "color": list(color) + [1] if len(color) == 3 else list(color),
             "floats": {"_Glossiness": gloss}}
    if texture:
        value["textures"] = {"_MainTex": f"{PREFIX}/textures/{texture}.png"}
    if blend:
        value["blend"] = blend
    put_json(f"materials/{name}.json", value)
    return f"{PREFIX}/materials/{name}.json"


def renderer(mesh, mat):
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": {"materials": [mat]}}]


def part(name, mesh, mat, position, scale, rotation=None, layer="StageObject"):
    node = {"name": name, "layer": layer, "position": position, "scale": scale, "components": renderer(mesh, mat)}
    if rotation:
        node["rotation"] = rotation
    return node


# ---- textures ---------------------------------------------------------------------------------

def textures():
    def stripes(colors, count):
        return lambda x, y: colors[(x * count // 64) % len(colors)]

    files["textures/beach.png"] = png(64, 32, stripes([(240, 60, 50), (250, 250, 245), (40, 110, 230), (250, 205, 40)], 8))
    files["textures/checker.png"] = png(64, 32, lambda x, y: (20, 20, 24) if ((x // 8) + (y // 8)) % 2 else (245, 245, 240))
    files["textures/melon.png"] = png(64, 32, lambda x, y: (30, 120, 40) if (x // 4) % 3 == 0 else (110, 200, 80))
    files["textures/bee.png"] = png(64, 32, lambda x, y: (25, 20, 15) if (y // 5) % 2 else (250, 200, 30))
    files["textures/disco.png"] = png(64, 32, lambda x, y: (60, 60, 80) if x % 4 == 0 or y % 4 == 0 else
                                      ((200 + (x * 7 + y * 13) % 55), (200 + (x * 11) % 55), 230))
    files["textures/lighthouse.png"] = png(32, 32, lambda x, y: (220, 40, 40) if (y // 6) % 2 else (250, 250, 250))


# ---- ball skins ---------------------------------------------------------------------------------

HIGHLIGHT = part("Highlight", "meshes/sphere.json", "stages/parts/highlight_material.json", [-0.19, 0.2, -0.36],
                 [0.16, 0.16, 0.16])


def ball_template(name, color_name, body_mesh, body_mat, children, textured=False, highlight=True):
    node = {
        "generatedBy": GENERATED_BY,
        "name": "BallModel",
        "tag": "StageObject",
        "layer": "StageObject",
        "components": renderer(body_mesh, body_mat) + [
            {"type": "BallModel"},
            {"type": "ShopSkin", "fields": {"matCountType": "Single", "matType": "Texture" if textured else "Color"}}],
        "children": children + ([HIGHLIGHT] if highlight else []),
    }
    path = f"ball/{name}_{color_name}.json"
    put_json(path, node)
    return f"{PREFIX}/{path}"


SPHERE = "meshes/sphere.json"
CYLINDER = "meshes/cylinder.json"
BOX = "meshes/box.json"


def ball_skins():
    black = material("black", (0.08, 0.08, 0.09))
    white = material("white", (0.97, 0.97, 0.95))
    skins = {}

    def plain(name, colors, extra=lambda c: []):
        entries = []
        for cname, rgb in colors:
            mat = material(f"ball_{name}_{cname}", rgb)
            entries.append(ball_template(name, cname, SPHERE, mat, extra(cname)))
        return entries

    def textured(name, texture):
        mat = material(f"ball_{name}", (1, 1, 1), texture=texture)
        return [ball_template(name, "main", SPHERE, mat, [], textured=True)]

    # Group Skin.
    skins["DefaultBall"] = plain("default", [("red", (0.95, 0.3, 0.2)), ("blue", (0.2, 0.45, 0.95)), ("green", (0.25, 0.8, 0.35))])
    skins["Pearl"] = plain("pearl", [("white", (0.98, 0.96, 0.92)), ("pink", (0.98, 0.72, 0.8))])
    skins["EightBall"] = plain("eight", [("black", (0.06, 0.06, 0.07))], lambda c: [
        part("Badge", CYLINDER, white, [0, 0.05, -0.42], [0.5, 0.05, 0.5], [-80, 0, 0]),
        part("Eight", SPHERE, black, [0, 0.06, -0.47], [0.16, 0.2, 0.08])])
    skins["Beach"] = textured("beach", "beach")
    skins["Tennis"] = plain("tennis", [("lime", (0.8, 0.95, 0.2))], lambda c: [
        part("Seam", CYLINDER, white, [0, 0, 0], [1.03, 0.06, 1.03], [0, 0, 60]),
        part("Seam2", CYLINDER, white, [0, 0, 0], [1.03, 0.06, 1.03], [0, 0, -60])])
    skins["Planet"] = plain("planet", [("orange", (0.95, 0.6, 0.25)), ("purple", (0.6, 0.35, 0.85))], lambda c: [
        part("Ring", CYLINDER, material(f"ring_{c}", (0.95, 0.9, 0.7)), [0, 0, 0], [1.7, 0.03, 1.7], [-12, 0, 18])])
    skins["Eye"] = plain("eye", [("white", (0.98, 0.98, 0.98))], lambda c: [
        part("Iris", SPHERE, material("iris", (0.15, 0.45, 0.9)), [0, 0, -0.36], [0.42, 0.42, 0.3]),
        part("Pupil", SPHERE, black, [0, 0, -0.47], [0.2, 0.2, 0.1])])
    skins["Ladybug"] = plain("ladybug", [("red", (0.9, 0.1, 0.1)), ("yellow", (0.98, 0.8, 0.1))], lambda c: [
        part(f"Dot{i}", SPHERE, black, p, [0.2, 0.2, 0.2]) for i, p in
        enumerate([[0.2, 0.18, -0.38], [-0.22, -0.12, -0.38], [0.15, -0.3, -0.3], [-0.1, 0.35, -0.3], [0.38, -0.05, -0.2]])]
        )
    skins["Checker"] = textured("checker", "checker")
    skins["Basket"] = plain("basket", [("orange", (0.93, 0.45, 0.1))], lambda c: [
        part("LineA", CYLINDER, black, [0, 0, 0], [1.02, 0.035, 1.02]),
        part("LineB", CYLINDER, black, [0, 0, 0], [1.02, 0.035, 1.02], [90, 0, 0]),
        part("LineC", CYLINDER, black, [0, 0, 0], [1.02, 0.035, 1.02], [0, 0, 90])])
    group1 = ["DefaultBall", "Pearl", "EightBall", "Beach", "Tennis", "Planet", "Eye", "Ladybug", "Checker", "Basket"]

    # Group Skin2.
    skins["Moon"] = plain("moon", [("grey", (0.7, 0.7, 0.72))], lambda c: [
        part(f"Crater{i}", SPHERE, material("crater", (0.45, 0.45, 0.5)), p, [s, s, s]) for i, (p, s) in
        enumerate([([0.18, 0.15, -0.4], 0.22), ([-0.2, -0.15, -0.38], 0.28), ([0.05, -0.33, -0.3], 0.15)])])
    dice = material("ball_dice", (0.97, 0.97, 0.97))
    skins["Dice"] = [ball_template("dice", "white", BOX, dice, [
        part(f"Pip{i}", SPHERE, black, [x, y, -0.5], [0.16, 0.16, 0.06]) for i, (x, y) in
        enumerate([(-0.25, 0.25), (0, 0), (0.25, -0.25)])], highlight=False)]
    skins["Smiley"] = plain("smiley", [("yellow", (1.0, 0.85, 0.15)), ("pink", (1.0, 0.55, 0.7))], lambda c: [
        part("EyeL", SPHERE, black, [-0.15, 0.12, -0.44], [0.1, 0.16, 0.08]),
        part("EyeR", SPHERE, black, [0.15, 0.12, -0.44], [0.1, 0.16, 0.08]),
        part("Mouth", CYLINDER, black, [0, -0.16, -0.43], [0.34, 0.03, 0.1], [0, 0, 0])])
    skins["Melon"] = textured("melon", "melon")
    donut = [("pink", (0.98, 0.55, 0.7)), ("choco", (0.45, 0.25, 0.15))]
    skins["Donut"] = []
    for cname, rgb in donut:
        skins["Donut"].append(ball_template("donut", cname, f"{PREFIX}/meshes/donut.json",
                                            material(f"ball_donut_{cname}", rgb), [], highlight=False))
    skins["Bee"] = textured("bee", "bee")
    skins["Disco"] = textured("disco", "disco")
    crystal = [("cyan", (0.4, 0.95, 1.0, 0.85)), ("ruby", (0.95, 0.2, 0.35, 0.85))]
    skins["Crystal"] = []
    for cname, rgba in crystal:
        skins["Crystal"].append(ball_template("crystal", cname, f"{PREFIX}/meshes/crystal.json",
                                              material(f"ball_crystal_{cname}", rgba, blend="transparent", gloss=0.9),
                                              [], highlight=False))
    group2 = ["Moon", "Dice", "Smiley", "Melon", "Donut", "Bee", "Disco", "Crystal"]
    return skins, group1, group2


# ---- pin skins ----------------------------------------------------------------------------------

PIN_MESH = "meshes/pin.json"


def lathe(name, profile, segments=24):
    put_json(f"meshes/{name}.json", {"generatedBy": GENERATED_BY, "lathe": {"profile": profile, "segments": segments}})
    return f"{PREFIX}/meshes/{name}.json"


def pin_part(name, mesh, mat, position, size, rotation=None):
    """A child of a pin model: position and size in the units of its lathe profile (the model is
    stretched 3:2:3 on the pin, so a round part is made 1.5 times as tall to stay round)."""
    sx, sy, sz = size
    return part(name, mesh, mat, position, [sx, round(sy * 1.5, 4), sz], rotation, layer="Target")


def pin_template(name, body_mesh, body_mat, children, textured=False):
    node = {
        "generatedBy": GENERATED_BY,
        "name": "PinModel",
        "tag": "Target",
        "layer": "Target",
        "components": renderer(body_mesh, body_mat) + [
            {"type": "ShopPin", "fields": {"matCountType": "Single", "matType": "Texture" if textured else "Color",
                                           "baseScale": [3, 2, 3], "diffHeight": -1}}],
        "children": children,
    }
    path = f"pin/{name}.json"
    put_json(path, node)
    return f"{PREFIX}/{path}"


def pin_skins():
    black = material("black", (0.08, 0.08, 0.09))
    white = material("white", (0.97, 0.97, 0.95))
    stripe = lambda mat, y=0.74, r=0.18: pin_part("Stripe", CYLINDER, mat, [0, y, 0], [r, 0.05, r])
    skins = {}
    skins["DefaultPin"] = [pin_template("default", PIN_MESH, material("pin_white", (0.97, 0.97, 0.95)),
                                        [stripe("stages/parts/pin_stripe_material.json")])]
    skins["BluePin"] = [pin_template("blue", PIN_MESH, material("pin_blue", (0.25, 0.5, 0.95)),
                                     [stripe(white), stripe(white, 0.68)])]
    skittle = lathe("skittle", [[0.11, 0.0], [0.17, 0.1], [0.2, 0.3], [0.17, 0.5], [0.1, 0.65], [0.09, 0.72],
                                [0.11, 0.82], [0.09, 0.94], [0.0, 1.0]])
    skins["Skittle"] = [pin_template("skittle", skittle, material("pin_wood", (0.78, 0.55, 0.3)),
                                     [stripe(material("pin_wood_dark", (0.45, 0.28, 0.12)), 0.4, 0.41)])]
    rocket = lathe("rocket", [[0.08, 0.0], [0.12, 0.05], [0.13, 0.5], [0.12, 0.7], [0.08, 0.86], [0.0, 1.0]])
    skins["Rocket"] = [pin_template("rocket", rocket, material("pin_silver", (0.85, 0.87, 0.9)), [
        pin_part("Window", SPHERE, material("pin_window", (0.3, 0.7, 0.95)), [0, 0.6, -0.12], [0.12, 0.12, 0.06]),
        pin_part("FinL", BOX, material("pin_red", (0.9, 0.15, 0.15)), [-0.14, 0.1, 0], [0.1, 0.22, 0.03], [0, 0, 20]),
        pin_part("FinR", BOX, material("pin_red", (0.9, 0.15, 0.15)), [0.14, 0.1, 0], [0.1, 0.22, 0.03], [0, 0, -20]),
        pin_part("Nose", SPHERE, material("pin_red", (0.9, 0.15, 0.15)), [0, 0.9, 0], [0.12, 0.16, 0.12])])]
    bottle = lathe("bottle", [[0.14, 0.0], [0.15, 0.05], [0.15, 0.55], [0.1, 0.7], [0.05, 0.78], [0.05, 0.95],
                              [0.0, 0.96]])
    skins["Bottle"] = [pin_template("bottle", bottle, material("pin_glass", (0.2, 0.65, 0.3, 0.9), blend="transparent",
                                                               gloss=0.9), [
        pin_part("Label", CYLINDER, material("pin_label", (0.97, 0.9, 0.6)), [0, 0.3, 0], [0.31, 0.2, 0.31]),
        pin_part("Cap", CYLINDER, material("pin_gold", (0.9, 0.75, 0.2)), [0, 0.96, 0], [0.11, 0.05, 0.11])])]
    pawn = lathe("pawn", [[0.16, 0.0], [0.16, 0.06], [0.11, 0.1], [0.1, 0.16], [0.07, 0.5], [0.12, 0.56], [0.06, 0.6],
                          [0.1, 0.68], [0.11, 0.8], [0.08, 0.9], [0.0, 0.95]])
    skins["Pawn"] = [pin_template("pawn", pawn, material("pin_ebony", (0.12, 0.1, 0.12)), [])]
    pin1 = ["DefaultPin", "BluePin", "Skittle", "Rocket", "Bottle", "Pawn"]

    king = lathe("king", [[0.16, 0.0], [0.16, 0.06], [0.11, 0.1], [0.08, 0.5], [0.13, 0.6], [0.09, 0.64], [0.12, 0.82],
                          [0.05, 0.86], [0.0, 0.87]])
    ivory = material("pin_ivory", (0.96, 0.92, 0.8))
    skins["King"] = [pin_template("king", king, ivory, [
        pin_part("CrossV", BOX, ivory, [0, 0.93, 0], [0.05, 0.14, 0.05]),
        pin_part("CrossH", BOX, ivory, [0, 0.94, 0], [0.14, 0.05, 0.05])])]
    candle = lathe("candle", [[0.1, 0.0], [0.1, 0.75], [0.0, 0.76]])
    skins["Candle"] = [pin_template("candle", candle, material("pin_wax", (0.95, 0.3, 0.45)), [
        pin_part("Wick", CYLINDER, black, [0, 0.8, 0], [0.015, 0.08, 0.015]),
        pin_part("Flame", SPHERE, material("pin_flame", (1.0, 0.8, 0.2), shader="unlit"), [0, 0.9, 0],
                 [0.08, 0.14, 0.08])])]
    tower = lathe("tower", [[0.15, 0.0], [0.12, 0.7], [0.14, 0.72], [0.14, 0.78], [0.08, 0.8], [0.08, 0.9],
                            [0.0, 1.0]])
    skins["Lighthouse"] = [pin_template("lighthouse", tower, material("pin_lighthouse", (1, 1, 1), texture="lighthouse"),
                                        [pin_part("Lamp", SPHERE, material("pin_lamp", (1.0, 0.95, 0.5), shader="unlit"),
                                                  [0, 0.85, 0], [0.14, 0.1, 0.14])], textured=True)]
    carrot = lathe("carrot", [[0.02, 0.0], [0.1, 0.5], [0.15, 0.8], [0.12, 0.85], [0.0, 0.86]])
    leaf = material("pin_leaf", (0.2, 0.7, 0.2))
    skins["Carrot"] = [pin_template("carrot", carrot, material("pin_carrot", (0.98, 0.5, 0.1)), [
        pin_part("Leaf1", BOX, leaf, [0.03, 0.93, 0], [0.04, 0.18, 0.04], [0, 0, -20]),
        pin_part("Leaf2", BOX, leaf, [-0.03, 0.93, 0], [0.04, 0.18, 0.04], [0, 0, 20])])]
    snow = material("pin_snow", (0.98, 0.99, 1.0))
    skins["Snowman"] = [pin_template("snowman", lathe("snow_base", [[0.0, 0.0], [0.12, 0.04], [0.18, 0.2],
                                                                    [0.12, 0.38], [0.0, 0.42]]), snow, [
        pin_part("Head", SPHERE, snow, [0, 0.54, 0], [0.26, 0.26, 0.26]),
        pin_part("Hat", CYLINDER, black, [0, 0.74, 0], [0.18, 0.16, 0.18]),
        pin_part("Brim", CYLINDER, black, [0, 0.66, 0], [0.3, 0.02, 0.3]),
        pin_part("Nose", SPHERE, material("pin_carrot", (0.98, 0.5, 0.1)), [0, 0.55, -0.13], [0.05, 0.05, 0.1])])]
    penguin = lathe("penguin", [[0.12, 0.0], [0.17, 0.2], [0.16, 0.5], [0.12, 0.7], [0.1, 0.85], [0.0, 0.92]])
    skins["Penguin"] = [pin_template("penguin", penguin, material("pin_penguin", (0.1, 0.12, 0.18)), [
        pin_part("Belly", SPHERE, white, [0, 0.35, -0.06], [0.26, 0.5, 0.2]),
        pin_part("Beak", SPHERE, material("pin_beak", (1.0, 0.6, 0.1)), [0, 0.75, -0.1], [0.07, 0.04, 0.1]),
        pin_part("EyeL", SPHERE, white, [-0.04, 0.8, -0.08], [0.04, 0.04, 0.03]),
        pin_part("EyeR", SPHERE, white, [0.04, 0.8, -0.08], [0.04, 0.04, 0.03])])]
    pin2 = ["King", "Candle", "Lighthouse", "Carrot", "Snowman", "Penguin"]
    return skins, pin1, pin2


def table(name, group, names, skins):
    put_json(f"{name}.json", {
        "generatedBy": GENERATED_BY,
        "groupType": group,
        "skinList": [{"id": i, "name": n, "skins": skins[n]} for i, n in enumerate(names)],
    })


def build():
    textures()
    lathe("donut", [[0.3, -0.2], [0.45, -0.17], [0.5, 0.0], [0.45, 0.17], [0.3, 0.2], [0.22, 0.1], [0.2, 0.0],
                    [0.22, -0.1], [0.3, -0.2]], 32)
    lathe("crystal", [[0.0, -0.5], [0.5, 0.0], [0.0, 0.5]], 6)
    balls, group1, group2 = ball_skins()
    table("BallSkinTable", "Skin", group1, balls)
    table("BallSkinTable2", "Skin2", group2, balls)
    pins, pin1, pin2 = pin_skins()
    table("PinSkinTable", "Pin", pin1, pins)
    table("PinSkinTable2", "Pin2", pin2, pins)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=HERE)
    args = parser.parse_args()
    build()
    for rel, data in sorted(files.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
