#!/usr/bin/env python3
"""Fails when an #include runs against the layering of the source folders.

Each folder is one library (or program); the table below says which other folders its files may
include. A folder not named here may include nothing of the project. A file belongs to the folder
with the longest matching prefix; so does an included path. Only quoted includes are checked (Qt
and the standard library come in angle brackets).

Usage: check_layering.py SOURCE_ROOT
"""
import os
import re
import sys

# The lower layers first. Every folder may include its own files.
ENGINE = ["common", "printing"]  # the print engine: Qt Gui only, no table, no widget, no form
ALLOWED = {
    "common": [],
    "data": ["common"],
    "ui": ["common"],
    "printing": ["common"],
    "data_ui": ["common", "data", "ui"],
    "printing/windows": ["common", "data", "ui", "data_ui", "printing"],
    "reference": ["common", "data", "ui", "data_ui"],
    # One form's folder includes no other form's (see FORMS below).
    "forms": ["common", "data", "ui", "data_ui", "printing", "printing/windows"],
    "app": ["common", "data", "ui", "data_ui", "printing", "printing/windows", "reference", "forms"],
    "tools/render": ENGINE + ["ui"],  # draws layouts, and window descriptions as pictures
    "tools/build-tables": ["common", "data"],
    "tools/window-accessors": ["common", "ui"],
    "packaging": [],
    # Benchmarks measure the program's own code and never lean on the tests.
    "bench": ["common", "data", "ui", "data_ui", "printing", "printing/windows", "reference", "forms",
              "app", "tools/render", "tools/build-tables", "tools/window-accessors"],
    "tests": ["common", "data", "ui", "data_ui", "printing", "printing/windows", "reference", "forms",
              "app", "tools/render", "tools/build-tables", "tools/window-accessors", "tests"],
}
FORMS = "forms"
SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
SKIPPED = {".git", "build"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The table's folder that holds the path, or None."""
    best = None
    for folder in ALLOWED:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def form_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == FORMS and len(parts) > 2 else None


def faults(root):
    found = []
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED and not d.startswith("build"))
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
            owner = folder_of(path)
            if owner is None:
                continue
            with open(os.path.join(root, path), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    target = folder_of(included)
                    if target is None:
                        continue  # a header beside the file, or one the build generates
                    if target == owner:
                        if owner == FORMS and form_of(path) != form_of(included):
                            found.append(f"{path}:{number}: includes another form's {included}")
                        continue
                    if target not in ALLOWED[owner]:
                        found.append(f"{path}:{number}: {owner}/ may not include {included}")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = faults(sys.argv[1])
    for fault in found:
        print(fault)
    print(f"{len(found)} include(s) against the layering")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
