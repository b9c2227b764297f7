#!/usr/bin/env python3
"""Assembles the Max package: dist/zon/ (package-info.json, externals/ with both .mxe64 and, given
MAC_DIR, both .mxo bundles, help/, docs/, README, LICENSE) and dist/zon-<version>.zip (without the
bundles dist/zon-<version>-win64.zip).

    make_package.py [--objcopy TOOL --objdump TOOL] SOURCE_PACKAGE BIN_DIR DIST_DIR [MAC_DIR]

With --objcopy the Windows externals go into the package stripped of their debug sections, which
are kept beside the build as BIN_DIR/<name>.debug (linked from the stripped file, for reading crash
reports). With --objdump each packaged external is checked: no debug sections, and a version
resource carrying the package's version. package-info.json names only the platforms whose
externals the package holds."""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import zipfile

EXTERNALS = ["zon.pulsaret~.mxe64", "zon.density~.mxe64"]
BUNDLES = ["zon.pulsaret~.mxo", "zon.density~.mxo"]


def strip_external(objcopy, built, packaged):
    debug = built.with_name(built.name + ".debug")
    subprocess.run([objcopy, "--only-keep-debug", str(built), str(debug)], check=True)
    subprocess.run([objcopy, "--strip-all", "--add-gnu-debuglink=" + str(debug), str(built), str(packaged)],
                   check=True)


def version_resource_holds(path, version):
    """Whether the file's version resource (UTF-16 strings) carries the version as "1,2,0,0"."""
    data = path.read_bytes()
    wanted = (version.replace(".", ",") + ",0").encode("utf-16-le")
    return "VS_VERSION_INFO".encode("utf-16-le") in data and wanted in data


def check_external(objdump, path, version):
    """The faults of a packaged Windows external, as sentences (none when it is as shipped)."""
    sections = subprocess.run([objdump, "-h", str(path)], check=True, capture_output=True, text=True).stdout
    faults = []
    names = [line.split()[1] for line in sections.splitlines() if line.strip()[:1].isdigit()]
    debug = [name for name in names if name.startswith(".debug")]
    if debug:
        faults.append("%s carries debug sections (%s)" % (path.name, ", ".join(debug)))
    if ".rsrc" not in names or not version_resource_holds(path, version):
        faults.append("%s has no version resource for %s" % (path.name, version))
    return faults


def platforms_held(info, externals):
    """The package description with `os` naming only the platforms whose externals are there."""
    held = {"windows": any(externals.glob("*.mxe64")), "macintosh": any(externals.glob("*.mxo"))}
    info = dict(info)
    info["os"] = {name: value for name, value in info["os"].items() if held.get(name, False)}
    return info


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--objcopy")
    parser.add_argument("--objdump")
    parser.add_argument("source")
    parser.add_argument("bin_dir")
    parser.add_argument("dist")
    parser.add_argument("mac_dir", nargs="?")
    args = parser.parse_args(argv[1:])
    source, bin_dir, dist = pathlib.Path(args.source), pathlib.Path(args.bin_dir), pathlib.Path(args.dist)
    mac_dir = pathlib.Path(args.mac_dir) if args.mac_dir else None
    info = json.loads((source / "package-info.json").read_text(encoding="utf-8"))
    target = dist / source.name
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(source, target)
    externals = target / "externals"
    (externals / "README.md").unlink(missing_ok=True)  # says where built externals go: they are here now
    for name in EXTERNALS:
        if args.objcopy:
            strip_external(args.objcopy, bin_dir / name, externals / name)
        else:
            shutil.copy2(bin_dir / name, externals / name)
    for name in BUNDLES if mac_dir else []:
        shutil.copytree(mac_dir / name, externals / name)
    if args.objdump:
        faults = [f for name in EXTERNALS for f in check_external(args.objdump, externals / name, info["version"])]
        if faults:
            print("make_package.py: " + "; ".join(faults), file=sys.stderr)
            return 1
    (target / "package-info.json").write_text(json.dumps(platforms_held(info, externals), indent="\t") + "\n",
                                              encoding="utf-8")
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
