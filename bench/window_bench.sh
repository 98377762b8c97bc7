#!/usr/bin/env bash
# By hand, not in CI: the game in a real window under Xvfb (software GL, SDL's dummy audio), as a player
# starts it. Prints the time to the first drawn frame, the resident memory after 5 s, and the CPU it uses
# over 10 s with level 1 sitting still, then over 10 s with a bot dragging a piece every second (xdotool).
# Given a scene's name instead of a level ("MainMenu", "LevelSelection"), it opens that scene and measures it
# sitting still only.
#   bench/window_bench.sh [match3 binary] [level | scene]
# Goals: CPU under 15% of a core still and under 40% while pieces fall, under 120 MB resident, first frame
# in under 0.3 s.
set -euo pipefail
cd "$(dirname "$0")/.."

inner() {
  local bin=$1 level=$2 data log tick open what
  if [[ $level =~ ^[0-9]+$ ]]; then
    open=(--level "$level")
    what="level"
  else
    open=(--scene "$level")
    what="$level"
  fi
  data=$(mktemp -d)
  log=$data/out.txt
  tick=$(getconf CLK_TCK)
  cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
  local t0 pid
  t0=$(date +%s.%N)
  SDL_AUDIODRIVER=dummy "$bin" "${open[@]}" --data "$data/data" >"$log" 2>&1 &
  pid=$!
  # The game says when it has drawn its first frame, timed from its own start.
  for _ in $(seq 200); do grep -q "first frame drawn" "$log" && break; sleep 0.01; done
  local seen
  seen=$(date +%s.%N)
  local wid
  wid=$(xdotool search --sync --onlyvisible --name match3 | head -1)
  echo "first drawn frame: $(grep -o 'drawn [0-9.]* s' "$log" | cut -d' ' -f2) s by the game's clock," \
    "$(calc "$seen - $t0") s from the launch (polled)"
  sleep "$(calc "5 - ($(date +%s.%N) - $t0)")"
  echo "resident after 5 s: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")" \
    "(peak $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status"))"
  local a b
  a=$(cpu "$pid")
  sleep 10
  b=$(cpu "$pid")
  echo "CPU over 10 s, $what still: $(calc "($b - $a) * 100 / ($tick * 10)" 1)% of a core"
  if [ "$what" != level ]; then
    kill "$pid"
    wait "$pid" || true
    grep -E "window closed" "$log" || true
    rm -rf "$data"
    return
  fi

  # The bot: a drag from a cell to its neighbour every second, across level 1's 6 x 6 board (its cells are
  # 15.3% of the window wide, the board's middle 11.7% of its height below the window's).
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local pitch=$((WIDTH * 153 / 1000))
  local left=$((WIDTH / 2 - 5 * pitch / 2)) top=$((HEIGHT / 2 + HEIGHT * 117 / 1000 - 5 * pitch / 2))
  a=$(cpu "$pid")
  for i in $(seq 0 9); do
    local c=$(((i * 7) % 5)) r=$(((i * 3) % 5)) dx=0 dy=0
    if [ $((i % 2)) -eq 0 ]; then dx=$pitch; else dy=$pitch; fi
    local x=$((left + c * pitch)) y=$((top + r * pitch))
    xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 sleep 0.05 \
      mousemove --window "$wid" $((x + dx / 2)) $((y + dy / 2)) sleep 0.05 \
      mousemove --window "$wid" $((x + dx)) $((y + dy)) sleep 0.05 mouseup 1
    sleep 0.85
  done
  b=$(cpu "$pid")
  echo "CPU over 10 s, a drag every second: $(calc "($b - $a) * 100 / ($tick * 10)" 1)% of a core"
  echo "resident at the end: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")"
  # What the bot left on the board, when ImageMagick is there to take the picture.
  if command -v import >/dev/null; then
    import -window root build/window_bench.png && echo "the window at the end: build/window_bench.png"
  fi
  kill "$pid"
  wait "$pid" || true
  grep -E "window closed" "$log" || true
  rm -rf "$data"
}
# Under Xvfb this script runs itself again to do the measuring.
if [ "${1:-}" = "--inside-xvfb" ]; then
  inner "$2" "$3"
  exit
fi
source scripts/deps.sh
install_missing "${DEPS_WINDOW[@]}"
bin=${1:-build/release/match3}
level=${2:-1}
if [ ! -x "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 8
fi
bin=$(realpath "$bin")
xvfb-run -a -s "-screen 0 720x1280x24" "$0" --inside-xvfb "$bin" "$level"
