#!/usr/bin/env python3
"""Cross-checks the PE reader against binutils on real PE files.

For every *.dll of the given directories (every file with --every-file) it compares what the reader's dump program prints
with what `objdump -p` prints for the same file: the export lines (name, ordinal, address),
the imports (DLLs merged and sorted without regard to case, each with its names and hints
or ordinals) and the file and optional header values. objdump prints no DOS header and
not every file header field; those are checked against the raw bytes, decoded here.
Exits 1 when any file differs, naming each difference.
"""

import argparse
import calendar
import concurrent.futures
import os
import re
import struct
import subprocess
import sys
import time


def s32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def s16(value):
    value &= 0xFFFF
    return value - (1 << 16) if value & 0x8000 else value


# objdump's optional header keys, in the reader's order, with the base objdump prints them in.
OPTIONAL_FIELDS = [
    ("Magic", "Magic", 16, s16), ("MajorLinkerVersion", "Major linker version", 10, int),
    ("MinorLinkerVersion", "Minor linker version", 10, int), ("SizeOfCode", "Size of Code", 16, s32),
    ("SizeOfInitializedData", "Size of initialized data", 16, s32),
    ("SizeOfUninitializedData", "Size of uninitialized data", 16, s32),
    ("AddressOfEntryPoint", "Address of entry point", 16, s32), ("BaseOfCode", "Base of code", 16, s32),
    ("BaseOfData", "Base of data", 16, s32), ("ImageBase", "Image base", 16, s32),
    ("SectionAlignment", "Section alignment", 16, s32), ("FileAlignment", "File alignment", 16, s32),
    ("MajorOSystemVersion", "Major OS version", 10, s16), ("MinorOSystemVersion", "Minor OS version", 10, s16),
    ("MajorImageVersion", "Major image version", 10, s16), ("MinorImageVersion", "Minor image version", 10, s16),
    ("MajorSubsystemVersion", "Major subsystem version", 10, s16),
    ("MinorSubsystemVersion", "Minor subsystem version", 10, s16),
    ("Win32Version", "Reserved, not used", 16, s32), ("SizeOfImage", "Size of image", 16, s32),
    ("SizeOfHeaders", "Size of headers", 16, s32), ("CheckSum", "CRC Checksum", 16, s32),
    ("SizeOfStackReserve", "Size of stack reserve", 16, s32),
    ("SizeOfStackCommit", "Size of stack commit", 16, s32),
    ("SizeOfHeapReserve", "Size of heap reserve", 16, s32), ("SizeOfHeapCommit", "Size of heap commit", 16, s32),
    ("NumberOfRvaAndSizes", "Number of entries in data directory", 16, s32),
]
SUBSYSTEMS = {1: "Native, no subsystem required", 2: "Windows GUI subsystem required",
              3: "Windows console subsystem required", 5: "OS/2 console subsystem required",
              7: "POSIX console subsystem required"}
DLL_FLAGS = [(1, "Per-process library initialization"), (2, "Per-process library termination"),
             (4, "Per-thread library initialization"), (8, "Per-thread library termination")]
LOADER_FLAGS = {1: "Invoke a breakpoint before starting process", 2: "Invoke a debugger after process has been loaded"}
DOS_FIELDS = [("Magic number", 0), ("Bytes on last page of file", 2), ("Pages in file", 4), ("Relocations", 6),
              ("Size of header in paragraphs", 8), ("Minimum extra paragraphs", 10),
              ("Maximum extra paragraphs", 12), ("Initial (relative) SS value", 14), ("Initial SP value", 16),
              ("Checksum", 18), ("Initial IP value", 20), ("Initial (relative) CS value", 22),
              ("File address of relocation table", 24), ("Overlay number", 26), ("OEM identifier", 36),
              ("OEM information", 38)]
MACHINES = {"pei-i386": "Intel 80386"}


def fold(text):
    return text.lower()


