#!/usr/bin/env bash
# Installs every Debian package pincut needs to build, play and test, then configures and builds.
# Usage: scripts/setup.sh [--sanitize]   (run as root or with sudo available)
# Builds into build/ (the game, Release with debug info) or, with --sanitize, into build-san/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git python3 binutils ccache clang-format-14
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libstb-dev libtinygltf-dev
  libbullet-dev libbox2d-dev libopenal-dev
  libssl-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils fonts-droid-fallback fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Playing and testing keep separate build trees, so switching between them rebuilds nothing.
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-san san=ON
else
  dir=build san=OFF
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINCUT_SANITIZE="$san"
cmake --build "$dir" -j"$(nproc)"
