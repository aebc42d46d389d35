# Private X servers for the tests, shared by scripts/with-xorg.sh and the end-to-end tests: a
# display number claimed with an atomic lock, so that servers started at the same time never meet;
# Xorg with the dummy video driver (its mode switch lets GLUT's game mode work) or Xvfb (one fixed
# mode, which GLUT's game mode refuses).
# Sourced. Sets DISPLAY_NUMBER, SERVER_PID and DISPLAY (exported); xserver_stop undoes it. Each
# function prints why on stderr and returns 1 when it fails, and leaves what to do to its caller.

# Xorg takes a relative -config path as one to look for in its own folders: this one is absolute.
XSERVER_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/support" && pwd)
XSERVER_XORG_CONF=${XORG_CONF:-$XSERVER_SUPPORT/xorg-dummy.conf}
XSERVER_LOCK=""
SERVER_PID=""

# xserver_claim_display FIRST LAST: the first display number in the range with no server and no
# live claim. A claim is a directory made with mkdir (atomic) that holds the claimer's PID; one
# whose claimer has died is taken over.
xserver_claim_display() {
  local n lock owner
  for n in $(seq "$1" "$2"); do
    lock="/tmp/caveworld-display-$n"
    if ! mkdir "$lock" 2>/dev/null; then
      owner=$(cat "$lock/pid" 2>/dev/null || true)
      [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null || continue
      rm -rf "$lock"
      mkdir "$lock" 2>/dev/null || continue
    fi
    echo $$ >"$lock/pid"
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      rm -rf "$lock"
      continue
    fi
    XSERVER_LOCK=$lock
    DISPLAY_NUMBER=$n
    return 0
  done
  echo "no free display number from $1 to $2" >&2
  return 1
}

# xserver_wait LOGFILE: until the server answers (15 s at most).
xserver_wait() {
  for _ in $(seq 1 150); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the X server on $DISPLAY did not start:" >&2
  tail -n 20 "$1" >&2 2>/dev/null || true
  return 1
}

# xserver_start_xorg LOGDIR FIRST LAST: Xorg on a display claimed in FIRST to LAST.
xserver_start_xorg() {
  xserver_claim_display "$2" "$3" || return 1
  Xorg ":$DISPLAY_NUMBER" -noreset -nolisten tcp -config "$XSERVER_XORG_CONF" \
    -logfile "$1/server.log" >"$1/server.out" 2>&1 &
  SERVER_PID=$!
  export DISPLAY=":$DISPLAY_NUMBER"
  xserver_wait "$1/server.log"
}

# xserver_start_xvfb LOGDIR FIRST LAST: Xvfb, one 1280 by 800 screen. -noreset, as for Xorg: a
# server resets when its last client goes (xdpyinfo's check, a helper's setting), and refuses
# connections and forgets settings such as key auto-repeat while it does.
xserver_start_xvfb() {
  xserver_claim_display "$2" "$3" || return 1
  Xvfb ":$DISPLAY_NUMBER" -noreset -screen 0 1280x800x24 -nolisten tcp >"$1/server.log" 2>&1 &
  SERVER_PID=$!
  export DISPLAY=":$DISPLAY_NUMBER"
  xserver_wait "$1/server.log"
}

xserver_stop() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    SERVER_PID=""
  fi
  if [ -n "$XSERVER_LOCK" ]; then
    rm -rf "$XSERVER_LOCK"
    XSERVER_LOCK=""
  fi
}
