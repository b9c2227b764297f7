#!/usr/bin/env python3
"""The signal inlet and the onset outlet of the Pd objects, in real Pd: both objects, made with
the flag -onset, are fed a 441 Hz sine with "sync 1"; every sample where the input rises from 0
or below to above 0 must carry exactly one onset on the outlet, and every other sample none.
An object made with a flag it does not know must post the flag error and nothing else.

Usage: check_onsets.py PD EXTERNALS_DIR WORK"""
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from compare_pd import wav_floats  # noqa: E402

FRAMES = 8192
PATCH = """#N canvas 0 0 600 400 12;
#X obj 10 10 loadbang;
#X obj 10 40 t b b b;
#X msg 200 40 \\; pd dsp 1 \\; zon-objects sync 1 \\; zon-objects setLength 0.5;
#X obj 10 200 osc~ 441;
#X obj 10 240 zon.pulsaret~ -onset w w w;
#X obj 200 240 zon.density~ -onset w w;
#X obj 10 300 tabwrite~ zon-in;
#X obj 150 300 tabwrite~ zon-p;
#X obj 300 300 tabwrite~ zon-d;
#X obj 400 10 table w 64;
#X obj 400 40 table zon-in %(frames)d;
#X obj 400 70 table zon-p %(frames)d;
#X obj 400 100 table zon-d %(frames)d;
#X obj 10 100 delay %(wait)f;
#X msg 10 130 \\; zon-files write -wave -bytes 4 onsets.wav zon-in zon-p zon-d \\; pd quit;
#X obj 10 160 r zon-objects;
#X obj 200 160 r zon-files;
#X obj 200 190 soundfiler;
#X obj 400 200 zon.pulsaret~ -bogus w w w;
#X connect 0 0 1 0;
#X connect 1 2 2 0;
#X connect 1 1 6 0;
#X connect 1 1 7 0;
#X connect 1 1 8 0;
#X connect 1 0 13 0;
#X connect 13 0 14 0;
#X connect 15 0 4 0;
#X connect 15 0 5 0;
#X connect 16 0 17 0;
#X connect 3 0 4 0;
#X connect 3 0 5 0;
#X connect 3 0 6 0;
#X connect 4 3 7 0;
#X connect 5 3 8 0;
"""
FLAG_ERROR = ("error: zon.pulsaret~: unknown flag: the flag understood is -onset "
              "(an onset signal outlet on the right)")


def main(argv):
    pd, externals, work = argv[1], argv[2], Path(argv[3])
    work.mkdir(parents=True, exist_ok=True)
    patch = work / "onsets.pd"
    # the recording runs for FRAMES samples at 48 kHz, and the patch writes it a little later
    patch.write_text(PATCH % {"frames": FRAMES, "wait": FRAMES / 48.0 + 20.0})
    done = subprocess.run([pd, "-batch", "-nosound", "-nrt", "-noprefs", "-r", "48000", "-path", externals, "-open",
                           str(patch)], capture_output=True, text=True, timeout=60)
    problems = []
    complaints = [line for line in done.stderr.splitlines()
                  if not line.startswith(("zon.pulsaret~ 1.", "zon.density~ 1.", "onsets.wav: biggest amplitude"))]
    if complaints != [FLAG_ERROR]:
        problems.append("Pd printed %s, expected only %r" % (complaints, FLAG_ERROR))
    if not (work / "onsets.wav").exists():
        print("Pd wrote no onsets.wav; it printed:\n%s" % done.stderr, file=sys.stderr)
        return 1
    samples, channels = wav_floats(work / "onsets.wav")
    signal = samples[0::channels]
    edges = [k for k in range(1, len(signal)) if signal[k - 1] <= 0.0 < signal[k]]
    if len(edges) < 50:
        problems.append("the input rose only %d times" % len(edges))
    for column, name in ((1, "zon.pulsaret~"), (2, "zon.density~")):
        onsets = samples[column::channels]
        wrong = [k for k in range(1, len(onsets)) if onsets[k] != (1.0 if k in edges else 0.0)]
        if wrong:
            problems.append("%s: onsets differ from the input's rising edges at %d samples, first at %d (%g)"
                            % (name, len(wrong), wrong[0], onsets[wrong[0]]))
        else:
            print("%s: an onset at each of the input's %d rising edges and nowhere else" % (name, len(edges)))
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
