#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips what is present, names what it installs.
set -euo pipefail
packages=(cmake clang libclang-rt-14-dev ninja-build pkg-config libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
          libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev)
# The UI's font and its rasteriser (header only).
packages+=(fonts-dejavu-core fonts-droid-fallback libstb-dev)
# Drawing: SDL2 for the window, Mesa's off-screen context for headless frames.
packages+=(libsdl2-dev libosmesa6-dev)
# A display server for the test that plays a level in a real window with the mouse.
packages+=(xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
