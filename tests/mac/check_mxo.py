#!/usr/bin/env python3
"""Checks universal macOS .mxo bundles as far as a machine without macOS can.

    check_mxo.py --max-names FILE --msp-names FILE --libsystem TBD --libcxx TBD
                 [--objdump LLVM_OBJDUMP] [--version V] BUNDLE.mxo...

For each bundle:
- layout: Contents/Info.plist, Contents/PkgInfo ("iLaX????") and Contents/MacOS/<executable>, nothing
  else; the plist parses, names that executable, is a Max external's (iLaX), carries the version
  and has no placeholder left unfilled;
- the executable is universal with exactly the x86_64 and arm64 slices, nothing between or after
  them but zero padding;
- each slice is a 64-bit MH_BUNDLE for macOS 11.0, loads /usr/lib/libSystem.B.dylib and at most
  /usr/lib/libc++.1.dylib besides, and exports exactly _ext_main;
- every imported name is bound: from libSystem or libc++ only names their .tbd stubs list (the
  names macOS provides), looked up flat only Max's names (the SDK's list) and MSP's (our list), and
  as many flat lookups in the symbol table as in the bind information (a name the linker left
  unbound would be read as address 0);
- no fused multiply-add instruction in the code (the engine's results are exact only without);
- each slice carries a code directory whose page hashes are valid over the whole slice up to the
  signature, and the signature is followed by nothing but zero padding: one changed byte fails.

Prints one line per problem and exits with 1 if there is any."""

import argparse
import hashlib
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

FAT_MAGIC = 0xCAFEBABE
MH_MAGIC_64 = 0xFEEDFACF
MH_BUNDLE = 8
ARCHES = {0x01000007: "x86_64", 0x0100000C: "arm64"}
PLATFORM_MACOS = 1
MIN_MACOS = (11, 0)

LC_SYMTAB = 0x2
LC_LOAD_DYLIB = 0xC
LC_LOAD_WEAK_DYLIB = 0x80000018
LC_REEXPORT_DYLIB = 0x8000001F
LC_LAZY_LOAD_DYLIB = 0x20
LC_LOAD_UPWARD_DYLIB = 0x80000023
DYLIB_COMMANDS = {LC_LOAD_DYLIB, LC_LOAD_WEAK_DYLIB, LC_REEXPORT_DYLIB, LC_LAZY_LOAD_DYLIB, LC_LOAD_UPWARD_DYLIB}
LC_CODE_SIGNATURE = 0x1D
LC_DYLD_INFO = 0x22
LC_DYLD_INFO_ONLY = 0x80000022
LC_BUILD_VERSION = 0x32
LC_VERSION_MIN_MACOSX = 0x24
LC_DYLD_EXPORTS_TRIE = 0x80000033
LC_DYLD_CHAINED_FIXUPS = 0x80000034

LIBSYSTEM = "/usr/lib/libSystem.B.dylib"
LIBCXX = "/usr/lib/libc++.1.dylib"
FLAT = "flat lookup"  # the library of a name looked up in every loaded image

# Fused multiply-add and its relatives, x86 (FMA3, FMA4) and arm64 (scalar and vector).
FMA = re.compile(r"\s(v?f(n?m(add|sub)|maddsub|msubadd)\w*|fml[as])\s", re.IGNORECASE)

CSMAGIC_EMBEDDED_SIGNATURE = 0xFADE0CC0
CSMAGIC_CODEDIRECTORY = 0xFADE0C02
CS_HASHES = {1: ("sha1", 20), 2: ("sha256", 32)}


def uleb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def sleb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            if byte & 0x40:
                value -= 1 << shift
            return value, pos


def cstring(data, pos):
    end = data.index(b"\0", pos)
    return data[pos:end].decode("utf-8", "replace"), end + 1


def library_of(ordinal, dylibs):
    """The library an ordinal names: 1-based into the loaded dylibs; -2 (0xFE in a symbol table) is
    a flat lookup; anything else (the image itself, the main executable) is returned as it is."""
    if ordinal in (-2, 0xFE):
        return FLAT
    if 1 <= ordinal <= len(dylibs):
        return dylibs[ordinal - 1]
    return "ordinal %d" % ordinal


