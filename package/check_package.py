#!/usr/bin/env python3
"""Checks the Max package in package/zon against the objects' own message tables.

Usage: check_package.py (--lister ZON_MESSAGES | --messages JSON) [PROJECT_ROOT]

The messages of each object (selector, argument type, the error text posted when an argument is
refused) are read from the objects at run time: --lister names the built zon-messages tool, which
loads each object through the stand-in and prints its table as JSON; --messages names a file of
that output.

- package-info.json parses, names the package and carries the project's version;
- every help patcher (.maxhelp) is a patcher whose connections are sound (no line to a missing box,
  no inlet or outlet out of range), contains the object it documents, sends that object only
  messages it registers with fitting arguments, and names only buffer~ objects that the help makes;
- every reference page (.maxref.xml) is well-formed and documents exactly the messages that the
  object registers, with matching argument types and the error texts they post, plus its inlet,
  outlets and creation arguments.

Prints one line per problem, naming the file, and exits with 1 if there is any.
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# The objects of the package.
OBJECTS = ("zon.pulsaret~", "zon.density~")
ZON_INLETS = 1
ZON_OUTLETS = 3

# Argument type codes of class_addmethod and the refpage types that document them.
REFPAGE_TYPES = {"A_LONG": {"int"}, "A_FLOAT": {"float"}, "A_SYM": {"symbol"}, "A_GIMME": {"list", "anything"}}
# Registered A_CANT (called by Max only), yet a behaviour the user sees: may be documented.
BEHAVIOURS = {"dblclick"}
# Objects whose first argument names a buffer~.
BUFFER_READERS = {"peek~", "poke~", "index~", "play~", "groove~", "wave~"}

# An error text as a reference page quotes it.
ERROR_TEXT = re.compile(r'"(\w+ message: [^"]*)"')


class Problems:
    def __init__(self, root):
        self.root = root
        self.lines = []

    def add(self, path, text):
        try:
            shown = path.relative_to(self.root)
        except ValueError:
            shown = path
        self.lines.append("%s: %s" % (shown, text))


def read_tables(source, problems):
    """Reads the objects' tables: ({object: {selector: [type codes]}}, {selector: [regex of the text]})."""
    kind, where = source
    try:
        if kind == "--lister":
            done = subprocess.run([where] + list(OBJECTS), capture_output=True, text=True)
            if done.returncode != 0:
                problems.add(Path(where), "cannot list the messages: %s" % done.stderr.strip())
                return {obj: None for obj in OBJECTS}, {}
            listing = json.loads(done.stdout)
        else:
            listing = json.loads(Path(where).read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.add(Path(where), "cannot read the message tables: %s" % e)
        return {obj: None for obj in OBJECTS}, {}
    registered = {obj: None for obj in OBJECTS}
    errors = {}
    for entry in listing:
        obj = entry["class"]
        messages = {}
        for m in entry["messages"]:
            if m["selector"] in messages:
                problems.add(Path(where), "%s: message \"%s\" is registered twice" % (obj, m["selector"]))
            messages[m["selector"]] = [m["type"]] if m["type"] else []
            if m["error"]:
                # an error text may state a number through %d
                pattern = re.escape(m["error"]).replace("%d", r"\d+")
                errors.setdefault(m["selector"], []).append(re.compile(pattern + "$"))
        registered[obj] = messages
    for obj in OBJECTS:
        if not registered[obj]:
            problems.add(Path(where), "no messages listed for %s" % obj)
            registered[obj] = None
    return registered, errors


def user_messages(messages):
    return {name: types for name, types in messages.items() if "A_CANT" not in types}


# ---------------------------------------------------------------------------------------------
# help patchers

def expr_inlets(args):
    """An expr has an inlet for each of $i1..$iN / $f1..$fN up to the highest one it names."""
    numbers = [int(n) for n in re.findall(r"\$[ifs](\d+)", " ".join(args))]
    return max(numbers + [1])


# Inlets and outlets of the Max classes the helps use, as Max makes them: (inlets, outlets), or
# a function of the box's arguments. A patcher box ("p") is counted from its inlet and outlet
# objects instead, and the zon objects from their own constants.
MAX_CLASSES = {
    "adc~": (1, 2), "buffer~": (1, 2), "button": (1, 1), "comment": (1, 0), "cycle~": (2, 1), "ezdac~": (2, 0),
    "flonum": (1, 2), "*~": (2, 1), "+~": (2, 1),
    "inlet": (0, 1), "line": (3, 2), "live.gain~": (2, 5), "loadbang": (1, 1), "message": (2, 1),
    "metro": (2, 1), "number": (1, 2), "outlet": (1, 0), "peek~": (3, 1), "slider": (1, 1),
    "toggle": (1, 1), "uzi": (2, 3), "cycle~": (2, 1), "print": (1, 0),
    "t": lambda args: (1, len(args) or 1), "trigger": lambda args: (1, len(args) or 1),
    "pack": lambda args: (len(args) or 2, 1),
    "expr": lambda args: (expr_inlets(args), 1),
}

# Where Max's package-info.json names platforms, and the keys it reads.
PACKAGE_PLATFORMS = {"macintosh": {"x64", "aarch64"}, "windows": {"x64"}}
PACKAGE_KEYS = ("name", "displayname", "version", "author", "authors", "description", "max_version_min",
                "max_version_max", "os", "extensible", "filelist")
APPVERSION_KEYS = ("major", "minor", "revision", "architecture", "modernui")


def is_number(token):
    try:
        float(token)
        return True
    except ValueError:
        return False


def zon_args(args):
    """A zon box's buffer names (before the first @) and its attributes ({"@onset": "1"})."""
    first = next((i for i, a in enumerate(args) if a.startswith("@")), len(args))
    rest = args[first:]
    return args[:first], {rest[i]: rest[i + 1] if i + 1 < len(rest) else "" for i in range(0, len(rest), 2)}


def box_class(box):
    if box.get("maxclass") != "newobj":
        return box.get("maxclass")
    words = str(box.get("text", "")).split()
    return words[0] if words else ""


def box_args(box):
    return str(box.get("text", "")).split()[1:]


def patchers(patcher, where):
    """Yields (patcher, where) for a patcher and every patcher embedded in it."""
    yield patcher, where
    for entry in patcher.get("boxes", []):
        box = entry.get("box", {})
        if isinstance(box.get("patcher"), dict):
            yield from patchers(box["patcher"], "%s/%s" % (where, box.get("text", box.get("id"))))


def message_segments(text):
    """The messages a message box sends: split at unescaped commas, up to the first semicolon."""
    text = re.split(r"(?<!\\);", text)[0]
    for segment in re.split(r"(?<!\\),", text):
        tokens = segment.split()
        if tokens:
            yield tokens


def check_message(path, where, obj, text, messages, problems, buffer_names):
    for tokens in message_segments(text):
        selector, args = tokens[0], tokens[1:]
        shown = "%s: message box \"%s\" sends \"%s\"" % (where, text, " ".join(tokens))
        if selector not in messages:
            problems.add(path, "%s, which %s does not understand" % (shown, obj))
            continue
        types = messages[selector]
        if "A_GIMME" in types:
            buffer_names.extend(a for a in args if not a.startswith("$") and not is_number(a))
            continue
        if len(args) != len(types):
            problems.add(path, "%s with %d argument(s); %s takes %d" % (shown, len(args), selector, len(types)))
            continue
        for arg, code in zip(args, types):
            if arg.startswith("$"):
                continue
            if code in ("A_LONG", "A_FLOAT") and not is_number(arg):
                problems.add(path, "%s: \"%s\" is not a number" % (shown, arg))
            elif code == "A_SYM":
                if is_number(arg):
                    problems.add(path, "%s: \"%s\" is not a symbol" % (shown, arg))
                else:
                    buffer_names.append(arg)


def check_help(path, obj, messages, problems):
    try:
        doc = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.add(path, "not a valid JSON file: %s" % e)
        return
    root = doc.get("patcher") if isinstance(doc, dict) else None
    if not isinstance(root, dict) or not isinstance(root.get("boxes"), list):
        problems.add(path, "not a Max patcher: no \"patcher\" with \"boxes\"")
        return

    found_object = False
    made_buffers = set()
    named_buffers = []  # (where, name)
    for entry in root.get("boxes", []):
        box = entry.get("box", {}) if isinstance(entry, dict) else {}
        if isinstance(box.get("patcher"), dict) and box["patcher"].get("showontab") != 1:
            problems.add(path, "patcher/%s: a subpatcher of the help that is not shown on its own tab "
                               "(\"showontab\": 1)" % box.get("text", box.get("id")))
    for patcher, where in patchers(root, "patcher"):
        check_version_keys(path, where, patcher, problems)
        boxes = {}
        for entry in patcher.get("boxes", []):
            box = entry.get("box") if isinstance(entry, dict) else None
            if not isinstance(box, dict) or "id" not in box:
                problems.add(path, "%s: a box without an id" % where)
                continue
            if box["id"] in boxes:
                problems.add(path, "%s: box id %s is used twice" % (where, box["id"]))
            boxes[box["id"]] = box
            cls = box_class(box)
            check_counts(path, where, box, problems)
            if cls in OBJECTS:
                args, attributes = zon_args(box_args(box))
                outlets = ZON_OUTLETS + (1 if attributes.get("@onset") == "1" else 0)
                if (box.get("numinlets"), box.get("numoutlets")) != (ZON_INLETS, outlets):
                    problems.add(path, "%s: %s box %s declares %s inlet(s) and %s outlet(s), not %d and %d"
                                 % (where, cls, box["id"], box.get("numinlets"), box.get("numoutlets"),
                                    ZON_INLETS, outlets))
                if cls == obj:
                    found_object = True
                    named_buffers.extend((where, a) for a in args if not is_number(a))
            elif cls == "buffer~" and box_args(box):
                made_buffers.add(box_args(box)[0])
            elif cls in BUFFER_READERS and box_args(box) and not is_number(box_args(box)[0]):
                named_buffers.append((where, box_args(box)[0]))

        for entry in patcher.get("lines", []):
            line = entry.get("patchline", {}) if isinstance(entry, dict) else {}
            try:
                (src, outlet), (dst, inlet) = line["source"], line["destination"]
            except (KeyError, TypeError, ValueError):
                problems.add(path, "%s: a patchline without source and destination" % where)
                continue
            if src not in boxes or dst not in boxes:
                missing = src if src not in boxes else dst
                problems.add(path, "%s: a line %s[%s] -> %s[%s] refers to box %s, which does not exist"
                             % (where, src, outlet, dst, inlet, missing))
                continue
            sbox, dbox = boxes[src], boxes[dst]
            outs, ins = int(sbox.get("numoutlets", 0)), int(dbox.get("numinlets", 0))
            if not 0 <= outlet < outs:
                problems.add(path, "%s: a line leaves outlet %s of %s (%s), which has %d outlet(s)"
                             % (where, outlet, src, box_class(sbox), outs))
            if not 0 <= inlet < ins:
                problems.add(path, "%s: a line enters inlet %s of %s (%s), which has %d inlet(s)"
                             % (where, inlet, dst, box_class(dbox), ins))
            dcls = box_class(dbox)
            if dcls in OBJECTS and sbox.get("maxclass") == "message" and messages.get(dcls) is not None:
                names = []
                check_message(path, where, dcls, str(sbox.get("text", "")), user_messages(messages[dcls]),
                              problems, names)
                named_buffers.extend((where, n) for n in names)

    if not found_object:
        problems.add(path, "the help patcher contains no %s object" % obj)
    for where, name in named_buffers:
        if name not in made_buffers:
            problems.add(path, "%s: buffer \"%s\" is used, but no buffer~ %s is made in the help" % (where, name, name))


def check_counts(path, where, box, problems):
    """A box must declare the inlets and outlets Max gives its class, or Max redraws it and drops
    the lines that no longer fit."""
    cls = box_class(box)
    if cls in OBJECTS:
        return  # counted against the objects' own constants
    if cls == "p" and isinstance(box.get("patcher"), dict):
        kinds = [box_class(e.get("box", {})) for e in box["patcher"].get("boxes", []) if isinstance(e, dict)]
        expected = (kinds.count("inlet"), kinds.count("outlet"))
    elif cls in MAX_CLASSES:
        known = MAX_CLASSES[cls]
        expected = known(box_args(box)) if callable(known) else known
    else:
        problems.add(path, "%s: box %s is a %s, whose inlets and outlets the check does not know"
                     % (where, box.get("id"), cls))
        return
    found = (box.get("numinlets"), box.get("numoutlets"))
    if found != expected:
        problems.add(path, "%s: %s box %s declares %s inlet(s) and %s outlet(s); Max makes %d and %d"
                     % (where, cls, box.get("id"), found[0], found[1], expected[0], expected[1]))


def check_version_keys(path, where, patcher, problems):
    """Max reads a patcher's format from "fileversion" and the Max that saved it from "appversion"."""
    if patcher.get("fileversion") != 1:
        problems.add(path, "%s: \"fileversion\" is %r, not 1" % (where, patcher.get("fileversion")))
    app = patcher.get("appversion")
    if not isinstance(app, dict) or any(k not in app for k in APPVERSION_KEYS):
        problems.add(path, "%s: \"appversion\" lacks %s" % (where, ", ".join(APPVERSION_KEYS)))


# ---------------------------------------------------------------------------------------------
# reference pages

def text_of(element):
    return "".join(element.itertext()).strip() if element is not None else ""


def check_refpage(path, obj, messages, errors, problems):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        problems.add(path, "not well-formed XML: %s" % e)
        return
    if root.tag != "c74object" or root.get("name") != obj:
        problems.add(path, "root element is <%s name=\"%s\">, expected <c74object name=\"%s\">"
                     % (root.tag, root.get("name"), obj))
    if not text_of(root.find("digest")) or not text_of(root.find("description")):
        problems.add(path, "the object's digest or description is empty")

    inlets = root.findall("./inletlist/inlet")
    outlets = root.findall("./outletlist/outlet")
    if len(inlets) != ZON_INLETS or len(outlets) != ZON_OUTLETS:
        problems.add(path, "documents %d inlet(s) and %d outlet(s); %s has %d and %d"
                     % (len(inlets), len(outlets), obj, ZON_INLETS, ZON_OUTLETS))

    # One creation argument per buffer the object binds by name, as its symbol messages do.
    slots = sum(1 for types in messages.values() if types == ["A_SYM"])
    objargs = root.findall("./objarglist/objarg")
    if len(objargs) != slots or any(a.get("type") != "symbol" for a in objargs):
        problems.add(path, "documents %d creation argument(s) (%s); %s takes %d buffer~ name(s)"
                     % (len(objargs), ", ".join(str(a.get("type")) for a in objargs) or "none", obj, slots))

    documented = {}
    for method in root.findall("./methodlist/method"):
        name = method.get("name")
        if name in documented:
            problems.add(path, "message \"%s\" is documented twice" % name)
        documented[name] = method
        if not text_of(method.find("digest")) or not text_of(method.find("description")):
            problems.add(path, "message \"%s\" has an empty digest or description" % name)

    users = user_messages(messages)
    allowed_extra = {name for name in BEHAVIOURS if name in messages}
    for name in sorted(set(users) - set(documented)):
        problems.add(path, "message \"%s\" is registered by %s but not documented" % (name, obj))
    for name in sorted(set(documented) - set(users) - allowed_extra):
        problems.add(path, "documents message \"%s\", which %s does not register" % (name, obj))

    for name in sorted(set(users) & set(documented)):
        types = users[name]
        args = [a.get("type") for a in documented[name].findall("./arglist/arg")]
        if "A_GIMME" in types:
            ok = bool(args) and all(t in REFPAGE_TYPES["A_GIMME"] for t in args)
            want = "list or anything"
        else:
            ok = len(args) == len(types) and all(t in REFPAGE_TYPES.get(c, set()) for t, c in zip(args, types))
            want = ", ".join("/".join(sorted(REFPAGE_TYPES.get(c, {c}))) for c in types) or "no argument"
        if not ok:
            problems.add(path, "message \"%s\" is documented with (%s); it is registered with %s, so: %s"
                         % (name, ", ".join(str(a) for a in args) or "no argument",
                            ", ".join(types) or "no argument type", want))
    # The console text of a refused argument, quoted where the message is documented.
    for name in sorted(set(users) & set(documented)):
        quoted = ERROR_TEXT.findall(text_of(documented[name].find("description")))
        for text in quoted:
            if text.split()[0] != name or not any(p.match(text) for p in errors.get(name, [])):
                problems.add(path, "message \"%s\" quotes the error \"%s\", which %s does not post for it"
                             % (name, text, obj))
        if errors.get(name) and not quoted:
            problems.add(path, "message \"%s\" can be refused with an error, but its description does not "
                         "quote the error text" % name)
    for name in sorted(allowed_extra & set(documented)):
        if documented[name].findall("./arglist/arg"):
            problems.add(path, "\"%s\" is a behaviour with no argument, but is documented with some" % name)


# ---------------------------------------------------------------------------------------------

def check_package_info(root, package, problems):
    path = package / "package-info.json"
    try:
        info = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.add(path, "not a valid JSON file: %s" % e)
        return
    if info.get("name") != package.name:
        problems.add(path, "name is %r, expected %r" % (info.get("name"), package.name))
    for key in ("author", "description"):
        if not str(info.get(key, "")).strip():
            problems.add(path, "%s is missing" % key)
    for key in PACKAGE_KEYS:
        if key not in info:
            problems.add(path, "the key %s is missing" % key)
    if not re.fullmatch(r"\d+\.\d+\.\d+", str(info.get("version", ""))):
        problems.add(path, "version %r is not of the form x.y.z" % info.get("version"))
    systems = info.get("os") if isinstance(info.get("os"), dict) else {}
    for system, platforms in systems.items():
        names = platforms.get("platform", []) if isinstance(platforms, dict) else []
        unknown = [n for n in names if n not in PACKAGE_PLATFORMS.get(system, set())]
        if system not in PACKAGE_PLATFORMS or unknown:
            problems.add(path, "os %s names platform(s) %s; Max knows %s" % (
                system, unknown or names, ", ".join(sorted(PACKAGE_PLATFORMS.get(system, {"none"})))))
    match = re.search(r"project\s*\(\s*\w+\s+VERSION\s+([\d.]+)", (root / "CMakeLists.txt").read_text())
    if match is None:
        problems.add(root / "CMakeLists.txt", "no project version found")
    elif info.get("version") != match.group(1):
        problems.add(path, "version is %r, the project's is %r" % (info.get("version"), match.group(1)))


def main(argv):
    args = argv[1:]
    if len(args) < 2 or args[0] not in ("--lister", "--messages"):
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    source = (args[0], args[1])
    root = Path(args[2] if len(args) > 2 else Path(__file__).resolve().parent.parent).resolve()
    package = root / "package" / "zon"
    problems = Problems(root)
    check_package_info(root, package, problems)

    registered, errors = read_tables(source, problems)
    helps = sorted((package / "help").glob("*.maxhelp"))
    refpages = sorted((package / "docs" / "refpages").rglob("*.maxref.xml"))
    for obj in OBJECTS:
        for folder, suffix, files in (("help", ".maxhelp", helps), ("docs/refpages", ".maxref.xml", refpages)):
            if not any(f.name == obj + suffix for f in files):
                problems.add(package / folder, "no %s%s" % (obj, suffix))

    for path in helps:
        obj = path.name[:-len(".maxhelp")]
        if obj not in OBJECTS:
            problems.add(path, "help for %s, which is not an object of the package" % obj)
            continue
        check_help(path, obj, registered, problems)
    for path in refpages:
        obj = path.name[:-len(".maxref.xml")]
        if obj not in OBJECTS:
            problems.add(path, "reference page for %s, which is not an object of the package" % obj)
            continue
        if registered[obj] is not None:
            check_refpage(path, obj, registered[obj], errors, problems)

    for line in problems.lines:
        print(line, file=sys.stderr)
    if problems.lines:
        print("package check: %d problem(s)" % len(problems.lines), file=sys.stderr)
        return 1
    print("package check: %d help patcher(s) and %d reference page(s) fit %s"
          % (len(helps), len(refpages), ", ".join(OBJECTS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
