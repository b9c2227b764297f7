#!/usr/bin/env python3
"""Prints one-line "deb-src" entries for every enabled apt source of this machine that serves its
own Debian release (the suites named after the release's codename), read from
/etc/apt/sources.list, *.list and deb822 *.sources files. The Windows build fetches libsndfile's
source package from the same archives the machine's own packages come from."""

import glob
import os
import re


def codename():
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    return ""


def one_line_entries(path, release):
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) >= 4 and words[0] == "deb":
                rest = words[1:]
                if rest[0].startswith("["):  # options such as [signed-by=...]
                    while rest and not rest[0].endswith("]"):
                        rest = rest[1:]
                    rest = rest[1:]
                if len(rest) >= 3 and re.fullmatch(re.escape(release) + r"(-[a-z]+)?", rest[1]):
                    yield "deb-src " + " ".join(words[1:])


def deb822_entries(path, release):
    with open(path, encoding="utf-8") as f:
        stanzas = re.split(r"\n\s*\n", f.read())
    for stanza in stanzas:
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.split()
        if "deb" not in fields.get("types", []) or fields.get("enabled", ["yes"])[0] == "no":
            continue
        for uri in fields.get("uris", []):
            for suite in fields.get("suites", []):
                if re.fullmatch(re.escape(release) + r"(-[a-z]+)?", suite):
                    yield "deb-src %s %s %s" % (uri, suite, " ".join(fields.get("components", [])))


def main():
    release = codename()
    entries = []
    if os.path.exists("/etc/apt/sources.list"):
        entries += one_line_entries("/etc/apt/sources.list", release)
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        entries += one_line_entries(path, release)
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        entries += deb822_entries(path, release)
    for entry in dict.fromkeys(entries):
        print(entry)


if __name__ == "__main__":
    main()
