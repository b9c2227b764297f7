#!/usr/bin/env python3
"""Checks the Windows build: the PE tables of both externals, and renders under Wine compared
with the Linux build's, sample for sample.

    check_windows.py --win-bin DIR --linux-render PATH --work DIR [--objdump TOOL] SCORE...

DIR holds zon-render.exe, MaxAPI.dll, MaxAudio.dll and both .mxe64 files; WINEPREFIX is taken
from the environment. Exit status 0 when every check holds."""

import argparse
import array
import os
import re
import shutil
import struct
import subprocess
import sys
import wave

EXTERNALS = ["zon.pulsaret~.mxe64", "zon.density~.mxe64"]
MAX_DLLS = {"maxapi.dll", "maxaudio.dll"}
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll"}
SEED = "20240611"
# The largest sample difference a render may show between the two builds. The tables zon-render
# generates are computed by its own code from + - * / alone (ExactMath.cpp), the same bits on
# every system; what the two C math libraries (glibc's and mingw-w64's) may still round
# differently in the last place, such as the pow of an exponential ramp, reaches the output as
# differences far below this. Anything larger is a fault. Scores named exact-* must match bit
# for bit: one reads its tables from files, one generates every kind of table there is.
TOLERANCE = 1e-12


def pe_tables(objdump, path):
    """(exports, {dll: [imported names]}) of a PE file, as objdump -p prints them."""
    text = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    exports = []
    in_names = False
    for line in text.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            in_names = True
            continue
        if in_names:
            m = re.match(r"\s+\[\s*\d+\]\s+(\S+)", line)
            if not m:
                break
            exports.append(m.group(1))
    imports = {}
    current = None
    for line in text.splitlines():
        m = re.match(r"\s+DLL Name: (\S+)", line)
        if m:
            current = imports.setdefault(m.group(1), [])
            continue
        if current is not None:
            m = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
            if m:
                current.append(m.group(1))
            elif not line.strip():
                current = None
    return exports, imports


def check_pe(objdump, bin_dir):
    problems = []
    stand_in_exports = {dll: set(pe_tables(objdump, os.path.join(bin_dir, name))[0])
                        for dll, name in (("maxapi.dll", "MaxAPI.dll"), ("maxaudio.dll", "MaxAudio.dll"))}
    for name in EXTERNALS:
        exports, imports = pe_tables(objdump, os.path.join(bin_dir, name))
        if exports != ["ext_main"]:
            problems.append(f"{name}: exports {exports}, not exactly ext_main")
        for dll, names in imports.items():
            key = dll.lower()
            if key not in MAX_DLLS | SYSTEM_DLLS:
                problems.append(f"{name}: imports from {dll}")
            if "DllMain" in names:
                problems.append(f"{name}: imports DllMain from {dll}")
            if key in MAX_DLLS:
                missing = sorted(set(names) - stand_in_exports[key])
                if missing:
                    problems.append(f"{name}: the stand-in's {dll} does not export {missing}")
        for dll in sorted(MAX_DLLS):
            if dll not in {d.lower() for d in imports}:
                problems.append(f"{name}: does not import from {dll}")
        print(f"{name}: exports {', '.join(exports)}; imports from {', '.join(sorted(imports))}")
    return problems


def wav_samples(path):
    """The sample data of a 64-bit float WAV file, as doubles."""
    data = open(path, "rb").read()
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"data":
            samples = array.array("d")
            samples.frombytes(data[pos + 8:pos + 8 + size])
            return samples
        pos += 8 + size + (size & 1)
    raise ValueError(f"{path}: no data chunk")


def render(command, score, out, env=None):
    args = command + ["-s", SEED, "-f", "f64", "-o", out] + ([score] if score else [])
    done = subprocess.run(args, capture_output=True, text=True, errors="replace", env=env)
    return done.returncode, done.stdout + done.stderr


def compare(linux, windows):
    """(differing samples, largest difference, index of the first)."""
    if len(linux) != len(windows):
        return None
    count, largest, first = 0, 0.0, None
    for i, (a, b) in enumerate(zip(linux, windows)):
        if a != b:
            count += 1
            largest = max(largest, abs(a - b))
            first = i if first is None else first
    return count, largest, first


def check_renders(args, wine_env):
    problems = []
    exe = ["wine", os.path.join(args.win_bin, "zon-render.exe")]
    os.makedirs(args.work, exist_ok=True)
    for score in args.scores + [""]:
        name = os.path.splitext(os.path.basename(score))[0] if score else "demo"
        linux_out = os.path.join(args.work, name + "-linux.wav")
        windows_out = os.path.join(args.work, name + "-windows.wav")
        status_l, text_l = render([args.linux_render], score, linux_out)
        status_w, text_w = render(exe, score, windows_out, wine_env)
        if status_l != 0 or status_w != 0:
            problems.append(f"{name}: exit status {status_l} on Linux, {status_w} under Wine\n{text_l}\n{text_w}")
            continue
        if text_l.replace("\r\n", "\n") != text_w.replace("\r\n", "\n"):
            problems.append(f"{name}: the two builds printed different texts:\n{text_l}\n---\n{text_w}")
        linux, windows = wav_samples(linux_out), wav_samples(windows_out)
        result = compare(linux, windows)
        if result is None:
            problems.append(f"{name}: {len(linux)} samples on Linux, {len(windows)} under Wine")
            continue
        count, largest, first = result
        if count == 0:
            print(f"{name}: {len(linux)} samples, bit-identical")
        else:
            print(f"{name}: {len(linux)} samples, {count} differ, largest difference {largest:.3g}, "
                  f"the first at sample {first // 2} of channel {first % 2 + 1}")
            if name.startswith("exact-"):
                problems.append(f"{name}: tables read from files, yet the renders differ")
            elif largest > TOLERANCE:
                problems.append(f"{name}: a difference of {largest:.3g} is more than rounding")
    return problems


