# Shared by the end-to-end scripts: a private X server per test, the game started from its bin
# folder, keys and clicks through xdotool, screenshots of the game window and checks on them.
# Pipelines run under pipefail: a reader that stops early (awk's exit, grep -q, head) would make
# the writer's SIGPIPE fail the script, so readers here read to the end.
# Sourced; expects CAVEWORLD_BIN, FRAMEPROBE, KEYREPEAT, FRAMEWATCH, CLOSEREQUEST, HANGATEXIT and
# ENDING_BOUND_MS in the environment (CTest sets them).
set -euo pipefail

: "${CAVEWORLD_BIN:?path of the caveworld executable}"
: "${FRAMEPROBE:?path of the frameprobe helper}"
: "${KEYREPEAT:?path of the keyrepeat helper}"
: "${FRAMEWATCH:?path of the framewatch helper}"
: "${CLOSEREQUEST:?path of the closerequest helper}"
: "${HANGATEXIT:?path of the hangatexit library}"
: "${ENDING_BOUND_MS:?milliseconds an ending may take before the watchdog ends it}"

E2E_NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "/tmp/caveworld-e2e-$E2E_NAME.XXXXXX")
ARTIFACTS=${E2E_ARTIFACTS:-$WORK}
mkdir -p "$ARTIFACTS"
GAME_PID=""
WIN=""
SHOT_COUNT=0

note() { echo "$E2E_NAME: $*"; }

# Also from inside a command substitution, as in [ "$(count ...)" -ge 5 ]: the subshell's exit
# alone would only make that test false, so the script itself is told to stop.
fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  if [ -s "$WORK/game.err" ]; then
    echo "--- game stderr (last lines):" >&2
    tail -n 30 "$WORK/game.err" >&2
  fi
  [ "$BASH_SUBSHELL" -eq 0 ] || kill -s USR1 "$$"
  exit 1
}
trap 'exit 1' USR1

HELPER_PIDS=()  # processes of a script's own, killed at its end

