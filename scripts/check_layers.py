#!/usr/bin/env python3
"""Checks that the sources keep the layer order platform -> sdk -> framework (framework/, ui/) -> game -> app.

Usage: check_layers.py [SRC_DIR]   (default: src/ beside this script's folder)

Fails (exit status 1, one line per fault, naming the file and line) when
- a file includes a header of a higher layer;
- a file above the engine layer reaches a header of a library the engine layer wraps (SDL, GL,
  Bullet, Box2D, OpenAL, curl, FFmpeg, stb), itself or through the project's headers it includes;
- a file outside the renderer and the window reaches the GL header;
- two subsystem folders of the engine layer, the framework's own folders or the programs include
  each other;
- the headers every component includes reach the JSON parser (it would be compiled again in each of
  them; the field visitor answers its questions in one source file).
"""
import os
import re
import sys

LAYERS = {"platform": 0, "sdk": 1, "framework": 2, "ui": 2, "game": 3, "app": 4}
LAYER_ORDER = "platform -> sdk -> framework/ui -> game -> app"
# Library headers only the engine layer may see.
WRAPPED = re.compile(
    r"^(SDL[^/]*\.h|SDL2/|GL/|epoxy/|bt[A-Z]\w*\.h|Bullet\w*/|LinearMath/|box2d/|AL/|curl/|"
    r"libav\w*/|libsw\w*/|stb_\w+\.h|tiny_gltf\.h|sqlite3\.h|openssl/|ft2build\.h)"
)
GL = re.compile(r"^(GL/|epoxy/)")
# The renderer, and the window's sources (not its headers), which make the GL context.
def gl_allowed(path):
    return path.startswith("platform/render/") or (path.startswith("platform/window/") and path.endswith(".cpp"))


# Folders whose subsystems must stand on each other one way only (the game's, the UI toolkit's and
# the SDK's subsystems follow the services' own grouping and may still use each other).
ACYCLIC = ("platform/", "framework/", "app")
# Headers nearly every source includes, and the library header they must not reach.
LIGHT = ("platform/core/Component.h", "platform/core/DataAsset.h", "platform/core/Template.h")
JSON_PARSER = "nlohmann/json.hpp"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    return path.split("/", 1)[0]


def subsystem_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def read_includes(src):
    """{path relative to src: [(line number, kind, target)]} for every source and header."""
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            found = []
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        found.append((number, m.group(1), m.group(2)))
            files[rel] = found
    return files


def reached_libraries(files):
    """{file: {library header: the project header through which it first comes in}}."""
    memo = {}

    def visit(path, stack):
        if path in memo:
            return memo[path]
        if path in stack:
            return {}
        stack.add(path)
        result = {}
        for _, kind, target in files.get(path, []):
            if kind == "<":
                result.setdefault(target, path)
            elif target in files:
                for lib, via in visit(target, stack).items():
                    result.setdefault(lib, via)
        stack.discard(path)
        memo[path] = result
        return result

    return {path: visit(path, set()) for path in files}


def check(src):
    files = read_includes(src)
    faults = []
    subsystem_edges = {}
    for path, includes in sorted(files.items()):
        own = layer_of(path)
        if own not in LAYERS:
            continue
        for number, kind, target in includes:
            if kind != '"':
                continue
            other = layer_of(target)
            if other in LAYERS and LAYERS[other] > LAYERS[own]:
                faults.append(f"{path}:{number}: includes {target}: {own} is below {other} ({LAYER_ORDER})")
            a, b = subsystem_of(path), subsystem_of(target)
            if a != b and layer_of(a) == layer_of(b):
                subsystem_edges.setdefault((a, b), f"{path}:{number}")
    for (a, b), where in sorted(subsystem_edges.items()):
        if a < b and (b, a) in subsystem_edges and a.startswith(ACYCLIC) and b.startswith(ACYCLIC):
            faults.append(f"{where}: {a} and {b} include each other (also {subsystem_edges[(b, a)]})")

    for path, libs in sorted(reached_libraries(files).items()):
        for lib, via in sorted(libs.items()):
            how = "" if via == path else f" through {via}"
            if layer_of(path) != "platform" and WRAPPED.match(lib):
                faults.append(f"{path}: reaches <{lib}>{how}: only the engine layer uses that library")
            elif GL.match(lib) and not gl_allowed(path):
                faults.append(f"{path}: reaches <{lib}>{how}: the GL header stays inside the renderer")
            elif lib == JSON_PARSER and path in LIGHT:
                faults.append(f"{path}: reaches <{lib}>{how}: components' headers keep to <nlohmann/json_fwd.hpp>")
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s)")
        return 1
    print("layer check: every include keeps the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
