#!/bin/sh
# The arcade games' effect sounds (sox) into <assets>/BCG, GCG, SSG, PFG,
# WBG and snap_sounds/sounds, and the letter sounds of the cheese-ball
# game's phonics type (espeak-ng, the sounds of the letters, not their names) into
# <install>/play_package/preschool/activity_getthecheeseballs/GCGResources/bs/
# as <character code>.mp3. Same tools, same bytes: sox runs with dither off.
set -eu
assets="$1"
install="$2"
voice="${VOICE:-en-us+f3}"
bcg="$assets/BCG/sounds"
gcg="$assets/GCG/sounds"
wbg="$assets/WBG/sounds"
sng="$assets/snap_sounds/sounds"
bs="$install/play_package/preschool/activity_getthecheeseballs/GCGResources/bs"
ssg="$assets/SSG/sounds"
pfg="$assets/PFG/sounds"
mkdir -p "$bcg" "$gcg" "$wbg" "$sng" "$bs" "$ssg" "$pfg"
tmp="$assets/.game_sounds.$$"
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT

encode() {  # wav target
  lame --quiet --nohist -m m -b 64 "$1" "$tmp/out.mp3"
  mv -f "$tmp/out.mp3" "$2"
}
effect() {  # target sox-synth-arguments...
  target="$1"
  shift
  sox -D -R -n -r 22050 -c 1 -b 16 "$tmp/e.wav" "$@"
  encode "$tmp/e.wav" "$target"
}

effect "$bcg/wrong.mp3" synth 0.45 square 196 square 185 fade q 0.01 0.45 0.2 vol 0.3
effect "$bcg/bounce.mp3" synth 0.3 sine 300-900 fade q 0.005 0.3 0.1 vol 0.5
effect "$bcg/reward.mp3" synth 0.5 sine 1046.5 sine 1318.5 fade q 0.005 0.5 0.35 vol 0.4
effect "$bcg/fall_through.mp3" synth 0.6 sine 900-200 fade q 0.01 0.6 0.2 vol 0.45
effect "$gcg/drop.mp3" synth 0.35 sine 500-120 fade q 0.005 0.35 0.15 vol 0.5
effect "$gcg/jump.mp3" synth 0.25 sine 400-1200 fade q 0.005 0.25 0.08 vol 0.5
effect "$gcg/squeak.mp3" synth 0.3 sine 1800-2400 tremolo 18 60 fade q 0.01 0.3 0.1 vol 0.35
effect "$gcg/reward.mp3" synth 0.5 sine 1318.5 sine 1567.98 fade q 0.005 0.5 0.35 vol 0.4
effect "$gcg/all_done.mp3" synth 1.2 sine 523.25-1046.5 fade q 0.01 1.2 0.5 vol 0.45
effect "$ssg/wrong.mp3" synth 0.45 square 220 square 208 fade q 0.01 0.45 0.2 vol 0.3
effect "$ssg/correct.mp3" synth 0.5 sine 784 sine 1046.5 fade q 0.005 0.5 0.35 vol 0.4
effect "$ssg/tilt.mp3" synth 0.4 brownnoise lowpass 900 fade q 0.05 0.4 0.15 vol 0.5
effect "$ssg/thud.mp3" synth 0.2 sine 140-60 fade q 0.002 0.2 0.12 vol 0.7
effect "$ssg/drop.mp3" synth 0.5 sine 700-180 fade q 0.01 0.5 0.2 vol 0.45
effect "$pfg/wrong.mp3" synth 0.45 square 196 square 185 fade q 0.01 0.45 0.2 vol 0.3
effect "$pfg/correct.mp3" synth 0.5 sine 1046.5 sine 1318.5 fade q 0.005 0.5 0.35 vol 0.4
effect "$pfg/pop.mp3" synth 0.12 sine 600-1400 fade q 0.002 0.12 0.05 vol 0.5
effect "$pfg/machine.mp3" synth 0.8 sawtooth 90 lowpass 500 tremolo 12 70 fade q 0.05 0.8 0.2 vol 0.35
effect "$wbg/drop.mp3" synth 0.18 sine 700-300 fade q 0.005 0.18 0.08 vol 0.5
effect "$wbg/correct.mp3" synth 0.6 sine 783.99 sine 1046.5 fade q 0.005 0.6 0.35 vol 0.4
effect "$wbg/wrong.mp3" synth 0.5 square 220-160 fade q 0.01 0.5 0.2 vol 0.25
effect "$sng/card_appear.mp3" synth 0.25 pinknoise fade q 0.01 0.25 0.15 vol 0.3
effect "$sng/card_flip.mp3" synth 0.12 pinknoise highpass 1500 fade q 0.005 0.12 0.06 vol 0.4
effect "$sng/slap.mp3" synth 0.15 brownnoise fade q 0.002 0.15 0.1 vol 0.8
effect "$sng/correct.mp3" synth 0.6 sine 1046.5 sine 1318.5 fade q 0.005 0.6 0.35 vol 0.4
effect "$sng/wrong.mp3" synth 0.5 square 196-150 fade q 0.01 0.5 0.2 vol 0.25

# Each letter's sound in espeak-ng's phoneme notation: a short vowel, or a
# consonant with the lightest vowel after it so that it can be heard.
code=97
for phonemes in "a" "b@" "k@" "d@" "E" "f" "g@" "h@" "I" "dZ@" "k@" "l" "m" "n" "0" "p@" "kw@" "r" "s" "t@" "V" "v" "w@" "ks" "j@" "z"; do
  espeak-ng -v "$voice" -p 62 -s 120 -g 4 -w "$tmp/l.wav" "[[$phonemes]]"
  encode "$tmp/l.wav" "$bs/$code.mp3"
  code=$((code + 1))
done
