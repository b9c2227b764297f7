#!/usr/bin/env python3
"""Assembles the Pd package: OUT/zon/ (both externals, their help patches, media/, README.md,
LICENSE) and, with --dek DIST, DIST/zon[vVERSION](Linux-amd64-32).dek (a zip with that one top
folder), its .sha256 and its object list .dek.txt ("name TAB description" per object).

    make_dek.py PROJECT_ROOT PD_BIN_DIR VERSION OUT [--dek DIST]"""
import hashlib
import shutil
import sys
import zipfile
from pathlib import Path

OBJECTS = {
    "zon.pulsaret~": "pulsar synthesis: cycles of two morphed waveforms shaped by a window",
    "zon.density~": "sample granulation: grains of a sample, transposed, forwards or backwards",
}
README = """# zon for Pd

Two granular-synthesis objects on one engine, the same as zon's objects for Max:

- `zon.pulsaret~`: pulsar synthesis, reading three arrays (wave 1, window, wave 2);
- `zon.density~`: sample granulation, reading two arrays (sample, window); the sample array's
  rate is the third creation argument or "setSampleRate" (Pd's rate until given).

Put this folder where Pd looks for externals (or add it with -path / the Path preferences), then
open `zon.pulsaret~-help.pd` or `zon.density~-help.pd`: they load their arrays from `media/`,
turn DSP on and sound at once; every message is shown with what it does.

Built for Linux on x86-64, 32-bit float Pd (0.51 or later).
"""


def main(argv):
    root, bin_dir, version, out = Path(argv[1]), Path(argv[2]), argv[3], Path(argv[4])
    top = out / "zon"
    if top.exists():
        shutil.rmtree(top)
    (top / "media").mkdir(parents=True)
    for name in OBJECTS:
        shutil.copy2(bin_dir / ("%s.pd_linux" % name), top)
        shutil.copy2(root / "package" / "pd" / ("%s-help.pd" % name), top)
    for media in sorted((root / "package" / "zon" / "media").glob("*.wav")) + sorted(
            (root / "package" / "pd" / "media").glob("*.wav")):
        shutil.copy2(media, top / "media")
    shutil.copy2(root / "LICENSE", top / "LICENSE")
    (top / "README.md").write_text(README)
    if "--dek" in argv:
        dist = Path(argv[argv.index("--dek") + 1])
        dist.mkdir(parents=True, exist_ok=True)
        dek = dist / ("zon[v%s](Linux-amd64-32).dek" % version)
        with zipfile.ZipFile(dek, "w", zipfile.ZIP_DEFLATED) as z:
            for path in sorted(top.rglob("*")):
                if path.is_file():
                    z.write(path, path.relative_to(out).as_posix())
        digest = hashlib.sha256(dek.read_bytes()).hexdigest()
        Path(str(dek) + ".sha256").write_text(digest + "\n")
        Path(str(dek) + ".txt").write_text("".join("%s\t%s\n" % item for item in OBJECTS.items()))
        print("wrote %s, its .sha256 and .txt" % dek)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
