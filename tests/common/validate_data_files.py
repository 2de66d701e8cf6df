#!/usr/bin/env python3
"""Checks every data file of the source tree against the JSON Schema it names in "$schema", as an
editor does while the file is typed. Exits 77 (skipped) where python3-jsonschema is missing."""
import json
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed; the data files are not checked against their schemas")
    sys.exit(77)

source = pathlib.Path(sys.argv[1])
faults = 0
checked = 0
for path in sorted(source.glob("forms/*/*.json")):
    if path.name.endswith(".schema.json"):
        continue
    data = json.loads(path.read_text(encoding="utf-8"))
    if "$schema" not in data:
        print(f"{path}: no \"$schema\"")
        faults += 1
        continue
    schema = json.loads((path.parent / data["$schema"]).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    for error in jsonschema.Draft202012Validator(schema).iter_errors(data):
        print(f"{path}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        faults += 1
    checked += 1
print(f"{checked} files checked, {faults} faults")
sys.exit(1 if faults or not checked else 0)
