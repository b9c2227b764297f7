#!/usr/bin/env python3
"""Writes the Pd help patches zon.pulsaret~-help.pd and zon.density~-help.pd from the objects'
message tables (read with the zon-messages tool), one message box per message with its
description and accepted values beside it. The patches are checked in; run this again when a
message changes.

    make_help.py ZON_MESSAGES OUT_DIR"""
import json
import subprocess
import sys
from pathlib import Path

# Per object: the arrays it reads (name, file in media/), its creation arguments, what it is sent
# when the help opens, and an example argument for each message that takes one.
OBJECTS = {
    "zon.pulsaret~": {
        "about": "pulsar synthesis: each grain plays one cycle of waveform 1 cross-faded towards "
                 "waveform 2 at a frequency, shaped by a window stretched over its attack and decay",
        "arrays": [("zonp-sine", "zon-sine.wav"), ("zonp-hann", "zon-hann.wav"), ("zonp-square", "zon-square.wav"),
                   ("zonp-expdec", "zon-expdec.wav")],
        "args": "zonp-sine zonp-hann zonp-square",
        "opening": "setLevel 0.3, setDensity 6, setLength 80, setCps 440, setGlisson -5, setWidth 0.8, start 1",
        "examples": {"start": ["1", "0"], "interp": ["1", "0"], "setPanningMode": ["0", "1"],
                     "setbuf": ["zonp-square zonp-hann zonp-sine"], "setWave1": ["zonp-square", "zonp-sine"],
                     "setWave2": ["zonp-sine", "zonp-square"], "setWindowing": ["zonp-expdec", "zonp-hann"],
                     "setLevel": ["0.3"], "setWidth": ["0.8"], "setLength": ["40"], "setRndLength": ["0.3"],
                     "setDensity": ["20"], "setRndDensity": ["0.5"], "setAttack": ["0.1"], "setDecay": ["0.6"],
                     "setCps": ["880"], "setRndCps": ["3"], "setGlisson": ["12"], "setRndGlisson": ["2"],
                     "setMorph": ["0.5"], "setRndMorph": ["0.3"], "seed": ["1"], "sync": ["1", "2", "0"]},
        "pd_only": [],
    },
    "zon.density~": {
        "about": "sample granulation: each grain reads a stretch of a sample from a start position, "
                 "transposed, forwards or backwards, shaped by a window",
        "arrays": [("zond-bell", "zon-bell.wav"), ("zond-sweep", "zon-sweep.wav"), ("zond-hann", "zon-hann.wav"),
                   ("zond-expdec", "zon-expdec.wav")],
        "args": "zond-bell zond-hann 44100",
        "opening": "setLevel 0.4, setDensity 12, setLength 150, setRndPitch 2, setWidth 0.7, start 1",
        "examples": {"start": ["1", "0"], "interp": ["1", "0"], "setPanningMode": ["0", "1"],
                     "setbuf": ["zond-sweep zond-hann"], "setSample": ["zond-sweep", "zond-bell"],
                     "setWindowing": ["zond-expdec", "zond-hann"], "overlap": ["8"], "reverse": ["1", "0"],
                     "setLevel": ["0.4"], "setWidth": ["0.7"], "setLength": ["100"], "setRndLength": ["0.3"],
                     "setDensity": ["25"], "setRndDensity": ["0.5"], "setPitch": ["7"], "setRndPitch": ["2"],
                     "setSamplePosition": ["500"], "setPhase": ["0.3"], "seed": ["1"], "setChannel": ["-1", "0"],
                     "record": ["1", "0"], "sync": ["1", "0"]},
        "pd_only": [("setSampleRate", "44100", "Set the sample rate of the sample array (an array stores none; "
                     "0: Pd's rate); also the third creation argument")],
        "inlet_note": " and record 1 records into the sample array",
        "arrays_note": " An array holds one channel: setChannel reads it whatever the number, and with -1 "
                       "on both sides, as a one-channel buffer~ is read.",
    },
}