cleanup() {
  local status=$?
  stop_game
  [ ${#HELPER_PIDS[@]} -eq 0 ] || kill -9 "${HELPER_PIDS[@]}" 2>/dev/null || true
  stop_server
  if [ "$status" -eq 0 ]; then
    rm -rf "$WORK"
  else
    echo "$E2E_NAME: screenshots and logs kept in $WORK" >&2
  fi
}
trap cleanup EXIT
trap 'echo "FAIL ($E2E_NAME): line $LINENO of ${BASH_SOURCE[0]}: $BASH_COMMAND failed" >&2' ERR

# --- X servers -----------------------------------------------------------------------------------

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"

# Display numbers 110 to 199 (the shared server of scripts/with-xorg.sh starts at 40). Key
# auto-repeat is switched off, so that a key held while a test looks at the screen sends one press
# and one release however slow the machine (the soak switches it back on).
start_xorg() {
  xserver_start_xorg "$WORK" 110 199 || fail "no Xorg server"
  "$KEYREPEAT" off
}

start_xvfb() {
  xserver_start_xvfb "$WORK" 110 199 || fail "no Xvfb server"
  "$KEYREPEAT" off
}

stop_server() { xserver_stop; }

# --- the game ------------------------------------------------------------------------------------

# A sanitized build checks for leaks at exit, with the LSAN_OPTIONS that CTest hands the script
# (the top CMakeLists.txt). Mesa unloads its driver before that check, which leaves the driver's own
# leaks without a name to suppress them by; preloading the driver keeps it mapped (the sanitizer
# runtime must still come first).
sanitizer_environment() {
  local asan driver
  GAME_ENV=()
  asan=$(ldd "$CAVEWORLD_BIN" | awk '/libasan\.so/ && !found {print $1; found = 1}')
  [ -n "$asan" ] || return 0
  local drivers=(/usr/lib/*/dri/swrast_dri.so)
  [ -e "${drivers[0]}" ] && driver=${drivers[0]}
  SANITIZER_PRELOAD="$asan${driver:+ $driver}"
  GAME_ENV+=("UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}")
}

# GAME_PRELOAD=LIB starts the game with LIB preloaded, after the sanitizer's runtime if any.
preload_environment() {
  SANITIZER_PRELOAD=""
  sanitizer_environment
  local preload="$SANITIZER_PRELOAD${GAME_PRELOAD:+ $GAME_PRELOAD}"
  preload=${preload# }
  [ -z "$preload" ] || GAME_ENV+=("LD_PRELOAD=$preload")
}

# Starts the game in its bin folder, where it finds ../Resources/Sound. Sound goes to SDL's dummy
# driver unless the caller sets SDL_AUDIODRIVER (the music test uses the disk driver). Every signal
# is at its default disposition, as a terminal starts a program: a script's `&` would have the game
# ignore SIGINT and SIGQUIT. In a session of its own (setsid, which keeps its PID): the scripts stop
# the game (SIGSTOP) to take their shots, and in the process group that CTest gives all its tests
# the kernel's rule for orphaned groups could send a stopped game SIGHUP (seen once).
start_game() {
  prepare_game_start
  run_game "$@" >"$WORK/game.out" 2>>"$WORK/game.err" &
  GAME_PID=$!
}

# The same with standard error closed (`2>&-`), as some launchers start programs. Sanitizer
# reports then go nowhere; the exit status still shows them.
start_game_with_stderr_closed() {
  prepare_game_start
  run_game "$@" >"$WORK/game.out" 2>&- &
  GAME_PID=$!
}

prepare_game_start() {
  preload_environment
  : >"$WORK/game.err"
  GAME_START_NS=$(date +%s%N)  # for the scripts that time the start
}

# START_BLOCKED=SIG[,SIG...] starts the game with those signals blocked, as some launchers do.
# START_SIGPENDING=N starts it under `ulimit -i N` (0: no POSIX timer can be created).
run_game() {
  local bindir exe
  bindir=$(dirname "$CAVEWORLD_BIN")
  exe=$(basename "$CAVEWORLD_BIN")
  [ -z "${START_SIGPENDING:-}" ] || ulimit -i "$START_SIGPENDING"
  cd "$bindir" &&
    exec setsid env --default-signal ${START_BLOCKED:+--block-signal=$START_BLOCKED} \
      SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${GAME_ENV[@]}" "./$exe" "$@"
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# window_size ID: the window's size as "WIDTHxHEIGHT"; screen_size: the root window's.
window_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'
}
screen_size() { window_size "$(xwininfo -root | awk '/Window id:/ {print $4}')"; }

# Waits for the game's window: in game mode it covers the whole screen, and where game mode is
# refused it is an ordinary window of 800 by 500. Sets WIN, and WIN_W and WIN_H, its size.
wait_for_window() {
  local full line
  full="$(screen_size)+0+0"
  for _ in $(seq 1 400); do
    game_running || fail "the game ended before it showed a window"
    line=$(xwininfo -root -children 2>/dev/null | awk -v full="$full" '
      $1 ~ /^0x/ && !found {
        for (i = 2; i <= NF; i++)
          if ($i == full || $i ~ /^800x500\+/) {
            split($i, size, /[x+]/)
            print $1, size[1], size[2]
            found = 1
          }
      }')
    if [ -n "$line" ]; then
      read -r WIN WIN_W WIN_H <<<"$line"
      return 0
    fi
    sleep 0.025
  done
  fail "no game window appeared (full screen or 800x500)"
}

# In game mode the window keeps the whole screen, whatever the game does after it appeared.
expect_full_screen() {
  local screen window
  screen=$(screen_size)
  window=$(window_size "$WIN")
  [ "$window" = "$screen" ] || fail "the game-mode window is $window, the screen $screen"
}

# Pixel counts scale with the window: px N is N pixels along a line at 800 pixels' width, px_area N
# is N pixels of an area in a window of 800 by 500 (the game draws the same picture at any size).
px() { echo $(($1 * WIN_W / 800)); }
px_area() { echo $(($1 * WIN_W * WIN_H / 400000)); }

# Waits up to $1 seconds for the game to end; sets EXIT_STATUS, and EXIT_MS to how long it took.
wait_exit() { wait_exit_ms $(($1 * 1000)); }

wait_exit_ms() {
  local start_ns now_ns
  start_ns=$(date +%s%N)
  now_ns=$start_ns
  while game_running && [ $((now_ns - start_ns)) -lt $(($1 * 1000000)) ]; do
    sleep 0.01
    now_ns=$(date +%s%N)
  done
  game_running && fail "the game did not end within $1 ms"
  EXIT_MS=$(((now_ns - start_ns) / 1000000))
  EXIT_STATUS=0
  wait "$GAME_PID" || EXIT_STATUS=$?
  GAME_PID=""
}

# Ends the game at once, if one runs (SIGKILL: nothing of the game's own is tested by it).
stop_game() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  GAME_PID=""
}

# The line the game's watchdog writes when it cuts a hung ending short.
WATCHDOG_LINE="caveworld: the game hung while ending and was cut short"

sanitizer_reported() {
  grep -qE "ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:" "$WORK/game.err"
}

# After an ending: no sanitizer report, no X error, and the ending did not hang (a watchdog that cut
# it short would also have cut short a sanitized build's leak check, which would then pass unseen).
expect_clean_ending() {
  sanitizer_reported && fail "a sanitizer reported a fault"
  grep -qF "X Error of failed request" "$WORK/game.err" && fail "the game met an X error"
  grep -qF "$WATCHDOG_LINE" "$WORK/game.err" && fail "the ending hung: the watchdog cut it short"
  return 0
}

# After an ending that hangs on purpose: no sanitizer report before it, and the watchdog said, once,
# that it cut the ending short.
expect_cut_short() {
  sanitizer_reported && fail "a sanitizer reported a fault"
  [ "$(grep -cF "$WATCHDOG_LINE" "$WORK/game.err")" -eq 1 ] ||
    fail "the watchdog did not say, once, that it cut the ending short"
}

# After the X server went: status 1, and one line of the game's saying so.
expect_lost_display_status() {
  [ "$EXIT_STATUS" -eq 1 ] || fail "the display's loss ended the game with status $EXIT_STATUS"
  [ "$(grep -c "^caveworld: lost the connection to the display$" "$WORK/game.err")" -eq 1 ] ||
    fail "the game did not say, once, that it lost the display"
}

# The longest a hung ending may keep the game alive, in milliseconds: the watchdog cuts a hung step
# of the ending itself (the sound's release) short at half its bound, a hung exit at the whole, and
# the margin (MS, or the default) lets a loaded machine deliver the key and run the watchdog.
hung_step_ms() { echo $((ENDING_BOUND_MS / 2 + ${1:-1000})); }
hung_exit_ms() { echo $((ENDING_BOUND_MS + ${1:-600})); }

# ended_cut_short MS STATUS WHAT: the game, whose ending hangs, is gone within MS milliseconds of
# WHAT, with STATUS, cut short by the watchdog.
ended_cut_short() {
  wait_exit_ms "$1"
  [ "$EXIT_STATUS" -eq "$2" ] || fail "$3 ended the game with status $EXIT_STATUS"
  expect_cut_short
  note "$3: gone after $EXIT_MS ms, status $EXIT_STATUS"
}

# Ends the game with a q release and checks the status.
quit_game() {
  xdotool keydown q keyup q
  wait_exit 10
  [ "$EXIT_STATUS" -eq 0 ] || fail "q ended the game with status $EXIT_STATUS"
  expect_clean_ending
}

# start_with_stalled_sink NAME: a game in play whose audio device writes into a FIFO, and a reader
# that takes what it writes until it is stopped; the pipe then fills within half a second of sound
# and the audio thread blocks in write(): closing the device, as the ending does, then hangs.
start_with_stalled_sink() {
  local fifo=$WORK/sink-$1.fifo
  mkfifo "$fifo"
  cat "$fifo" >/dev/null &
  local reader=$!
  HELPER_PIDS+=("$reader")
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$fifo start_game
  wait_for_window
  start_playing
  kill -STOP "$reader"
  wait_for 5 grep -qs pipe_write /proc/"$GAME_PID"/task/*/wchan ||
    fail "the audio thread did not block on the stalled FIFO"
}

# --- input ---------------------------------------------------------------------------------------

tap() { xdotool keydown "$1" keyup "$1"; }

# events_waiting N: the X server has sent the game N events (32 bytes each) or more that it has not
# read yet, as while it is stopped: the receive queue of the game's end of its X connection. An
# xdotool command's events are there when it returns.
events_waiting() {
  local bytes
  bytes=$(ss -xpn | awk -v game="pid=$GAME_PID," -v server="pid=$SERVER_PID," '
    index($0, server) { of_server[$6] = 1 }
    index($0, game) { queue[$8] += $3 }
    END { for (peer in queue) if (peer in of_server) n += queue[peer]; print n + 0 }')
  [ "$bytes" -ge $(($1 * 32)) ]
}

# keys_read: the game has read every event the X server sent it.
keys_read() { ! events_waiting 1; }

# frames_drawn N: waits until the game has drawn N frames from now, whatever they show (the title
# and the pages stand still); 1 if its window goes first (the game ended). Fails the test if the
# game, still running, has not drawn them in 10 s.
frames_drawn() {
  local status=0
  "$FRAMEWATCH" "$WIN" "$1" 10 2>>"$WORK/framewatch.err" || status=$?
  case $status in
    0) return 0 ;;
    1) return 1 ;;
    *) game_running || return 1
       fail "the game drew fewer than $1 frames in 10 s" ;;
  esac
}

# run_frames N: lets the game, stopped (SIGSTOP), run until it has drawn N frames, and stops it
# again: framewatch sends SIGCONT once it watches, SIGSTOP after the Nth frame. A burst of play
# that lasts N of the game's frames however slow the machine; what was sent to the game while it
# was stopped it takes before the second frame. Fails the test if the game ends, or has not drawn
# them in 10 s and a second a frame.
run_frames() {
  local status=0 seconds=$((10 + $1))
  "$FRAMEWATCH" "$WIN" "$1" "$seconds" "$GAME_PID" 2>>"$WORK/framewatch.err" || status=$?
  case $status in
    0) ;;
    1) fail "the game ended" ;;
    *) fail "the game drew fewer than $1 frames in $seconds s" ;;
  esac
}

