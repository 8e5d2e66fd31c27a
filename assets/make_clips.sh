#!/usr/bin/env bash
# Regenerates the three spoken result clips played after the pupil presses "检查".
# Needs: espeak-ng (Mandarin voice), sox, python3.
#
# Each clip is a canonical 44-byte-header WAV: PCM, mono, 16 kHz, 16-bit LE, with
# nothing after the samples. The sample count of each clip is fixed, so the
# speech is trimmed of espeak's own silence, faded, normalised, then padded
# with silence up to exactly that many samples.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=16000
LEAD=0.05    # seconds of silence before the voice starts
FADE=0.03    # fade in/out length in seconds, keeps the edges click-free
PEAK=-3      # normalise peaks to this many dBFS

# make_clip OUTPUT SAMPLES SPEED TEXT
make_clip() {
    local out="$1" samples="$2" speed="$3" text="$4"
    local raw_voice="$work/voice.wav" pcm="$work/clip.raw"

    espeak-ng -v cmn -s "$speed" -w "$raw_voice" "$text"

    # -R: repeatable (fixed dither seed), so reruns give identical bytes.
    #  rate: resample to 16 kHz first, so all later effects work on the final rate.
    #  silence + fade, twice with reverse: cut the quiet at each end and fade
    #  the new edge in. norm: set the peak level. pad: short lead-in.
    sox -R "$raw_voice" \
        -t raw -e signed-integer -b 16 -L -c 1 "$pcm" \
        channels 1 rate -v "$RATE" \
        silence 1 0.01 0.5% fade t "$FADE" reverse \
        silence 1 0.01 0.5% fade t "$FADE" reverse \
        norm "$PEAK" \
        pad "$LEAD"

    # Fill with silence to the exact length and write the header ourselves, so
    # no LIST/INFO or other chunk sneaks in. Speech that does not fit is an
    # error (raise the espeak speed) rather than being cut off mid-word.
    python3 - "$pcm" "$here/$out" "$samples" "$RATE" <<'PY'
import struct, sys
pcm_path, out_path, samples, rate = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = open(pcm_path, "rb").read()
if len(data) > samples * 2:
    sys.exit(f"{out_path}: speech needs {len(data) // 2} samples, only {samples} fit")
data += bytes(samples * 2 - len(data))
header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
header += b"data" + struct.pack("<I", len(data))
with open(out_path, "wb") as f:
    f.write(header + data)
PY
    echo "wrote $out ($((44 + samples * 2)) bytes)"
}

# No wrong answers (2.470 s).
make_clip clip_none_wrong.wav 39521 220 "全部正确，你真棒！"
# One to five wrong answers (3.310 s).
make_clip clip_few_wrong.wav 52962 230 "还有错题，再检查一下吧。"
# Six or more wrong answers (2.540 s).
make_clip clip_many_wrong.wav 40642 230 "别灰心，再算一算！"
