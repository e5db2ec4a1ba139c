#!/usr/bin/env bash
# The sources keep the layer order, and the check notices when they do not: an include of the game
# planted in the engine layer, a library header reached from above the engine layer, two engine
# subsystems including each other, the JSON parser in the headers every component includes.
set -euo pipefail
build="$1" src="$2"
python3 "$src/scripts/check_layers.py" "$src/src"

tmp=$(mktemp -d "$build/layer_check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
expect_fault() {  # expect_fault NAME PATTERN: the check fails on the planted tree, naming the fault
    if python3 "$src/scripts/check_layers.py" "$tmp/src" >"$tmp/out"; then
        echo "the check passed with $1"; exit 1
    fi
    grep -q "$2" "$tmp/out" || { echo "the check missed $1:"; cat "$tmp/out"; exit 1; }
}
plant() { rm -rf "$tmp/src" && cp -r "$src/src" "$tmp/src"; }

plant
echo '#include "game/stage/Stage.h"' >>"$tmp/src/platform/core/Engine.cpp"
expect_fault "an include of game/ from platform/" "platform/core/Engine.cpp:.*includes game/stage/Stage.h"

plant
printf '#pragma once\n#include <btBulletDynamicsCommon.h>\n' >"$tmp/src/platform/core/Planted.h"
echo '#include "platform/core/Planted.h"' >>"$tmp/src/game/GameSetup.cpp"
expect_fault "Bullet reached from the game" "game/GameSetup.cpp: reaches <btBulletDynamicsCommon.h> through platform/core/Planted.h"

plant
echo '#include "platform/render/GlShader.h"' >>"$tmp/src/platform/ui/UiSystem.cpp"
expect_fault "the GL header outside the renderer" "platform/ui/UiSystem.cpp: reaches <epoxy/gl.h>"

plant
echo '#include "platform/render/Camera.h"' >>"$tmp/src/platform/text/Font.cpp"
expect_fault "two engine subsystems including each other" "platform/render and platform/text include each other"
plant
sed -i 's|#include <nlohmann/json_fwd.hpp>|#include <nlohmann/json.hpp>|' "$tmp/src/platform/core/Fields.h"
expect_fault "the JSON parser in the components' headers" "platform/core/Component.h: reaches <nlohmann/json.hpp> through platform/core/Fields.h"
echo "layer check ok"
