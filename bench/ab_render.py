#!/usr/bin/env python3
"""Two builds of zon-render side by side on the peers' workloads: P1, P1 with two waveforms
morphing, and D1, alternating the builds round by round on one CPU, CPU time of each process
(user + system) net of a 0.01 s render of the same score, medians over the rounds.

    ab_render.py OLD_ZON_RENDER NEW_ZON_RENDER [ROUNDS] [--cpu N] [--seconds S] [--peers DIR]

Prints per workload the median net CPU seconds of each build, their spread (min-max as a share
of the median) and new / old. Absolute times drift on shared machines; the ratio within one run
is what to read. Both builds must render byte-identical files, which is checked on the way."""
import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cputime import cpu_seconds  # noqa: E402

HERE = Path(__file__).resolve().parent
WORKLOADS = [("P1", "p1", []), ("P1 morph", "p1", ["--morph"]), ("D1", "d1", [])]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("rounds", nargs="?", type=int, default=7)
    parser.add_argument("--cpu", type=int, default=1, help="the CPU both run on (-1: any)")
    parser.add_argument("--seconds", type=float, default=30.0, help="length of each render")
    parser.add_argument("--peers", default=str(HERE.parent.parent / "shared" / "peers"))
    args = parser.parse_args()
    cpu = None if args.cpu < 0 else args.cpu
    args.old, args.new = os.path.abspath(args.old), os.path.abspath(args.new)

    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        # the peers' scripts write their tables into their own folder: a copy of it
        peers = work / "peers"
        shutil.copytree(args.peers, peers, ignore=shutil.ignore_patterns("work", "results"))
        make_score = peers / "zon" / "make_score.py"
        print("workload    old s   spread   new s   spread   new / old")
        for name, kind, extra in WORKLOADS:
            score = work / ("%s%s.txt" % (kind, "".join(extra)))
            subprocess.run([sys.executable, str(make_score), kind, str(score)] + extra, check=True, cwd=work)
            times = {"old": [], "new": []}
            for build in ("old", "new"):
                out = work / ("%s.wav" % build)
                binary = getattr(args, build)
                subprocess.run([binary, "-s", "1", "-f", "f32", "-d", "2", "-o", str(out), str(score)], check=True,
                               cwd=work, stdout=subprocess.DEVNULL)
            if not filecmp.cmp(work / "old.wav", work / "new.wav", shallow=False):
                print("  %s: the two builds render different files" % name)
            for _ in range(args.rounds):
                for build in ("old", "new"):
                    binary = getattr(args, build)
                    run = lambda d: cpu_seconds(
                        [binary, "-s", "1", "-f", "f32", "-d", str(d), "-o", str(work / "o.wav"), str(score)], cpu=cpu)
                    times[build].append(run(args.seconds) - run(0.01))
            row = []
            for build in ("old", "new"):
                med = statistics.median(times[build])
                row += [med, (max(times[build]) - min(times[build])) / med * 100.0]
            print("%-9s %7.3f %6.1f %% %7.3f %6.1f %%   %.3f" % (name, row[0], row[1], row[2], row[3], row[2] / row[0]))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
