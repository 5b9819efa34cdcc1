#!/usr/bin/env python3
"""Measures how a modulator's amplitude sets the depth of FM: a 200 Hz sine
carrier (operator 1, 0 dB) modulated by a 100 Hz sine (operator 2) in
configuration 2 -> 1, for several modulator amplitudes. Prints, for each, the
level of every partial (multiples of 100 Hz) and the highest one above
-60 dBFS: the table of docs/FM.md.  usage: docs/fm_depth.py CVNSYN"""
import io
import math
import subprocess
import sys
import wave

RATE = 44100
AMPLITUDES = ["-inf", "-60", "-40", "-30", "-20", "-10", "0"]
FLOOR_DB = -60.0


def render(cvnsyn, amplitude):
    command = [cvnsyn, "fm", "--configuration", "3", "--length", "1", "--rate", str(RATE),
               "--quiet", "--operator", "1:frequency=200,amplitude=0",
               "--operator", "2:frequency=100,amplitude=" + amplitude, "-o", "-"]
    data = subprocess.run(command, check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(data)) as reader:
        frames = reader.readframes(reader.getnframes())
    return [int.from_bytes(frames[i:i + 2], "little", signed=True)
            for i in range(0, len(frames), 2)]


def level_db(samples, frequency):
    """The level of one partial in dBFS (a full-scale sine is 0): the whole
    second holds a whole number of its cycles, so the sum is exact."""
    step = 2 * math.pi * frequency / RATE
    re = sum(s * math.cos(step * n) for n, s in enumerate(samples))
    im = sum(s * math.sin(step * n) for n, s in enumerate(samples))
    amplitude = 2 * math.hypot(re, im) / len(samples) / 32768
    return 20 * math.log10(amplitude) if amplitude > 0 else -200.0


def main():
    cvnsyn = sys.argv[1] if len(sys.argv) > 1 else "cvnsyn"
    print("| modulator amplitude | partials above -60 dBFS | highest | levels of 200, 300, 400, 600, 1000 Hz (dBFS) |")
    print("|---|---|---|---|")
    for amplitude in AMPLITUDES:
        samples = render(cvnsyn, amplitude)
        levels = {f: level_db(samples, f) for f in range(100, RATE // 2, 100)}
        loud = [f for f, db in levels.items() if db > FLOOR_DB]
        shown = ", ".join("%.0f" % levels[f] for f in (200, 300, 400, 600, 1000))
        print("| %s dB | %d | %s Hz | %s |" % (amplitude, len(loud), max(loud) if loud else "-", shown))


if __name__ == "__main__":
    main()