def bound_names(data, start, size, dylibs, lazy=False):
    """{(name, library)} that the dyld bind opcodes in data[start:start+size] bind."""
    names = set()
    pos, end = start, start + size
    name, ordinal = None, 0
    while pos < end:
        byte = data[pos]
        pos += 1
        op, imm = byte & 0xF0, byte & 0x0F
        if op == 0x00:  # DONE: ends the stream, or one lazy entry
            if not lazy:
                break
        elif op == 0x10:  # SET_DYLIB_ORDINAL_IMM
            ordinal = imm
        elif op == 0x20:  # SET_DYLIB_ORDINAL_ULEB
            ordinal, pos = uleb(data, pos)
        elif op == 0x30:  # SET_DYLIB_SPECIAL_IMM: 0 self, -1 main executable, -2 flat lookup
            ordinal = (imm | 0xF0) - 0x100 if imm else 0
        elif op == 0x40:  # SET_SYMBOL_TRAILING_FLAGS_IMM
            name, pos = cstring(data, pos)
        elif op == 0x50:  # SET_TYPE_IMM
            pass
        elif op in (0x60, 0x80):  # SET_ADDEND_SLEB, ADD_ADDR_ULEB
            pos = (sleb if op == 0x60 else uleb)(data, pos)[1]
        elif op == 0x70:  # SET_SEGMENT_AND_OFFSET_ULEB
            pos = uleb(data, pos)[1]
        elif op in (0x90, 0xA0, 0xB0):  # DO_BIND, DO_BIND_ADD_ADDR_ULEB, DO_BIND_ADD_ADDR_IMM_SCALED
            names.add((name, library_of(ordinal, dylibs)))
            if op == 0xA0:
                pos = uleb(data, pos)[1]
        elif op == 0xC0:  # DO_BIND_ULEB_TIMES_SKIPPING_ULEB
            names.add((name, library_of(ordinal, dylibs)))
            pos = uleb(data, uleb(data, pos)[1])[1]
        else:
            raise ValueError("unknown bind opcode 0x%02x" % byte)
    return names


def chained_imports(data, start, dylibs):
    """{(name, library)} of the imports table of chained fixups."""
    _, _, imports_offset, symbols_offset, count, imports_format, _ = struct.unpack_from("<7I", data, start)
    names = set()
    for i in range(count):
        if imports_format == 1:
            (raw,) = struct.unpack_from("<I", data, start + imports_offset + 4 * i)
            ordinal, name_offset = raw & 0xFF, raw >> 9
        elif imports_format in (2, 3):
            step = 8 if imports_format == 2 else 16
            (raw,) = struct.unpack_from("<I", data, start + imports_offset + step * i)
            ordinal, name_offset = raw & 0xFF, raw >> 9
        else:
            raise ValueError("unknown chained imports format %d" % imports_format)
        if ordinal >= 0xF0:
            ordinal -= 0x100
        names.add((cstring(data, start + symbols_offset + name_offset)[0], library_of(ordinal, dylibs)))
    return names


def exported_names(data, start, size):
    """The names in an export trie."""
    names = []

    def walk(node, prefix):
        pos = start + node
        info_size, pos = uleb(data, pos)
        if info_size:
            names.append(prefix)
        pos += info_size
        children = data[pos]
        pos += 1
        for _ in range(children):
            edge, pos = cstring(data, pos)
            child, pos = uleb(data, pos)
            walk(child, prefix + edge)

    if size:
        walk(0, "")
    return names


