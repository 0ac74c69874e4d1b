#!/usr/bin/env python3
"""dev/release-zip.py ZIP EPOCH [--executable NAME]... NAME=FILE...

Writes ZIP with each FILE as its member NAME, in the order given, so that the same files give the
same bytes wherever they lie: every member has the time EPOCH (seconds since 1970, as UTC; DOS
times start in 1980), fixed attributes (a Unix file, rw-r--r--, or rwxr-xr-x for a NAME given with
--executable, which unzip restores), no extra fields, and the same compression.
"""
import sys
import time
import zipfile

DOS_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def main(output, epoch, arguments):
    executable, entries = set(), []
    while arguments:
        argument = arguments.pop(0)
        if argument == "--executable":
            executable.add(arguments.pop(0))
        else:
            entries.append(argument.split("=", 1))
    unknown = executable - {name for name, _ in entries}
    if unknown:
        sys.exit(f"release-zip: --executable names no member: {', '.join(sorted(unknown))}")
    stamp = time.gmtime(max(epoch, DOS_EPOCH))[:6]
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries:
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            entry.external_attr = (0o100755 if name in executable else 0o100644) << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
