#!/usr/bin/env python3
"""Writes the notices of the third-party code in Qt's base module, as Qt's source lists them in
its qt_attribution.json files: name, version, licence, copyright and the licence's text, one part
after the other. Usage: qt-notices.py QTBASE_SOURCE OUTPUT"""
import json
import pathlib
import sys

# The modules and plugins the Windows build holds; the 3rd-party folder serves them all.
FOLDERS = ["src/corelib", "src/gui", "src/widgets", "src/3rdparty", "src/plugins/platforms/windows",
           "src/plugins/styles"]


def main():
    tree, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    parts = []
    for folder in FOLDERS:
        for path in sorted((tree / folder).rglob("qt_attribution.json")):
            entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
            for entry in entries if isinstance(entries, list) else [entries]:
                parts.append((path.parent, entry))
    with output.open("w", encoding="utf-8", newline="\r\n") as out:
        out.write("Third-party code in Qt's base module (qtbase), with its licences, as Qt's\n"
                  "source lists it. Some parts serve features or platforms this build leaves out.\n")
        for folder, entry in sorted(parts, key=lambda part: part[1]["Name"].lower()):
            out.write("\n" + "=" * 78 + "\n")
            out.write(entry["Name"] + "\n")
            for key in ("Version", "License", "Copyright"):
                if entry.get(key):
                    out.write(f"{key}: {entry[key]}\n")
            out.write(f"In: {folder.relative_to(tree).as_posix()}\n")
            for name in entry.get("LicenseFile", "").split():
                out.write("\n" + (folder / name).read_text(encoding="utf-8", errors="replace"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
