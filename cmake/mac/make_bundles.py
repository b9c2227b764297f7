#!/usr/bin/env python3
"""Joins the x86_64 and arm64 builds of each .mxo bundle into one universal bundle.

    make_bundles.py LIPO X86_64_DIR ARM64_DIR OUT_DIR NAME.mxo...

Each DIR holds the bundles one cross-build made (its externals folder). Both builds must agree on
everything but the executable: Info.plist and PkgInfo are taken from them as they are, and the two
executables become the slices of one (each keeps the signature its linker gave it)."""

import pathlib
import shutil
import subprocess
import sys


def join(lipo, x86, arm, out, name):
    contents = [pathlib.Path(d) / name / "Contents" for d in (x86, arm)]
    target = pathlib.Path(out) / name
    if target.exists():
        shutil.rmtree(target)
    (target / "Contents" / "MacOS").mkdir(parents=True)
    for item in ("Info.plist", "PkgInfo"):
        data = [(c / item).read_bytes() for c in contents]
        if data[0] != data[1]:
            sys.exit("%s: the two builds' %s differ" % (name, item))
        (target / "Contents" / item).write_bytes(data[0])
    executables = [sorted((c / "MacOS").iterdir()) for c in contents]
    if [len(e) for e in executables] != [1, 1] or executables[0][0].name != executables[1][0].name:
        sys.exit("%s: expected one executable of the same name in each build" % name)
    subprocess.run([lipo, "-create", str(executables[0][0]), str(executables[1][0]), "-output",
                    str(target / "Contents" / "MacOS" / executables[0][0].name)], check=True)


def main(argv):
    if len(argv) < 6:
        sys.exit(__doc__)
    lipo, x86, arm, out = argv[1:5]
    for name in argv[5:]:
        join(lipo, x86, arm, out, name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
