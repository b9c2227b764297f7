#!/usr/bin/env python3
"""Renders scores in real Pd through the zon externals and with zon-render, and compares them.

Usage: compare_pd.py --pd PD --render ZON_RENDER --externals DIR --work DIR [--rate HZ] SCORE...

A SCORE named "demo" is zon-render's built-in demo. For each score:
- zon-render --to-pd writes the patch, its tables and the score as Pd hears it (every number as
  the 32-bit float Pd holds it);
- Pd renders the patch in batch mode (under a timeout); every line it prints on standard error
  must be one of: an object's banner, soundfiler's report of the file it wrote, or an error the
  objects post, and those errors must be exactly the ones zon-render posts for the same score;
- zon-render -f f32 renders the score as Pd hears it; the two files must hold the same samples,
  except that where two or more instances sound at once Pd adds their 32-bit outputs while
  zon-render adds their 64-bit outputs and rounds the sum once: those samples may differ by
  rounding, at most one unit in the last place of a float at the output's peak per instance.
A score may state what its output must be: lines "#! silent FROM TO" (every sample 0) and
"#! sounding FROM TO" (some sample in every tenth of a second not 0), in seconds.
Also printed, not checked: how far Pd's file lies from zon-render rendering the original score
(whose numbers are 64-bit).

Exits with 1 on any difference or complaint.
"""
import argparse
import array
import math
import os
import re
import struct
import subprocess
import sys
import time
from pathlib import Path

BANNER = re.compile(r"^zon\.(pulsaret|density)~ \d+\.\d+ - ")
WROTE = re.compile(r"^zon-pd\.wav: biggest amplitude = ")
PD_ERROR = re.compile(r"^error: (.*)$")
# what zon-render prints for a post: FILE:LINE: TIME s: NAME: TEXT
RENDER_POST = re.compile(r"^.*?:\d+: \S+ s: [^:]+: (.*)$")


def wav_floats(path):
    """The samples of a 32-bit float WAV file (all channels interleaved) and its channel count."""
    data = Path(path).read_bytes()
    pos, channels = 12, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"fmt ":
            tag, channels, _, _, _, bits = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
            if bits != 32 or tag not in (3, 0xFFFE):
                raise ValueError("%s: not 32-bit float" % path)
        elif chunk == b"data":
            samples = array.array("f")
            samples.frombytes(data[pos + 8:pos + 8 + size])
            return samples, channels
        pos += 8 + size + (size & 1)
    raise ValueError("%s: no data chunk" % path)


def ulp(x):
    """One unit in the last place of a float32 at |x|."""
    x = abs(x)
    if x < 2.0 ** -126:
        return 2.0 ** -149
    return 2.0 ** (math.floor(math.log2(x)) - 23)


def run(args, timeout=None, env=None):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)


def instances(score_text):
    """The most instances live at once in a score as Pd hears it."""
    live, most = set(), 0
    for line in score_text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[1] == "object":
            live.add(words[2])
        elif len(words) >= 3 and words[1] == "free":
            live.discard(words[2])
        most = max(most, len(live))
    return most


def expectations(score, samples, channels, rate, name, problems):
    """Checks the "#! silent" and "#! sounding" lines of a score against Pd's output."""
    if score == "demo":
        return
    for line in Path(score).read_text().splitlines():
        words = line.split()
        if len(words) != 4 or words[0] != "#!":
            continue
        what, start, end = words[1], float(words[2]), float(words[3])
        first, last = int(start * rate) * channels, int(end * rate) * channels
        if what == "silent" and any(samples[first:last]):
            problems.append("%s: not silent from %g to %g s" % (name, start, end))
        elif what == "sounding":
            step = int(0.1 * rate) * channels
            for at in range(first, last, step):
                if not any(samples[at:min(at + step, last)]):
                    problems.append("%s: silent at %g s, between %g and %g s"
                                    % (name, at / channels / rate, start, end))
                    break