def check_signature(data, dataoff, datasize, name, problems):
    """The code directory's page hashes over data[:codeLimit], the signature at the slice's end, and
    the identifier the linker gives it: the executable's name."""
    if dataoff + datasize != len(data):
        problems.append("the signature does not end the slice")
        return
    blob = data[dataoff:dataoff + datasize]
    magic, length, count = struct.unpack_from(">3I", blob, 0)
    if magic != CSMAGIC_EMBEDDED_SIGNATURE or length > datasize:
        problems.append("no embedded signature")
        return
    if any(blob[length:]):
        problems.append("bytes after the signature")
    directories = 0
    for i in range(count):
        _, offset = struct.unpack_from(">2I", blob, 12 + 8 * i)
        if struct.unpack_from(">I", blob, offset)[0] != CSMAGIC_CODEDIRECTORY:
            continue
        directories += 1
        (_, _, _, flags, hash_offset, ident_offset, _, slots, limit, hash_size, hash_type, _,
         page_shift) = struct.unpack_from(">9I4B", blob, offset)
        identifier = cstring(blob, offset + ident_offset)[0]
        if identifier != name:
            problems.append("code directory: identifier %r, not %r" % (identifier, name))
        if hash_type not in CS_HASHES or CS_HASHES[hash_type][1] != hash_size:
            problems.append("code directory: unknown hash type %d" % hash_type)
            continue
        if limit != dataoff:
            problems.append("code directory covers %d bytes, not the %d before the signature" % (limit, dataoff))
        page = 1 << page_shift if page_shift else limit
        if slots != (limit + page - 1) // page:
            problems.append("code directory: %d page hashes for %d bytes" % (slots, limit))
            continue
        if not flags & 0x2:
            problems.append("code directory: not ad-hoc signed")
        algorithm = CS_HASHES[hash_type][0]
        for slot in range(slots):
            expected = blob[offset + hash_offset + slot * hash_size:offset + hash_offset + (slot + 1) * hash_size]
            chunk = data[slot * page:min((slot + 1) * page, limit)]
            if hashlib.new(algorithm, chunk).digest() != expected:
                problems.append("code directory: page %d (bytes %d-%d) does not match its hash"
                                % (slot, slot * page, slot * page + len(chunk) - 1))
    if directories == 0:
        problems.append("no code directory")


def parse_tbd(path, arch):
    """{name} a .tbd stub exports for arch."""
    text = Path(path).read_text()
    names = set()
    for block in re.finditer(r"targets:\s*\[([^\]]*)\]\s*symbols:\s*\[([^\]]*)\]", text):
        if arch + "-macos" in block.group(1):
            names.update(s.strip() for s in block.group(2).split(",") if s.strip())
    return names


def check_slice(data, arch, executable, lists, objdump, problems):
    magic, cputype, _, filetype, ncmds, _, _, _ = struct.unpack_from("<8I", data, 0)
    if magic != MH_MAGIC_64 or ARCHES.get(cputype) != arch:
        problems.append("not a 64-bit Mach-O image for %s" % arch)
        return
    if filetype != MH_BUNDLE:
        problems.append("file type %d, not MH_BUNDLE" % filetype)
    dylibs, symtab, signature, binds, exports, minimum = [], None, None, set(), None, None
    lazy, chained = None, None
    pos = 32
    for _ in range(ncmds):
        cmd, size = struct.unpack_from("<2I", data, pos)
        if cmd in DYLIB_COMMANDS:
            (name_offset,) = struct.unpack_from("<I", data, pos + 8)
            dylibs.append(cstring(data, pos + name_offset)[0])
        elif cmd == LC_SYMTAB:
            symtab = struct.unpack_from("<4I", data, pos + 8)
        elif cmd == LC_CODE_SIGNATURE:
            signature = struct.unpack_from("<2I", data, pos + 8)
        elif cmd in (LC_DYLD_INFO, LC_DYLD_INFO_ONLY):
            fields = struct.unpack_from("<10I", data, pos + 8)
            binds = {(fields[2], fields[3]), (fields[4], fields[5])}
            lazy = (fields[6], fields[7])
            exports = (fields[8], fields[9])
        elif cmd == LC_DYLD_EXPORTS_TRIE:
            exports = struct.unpack_from("<2I", data, pos + 8)
        elif cmd == LC_DYLD_CHAINED_FIXUPS:
            chained = struct.unpack_from("<2I", data, pos + 8)
        elif cmd == LC_BUILD_VERSION:
            platform, minos = struct.unpack_from("<2I", data, pos + 8)
            minimum = (platform, (minos >> 16, (minos >> 8) & 0xFF))
        elif cmd == LC_VERSION_MIN_MACOSX:
            (minos,) = struct.unpack_from("<I", data, pos + 8)
            minimum = (PLATFORM_MACOS, (minos >> 16, (minos >> 8) & 0xFF))
        pos += size

    if minimum != (PLATFORM_MACOS, MIN_MACOS):
        problems.append("built for %s, not macOS %d.%d" % (minimum, *MIN_MACOS))
    if LIBSYSTEM not in dylibs or set(dylibs) - {LIBSYSTEM, LIBCXX} or len(set(dylibs)) != len(dylibs):
        problems.append("loads %s, not libSystem.B.dylib and at most libc++.1.dylib" % dylibs)

    exported = exported_names(data, *exports) if exports else []
    if exported != ["_ext_main"]:
        problems.append("exports %s, not exactly _ext_main" % sorted(exported))

    # The imports the symbol table records, by library.
    imported = set()
    if symtab:
        symoff, nsyms, stroff, _ = symtab
        for i in range(nsyms):
            strx, ntype, _, desc, _ = struct.unpack_from("<IBBHQ", data, symoff + 16 * i)
            if ntype & 0xE0 or not ntype & 0x01 or ntype & 0x0E != 0:  # stabs, locals, defined names
                continue
            imported.add((cstring(data, stroff + strx)[0], library_of(desc >> 8, dylibs)))
    bound = set()
    for offset, size in binds:
        bound |= bound_names(data, offset, size, dylibs)
    if lazy:
        bound |= bound_names(data, lazy[0], lazy[1], dylibs, lazy=True)
    if chained:
        bound |= chained_imports(data, chained[0], dylibs)

    allowed = {LIBSYSTEM: lists["libsystem"][arch], LIBCXX: lists["libcxx"][arch], FLAT: lists["max"]}
    for name, library in sorted(imported | bound):
        if library not in allowed:
            problems.append("imports %s from %s" % (name, library))
        elif name not in allowed[library]:
            what = "a Max or MSP name" if library == FLAT else "on the list of %s" % Path(library).name
            problems.append("imports %s from %s: not %s" % (name, library, what))
    for name, library in sorted(imported - bound):
        problems.append("imports %s from %s without binding it" % (name, library))
    flat_imports = sum(1 for _, library in imported if library == FLAT)
    flat_binds = sum(1 for _, library in bound if library == FLAT)
    if flat_imports != flat_binds:
        problems.append("%d flat lookups in the symbol table, %d bound" % (flat_imports, flat_binds))

    if signature is None:
        problems.append("not signed")
    else:
        check_signature(data, signature[0], signature[1], executable, problems)

    if objdump:
        found = fma_instructions(objdump, data, arch)
        if found:
            problems.append("fused multiply-add instructions: %s" % ", ".join(found))


