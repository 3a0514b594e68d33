#!/usr/bin/env bash
# Real-window check: runs the SDL build under Xvfb, types keys with xdotool,
# and checks that (1) every key reaches the game as its DOS code, and (2) the
# window shows the framebuffer: an X screenshot of the window, scaled back to
# 640 x 480, equals the headless screenshot after the same keys; (3) then
# plays with xdotool's mouse (a click on a rack piece, a drag, the wheel) and
# checks the window again against the headless run of the same pointer
# script, and that the pointer gave the keys the map says; (4) with no sound
# device nothing but the game's own lines reaches standard error; (5) the
# window carries the game's icon at 16 to 128 pixels and the class vexlor; (6) the game keeps its files in the
# player's data folder ($XDG_DATA_HOME/vexlor); (7) that first click shows
# the key bar below the screen, and clicks on its keys give the codes the
# keyboard gives for them.
#   real_window_check.sh VEXLOR_BINARY
set -u
bin=$1
need="Xvfb xdotool xprop import compare convert"
missing=""
for tool in $need; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
if [ -n "$missing" ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils imagemagick >/dev/null 2>&1
  missing=""
  for tool in $need; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
fi
if [ -n "$missing" ]; then
  echo "SKIPPED: real-window check: cannot install$missing (run as root or: apt-get install -y xvfb xdotool x11-utils imagemagick)"
  exit 0
fi

work=$(mktemp -d)
xvfb_pid=""; game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log "$work"/*.err "$work"/window.trace; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done; exit 1; }

# A 1400 x 1200 screen gives the window a 2x scale, and room below it for
# the key bar. Try display numbers until
# one starts: a number can be held by a server this shell cannot see (another
# /tmp, an abstract socket), and then that Xvfb exits at once.
# -noreset: by default the server resets when its last client leaves, and a
# client connecting during that reset is refused, so the readiness probe
# would race against itself.
display=""
tries=0
for n in $(seq 90 130); do
  { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
  [ "$tries" -ge 5 ] && break
  tries=$((tries + 1))
  Xvfb ":$n" -screen 0 1400x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && { display=":$n"; break; }
    sleep 0.1
  done
  # An Xvfb that lost the number exits, perhaps after the probe reached the
  # other server: only a server still running is ours.
  [ -n "$display" ] && { sleep 0.3; kill -0 "$xvfb_pid" 2>/dev/null && break; display=""; }
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
# An X server that cannot run here at all is the machine's limit, not the
# game's: say so, as for missing tools.
if [ -z "$display" ]; then
  echo "SKIPPED: real-window check: Xvfb did not start (tried $tries display numbers)"
  tail -5 "$work/xvfb.log" 2>/dev/null
  exit 0
fi
export DISPLAY=$display

# The screen part: leave the intro, take piece 2, slide it twice.
screen_keys="space 2 Right Right"
screen_script="SPACE 2 RIGHT RIGHT"
# The key-map part: shifted digit, keypad 8 with NumLock off (Up) and on (a
# digit; xdotool turns NumLock on to type it and leaves it on), Alt, Ctrl,
# Ctrl+C (the break key, not a key), then quit: q, q, and a key for the
# closing intro.
map_keys="shift+1 KP_Up KP_8 alt+c ctrl+r ctrl+c q q space"
# The pointer part, in screen pixels (the window doubles them): a click on
# rack piece 4, which lands in rows 0-2, columns 7-9 (squares of 57 pixels
# from x 34, y 23); a drag of its lowest square three squares left; a wheel
# notch away from the player over the board.
pointer_script="CLICK:184,445 DRAG:575,165:404,165 WHEEL:300,300,1"
# Then the window is made 1300 x 660: the screen and the key bar (528
# screen pixels high) show at 1.25x between bars 250 pixels wide; a click on
# rack piece 5 through that scale gives 5, a click on the left bar nothing.
# The key bar part, between the drag and the resize: F1 (help), ESC,
# ALT+A (the solver, with a question) and Y clicked on the bar, then typed.
bar_keys="0 59 27 0 30 121"
# After the resize, ESC clicked on the bar through the 1.25x scale.
expected_keys="32 50 0 77 0 77 52 0 75 0 75 0 75 68 $bar_keys $bar_keys 53 27 33 0 72 56 0 46 18 113 113 32"

# No SDL_AUDIODRIVER: the sound libraries look for a device as on a player's
# machine (this one has none).
(cd "$work" && unset SDL_AUDIODRIVER && XDG_DATA_HOME="$work/xdg" ASAN_OPTIONS=detect_leaks=0 \
  exec "$bin" --trace window.trace >game.log 2>game.err) &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Vexlor$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "the game window did not appear"
sleep 1
# The icon at every size the window offers, and the class the desktop
# entry's StartupWMClass names.
icons=$(xprop -id "$window" _NET_WM_ICON 2>&1 | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
  fail "the window's icons are: $icons"
class=$(xprop -id "$window" WM_CLASS 2>&1)
case "$class" in *'"vexlor"'*) ;; *) fail "the window's class is not vexlor: $class" ;; esac
send() {  # one key at a time, each after the game has had time to take the last
  for key in "$@"; do xdotool key --window "$window" "$key"; sleep 0.4; done
}
xdotool windowfocus --sync "$window" 2>/dev/null
send $screen_keys
sleep 0.5
import -window "$window" "$work/window.png" 2>"$work/import.log" || fail "could not capture the window"
geometry=$(identify -format '%wx%h' "$work/window.png")
[ "$geometry" = "1280x960" ] || fail "window is $geometry, want 1280x960 (2x on a 1400x1200 screen, no key bar yet)"
convert "$work/window.png" -sample 640x480 "$work/window1x.png"

# ---- pointer part
at() { xdotool mousemove --window "$window" $((2 * $1 + 1)) $((2 * $2 + 1)); sleep 0.2; }
at 184 445; xdotool click 1; sleep 0.6
at 575 165; xdotool mousedown 1; sleep 0.2
for x in $(seq 565 -10 404) 404; do at "$x" 165; done
xdotool mouseup 1; sleep 0.6
at 300 300; xdotool click 4; sleep 0.8
import -window "$window" "$work/window_pointer.png" 2>>"$work/import.log" || fail "could not capture the window"
# The first click showed the key bar: 48 screen pixels below the screen.
geometry=$(identify -format '%wx%h' "$work/window_pointer.png")
[ "$geometry" = "1280x1056" ] || fail "window with the key bar is $geometry, want 1280x1056"
convert "$work/window_pointer.png" -crop 1280x960+0+0 +repage -sample 640x480 "$work/window_pointer1x.png"

# ---- key bar part: the first row's keys are 49 screen pixels wide from
# x 4, 4 apart, at y 484-501 (ESC, ENTER, Y, N, F1, F2, F3, F4, ALT+A, X, B, K).
bar_key_x() { echo $((4 + $1 * 53 + 24)); }
click_bar() { at "$(bar_key_x "$1")" 493; xdotool click 1; sleep 0.6; }
click_bar 4; click_bar 0; click_bar 8; click_bar 2
send F1 Escape alt+a y
# ---- end of the key bar part

xdotool windowsize --sync "$window" 1300 660; sleep 0.8
xdotool mousemove --window "$window" $((250 + 238 * 5 / 4)) $((445 * 5 / 4)); sleep 0.2; xdotool click 1; sleep 0.6
xdotool mousemove --window "$window" 100 300; sleep 0.2; xdotool click 1; sleep 0.6
xdotool mousemove --window "$window" $((250 + $(bar_key_x 0) * 5 / 4)) $((493 * 5 / 4)); sleep 0.2; xdotool click 1; sleep 0.6
# ---- end of the pointer part

send $map_keys
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after Q Q"
wait "$game_pid"; status=$?; game_pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"

others=$(grep -v '^vexlor: ' "$work/game.err")
[ -z "$others" ] || fail "standard error holds more than the game's own lines: $(head -5 "$work/game.err")"
[ -d "$work/xdg/vexlor" ] || fail "the window did not make its data folder \$XDG_DATA_HOME/vexlor"

got_keys=$(sed -n 's/^key //p' "$work/window.trace" | tr '\n' ' ' | sed 's/ $//')
[ "$got_keys" = "$expected_keys" ] || fail "keys read: '$got_keys', want '$expected_keys'"
grep -qxF "message DOS desperately tries to interrupt!" "$work/window.trace" || fail "Ctrl+C did not reach the break handler"

echo "$screen_script" >"$work/screen.keys"
(cd "$work" && "$bin" --headless --data-dir "$work/xdg/vexlor" --keys screen.keys --screenshot headless.png \
  >headless.log 2>&1) || fail "headless run failed"
colours=$(identify -format '%k' "$work/headless.png")
[ "$colours" -gt 2 ] || fail "the headless screen shows only $colours colours: nothing to compare"
diff_pixels=$(compare -metric AE "$work/window1x.png" "$work/headless.png" null: 2>&1)
[ "$diff_pixels" = "0" ] || fail "window and headless screenshots differ in $diff_pixels pixels"

echo "$screen_script $pointer_script" >"$work/pointer.keys"
(cd "$work" && "$bin" --headless --data-dir "$work/xdg/vexlor" --keys pointer.keys --screenshot headless_pointer.png \
  >>headless.log 2>&1) || fail "headless pointer run failed"
cmp -s "$work/headless.png" "$work/headless_pointer.png" && fail "the pointer script changed nothing on the screen"
diff_pixels=$(compare -metric AE "$work/window_pointer1x.png" "$work/headless_pointer.png" null: 2>&1)
[ "$diff_pixels" = "0" ] || fail "window and headless screenshots after the pointer differ in $diff_pixels pixels"
[ -n "${VEXLOR_KEEP_WINDOW_SHOTS:-}" ] && cp "$work"/window*.png "$work"/headless*.png "$VEXLOR_KEEP_WINDOW_SHOTS/"
echo "ok real-window check (keys: $got_keys; window matches the headless screen, also after the pointer; icon; quiet standard error; the key bar's clicks give the keyboard's codes)"
