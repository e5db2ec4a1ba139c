#!/usr/bin/env python3
"""Checks the built layer libraries' symbols: no library refers to a symbol that only a library of a
higher layer defines (what the include roots and the layer check keep from compiling, seen from the
linker's side).

Usage: check_layer_symbols.py BUILD_DIR
"""
import os
import subprocess
import sys

# Lowest first.
LAYERS = ["pincut_platform", "pincut_sdk", "pincut_framework", "pincut_game", "pincut_app"]


def read(archive, defined):
    out = subprocess.run(["nm", "-g", "--format=posix", "--defined-only" if defined else "--undefined-only",
                          archive], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 2 and not line.endswith(":"):
            names.add(fields[0])
    return names


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main():
    build = sys.argv[1]
    archives = [os.path.join(build, f"lib{name}.a") for name in LAYERS]
    missing = [a for a in archives if not os.path.exists(a)]
    if missing:
        print("not built:", ", ".join(missing))
        return 1
    defined = [read(a, True) for a in archives]
    undefined = [read(a, False) for a in archives]
    faults = 0
    for low, name in enumerate(LAYERS):
        own_or_below = set().union(*defined[: low + 1])
        for high in range(low + 1, len(LAYERS)):
            upward = sorted((undefined[low] & defined[high]) - own_or_below)
            for symbol in demangle(upward):
                print(f"{name} refers to {symbol}, defined in {LAYERS[high]}")
            faults += len(upward)
    if faults:
        print(f"layer symbols: {faults} reference(s) from a lower layer to a higher one")
        return 1
    print("layer symbols: no library refers to a higher layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