def expected_from_objdump(path, objdump):
    env = dict(os.environ, TZ="UTC", LC_ALL="C")
    out = subprocess.run([objdump, "-p", path], capture_output=True, text=True, errors="surrogateescape",
                         env=env, check=True).stdout
    lines = out.splitlines()
    keys = {}
    for line in lines:
        m = re.match(r"^(\w+)\s+([0-9a-fA-F]+)\b", line)
        if m and m.group(1) not in keys:
            keys[m.group(1)] = m.group(2)
    exp = {}
    m = re.search(r"file format (\S+)", out)
    exp["machine"] = MACHINES.get(m.group(1), "?") if m else "?"
    exp["characteristics"] = s16(int(re.search(r"^Characteristics 0x([0-9a-f]+)", out, re.M).group(1), 16))
    stamp = re.search(r"^Time/Date\s+(.*)$", out, re.M).group(1).strip()
    exp["timestamp"] = s32(calendar.timegm(time.strptime(stamp, "%a %b %d %H:%M:%S %Y")))

    oh = []
    for key, label, base, widen in OPTIONAL_FIELDS:
        oh.append((label, widen(int(keys[key], base))))
        if key == "CheckSum":
            subsystem = int(keys["Subsystem"], 16)
            if subsystem in SUBSYSTEMS:
                oh.append(("Subsystem", SUBSYSTEMS[subsystem]))
            flags = int(keys["DllCharacteristics"], 16)
            oh.extend(("DLL Characteristics", text) for bit, text in DLL_FLAGS if flags & bit)
        if key == "SizeOfHeapCommit":
            oh.append(("Loader Flags", LOADER_FLAGS.get(int(keys["LoaderFlags"], 16), "No flags set")))
    exp["optional"] = ["%s\t%s" % (label, value) for label, value in oh]
    exp["exports"] = parse_exports(lines)
    exp["imports"] = parse_imports(lines)
    return exp


def parse_exports(lines):
    base, addresses, names, section = None, {}, [], None
    for line in lines:
        if line.startswith("Ordinal Base"):
            base = int(line.split()[-1])
        elif line.startswith("Export Address Table --"):
            section = "eat"
        elif line.startswith("[Ordinal/Name Pointer] Table"):
            section = "names"
        elif not line.startswith("\t"):
            section = None
        elif section == "eat":
            m = re.match(r"^\t\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-f]+) ", line)
            if m:
                addresses[int(m.group(1))] = int(m.group(2), 16)
        elif section == "names":
            m = re.match(r"^\t\[\s*(\d+)\] (.*)$", line)
            if m:
                names.append((m.group(2), int(m.group(1))))
    result = []
    for name, index in names:
        result.append("%s\t%d\t%d" % (name, s32(index + base), s32(addresses.get(index, 0))))
    return sorted(result, key=fold)


def parse_imports(lines):
    dlls, order, current = {}, [], None
    for line in lines:
        m = re.match(r"^\tDLL Name: (.*)$", line)
        if m:
            name = m.group(1)
            if fold(name) not in dlls:
                dlls[fold(name)] = (name, [])
                order.append(fold(name))
            current = dlls[fold(name)][1]
            continue
        if current is None:
            continue
        m = re.match(r"^\t([0-9a-f]+)\t\s*(\d+)\s\s(.*)$", line)
        if m:
            thunk, number, rest = int(m.group(1), 16), int(m.group(2)), m.group(3)
            if thunk & 0x80000000:
                current.append((thunk & 0xFFFF, ""))
            else:
                current.append((s16(number), rest.split(" ")[0] if rest else ""))
        elif not line.strip():
            current = None
    return sorted((dlls[key] for key in order), key=lambda entry: fold(entry[0]))


def expected_from_bytes(path):
    with open(path, "rb") as f:
        head = f.read(64)
        head = head + bytes(64 - len(head))
        lfanew = struct.unpack_from("<i", head, 60)[0]
        f.seek(lfanew + 4)
        file_header = f.read(20)
    dos = ["%s\t%d" % (label, struct.unpack_from("<h", head, offset)[0]) for label, offset in DOS_FIELDS]
    dos.append("PE header address\t%d" % lfanew)
    _, sections, _, symbols_at, symbols, optional_size, _ = struct.unpack("<HHIiihH", file_header)
    return dos, s16(sections), symbols_at, symbols, optional_size


