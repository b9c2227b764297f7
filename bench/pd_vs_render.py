#!/usr/bin/env python3
"""P1 and D1 (the peers' workloads) rendered through the Pd externals in Pd and by zon-render,
side by side: the same score (as Pd hears it, written by zon-render --to-pd), alternating the
two round by round, CPU time of each process (user + system) measured from its resource usage.

    pd_vs_render.py PEERS_DIR ZON_RENDER PD_EXTERNALS WORK [ROUNDS]

PEERS_DIR is a writable copy of ../shared/peers (its make_score.py writes the tables there).
Prints per workload the median CPU seconds of each, the real-time factor and their ratio.
Pd's time is also given without zon: the same patch and qlist with the instances' lines made
harmless, so that "zon in Pd" is Pd's time less Pd's own (scheduler, tabwrite~, dac~, the
subpatches' outlets). Pd's time includes its start, loading the patch and tables and writing the output file, as
zon-render's includes reading the score and tables and writing its file; a 0.01 s render of each
is subtracted, as the peers' harness does."""
import os
import statistics
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cputime import cpu_seconds  # noqa: E402

RATE = 44100


def prepare(peers, render, work, kind, duration):
    score = work / ("%s.txt" % kind)
    subprocess.run([sys.executable, str(peers / "zon" / "make_score.py"), kind, str(score)], check=True)
    folder = work / ("%s-%s" % (kind, duration))
    subprocess.run([render, "--to-pd", str(folder), "-r", str(RATE), "-s", "1", "-d", duration, str(score)], check=True)
    return folder


def without_zon(folder):
    """A copy of the patch whose qlist makes no instance and sends none a message."""
    bare = folder.parent / (folder.name + "-bare")
    subprocess.run(["rm", "-rf", str(bare)], check=True)
    subprocess.run(["cp", "-r", str(folder), str(bare)], check=True)
    lines = []
    for line in (bare / "score.qlist").read_text().splitlines():
        words = line.split()
        wait = [words.pop(0)] if words and words[0][0].isdigit() else []
        if words[0].startswith("pd-zoninst-") or (words[0].startswith("zon-") and
                                                  words[0] not in ("zon-soundfiler", "zon-end")):
            words = ["pd-score.pd", "dirty", "0;"]
        lines.append(" ".join(wait + words))
    (bare / "score.qlist").write_text("\n".join(lines) + "\n")
    return bare


def main(argv):
    peers, render, externals, work = Path(argv[1]), argv[2], argv[3], Path(argv[4])
    rounds = int(argv[5]) if len(argv) > 5 else 3
    work.mkdir(parents=True, exist_ok=True)
    for kind, seconds in (("p1", "30"), ("d1", "60")):
        runs = {}
        for duration in (seconds, "0.01"):
            folder = prepare(peers, render, work, kind, duration)
            pd = ["pd", "-batch", "-nosound", "-nrt", "-noprefs", "-r", str(RATE), "-path", externals, "-open",
                  str(folder / "score.pd"), "-send", "zon-quit 1"]
            zr = [render, "-r", str(RATE), "-d", duration, "-f", "f32", "-o", str(folder / "zon-render.wav"),
                  str(folder / "score-as-pd.txt")]
            bare = [a if a != str(folder / "score.pd") else str(without_zon(folder) / "score.pd") for a in pd]
            times = {"pd": [], "zon-render": [], "bare": []}
            for _ in range(rounds):
                times["pd"].append(cpu_seconds(pd))
                times["zon-render"].append(cpu_seconds(zr))
                times["bare"].append(cpu_seconds(bare))
            runs[duration] = {k: statistics.median(v) for k, v in times.items()}
        net = {k: runs[seconds][k] - runs["0.01"][k] for k in ("pd", "zon-render", "bare")}
        zon_in_pd = net["pd"] - net["bare"]
        print("%s (%s s of audio), net CPU seconds: Pd %.2f (%.0fx real time), Pd without zon %.2f, so zon in Pd %.2f; "
              "zon-render %.2f (%.0fx real time); zon in Pd / zon-render %.3f"
              % (kind.upper(), seconds, net["pd"], float(seconds) / net["pd"], net["bare"], zon_in_pd,
                 net["zon-render"], float(seconds) / net["zon-render"], zon_in_pd / net["zon-render"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
