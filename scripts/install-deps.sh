#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing caveworld needs.
# Runs as root (CI and a fresh machine) or through sudo; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  python3  # tools/reference/world_numbers.py, run by the test world_numbers_match
  freeglut3-dev libgl1-mesa-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev libopenmpt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # real rendering and end-to-end tests: an X server whose game mode works, input and screenshots
  xserver-xorg-core xserver-xorg-video-dummy xvfb x11-utils xdotool imagemagick
  # ss: how many events wait unread on the game's X connection
  iproute2
  # tests/e2e/framewatch: the X DAMAGE extension tells when the game has drawn a frame
  libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
