#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xorg server (dummy video driver), started here and
# stopped afterwards. Usage: scripts/with-xorg.sh COMMAND [ARG...]
# Needs root (Xorg with the dummy driver) and the packages of scripts/install-deps.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
config="$here/../tests/support/xorg-dummy.conf"

display_number=${CAVEWORLD_XORG_DISPLAY:-}
if [ -z "$display_number" ]; then
  for n in $(seq 40 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display_number=$n; break; fi
  done
fi
[ -n "$display_number" ] || { echo "with-xorg: no free display number" >&2; exit 1; }

workdir=$(mktemp -d)
Xorg ":$display_number" -noreset -nolisten tcp -config "$config" \
  -logfile "$workdir/xorg.log" >"$workdir/xorg.out" 2>&1 &
xorg_pid=$!
cleanup() {
  kill "$xorg_pid" 2>/dev/null || true
  wait "$xorg_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

export DISPLAY=":$display_number"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  if ! kill -0 "$xorg_pid" 2>/dev/null; then
    echo "with-xorg: Xorg did not start:" >&2; tail -n 20 "$workdir/xorg.log" >&2 || true; exit 1
  fi
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "with-xorg: Xorg did not answer on $DISPLAY" >&2; exit 1; }

set +e
"$@"
status=$?
exit $status