def fma_instructions(objdump, data, arch):
    """The distinct fused multiply-add mnemonics the slice's code holds."""
    with tempfile.NamedTemporaryFile(suffix=".slice") as f:
        f.write(data)
        f.flush()
        listing = subprocess.run([objdump, "--macho", "-d", "--no-show-raw-insn", f.name], check=True,
                                 capture_output=True, text=True).stdout
    return sorted({m.group(1).lower() for m in FMA.finditer(listing)})


def check_executable(path, lists, objdump, problems):
    data = path.read_bytes()
    if len(data) >= 8 and struct.unpack_from("<I", data, 0)[0] == MH_MAGIC_64:
        # one processor's image alone
        count = 0
        (cputype,) = struct.unpack_from("<I", data, 4)
        slices = [(0, len(data), ARCHES.get(cputype, "cputype 0x%x" % cputype))]
    elif len(data) >= 8 and struct.unpack_from(">I", data, 0)[0] == FAT_MAGIC:
        (count,) = struct.unpack_from(">I", data, 4)
        slices = []
        for i in range(count):
            cputype, _, offset, size, _ = struct.unpack_from(">5I", data, 8 + 20 * i)
            slices.append((offset, size, ARCHES.get(cputype, "cputype 0x%x" % cputype)))
    else:
        problems.append("%s: not a Mach-O file" % path.name)
        return
    arches = [arch for _, _, arch in slices]
    if sorted(arches) != ["arm64", "x86_64"]:
        problems.append("%s: slices %s, not x86_64 and arm64" % (path.name, " ".join(arches)))
    covered = bytearray(len(data))
    header = 8 + 20 * count if count else 0
    covered[:header] = b"\1" * header
    for offset, size, arch in slices:
        covered[offset:offset + size] = b"\1" * size
        if arch not in ("x86_64", "arm64"):
            continue
        found = []
        try:
            check_slice(data[offset:offset + size], arch, path.name, lists, objdump, found)
        except (struct.error, ValueError, IndexError) as e:
            found.append("malformed (%s)" % e)
        problems.extend("%s [%s]: %s" % (path.name, arch, p) for p in found)
    if any(byte for byte, used in zip(data, covered) if not used):
        problems.append("%s: bytes outside the slices" % path.name)