def read_dump(text):
    files, current = {}, None
    for line in text.splitlines():
        tag, _, rest = line.partition("\t")
        if tag == "FILE":
            current = files.setdefault(rest, {"DOS": [], "FH": [], "OH": [], "EXP": [], "IMP": []})
        elif tag == "IMP":
            current["IMP"].append((rest, []))
        elif tag == "ITEM":
            number, _, name = rest.partition("\t")
            current["IMP"][-1][1].append((int(number), name))
        elif tag in current:
            current[tag].append(rest)
        else:
            current[tag] = rest
    return files


def compare(path, got, objdump):
    problems = []

    def check(what, actual, expected):
        if actual != expected:
            problems.append("%s: reader %r, expected %r" % (what, actual, expected))

    if "ERROR" in got:
        return ["reader raised: " + got["ERROR"]]
    exp = expected_from_objdump(path, objdump)
    dos, sections, symbols_at, symbols, optional_size = expected_from_bytes(path)
    check("PE signature", got.get("PE"), "1")
    check("DOS header", got["DOS"], dos)
    check("file header", got["FH"],
          ["Machine\t" + exp["machine"], "Number of sections\t%d" % sections,
           "Time/Date stamp\t%d" % exp["timestamp"], "Address of symbol table\t%d" % symbols_at,
           "Number of symbols\t%d" % symbols, "Size of optional header\t%d" % optional_size,
           "Characteristics\t%d" % exp["characteristics"]])
    check("optional header", got["OH"], exp["optional"])
    if got["EXP"] != exp["exports"]:
        missing = sorted(set(exp["exports"]) - set(got["EXP"]))[:5]
        extra = sorted(set(got["EXP"]) - set(exp["exports"]))[:5]
        problems.append("exports: %d lines, expected %d; missing %r; unexpected %r"
                        % (len(got["EXP"]), len(exp["exports"]), missing, extra))
    check("imported DLLs", [name for name, _ in got["IMP"]], [name for name, _ in exp["imports"]])
    if [name for name, _ in got["IMP"]] == [name for name, _ in exp["imports"]]:
        for (name, items), (_, expected_items) in zip(got["IMP"], exp["imports"]):
            check("imports of " + name, items, expected_items)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dump", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--every-file", action="store_true", help="check every file, not only *.dll")
    parser.add_argument("dirs", nargs="+")
    args = parser.parse_args()

    paths = []
    for directory in args.dirs:
        if not os.path.isdir(directory):
            print("crosscheck: no directory %s" % directory)
            return 1
        paths += sorted(os.path.join(directory, name) for name in os.listdir(directory)
                        if os.path.isfile(os.path.join(directory, name))
                        and (args.every_file or name.lower().endswith(".dll")))
    if not paths:
        print("crosscheck: no files found")
        return 1

    dumps = {}
    for start in range(0, len(paths), 100):
        out = subprocess.run([args.dump] + paths[start:start + 100], capture_output=True, check=True,
                             text=True, errors="surrogateescape").stdout
        dumps.update(read_dump(out))

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = dict(zip(paths, pool.map(lambda p: compare(p, dumps[p], args.objdump), paths)))

    differing = 0
    for path in paths:
        if results[path]:
            differing += 1
            print("DIFFERS %s" % path)
            for problem in results[path]:
                print("    " + problem)
    exports = sum(len(dumps[p]["EXP"]) for p in paths)
    dlls = sum(len(dumps[p]["IMP"]) for p in paths)
    items = sum(len(entry[1]) for p in paths for entry in dumps[p]["IMP"])
    print("crosscheck: %d files checked (%d export lines, %d imported DLLs, %d imported routines), %d differ"
          % (len(paths), exports, dlls, items, differing))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
