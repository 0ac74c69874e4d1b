#!/usr/bin/env python3
"""dev/release-relink-guides.py SOURCE STAGE NAME=FILE...

Writes the guides as the release zip holds them into STAGE: docs/installers.md and
docs/reference.md of the exported commit in SOURCE, with each relative link to a shipped file
pointing at that file where the zip puts it (NAME), and each link to a file the zip leaves out (a
page for the developers, a test) kept as its text alone. FILE is the shipped file, in SOURCE or
in STAGE (the files the release makes itself).
"""
import os
import posixpath
import re
import sys

PAGES = ("docs/installers.md", "docs/reference.md")
LINK = re.compile(r"\[([^\]]*)\]\(([^)\s]*)\)")


def main(source, stage, entries):
    # The commit's path of each shipped file (the staged ones are their own), and its name in the
    # zip.
    where = {}
    for name, path in (entry.split("=", 1) for entry in entries):
        root = source if path.startswith(source + "/") else stage
        where[os.path.relpath(path, root).replace(os.sep, "/")] = name
    for page in PAGES:

        def relink(match):
            text, target = match.group(1), match.group(2)
            path, hash, fragment = target.partition("#")
            if not path or re.match(r"[a-z]+:", path):
                return match.group(0)
            named = posixpath.normpath(posixpath.join(posixpath.dirname(page), path))
            shipped = where.get(named)
            if shipped is None:
                return text
            return f"[{text}]({posixpath.relpath(shipped, posixpath.dirname(page))}{hash}{fragment})"

        with open(os.path.join(source, page), encoding="utf-8") as f:
            text = f.read()
        os.makedirs(os.path.dirname(os.path.join(stage, page)), exist_ok=True)
        with open(os.path.join(stage, page), "w", encoding="utf-8", newline="") as f:
            f.write(LINK.sub(relink, text))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