# tap_stopped KEY...: taps the keys while the game is stopped, and waits until its connection holds
# their presses and releases, for the next run_frames to take.
tap_stopped() {
  local key
  for key in "$@"; do tap "$key"; done
  wait_for 5 events_waiting $((2 * $#)) || fail "the X server did not queue $* for the game"
}

# keys_taken: the game has acted on every key and click sent to it so far. It has read them all,
# then drawn two frames: a game takes the events it has read before its next frame, and the first
# may be the one it was drawing as it read them. Nothing came in meanwhile (the X server holds back
# what the connection cannot take). 1 if the game ended instead: one that an event ended draws no
# more.
keys_taken() {
  for _ in 1 2 3 4 5; do
    wait_for 5 keys_read || fail "the game did not read its keys within 5 s"
    frames_drawn 2 || return 1
    keys_read && return 0
  done
  fail "events kept coming to the game"
}

# shot_after_keys NAME: shoots NAME once the game has acted on the keys sent so far, so that NAME
# shows what they did.
shot_after_keys() {
  keys_taken || fail "the game ended after its keys"
  shot "$1"
}

# shows_after_keys CHECK NAME: CHECK holds for the frame shot as NAME once the game has acted on
# the keys sent so far. However slow the game, it is judged on what it did with them.
shows_after_keys() { shot_after_keys "$2" && "$1" "$2"; }

# --- screenshots and checks ----------------------------------------------------------------------

# shot NAME: the game window as $WORK/NAME.ppm.
# import waits for ever on a window that goes while it reads it (a game that ends meanwhile).
shot() {
  game_running || fail "the game ended unexpectedly"
  timeout 20 import -window "$WIN" -depth 8 "ppm:$WORK/$1.ppm" 2>/dev/null || {
    game_running || fail "the game ended unexpectedly"
    fail "screenshot $1 failed"
  }
  SHOT_COUNT=$((SHOT_COUNT + 1))
}

# count NAME COLOUR X0 Y0 X1 Y1: the pixels of that colour in the rectangle (window NDC); COLOUR
# may also be "total" (all pixels) or "bar" (those of tree bars).
count() {
  local out value
  out=$("$FRAMEPROBE" count "$WORK/$1.ppm" "$3" "$4" "$5" "$6") || fail "frameprobe count failed"
  value=$(sed -n "s/.*\b$2=\([0-9]*\).*/\1/p" <<<"$out")
  [ -n "$value" ] || fail "count: no colour called '$2' (frameprobe knows: $out)"
  echo "$value"
}

# mask NAME COLOUR X0 Y0 X1 Y1: a fingerprint of that colour's pixels in the rectangle.
mask() { "$FRAMEPROBE" mask "$WORK/$1.ppm" "$3" "$4" "$5" "$6" "$2" | cut -d' ' -f1; }

# The score line: the score in white, the best score in grey above it; fingerprints of each.
score_of() { mask "$1" white -0.95 0.83 -0.8 0.895; }
best_of() { mask "$1" grey -0.95 0.895 -0.8 0.96; }

# cave_shift A B: "dx dy mismatch" of the cave near the player from shot A to shot B.
cave_shift() { "$FRAMEPROBE" shift "$WORK/$1.ppm" "$WORK/$2.ppm"; }

# cave_vshift A B: "dy mismatch margin" of the whole cave, for shots with no sideways step between.
cave_vshift() { "$FRAMEPROBE" vshift "$WORK/$1.ppm" "$WORK/$2.ppm"; }

between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

# The title picture: the blue PRESS SPACE banner (80 blocks, each 12 by 7.5 pixels at 800 by 500),
# the blue horizon across the window and the well line, white at its top.
is_title() {
  between "$(count "$1" blue -0.9 -0.77 0.39 -0.89)" "$(px_area 6500)" "$(px_area 7900)" &&
    [ "$(count "$1" blue 0.36 -0.77 0.39 -0.89)" -eq 0 ] &&
    [ "$(count "$1" blue -1 -0.49 1 -0.51)" -ge "$(px 790)" ] &&
    [ "$(count "$1" white -0.01 1 0.01 0.9)" -ge 5 ]
}

# Introduction pages: blue stroke text from the top left, no banner. Page 1 has seven lines, down
# to y 0.22; pages 2 and 3 have three, and page 3's first line is the longest, reaching x 0.84.
# (At 1280 by 800 a page's first line has about 750 blue pixels, page 1's lowest line about 860,
# and the end of page 3's first line about 140.)
page_of() {
  local banner low wide
  banner=$(count "$1" blue -0.9 -0.77 0.39 -0.89)
  low=$(count "$1" blue -1 0.2 1 0.3)
  wide=$(count "$1" blue 0.7 0.65 0.9 0.76)
  if [ "$banner" -ne 0 ] || [ "$(count "$1" blue -1 0.65 0 0.76)" -lt "$(px_area 100)" ]; then
    echo 0
  elif [ "$low" -gt "$(px_area 50)" ]; then
    echo 1
  elif [ "$wide" -gt "$(px_area 20)" ]; then
    echo 3
  else
    echo 2
  fi
}

# A game frame: the player's white box at its place just right of the centre (two thirds or more
# of a rectangle around it), and the score line at the top left (the score white, the best score
# grey above it).
is_play() {
  local box_white box_all
  box_white=$(count "$1" white 0.0213 0.026 0.0476 -0.026)
  box_all=$(count "$1" total 0.0213 0.026 0.0476 -0.026)
  [ $((3 * box_white)) -ge $((2 * box_all)) ] &&
    [ "$(count "$1" white -0.95 0.83 -0.8 0.895)" -gt 0 ] &&
    [ "$(count "$1" grey -0.95 0.895 -0.8 0.96)" -gt 0 ]
}

# wait_for_shot CHECK NAME SECONDS: shoots NAME until CHECK NAME holds.
wait_for_shot() {
  local deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shot "$2"
    "$1" "$2" && return 0
    sleep 0.05
  done
  return 1
}

# wait_for SECONDS COMMAND [ARG...]: runs COMMAND until it succeeds, for SECONDS at most; 1 if it
# never did.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

is_page1() { [ "$(page_of "$1")" -eq 1 ]; }
is_page2() { [ "$(page_of "$1")" -eq 2 ]; }
is_page3() { [ "$(page_of "$1")" -eq 3 ]; }

# From the title picture through the three pages into play.
start_playing() {
  wait_for_shot is_title title 20 || fail "the title picture did not show"
  local page
  for page in 1 2 3; do
    tap space
    shows_after_keys "is_page$page" "page$page" || fail "page $page did not show"
  done
  tap space
  shows_after_keys is_play play || fail "the fourth Space did not start the game"
}

save_png() { convert "$WORK/$1.ppm" "$ARTIFACTS/$2" || fail "could not save $2"; }