def check_bundle(bundle, lists, objdump, version, problems):
    bundle = Path(bundle)
    local = []
    contents = bundle / "Contents"
    name = bundle.name[:-len(".mxo")] if bundle.name.endswith(".mxo") else None
    if name is None or not bundle.is_dir():
        local.append("not an .mxo bundle")
    else:
        files = sorted(p.relative_to(bundle).as_posix() for p in bundle.rglob("*") if not p.is_dir())
        expected = ["Contents/Info.plist", "Contents/MacOS/" + name, "Contents/PkgInfo"]
        if files != expected:
            local.append("holds %s, not %s" % (files, expected))
        pkginfo = contents / "PkgInfo"
        if pkginfo.is_file() and pkginfo.read_bytes() != b"iLaX????":
            local.append("PkgInfo is %r, not iLaX????" % pkginfo.read_bytes())
        plist = contents / "Info.plist"
        if plist.is_file():
            try:
                info = plistlib.loads(plist.read_bytes())
            except Exception as e:  # noqa: BLE001 - any parse failure is the finding
                local.append("Info.plist does not parse: %s" % e)
                info = {}
            wanted = {"CFBundleExecutable": name, "CFBundlePackageType": "iLaX"}
            if version:
                wanted.update(CFBundleVersion=version, CFBundleShortVersionString=version)
            for key, value in wanted.items():
                if info.get(key) != value:
                    local.append("Info.plist: %s is %r, not %r" % (key, info.get(key), value))
            if not re.fullmatch(r"[A-Za-z0-9.-]+", str(info.get("CFBundleIdentifier", ""))):
                local.append("Info.plist: CFBundleIdentifier %r" % info.get("CFBundleIdentifier"))
            unfilled = re.findall(r"@[A-Z_]+@|\$\{[A-Z_]+\}", plist.read_text(errors="replace"))
            if unfilled:
                local.append("Info.plist: unfilled %s" % ", ".join(sorted(set(unfilled))))
        executable = contents / "MacOS" / name
        if executable.is_file():
            check_executable(executable, lists, objdump, local)
    problems.extend("%s: %s" % (bundle.name, p) for p in local)


def read_names(path):
    """Names one a line (# comments), or the SDK's linker flags ('-Wl,-U,_name' ...)."""
    text = Path(path).read_text()
    flags = re.findall(r"-U,_([A-Za-z0-9_]+)", text)
    if flags:
        return {"_" + n for n in flags}
    return {"_" + line.strip() for line in text.splitlines() if line.strip() and not line.startswith("#")}


def read_lists(args):
    """The names a bundle may import: flat (Max's and MSP's), and per processor from each library."""
    return {"max": read_names(args.max_names) | read_names(args.msp_names),
            "libsystem": {a: parse_tbd(args.libsystem, a) for a in ("x86_64", "arm64")},
            "libcxx": {a: parse_tbd(args.libcxx, a) for a in ("x86_64", "arm64")}}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--max-names", required=True, help="the SDK's script/max-linker-flags.txt")
    parser.add_argument("--msp-names", required=True, help="our list of MSP names")
    parser.add_argument("--libsystem", required=True, help="the .tbd stub of libSystem")
    parser.add_argument("--libcxx", required=True, help="the .tbd stub of libc++")
    parser.add_argument("--objdump", default=shutil.which("llvm-objdump-22") or shutil.which("llvm-objdump"))
    parser.add_argument("--version", help="the version Info.plist must carry")
    parser.add_argument("bundles", nargs="+")
    args = parser.parse_args(argv[1:])
    if not args.objdump:
        sys.exit("check_mxo.py: no llvm-objdump to look for fused multiply-add with")
    lists = read_lists(args)
    problems = []
    for bundle in args.bundles:
        check_bundle(bundle, lists, args.objdump, args.version, problems)
    for line in problems:
        print(line)
    if not problems:
        print("%d bundle(s) pass" % len(args.bundles))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