def escape(text):
    return text.replace("\\", "\\\\").replace(";", " \\;").replace(",", " \\,").replace("$", "\\$")


def patch(name, shown, messages):
    lines = ["#N canvas 60 40 1100 %d 12;" % (200 + 26 * (len(messages) + 4))]
    boxes = []

    def box(text):
        boxes.append(text)
        lines.append(text)
        return len(boxes) - 1

    connections = []
    box("#X text 20 10 %s - %s;" % (name, escape(shown["about"])))
    box("#X text 20 50 Arrays replace buffer~s: the object reads them in place \\, looked up by name \\, "
        "and falls silent while one is missing or empty.%s Its outlets: left \\, right \\, and the number of "
        "grains sounding on info. The left inlet takes a signal: here the first input of the sound card \\, "
        "which sync reads%s. The flag -onset before the arrays adds a signal outlet on the right with the "
        "number of grains starting at each sample.;" % (escape(shown.get("arrays_note", "")),
                                                         escape(shown.get("inlet_note", ""))))
    y = 100
    loadbang = box("#X obj 20 %d loadbang;" % y)
    trigger = box("#X obj 20 %d t b b b;" % (y + 30))
    reads = ", ".join("read -resize media/%s %s" % (f, a) for a, f in shown["arrays"])
    read = box("#X msg 120 %d %s;" % (y + 60, escape(reads)))
    filer = box("#X obj 120 %d soundfiler;" % (y + 90))
    dsp = box("#X msg 500 %d \\; pd dsp 1;" % (y + 60))
    opening = box("#X msg 20 %d %s;" % (y + 120, escape(shown["opening"])))
    for i, (array, _) in enumerate(shown["arrays"]):
        box("#X obj %d %d table %s;" % (700 + 180 * (i % 2), y + 30 * (i // 2), array))
    connections += [(loadbang, 0, trigger, 0), (trigger, 2, read, 0), (trigger, 1, dsp, 0), (trigger, 0, opening, 0),
                    (read, 0, filer, 0)]
    rows = []
    for m in messages:
        for example in shown["examples"].get(m["selector"], [""]):
            note = m["description"]
            extra = ", ".join(x for x in (m["units"], m["range"], m["default"] and "default " + m["default"]) if x)
            rows.append((("%s %s" % (m["selector"], example)).strip(), note + (" (%s)" % extra if extra else "")))
    for selector, example, note in shown["pd_only"]:
        rows.append(("%s %s" % (selector, example), note))
    y = 260
    message_boxes = []
    for i, (text, note) in enumerate(rows):
        message_boxes.append(box("#X msg 20 %d %s;" % (y + 26 * i, escape(text))))
        box("#X text 330 %d %s;" % (y + 26 * i, escape(note)))
    bottom = y + 26 * len(rows) + 20
    obj = box("#X obj 20 %d %s %s;" % (bottom, name, shown["args"]))
    dac = box("#X obj 20 %d dac~;" % (bottom + 40))
    adc = box("#X obj 420 %d adc~ 1;" % (bottom - 40))
    info = box("#X obj 200 %d print %s-info;" % (bottom + 40, name))
    connections += [(adc, 0, obj, 0), (opening, 0, obj, 0), (obj, 0, dac, 0), (obj, 1, dac, 1), (obj, 2, info, 0)]
    connections += [(b, 0, obj, 0) for b in message_boxes]
    lines += ["#X connect %d %d %d %d;" % c for c in connections]
    return "\n".join(lines) + "\n"


def main(argv):
    lister, out = argv[1], Path(argv[2])
    listing = json.loads(subprocess.run([lister] + list(OBJECTS), capture_output=True, text=True, check=True).stdout)
    for entry in listing:
        name = entry["class"]
        messages = [m for m in entry["messages"] if m["type"] != "A_CANT"]
        (out / ("%s-help.pd" % name)).write_text(patch(name, OBJECTS[name], messages))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
