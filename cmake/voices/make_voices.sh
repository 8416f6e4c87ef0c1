#!/bin/sh
# Speaks every phrase of the list into <out>/<class>.mp3 and makes the
# correct-answer ping, <out>/sound_correct.mp3, and the card flip,
# <out>/sound_flip.mp3.
#
# A friendly, slow en-us voice, mono at espeak-ng's own 22050 Hz; lame's CBR
# with its encoder tag, so the decoded lengths are the spoken ones to the
# sample. Same tools and same list, same bytes: sox runs with dither off.
# Files are written beside their final name and moved in place, so an
# interrupted run leaves no half file behind.
set -eu
list="$1"
out="$2"
voice="${VOICE:-en-us+f3}"
mkdir -p "$out"
tmp="$out/.work.$$"
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT

encode() {  # wav name
  lame --quiet --nohist -m m -b 64 "$1" "$tmp/$2.mp3"
  mv -f "$tmp/$2.mp3" "$out/$2.mp3"
}

grep -v '^#' "$list" | grep -v '^[[:space:]]*$' | while IFS='|' read -r name words; do
  espeak-ng -v "$voice" -p 62 -s 135 -g 4 -w "$tmp/$name.wav" "$words"
  encode "$tmp/$name.wav" "$name"
done

# The ping: two bright bell-like notes, a fifth apart, quickly fading.
sox -D -R -n -r 22050 -c 1 -b 16 "$tmp/high.wav" synth 0.32 sine 1567.98 fade q 0.004 0.32 0.28 vol 0.5
sox -D -R -n -r 22050 -c 1 -b 16 "$tmp/low.wav" synth 0.12 sine 1046.50 fade q 0.004 0.12 0.08 vol 0.5
sox -D -R "$tmp/low.wav" "$tmp/high.wav" "$tmp/sound_correct.wav"
encode "$tmp/sound_correct.wav" sound_correct

# The flip: a short brushed click, a burst of noise fading fast (-R keeps the
# noise the same on every run).
sox -D -R -n -r 22050 -c 1 -b 16 "$tmp/sound_flip.wav" synth 0.09 pinknoise fade q 0.003 0.09 0.07 highpass 900 vol 0.6
encode "$tmp/sound_flip.wav" sound_flip
