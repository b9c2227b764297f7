#!/usr/bin/env python3
"""Assembles the Max package for Windows users: dist/zon/ (package-info.json, externals/ with
both .mxe64, help/, docs/, README) and dist/zon-<version>-win64.zip.

    make_package.py SOURCE_PACKAGE BIN_DIR DIST_DIR"""

import json
import pathlib
import shutil
import sys
import zipfile

EXTERNALS = ["zon.pulsaret~.mxe64", "zon.density~.mxe64"]


def main(argv):
    source, bin_dir, dist = (pathlib.Path(a) for a in argv[1:4])
    info = json.loads((source / "package-info.json").read_text(encoding="utf-8"))
    target = dist / source.name
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(source, target)
    externals = target / "externals"
    (externals / "README.md").unlink(missing_ok=True)  # says where built externals go: they are here now
    for name in EXTERNALS:
        shutil.copy2(bin_dir / name, externals / name)
    archive = dist / ("%s-%s-win64.zip" % (source.name, info["version"]))
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for path in sorted(target.rglob("*")):
            if path.is_file():
                z.write(path, path.relative_to(dist).as_posix())
    print("wrote %s and %s" % (target, archive))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