def check(score, opts, problems):
    name = "demo" if score == "demo" else Path(score).stem
    work = Path(opts.work) / name
    source = [] if score == "demo" else [score]
    seed = [] if score == "demo" else ["-s", "7"]
    done = run([opts.render, "--to-pd", str(work), "-r", str(opts.rate)] + seed + source)
    if done.returncode != 0:
        problems.append("%s: --to-pd failed: %s" % (name, done.stderr.strip()))
        return
    started = time.monotonic()
    try:
        env = None
        if opts.preload:
            suppressions = Path(__file__).resolve().parent / "lsan-pd.supp"
            env = dict(os.environ, LD_PRELOAD=opts.preload,
                       LSAN_OPTIONS="suppressions=%s:print_suppressions=0" % suppressions)
        pd = run([opts.pd, "-batch", "-nosound", "-nrt", "-noprefs", "-r", str(opts.rate), "-path", opts.externals,
                  "-open", str(work / "score.pd"), "-send", "zon-quit 1"], timeout=opts.timeout, env=env)
    except subprocess.TimeoutExpired:
        problems.append("%s: Pd did not finish within %d s" % (name, opts.timeout))
        return
    pd_seconds = time.monotonic() - started
    as_pd = work / "score-as-pd.txt"
    rendered = work / "zon-render.wav"
    zr = run([opts.render, "-r", str(opts.rate), "-f", "f32", "-o", str(rendered), str(as_pd)])
    if zr.returncode != 0:
        problems.append("%s: zon-render failed: %s" % (name, zr.stderr.strip()))
        return
    expected = sorted(m.group(1) for m in map(RENDER_POST.match, zr.stderr.splitlines()) if m)
    posted = []
    for line in pd.stderr.splitlines():
        error = PD_ERROR.match(line)
        if error:
            posted.append(error.group(1))
        elif not (BANNER.match(line) or WROTE.match(line)):
            problems.append("%s: Pd complained: %s" % (name, line))
    if sorted(posted) != expected:
        problems.append("%s: Pd posted %s; zon-render posted %s" % (name, sorted(posted), expected))
    if pd.returncode != 0:
        problems.append("%s: Pd exited with %d" % (name, pd.returncode))
    try:
        pd_samples, pd_channels = wav_floats(work / "zon-pd.wav")
        zr_samples, zr_channels = wav_floats(rendered)
    except (OSError, ValueError) as e:
        problems.append("%s: %s" % (name, e))
        return
    if (len(pd_samples), pd_channels) != (len(zr_samples), zr_channels):
        problems.append("%s: Pd wrote %d samples in %d channels, zon-render %d in %d"
                        % (name, len(pd_samples), pd_channels, len(zr_samples), zr_channels))
        return
    expectations(score, pd_samples, pd_channels, opts.rate, name, problems)
    sum_of = instances(as_pd.read_text())
    # Each instance's output is rounded to a float once in Pd before the sum and once more in
    # the sum; an instance's output is no larger than the peak of the whole, give or take: allowed,
    # one float's last place at the peak per instance.
    peak = max((abs(x) for x in pd_samples), default=0.0)
    allowed = sum_of * ulp(peak) if sum_of >= 2 else 0.0
    differing = beyond = 0
    largest = 0.0
    for a, b in zip(pd_samples, zr_samples):
        if a != b:
            differing += 1
            d = abs(a - b)
            largest = max(largest, d)
            # Pd's DSP objects set a float whose exponent lies outside (-64, 64) to 0 (its
            # PD_BIGORSMALL test), so a sample that small is silence in Pd
            if d > allowed and not (a == 0.0 and abs(b) < 2.0 ** -64):
                beyond += 1
    if beyond:
        problems.append("%s: %d of %d samples differ beyond rounding (largest difference %g)"
                        % (name, beyond, len(pd_samples), largest))
    original = ""
    if score != "demo":
        plain = run([opts.render, "-r", str(opts.rate), "-f", "f32", "-s", "7", "-o", str(work / "original.wav"),
                     score])
        if plain.returncode == 0:
            first, _ = wav_floats(work / "original.wav")
            gap = max((abs(a - b) for a, b in zip(first, pd_samples)), default=0.0)
            original = ", against the original score: largest difference %.3g" % gap
    print("%s: %d frames, peak %.3f, %d samples differ (largest %.3g, %d instance(s) at most), Pd took %.2f s%s"
          % (name, len(pd_samples) // pd_channels, peak, differing, largest, sum_of, pd_seconds, original))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pd", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--externals", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("--preload", help="LD_PRELOAD for Pd (the sanitizer runtimes of a sanitized build)")
    parser.add_argument("scores", nargs="+")
    opts = parser.parse_args()
    problems = []
    for score in opts.scores:
        check(score, opts, problems)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
