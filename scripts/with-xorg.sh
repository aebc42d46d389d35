#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xorg server (dummy video driver), started here and
# stopped afterwards. Usage: scripts/with-xorg.sh COMMAND [ARG...]
# The display is the first free one from 40 (CAVEWORLD_XORG_DISPLAY picks one). Needs root (Xorg
# with the dummy driver) and the packages of scripts/install-deps.sh.
set -euo pipefail
source "$(dirname "$0")/xserver.sh"

workdir=$(mktemp -d)
cleanup() {
  xserver_stop
  rm -rf "$workdir"
}
trap cleanup EXIT

first=${CAVEWORLD_XORG_DISPLAY:-40}
last=${CAVEWORLD_XORG_DISPLAY:-99}
xserver_start_xorg "$workdir" "$first" "$last" || { echo "with-xorg: no X server" >&2; exit 1; }

set +e
"$@"
status=$?
exit $status