def check_unicode_paths(args, wine_env):
    """Paths beyond ASCII, in the score, the sound file it reads and the output, work under Wine
    and give the same file as on Linux."""
    folder = os.path.join(args.work, "unicode-ü")
    os.makedirs(folder, exist_ok=True)
    with wave.open(os.path.join(folder, "café.wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(8000)
        f.writeframes(b"".join(struct.pack("<h", (i * 37) % 20000 - 10000) for i in range(2000)))
    score = os.path.join(folder, "partitur-ä.txt")
    with open(score, "w", encoding="utf-8") as f:
        f.write('0 buffer s file "café.wav"\n0 buffer w hann 256\n0 object d zon.density~ s w\n'
                "0 d setDensity 50\n0 d start 1\n")
    linux_out, windows_out = os.path.join(folder, "linux.wav"), os.path.join(folder, "出力.wav")
    status_l, text_l = render([args.linux_render, "-d", "0.5"], score, linux_out)
    status_w, text_w = render(["wine", os.path.join(args.win_bin, "zon-render.exe"), "-d", "0.5"], score,
                              windows_out, wine_env)
    print(f"paths beyond ASCII: exit status {status_l} on Linux, {status_w} under Wine")
    if status_l != 0 or status_w != 0:
        return [f"paths beyond ASCII: exit status {status_l} on Linux, {status_w} under Wine\n{text_l}\n{text_w}"]
    with open(linux_out, "rb") as a, open(windows_out, "rb") as b:
        if a.read() != b.read():
            return ["paths beyond ASCII: the Linux and Wine renders differ"]
    # zon-render.exe and its modules installed in a folder named beyond ASCII
    installed = os.path.join(folder, "bin-ü")
    shutil.copytree(args.win_bin, installed, dirs_exist_ok=True)
    installed_out = os.path.join(folder, "installed.wav")
    status_i, text_i = render(["wine", os.path.join(installed, "zon-render.exe"), "-d", "0.5"], score,
                              installed_out, wine_env)
    print(f"installed beyond ASCII: exit status {status_i} under Wine")
    if status_i != 0:
        return [f"zon-render.exe installed in a folder named beyond ASCII: exit status {status_i}\n{text_i}"]
    with open(linux_out, "rb") as a, open(installed_out, "rb") as b:
        if a.read() != b.read():
            return ["zon-render.exe installed in a folder named beyond ASCII renders otherwise than Linux"]
    # --to-pd into a folder named beyond ASCII: the same files as on Linux
    linux_pd, windows_pd = os.path.join(folder, "pd-linux-ö"), os.path.join(folder, "pd-wine-ö")
    status_l, text_l = run_to_pd([args.linux_render], score, linux_pd)
    status_w, text_w = run_to_pd(["wine", os.path.join(args.win_bin, "zon-render.exe")], score, windows_pd, wine_env)
    print(f"--to-pd beyond ASCII: exit status {status_l} on Linux, {status_w} under Wine")
    if status_l != 0 or status_w != 0:
        return [f"--to-pd beyond ASCII: exit status {status_l} on Linux, {status_w} under Wine\n{text_l}\n{text_w}"]
    files = lambda top: sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)
    if files(linux_pd) != files(windows_pd):
        return [f"--to-pd beyond ASCII: Linux wrote {files(linux_pd)}, Wine {files(windows_pd)}"]
    for name in files(linux_pd):
        with open(os.path.join(linux_pd, name), "rb") as a, open(os.path.join(windows_pd, name), "rb") as b:
            if a.read() != b.read():
                return [f"--to-pd beyond ASCII: {name} differs between Linux and Wine"]
    return []


def run_to_pd(command, score, folder, env=None):
    done = subprocess.run(command + [score, "-d", "0.5", "--to-pd", folder], env=env, capture_output=True)
    return done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")


def check_crash(args, wine_env):
    """A module that crashes while loading must make zon-render.exe fail under Wine."""
    folder = os.path.join(args.work, "crash")
    os.makedirs(folder, exist_ok=True)
    for name in ("zon-render.exe", "MaxAPI.dll", "MaxAudio.dll"):
        shutil.copy(os.path.join(args.win_bin, name), folder)
    shutil.copy(args.crash_module, os.path.join(folder, "zon.pulsaret~.mxe64"))
    score = os.path.join(folder, "crash.txt")
    with open(score, "w") as f:
        f.write("0 object p zon.pulsaret~\n")
    status, text = render(["wine", os.path.join(folder, "zon-render.exe")], score,
                          os.path.join(folder, "crash.wav"), wine_env)
    print(f"crash while loading a module: exit status {status}")
    if status == 0 or "crashed" not in text:
        return [f"a crash under Wine ended zon-render.exe with status {status}:\n{text}"]
    if os.path.exists(os.path.join(folder, "crash.wav")):
        return ["a crashed render left its output file"]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--win-bin", required=True)
    parser.add_argument("--linux-render", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--crash-module", required=True)
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("scores", nargs="*")
    args = parser.parse_args()
    wine_env = dict(os.environ, WINEDEBUG="-all")

    problems = check_pe(args.objdump, args.win_bin)
    problems += check_renders(args, wine_env)
    problems += check_crash(args, wine_env)
    problems += check_unicode_paths(args, wine_env)
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    print("windows checks: " + ("all hold" if not problems else f"{len(problems)} failed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
