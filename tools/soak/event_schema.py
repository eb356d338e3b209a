#!/usr/bin/env python3
"""Checks match event logs (zonefall --events) against docs/event-log.schema.json.

usage: event_schema.py [--schema FILE] LOG...

Prints one line per fault as FILE:LINE: what is wrong, and exits 1 when there is any.
The schema is read by a small checker of its own that knows the keywords the file uses
(type, required, properties, items, minItems, maxItems, enum, const, minimum, allOf,
if/then and local $ref), so no extra package is needed. A number must be finite: the log
writes a NaN or infinity as null, and a reader given NaN or Infinity tokens is told so.
Types the schema does not know are allowed (readers ignore them) and listed as notes.
"""
import json
import math
import os
import sys

DEFAULT_SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                              "event-log.schema.json")


def load_schema(path=DEFAULT_SCHEMA):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _is_type(value, kind):
    if kind == "object":
        return isinstance(value, dict)
    if kind == "array":
        return isinstance(value, list)
    if kind == "string":
        return isinstance(value, str)
    if kind == "boolean":
        return isinstance(value, bool)
    if kind == "null":
        return value is None
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return False
    if kind == "number":
        return True
    if kind == "integer":
        return isinstance(value, int) or (math.isfinite(value) and value.is_integer())
    raise ValueError(f"the schema names an unknown type '{kind}'")


def _resolve(root, ref):
    if not ref.startswith("#/"):
        raise ValueError(f"only local references are supported, not '{ref}'")
    node = root
    for part in ref[2:].split("/"):
        node = node[part]
    return node


def _where(path):
    return path or "the line"


def errors_of(value, node, root, path=""):
    """Every way value breaks the schema node, as readable strings."""
    if "$ref" in node:
        return errors_of(value, _resolve(root, node["$ref"]), root, path)
    if isinstance(value, float) and not math.isfinite(value):
        return [f"{_where(path)} is {value}, not a finite number"]
    found = []
    kind = node.get("type")
    if kind is not None and not _is_type(value, kind):
        shown = "null (a NaN or infinity is written so)" if value is None else json.dumps(value)
        return [f"{_where(path)} must be of type {kind}, not {shown}"]
    if "const" in node and value != node["const"]:
        found.append(f"{_where(path)} must be {json.dumps(node['const'])}")
    if "enum" in node and value not in node["enum"]:
        found.append(f"{_where(path)} must be one of {json.dumps(node['enum'])}, "
                     f"not {json.dumps(value)}")
    if "minimum" in node and _is_type(value, "number") and value < node["minimum"]:
        found.append(f"{_where(path)} must be at least {node['minimum']}, not {value}")
    if isinstance(value, dict):
        for name in node.get("required", []):
            if name not in value:
                found.append(f"{_where(path)} has no field '{name}'")
        for name, sub in node.get("properties", {}).items():
            if name in value:
                found += errors_of(value[name], sub, root, f"{path}.{name}" if path else name)
    if isinstance(value, list):
        if "minItems" in node and len(value) < node["minItems"]:
            found.append(f"{_where(path)} needs at least {node['minItems']} items, "
                         f"has {len(value)}")
        if "maxItems" in node and len(value) > node["maxItems"]:
            found.append(f"{_where(path)} takes at most {node['maxItems']} items, "
                         f"has {len(value)}")
        if "items" in node:
            for i, item in enumerate(value):
                found += errors_of(item, node["items"], root, f"{path}[{i}]")
    for sub in node.get("allOf", []):
        found += errors_of(value, sub, root, path)
    if "if" in node and not errors_of(value, node["if"], root, path) and "then" in node:
        found += errors_of(value, node["then"], root, path)
    return found


def known_types(schema):
    return {k for k, v in schema.get("$defs", {}).items() if v.get("type") == "object"}


def check_line(schema, text):
    """(errors, event) for one line of a log; event is None when the line is not JSON."""
    try:
        event = json.loads(text)
    except ValueError as e:
        return [f"not JSON ({e})"], None
    found = errors_of(event, schema, schema)
    # Python reads NaN and Infinity tokens as floats; catch them wherever they stand.
    if not found and any(isinstance(v, float) and not math.isfinite(v) for v in _numbers(event)):
        found.append("holds a NaN or infinity")
    return found, event


def _numbers(value):
    if isinstance(value, dict):
        for v in value.values():
            yield from _numbers(v)
    elif isinstance(value, list):
        for v in value:
            yield from _numbers(v)
    elif isinstance(value, float):
        yield value


def check_file(schema, path):
    """(faults as 'FILE:LINE: ...', events read, types the schema does not know)."""
    faults, events, unknown = [], [], set()
    known = known_types(schema)
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, text in enumerate(f, 1):
            if not text.endswith("\n"):
                faults.append(f"{path}:{n}: the last line is cut off (no newline)")
            found, event = check_line(schema, text)
            kind = event.get("type") if isinstance(event, dict) else None
            where = f"{path}:{n}: {kind}:" if isinstance(kind, str) else f"{path}:{n}:"
            faults += [f"{where} {what}" for what in found]
            if isinstance(event, dict):
                events.append(event)
                if isinstance(event.get("type"), str) and event["type"] not in known:
                    unknown.add(event["type"])
    return faults, events, unknown


def main(argv):
    args = argv[1:]
    schema_path = DEFAULT_SCHEMA
    if len(args) >= 2 and args[0] == "--schema":
        schema_path, args = args[1], args[2:]
    if not args:
        print(__doc__)
        return 2
    schema = load_schema(schema_path)
    total = 0
    for path in args:
        faults, _, unknown = check_file(schema, path)
        for line in faults:
            print(line)
        if unknown:
            print(f"{path}: note: types the schema does not describe: {', '.join(sorted(unknown))}")
        total += len(faults)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
