#!/usr/bin/env python3
"""Whether a recording (raw signed 16-bit little-endian mono) holds a WAV
file's samples: a run of at least MIN_RUN of them, in their order, each
within one step of what the file holds.

    recording_holds.py EXPECTED.wav RECORDED.raw MIN_RUN [FROM_BYTE]

Exit status 0 when it does; otherwise 1, with the longest run found on stderr."""
import struct
import sys
import wave

PROBE = 32  # samples matched exactly to find where a run may lie


def main():
    expected_path, recorded_path, min_run = sys.argv[1], sys.argv[2], int(sys.argv[3])
    start_byte = int(sys.argv[4]) // 2 * 2 if len(sys.argv) > 4 else 0
    with wave.open(expected_path, "rb") as w:
        expected_bytes = w.readframes(w.getnframes())
    expected = struct.unpack("<%dh" % (len(expected_bytes) // 2), expected_bytes)
    with open(recorded_path, "rb") as f:
        f.seek(start_byte)
        data = f.read()
    data = data[: len(data) // 2 * 2]
    recorded = struct.unpack("<%dh" % (len(data) // 2), data)
    best = 0
    # Probes every 10 ms of the expected samples, found exactly in the
    # recording (on sample boundaries), then the run round each one widened
    # both ways while the samples agree within one step.
    for at in range(0, len(expected) - PROBE, 441):
        probe = expected_bytes[2 * at: 2 * (at + PROBE)]
        if not any(probe[1::2]):
            continue  # silence matches anywhere
        found = data.find(probe)
        while found >= 0 and found % 2 != 0:
            found = data.find(probe, found + 1)
        if found < 0:
            continue
        r = found // 2
        back = 0
        while (at - back - 1 >= 0 and r - back - 1 >= 0
               and abs(recorded[r - back - 1] - expected[at - back - 1]) <= 1):
            back += 1
        ahead = 0
        while (at + ahead < len(expected) and r + ahead < len(recorded)
               and abs(recorded[r + ahead] - expected[at + ahead]) <= 1):
            ahead += 1
        best = max(best, back + ahead)
        if best >= min_run:
            return 0
    print("recording_holds: the longest run of the %d expected samples found is %d (%d recorded)"
          % (len(expected), best, len(recorded)), file=sys.stderr)
    return 1


sys.exit(main())
