#!/usr/bin/env python3
"""Faults that check_package.py must report, each planted in a copy of the package and sources.

Usage: test_check_package.py ZON_MESSAGES PROJECT_ROOT

The objects' message tables are read once with the zon-messages tool; faults in them are planted
in a copy of that listing.
"""
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

LISTER = sys.argv.pop(1)
ROOT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
LISTING = "messages.json"
CHECKER = ROOT / "package" / "check_package.py"
PULS_HELP = "package/zon/help/zon.pulsaret~.maxhelp"
PULS_REF = "package/zon/docs/refpages/zon.pulsaret~.maxref.xml"
DENS_REF = "package/zon/docs/refpages/zon.density~.maxref.xml"


def subpatchers(patcher):
    yield patcher
    for entry in patcher["boxes"]:
        if "patcher" in entry["box"]:
            yield from subpatchers(entry["box"]["patcher"])


class PlantedFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        done = subprocess.run([LISTER, "zon.pulsaret~", "zon.density~"], capture_output=True, text=True, check=True)
        cls.listing = done.stdout

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())
        shutil.copytree(ROOT / "package", self.tmp / "package")
        shutil.copy(ROOT / "CMakeLists.txt", self.tmp / "CMakeLists.txt")
        (self.tmp / LISTING).write_text(self.listing, encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_checker(self):
        return self.run_checker_with("--messages", str(self.tmp / LISTING))

    def run_checker_with(self, option, value):
        done = subprocess.run([sys.executable, str(CHECKER), option, value, str(self.tmp)],
                              capture_output=True, text=True)
        return done.returncode, done.stderr

    def edit(self, rel, old, new):
        path = self.tmp / rel
        text = path.read_text(encoding="utf-8")
        self.assertIn(old, text, "the planted fault needs %r in %s" % (old, rel))
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def edit_help(self, change):
        path = self.tmp / PULS_HELP
        doc = json.loads(path.read_text(encoding="utf-8"))
        change(doc["patcher"])
        path.write_text(json.dumps(doc), encoding="utf-8")

    def assert_reported(self, *words):
        code, err = self.run_checker()
        self.assertEqual(code, 1, err)
        line = next((l for l in err.splitlines() if all(w in l for w in words)), None)
        self.assertIsNotNone(line, "no line with %s in:\n%s" % (words, err))

    def test_the_untouched_copy_passes(self):
        code, err = self.run_checker()
        self.assertEqual(code, 0, err)

    def test_undocumented_message(self):
        self.edit(PULS_REF, '<method name="setDecay">', '<method name="setDecayTime">')
        self.assert_reported("zon.pulsaret~.maxref.xml", '"setDecay"', "not documented")
        self.assert_reported("zon.pulsaret~.maxref.xml", '"setDecayTime"', "does not register")

    def edit_listing(self, change):
        path = self.tmp / LISTING
        listing = json.loads(path.read_text(encoding="utf-8"))
        change({entry["class"]: entry["messages"] for entry in listing})
        path.write_text(json.dumps(listing), encoding="utf-8")

    def test_message_added_to_the_table_without_docs(self):
        self.edit_listing(lambda tables: tables["zon.density~"].append(
            {"selector": "freeze", "type": "", "error": None, "description": None, "range": None, "default": None}))
        self.assert_reported("zon.density~.maxref.xml", '"freeze"', "not documented")

    def test_wrong_argument_type(self):
        self.edit(DENS_REF, '<arg name="grains" optional="0" type="int" />',
                  '<arg name="grains" optional="0" type="float" />')
        self.assert_reported("zon.density~.maxref.xml", '"overlap"', "A_LONG")

    def test_error_text_changed_in_the_table(self):
        def change(tables):
            for messages in tables.values():
                for m in messages:
                    if m["selector"] == "start":
                        m["error"] = "start message: 0 = stop; 1 = go"
        self.edit_listing(change)
        self.assert_reported("zon.density~.maxref.xml", '"start"', "does not post")

    def test_lister_that_fails(self):
        code, err = self.run_checker_with("--lister", sys.executable)  # exits 2: no script named zon.pulsaret~
        self.assertEqual(code, 1, err)
        self.assertIn("cannot", err)

    def test_malformed_refpage(self):
        self.edit(PULS_REF, "</methodlist>", "</methodlst>")
        self.assert_reported("zon.pulsaret~.maxref.xml", "not well-formed")

    def test_line_from_a_fourth_outlet(self):
        def change(root):
            for patcher in subpatchers(root):
                for entry in patcher["lines"]:
                    if entry["patchline"]["source"][1] == 2:
                        src = entry["patchline"]["source"][0]
                        box = next(b["box"] for b in patcher["boxes"] if b["box"]["id"] == src)
                        if box.get("text", "").startswith("zon.pulsaret~"):
                            entry["patchline"]["source"][1] = 3
                            return
            self.fail("no line from the info outlet")
        self.edit_help(change)
        self.assert_reported("zon.pulsaret~.maxhelp", "outlet 3", "zon.pulsaret~")

    def test_line_to_a_missing_box(self):
        self.edit_help(lambda root: root["boxes"][0]["box"]["patcher"]["lines"].append(
            {"patchline": {"source": ["obj-1", 0], "destination": ["obj-999", 0]}}))
        self.assert_reported("zon.pulsaret~.maxhelp", "obj-999", "does not exist")

    def test_misspelt_message(self):
        self.edit(PULS_HELP, '"setCps $1"', '"setcps $1"')
        self.assert_reported("zon.pulsaret~.maxhelp", '"setcps $1"', "does not understand")

    def test_buffer_that_the_help_does_not_make(self):
        self.edit(PULS_HELP, '"setWave1 zp_saw"', '"setWave1 zp_sawtooth"')
        self.assert_reported("zon.pulsaret~.maxhelp", '"zp_sawtooth"', "no buffer~")

    def test_help_without_its_object(self):
        path = self.tmp / PULS_HELP
        path.write_text(path.read_text(encoding="utf-8").replace("zon.pulsaret~", "zon.pulsar~"), encoding="utf-8")
        self.assert_reported("zon.pulsaret~.maxhelp", "no zon.pulsaret~ object")

    def test_version_out_of_step(self):
        self.edit("package/zon/package-info.json", '"version": "1.2.0"', '"version": "1.1.0"')
        self.assert_reported("package-info.json", "version")

    def fresh_copy(self):
        self.tearDown()
        self.setUp()

    def test_package_info_that_max_would_mind(self):
        info = "package/zon/package-info.json"
        cases = [
            ('"x64",\n\t\t\t\t"aarch64"', '"ia64",\n\t\t\t\t"aarch64"', ("platform", "ia64")),
            ('\t"displayname": "zon",\n', "", ("displayname", "missing")),
            ('\t"filelist": {}', '\t"files": {}', ("filelist", "missing")),
            ('"version": "1.2.0"', '"version": "1.2"', ("version", "x.y.z")),
        ]
        for old, new, words in cases:
            with self.subTest(words=words):
                self.fresh_copy()
                self.edit(info, old, new)
                self.assert_reported("package-info.json", *words)

    def test_help_boxes_and_tabs_that_max_would_mind(self):
        def first_box(root, text):
            for patcher in subpatchers(root):
                for entry in patcher["boxes"]:
                    if entry["box"].get("text", "").startswith(text):
                        return entry["box"]
            self.fail("no box %r" % text)

        def set_key(box, key, value):
            box[key] = value

        cases = [
            (lambda root: set_key(first_box(root, "uzi"), "numoutlets", 2), ("uzi", "Max makes 2 and 3")),
            (lambda root: set_key(first_box(root, "p fill"), "numoutlets", 1), ("p box", "Max makes 0 and")),
            (lambda root: set_key(first_box(root, "loadbang"), "text", "loadmess 1"), ("loadmess", "does not know")),
            (lambda root: set_key(root["boxes"][0]["box"]["patcher"], "showontab", 0), ("own tab",)),
            (lambda root: root["boxes"][0]["box"]["patcher"].pop("appversion"), ("appversion",)),
        ]
        for change, words in cases:
            with self.subTest(words=words):
                self.fresh_copy()
                self.edit_help(change)
                self.assert_reported("zon.pulsaret~.maxhelp", *words)


if __name__ == "__main__":
    unittest.main()
