#!/usr/bin/python3
"""The client-library decision made with Python's pefile, in its fastest form: headers only
(fast_load), then the export directory alone.

    pefile_scan.py [--needle TEXT]... FILE...

Prints "ACCEPT<TAB>needle<TAB>path" for every file with an exported name that contains the
needle (case-sensitive), "ERROR<TAB>path<TAB>message" for a file pefile refuses.
"""

import sys

import pefile

EXPORT_DIRECTORY = [pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"]]


def exported_names(path):
    pe = pefile.PE(path, fast_load=True)
    try:
        pe.parse_data_directories(directories=EXPORT_DIRECTORY)
        exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
        return [symbol.name for symbol in exports.symbols if symbol.name] if exports else []
    finally:
        pe.close()


def main(argv):
    needles, files = [], []
    args = iter(argv)
    for arg in args:
        if arg == "--needle":
            needles.append(next(args).encode())
        else:
            files.append(arg)
    needles = needles or [b"ConnectionWriteOOB"]
    out = []
    for path in files:
        try:
            names = exported_names(path)
        except pefile.PEFormatError as error:
            out.append("ERROR\t%s\t%s" % (path, error))
            continue
        for needle in needles:
            if any(needle in name for name in names):
                out.append("ACCEPT\t%s\t%s" % (needle.decode(), path))
    if out:
        print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1:])
