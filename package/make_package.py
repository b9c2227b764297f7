#!/usr/bin/env python3
"""Assembles the Max package: dist/zon/ (package-info.json, externals/ with both .mxe64 and, given
MAC_DIR, both .mxo bundles, help/, docs/, README, LICENSE) and dist/zon-<version>.zip (without the
bundles dist/zon-<version>-win64.zip).

    make_package.py SOURCE_PACKAGE BIN_DIR DIST_DIR [MAC_DIR]"""

import json
import pathlib
import shutil
import sys
import zipfile

EXTERNALS = ["zon.pulsaret~.mxe64", "zon.density~.mxe64"]
BUNDLES = ["zon.pulsaret~.mxo", "zon.density~.mxo"]


def main(argv):
    source, bin_dir, dist = (pathlib.Path(a) for a in argv[1:4])
    mac_dir = pathlib.Path(argv[4]) if len(argv) > 4 else None
    info = json.loads((source / "package-info.json").read_text(encoding="utf-8"))
    target = dist / source.name
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(source, target)
    externals = target / "externals"
    (externals / "README.md").unlink(missing_ok=True)  # says where built externals go: they are here now
    for name in EXTERNALS:
        shutil.copy2(bin_dir / name, externals / name)
    for name in BUNDLES if mac_dir else []:
        shutil.copytree(mac_dir / name, externals / name)
    shutil.copy2(pathlib.Path(__file__).resolve().parent.parent / "LICENSE", target / "LICENSE")
    archive = dist / ("%s-%s%s.zip" % (source.name, info["version"], "" if mac_dir else "-win64"))
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for path in sorted(target.rglob("*")):
            if path.is_file():
                z.write(path, path.relative_to(dist).as_posix())
    print("wrote %s and %s" % (target, archive))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
