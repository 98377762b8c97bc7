#!/usr/bin/env bash
# Makes the game's sound effects and music loops in resources/sounds/ with sox (installed here when missing;
# the build and CI do not need it). The output is committed: run this only to change the sounds.
# Short mono Ogg Vorbis at a low rate keeps each effect a few KB.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v sox >/dev/null || ! sox -h 2>/dev/null | grep -qw vorbis; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends sox libsox-fmt-base
fi

out=resources/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
RATE=22050

# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one mono voice.
tone() {
  local file=$1 secs=$2
  shift 2
  local synth=() fx=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  fx=("$@")
  sox -V1 -R -n -r $RATE -c 1 -b 16 "$work/$file" synth "$secs" "${synth[@]}" ${fx[@]+"${fx[@]}"}
}

# seq FILE NOTE-SECONDS VOICE NOTE...: the notes one after the other ("-" rests).
seq() {
  local file=$1 secs=$2 voice=$3
  shift 3
  local parts=() i=0
  for n in "$@"; do
    if [ "$n" = "-" ]; then
      tone "n$i.wav" "$secs" sine 100 -- vol 0
    else
      tone "n$i.wav" "$secs" "$voice" "$n" -- fade 0.005 "$secs" "$(awk "BEGIN{print $secs*0.6}")"
    fi
    parts+=("$work/n$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$work/$file"
  rm -f "${parts[@]}"
}

# mix FILE INPUT...: the inputs played together.
mix() {
  local file=$1
  shift
  local ins=()
  for f in "$@"; do ins+=("$work/$f"); done
  sox -m "${ins[@]}" "$work/$file"
}

# ogg NAME INPUT SECONDS [QUALITY]: normalised, trimmed or padded to SECONDS, encoded.
ogg() {
  local name=$1 in=$2 secs=$3 q=${4:-0}
  sox -V1 -n -r $RATE -c 1 -b 16 "$work/silence.wav" trim 0 "$secs"
  sox -V1 -m -v 1 "$work/$in" -v 1 "$work/silence.wav" -r $RATE -c 1 "$work/final.wav" gain -n -3 trim 0 "$secs"
  sox "$work/final.wav" -C "$q" "$out/$name"
}

effect() {  # effect NAME SECONDS SYNTH-ARGS... [-- EFFECTS...]
  local name=$1 secs=$2
  shift 2
  tone fx.wav "$secs" "$@"
  ogg "$name" fx.wav "$secs"
}

# ---- effects ----
effect switch.ogg 0.15 sine 500-1100 -- fade 0.005 0.15 0.08
effect drop.ogg 0.2 sine 900-300 -- fade 0.005 0.2 0.12
effect switch_drop.ogg 0.15 sine 700-350 -- fade 0.005 0.15 0.1
effect button.ogg 0.25 sine 1200 -- fade 0 0.25 0.22
effect pick.ogg 0.08 sine 1500 -- fade 0 0.08 0.07
effect hint.ogg 0.3 sine 880 sine 1320 -- remix - fade 0.01 0.3 0.25
effect rock.ogg 0.25 brownnoise -- lowpass 1500 fade 0 0.25 0.22
effect frozen.ogg 0.3 whitenoise -- highpass 3000 fade 0 0.3 0.28
effect bomb.ogg 0.7 brownnoise -- lowpass 400 fade 0 0.7 0.6
effect chocolate_grow.ogg 0.4 sawtooth 150-300 -- lowpass 800 fade 0.02 0.4 0.2
effect panel_move.ogg 0.3 pinknoise -- sinc 400-2500 fade 0.05 0.3 0.2
effect combo.ogg 0.4 square 400-1600 -- lowpass 3000 fade 0.01 0.4 0.2
effect power_up_generate.ogg 0.45 triangle 300-1200 -- fade 0.01 0.45 0.25
effect bird_fly.ogg 0.5 sine 1800-2400 -- tremolo 18 90 fade 0.02 0.5 0.2
effect shaded.ogg 0.35 sine 1200 -- tremolo 12 40 fade 0.01 0.35 0.3

tone w1.wav 0.12 square 220 -- lowpass 1500 fade 0 0.12 0.04
tone w2.wav 0.16 square 160 -- lowpass 1500 fade 0 0.16 0.08
sox "$work/w1.wav" "$work/w2.wav" "$work/wrong.wav"
ogg wrong_move.ogg wrong.wav 0.28

tone l1.wav 0.05 square 1000 -- fade 0 0.05 0.03
tone l2.wav 0.07 square 700 -- fade 0 0.07 0.05
sox "$work/l1.wav" "$work/l2.wav" "$work/lock.wav"
ogg lock.ogg lock.wav 0.12

tone hv1.wav 0.5 sine 200-2000 -- fade 0.01 0.5 0.3
tone hv2.wav 0.5 pinknoise -- highpass 1000 fade 0.05 0.5 0.4 vol 0.4
mix hv.wav hv1.wav hv2.wav
ogg horizontal_vertical_power.ogg hv.wav 0.5

tone v1.wav 0.45 sine 1800-300 -- fade 0.01 0.45 0.3
tone v2.wav 0.45 pinknoise -- lowpass 2000 fade 0.05 0.45 0.4 vol 0.4
mix v.wav v1.wav v2.wav
ogg vertical_power.ogg v.wav 0.45

tone cb1.wav 0.5 sine 300-80 -- fade 0 0.5 0.4
tone cb2.wav 0.5 whitenoise -- lowpass 2500 fade 0 0.5 0.45 vol 0.5
mix cb.wav cb1.wav cb2.wav
ogg color_blocker_blast.ogg cb.wav 0.5

seq m1.wav 0.3 pluck C5
seq m2.wav 0.3 pluck E5
mix m.wav m1.wav m2.wav
seq m3.wav 0.3 pluck G5
sox "$work/m.wav" "$work/m3.wav" "$work/match.wav"
ogg match.ogg match.wav 0.6

seq special.wav 0.08 pluck C5 E5 G5 C6 E6
ogg special_match.ogg special.wav 0.45
seq five.wav 0.07 pluck C5 D5 E5 G5 A5 C6 E6
ogg match_five.ogg five.wav 0.55
seq treasure.wav 0.09 pluck G5 B5 D6 G6
ogg treasure.ogg treasure.wav 0.45
seq gift.wav 0.07 sine E6 G6 C7 G6 C7
ogg gift.ogg gift.wav 0.4
seq enemy.wav 0.12 square E4 C4 A3
ogg surprise_enemy.ogg enemy.wav 0.4
seq popup.wav 0.1 pluck G4 D5 G5
ogg popup.ogg popup.wav 0.5
seq fanfare.wav 0.15 pluck C5 E5 G5 C6 - G5 C6 C6 C6 C6 - - - - - - - - - -
ogg level_complete.ogg fanfare.wav 3.0

# ---- the end of a level, the popups and the HUD ----
effect slide_out.ogg 0.35 pinknoise -- sinc 300-3000 fade 0.05 0.35 0.25
effect hint_transition.ogg 0.4 pinknoise -- sinc 600-4000 fade 0.1 0.4 0.2
effect board_move.ogg 0.6 brownnoise -- lowpass 900 fade 0.15 0.6 0.3
effect convert_special.ogg 0.35 sine 900-2400 -- tremolo 30 60 fade 0.01 0.35 0.2
effect plane.ogg 0.8 sawtooth 120-260 -- lowpass 900 fade 0.2 0.8 0.3
effect plane_idle.ogg 1.5 sawtooth 180 -- lowpass 700 tremolo 6 30 fade 0.2 1.5 0.4
effect plane2.ogg 0.7 sawtooth 260-90 -- lowpass 900 fade 0.05 0.7 0.4
seq star.wav 0.08 sine E6 B6
ogg game_play_star.ogg star.wav 0.35
seq candy.wav 0.07 pluck C6 E6 G6 C7
ogg find_candy.ogg candy.wav 0.4
seq out.wav 0.14 square G4 E4 C4
ogg out_of_move.ogg out.wav 0.5

# ---- the shell: loading, stars and failure, the menu's title and character, the splash jingle ----
effect loading.ogg 0.5 sine 300-900 -- fade 0.1 0.5 0.3
seq six.wav 0.06 pluck C5 E5 G5 B5 D6 G6 B6
ogg match_six.ogg six.wav 0.5
effect boom_effect.ogg 0.8 brownnoise -- lowpass 600 fade 0 0.8 0.7
seq star1.wav 0.1 pluck C6 G6
ogg level_complete_star.ogg star1.wav 0.4
seq star2.wav 0.1 pluck D6 A6
ogg level_complete_star2.ogg star2.wav 0.4
seq star3.wav 0.1 pluck E6 B6
ogg level_complete_star3.ogg star3.wav 0.4
seq fail.wav 0.2 triangle G4 F4 E4 C4 - - -
ogg level_fail.ogg fail.wav 1.5
seq coins.wav 0.05 sine B6 E7 B6 E7
ogg surprise_coins.ogg coins.wav 0.3
effect power_merge.ogg 0.5 square 200-800 -- lowpass 2500 fade 0.01 0.5 0.3
seq tl1.wav 0.12 pluck C5
ogg title_letter1.ogg tl1.wav 0.2
seq tl2.wav 0.12 pluck E5
ogg title_letter2.ogg tl2.wav 0.2
seq tl3.wav 0.12 pluck G5
ogg title_letter3.ogg tl3.wav 0.2
seq tl4.wav 0.12 pluck C6
ogg title_letter4.ogg tl4.wav 0.2
effect title_move.ogg 0.4 pinknoise -- sinc 500-3500 fade 0.05 0.4 0.25
seq tw.wav 0.08 pluck C5 E5 G5 C6 E6 G6
ogg title_word.ogg tw.wav 0.6
effect char_fall.ogg 0.4 sine 1500-300 -- fade 0.01 0.4 0.2
effect char_bounce_up.ogg 0.2 sine 300-700 -- fade 0.01 0.2 0.1
effect char_bounce_down.ogg 0.2 sine 700-250 -- fade 0.01 0.2 0.1
seq logo.wav 0.18 pluck G4 C5 E5 G5 - E5 G5 C6 - - -
ogg logo_jingle.ogg logo.wav 2.2

# ---- music: a melody over a bass line, repeated to the loop's length ----
# music NAME SECONDS NOTE-SECONDS "MELODY" "BASS"
music() {
  local name=$1 secs=$2 step=$3 melody=$4 bass=$5
  # shellcheck disable=SC2086
  seq mel.wav "$step" pluck $melody
  # shellcheck disable=SC2086
  seq bas.wav "$(awk "BEGIN{print $step*4}")" triangle $bass
  sox "$work/mel.wav" "$work/mel_q.wav" vol 0.6
  mix bar.wav mel_q.wav bas.wav
  local reps
  reps=$(awk "BEGIN{d=$step*$(echo $melody | wc -w); print int($secs/d + 0.999) - 1}")
  sox "$work/bar.wav" "$work/loop.wav" repeat "$reps"
  ogg "$name" loop.wav "$secs" -1
}

music bgm_loop.ogg 16 0.25 \
  "C5 E5 G5 E5 A4 C5 E5 C5 F4 A4 C5 A4 G4 B4 D5 B4 C5 E5 G5 C6 A4 C5 E5 A5 F4 A4 C5 F5 G4 B4 D5 G5" \
  "C3 A2 F2 G2 C3 A2 F2 G2"
music game_bg.ogg 48 0.25 \
  "E5 G5 B5 G5 C5 E5 G5 E5 A4 C5 E5 C5 B4 D5 F5 D5 E5 G5 B5 E6 C5 E5 A5 G5 A4 C5 E5 A5 B4 D5 G5 F5" \
  "E3 C3 A2 B2 E3 C3 A2 B2"
music menu_bg.ogg 36 0.3 \
  "G4 B4 D5 B4 E4 G4 B4 G4 C4 E4 G4 E4 D4 F4 A4 F4" \
  "G2 E2 C3 D3"

du -ch "$out"/*.ogg | tail -1
