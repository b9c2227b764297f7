#!/usr/bin/env python3
"""The faults the structural check of the macOS bundles must catch, each in a bundle that is sound
but for that one fault: bundles built with a fault (tests/mac/fixture.c) and copies of a real
bundle changed after the build.

    test_check_mxo.py --bundles DIR --fixtures DIR --lipo LLVM_LIPO CHECK_OPTIONS...

CHECK_OPTIONS are check_mxo.py's --max-names, --msp-names, --libsystem, --libcxx and --objdump."""

import argparse
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_mxo  # noqa: E402

ARGS = None
LISTS = None


def problems_of(bundle, objdump=None):
    found = []
    check_mxo.check_bundle(bundle, LISTS, objdump, None, found)
    return found


def slice_offset(path, arch):
    data = path.read_bytes()
    (count,) = struct.unpack_from(">I", data, 4)
    for i in range(count):
        cputype, _, offset, size, _ = struct.unpack_from(">5I", data, 8 + 20 * i)
        if check_mxo.ARCHES.get(cputype) == arch:
            return offset, size
    raise AssertionError("no %s slice in %s" % (arch, path))


def text_offset(data):
    """The file offset of a slice's __text section."""
    ncmds = struct.unpack_from("<I", data, 16)[0]
    pos = 32
    for _ in range(ncmds):
        cmd, size = struct.unpack_from("<2I", data, pos)
        if cmd == 0x19:  # LC_SEGMENT_64
            nsects = struct.unpack_from("<I", data, pos + 64)[0]
            for s in range(nsects):
                section = pos + 72 + 80 * s
                if data[section:section + 16].rstrip(b"\0") == b"__text":
                    return struct.unpack_from("<I", data, section + 48)[0]
        pos += size
    raise AssertionError("no __text section")


class Faults(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="check-mxo-"))

    def tearDown(self):
        shutil.rmtree(self.work)

    def copy(self, bundle, case):
        target = self.work / case / Path(bundle).name
        shutil.copytree(bundle, target)
        return target

    def assertFound(self, found, *expected):
        for text in expected:
            self.assertTrue(any(text in line for line in found), "%r not among %s" % (text, found))

    def test_built_faults(self):
        fixtures = Path(ARGS.fixtures)
        self.assertEqual(problems_of(fixtures / "fixture_sound.mxo", ARGS.objdump), [])
        cases = [
            ("fixture_extra_export", ["[x86_64]: exports ['_ext_main', '_zon_fixture_extra'], not exactly",
                                      "[arm64]: exports ['_ext_main', '_zon_fixture_extra'], not exactly"]),
            ("fixture_unknown_name", ["[arm64]: imports _zon_fixture_unknown from flat lookup: not a Max or MSP"]),
            # linked with -undefined dynamic_lookup: the runtime's variable is in the symbol table
            # but never bound, so it would read as address 0
            ("fixture_cpu_model", ["[x86_64]: imports ___cpu_model from flat lookup without binding it",
                                   "[x86_64]: 4 flat lookups in the symbol table, 3 bound"]),
            ("fixture_fma", ["[x86_64]: fused multiply-add instructions: vfmadd",
                             "[arm64]: fused multiply-add instructions: fmadd"]),
        ]
        for name, expected in cases:
            with self.subTest(name):
                self.assertFound(problems_of(fixtures / (name + ".mxo"), ARGS.objdump), *expected)

    def test_changed_bytes(self):
        source = Path(ARGS.bundles) / "zon.density~.mxo"
        self.assertEqual(problems_of(source), [])

        def in_text(arch, delta):
            def place(path):
                offset, _ = slice_offset(path, arch)
                return offset + text_offset(path.read_bytes()[offset:]) + delta
            return place

        def in_header(arch):
            return lambda path: slice_offset(path, arch)[0] + 4

        def last_hash(path):
            offset, size = slice_offset(path, "x86_64")
            return offset + size - 1  # the signature ends with the code directory's last page hash

        def identifier(path):
            offset, size = slice_offset(path, "arm64")
            # the code directory's identifier: the name's last place in the slice
            return path.read_bytes().rindex(b"zon.density~\0", offset, offset + size)

        def between_slices(path):
            offsets = sorted(slice_offset(path, a) for a in ("x86_64", "arm64"))
            return offsets[0][0] + offsets[0][1]  # alignment padding before the second slice

        cases = [
            ("code of the arm64 slice", in_text("arm64", 40), "[arm64]: code directory: page"),
            ("code of the x86_64 slice", in_text("x86_64", 4001), "[x86_64]: code directory: page"),
            ("header of the arm64 slice", in_header("arm64"), "[arm64]: not a 64-bit Mach-O image"),
            ("last hash of the signature", last_hash, "[x86_64]: code directory: page"),
            ("identifier in the signature", identifier, "[arm64]: code directory: identifier"),
            ("between the slices", between_slices, "bytes outside the slices"),
        ]
        for what, place, expected in cases:
            with self.subTest(what):
                bundle = self.copy(source, what)
                executable = bundle / "Contents" / "MacOS" / "zon.density~"
                data = bytearray(executable.read_bytes())
                data[place(executable)] ^= 0x10
                executable.write_bytes(bytes(data))
                self.assertFound(problems_of(bundle), expected)

    def test_bundle_faults(self):
        source = Path(ARGS.bundles) / "zon.density~.mxo"

        def thin(bundle):
            executable = bundle / "Contents" / "MacOS" / "zon.density~"
            subprocess.run([ARGS.lipo, str(executable), "-thin", "arm64", "-output", str(executable) + ".thin"],
                           check=True)
            shutil.move(str(executable) + ".thin", executable)

        def plist(bundle):
            path = bundle / "Contents" / "Info.plist"
            path.write_text(path.read_text().replace("iLaX", "@BUNDLE_TYPE@"))

        cases = [
            ("missing slice", thin, "slices arm64, not x86_64 and arm64"),
            ("missing PkgInfo", lambda b: (b / "Contents" / "PkgInfo").unlink(), "holds ['Contents/Info.plist', "),
            ("extra file", lambda b: (b / "Contents" / "extra").write_text("x"), "Contents/extra"),
            ("unfilled plist", plist, "Info.plist: unfilled @BUNDLE_TYPE@"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                bundle = self.copy(source, what)
                change(bundle)
                self.assertFound(problems_of(bundle), expected)


def main():
    global ARGS, LISTS
    parser = argparse.ArgumentParser()
    for option in ("--bundles", "--fixtures", "--lipo", "--max-names", "--msp-names", "--libsystem", "--libcxx",
                   "--objdump"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    LISTS = check_mxo.read_lists(ARGS)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
