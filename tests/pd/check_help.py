#!/usr/bin/env python3
"""Checks the Pd package as a user gets it: assembles it (package/pd/make_dek.py) into WORK, opens
each help patch in Pd in batch mode from there for two seconds, and checks that

- Pd prints nothing but the objects' banners on standard error (no error, no object that could
  not be made, no failed connection or file);
- the help sounds when opened: its dac~ is replaced, in a copy, by an abstraction that prints the
  level of what reaches it, and some level must be above silence;
- every message the object's table holds appears in a message box of its help.

Usage: check_help.py PD ZON_MESSAGES PROJECT_ROOT PD_BIN_DIR WORK"""
import json
import re
import subprocess
import sys
from pathlib import Path

BANNER = re.compile(r"^zon\.(pulsaret|density)~ \d+\.\d+ - ")
LEVEL = re.compile(r"^zon-help-level: ([-0-9.e+]+)$")

# Stands in for dac~: prints the level (dB, 0 for silence) of both inlets summed, every 4096 samples.
PROBE = """#N canvas 0 0 300 200 12;
#X obj 10 10 inlet~;
#X obj 100 10 inlet~;
#X obj 10 50 +~;
#X obj 10 80 env~ 4096;
#X obj 10 110 print zon-help-level;
#X connect 0 0 2 0;
#X connect 1 0 2 1;
#X connect 2 0 3 0;
#X connect 3 0 4 0;
"""
# Quits after two seconds of logical time.
QUIT = """#N canvas 0 0 300 200 12;
#X obj 10 10 loadbang;
#X obj 10 40 delay 2000;
#X msg 10 70 \\; pd quit;
#X connect 0 0 1 0;
#X connect 1 0 2 0;
"""


def main(argv):
    pd, lister, root, bin_dir, work = argv[1], argv[2], Path(argv[3]), argv[4], Path(argv[5])
    problems = []
    subprocess.run([sys.executable, str(root / "package" / "pd" / "make_dek.py"), str(root), bin_dir, "0", str(work)],
                   check=True)
    package = work / "zon"
    (work / "zonhelpprobe~.pd").write_text(PROBE)
    (work / "zon-help-quit.pd").write_text(QUIT)
    listing = json.loads(subprocess.run([lister, "zon.pulsaret~", "zon.density~"], capture_output=True, text=True,
                                        check=True).stdout)
    for entry in listing:
        name = entry["class"]
        help_text = (package / ("%s-help.pd" % name)).read_text()
        boxes = {line.split()[4].rstrip(";") for line in help_text.splitlines() if line.startswith("#X msg") and
                 len(line.split()) > 4}
        for m in entry["messages"]:
            if m["type"] != "A_CANT" and m["selector"] not in boxes:
                problems.append("%s-help.pd: no message box sends \"%s\"" % (name, m["selector"]))
        # the copy that is opened: beside the original, so media/ resolves as for a user
        probed = package / ("%s-probed.pd" % name)
        probed.write_text(re.sub(r"^(#X obj \d+ \d+) dac~;$", r"\1 zonhelpprobe~;", help_text, flags=re.M))
        try:
            done = subprocess.run([pd, "-batch", "-nosound", "-nrt", "-noprefs", "-r", "48000", "-path", str(package),
                                   "-path", str(work), "-open", str(probed), "-open", str(work / "zon-help-quit.pd")],
                                  capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            problems.append("%s-help.pd: Pd did not quit" % name)
            continue
        finally:
            probed.unlink()
        levels = []
        for line in done.stderr.splitlines():
            level = LEVEL.match(line)
            if level:
                levels.append(float(level.group(1)))
            elif not BANNER.match(line):
                problems.append("%s-help.pd: Pd complained: %s" % (name, line))
        if not levels or max(levels) < 40.0:  # env~: 100 is full scale, 40 is -60 dBFS
            problems.append("%s-help.pd: silent when opened (levels %s)" % (name, levels[:8]))
        else:
            print("%s-help.pd: opened without a complaint, loudest %.1f dB (100 = full scale)" % (name, max(levels)))
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
