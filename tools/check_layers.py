#!/usr/bin/env python3
"""Checks the include rules of the source tree and prints every breach.

  1. Layers: engine/ includes only engine headers; game/ engine and game; content/ all
     but apps. (The build's per-layer include roots enforce this too; the check names
     the file and line.)
  2. A third-party library's headers are included only inside the engine service that
     wraps it, and there only by its sources (.cpp) and its inside-only headers under
     engine/<service>/detail/, so no public header leaks the library.
  3. Nothing outside engine/<service>/ includes engine/<service>/detail/.
Tests and benchmarks may use the raw libraries (they measure and set up against them)
and the detail headers of the service they test.

Usage: check_layers.py [ROOT]   exit code 0 when clean, 1 with a list of breaches.
"""
import os
import re
import sys

LAYERS = {"engine": {"engine"}, "game": {"engine", "game"}, "content": {"engine", "game", "content"}}

# Library header patterns -> the engine service that wraps the library.
LIBRARIES = [
    (re.compile(r"^(btBullet|Bullet|BulletCollision/|BulletDynamics/|LinearMath/|bullet/)"), "physics"),
    (re.compile(r"^(recastnavigation/|Detour|Recast|DetourCrowd|DetourTileCache)"), "nav"),
    (re.compile(r"^sqlite3"), "prefs"),
    (re.compile(r"^(SDL|SDL2/)"), "desktop"),
    (re.compile(r"^(epoxy/|GL/|GLES)"), "desktop"),
    (re.compile(r"^(ft2build\.h|freetype/|hb\.h|hb-|harfbuzz/)"), "desktop"),
    (re.compile(r"^(AL/|alsa/)"), "desktop"),
    (re.compile(r"^curl/"), "web"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def library_service(header):
    for pattern, service in LIBRARIES:
        if pattern.match(header):
            return service
    return None


def breaches_of(rel, lines):
    parts = rel.split("/")
    top = parts[0]
    own_service = parts[1] if top == "engine" and len(parts) > 2 else None
    in_detail = own_service is not None and len(parts) > 3 and parts[2] == "detail"
    is_header = rel.endswith((".h", ".hpp"))
    tested_service = parts[2] if top == "tests" and len(parts) > 3 and parts[1] == "engine" else None
    out = []
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        header = m.group(2)
        where = f"{rel}:{number}: "
        first = header.split("/")[0]
        if top in LAYERS and first in ("engine", "game", "content", "apps") and "/" in header:
            if first not in LAYERS[top]:
                out.append(where + f"the {top} layer may not include {header}")
        hp = header.split("/")
        if len(hp) > 3 and hp[0] == "engine" and hp[2] == "detail":
            if hp[1] != own_service and hp[1] != tested_service and top != "bench":
                out.append(where + f"{header} is inside engine/{hp[1]}; use its public headers")
            elif hp[1] == own_service and is_header and not in_detail:
                out.append(where + f"public header includes the inside-only {header}")
        service = library_service(header)
        if service is None or top in ("tests", "bench"):
            continue
        if own_service != service:
            out.append(where + f"{header} belongs inside engine/{service}")
        elif is_header and not in_detail:
            out.append(where + f"public header includes {header}; move it to engine/{service}/detail/")
    return out


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    breaches = []
    for top in ("engine", "game", "content", "apps", "tests", "bench"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    breaches += breaches_of(rel, f.read().splitlines())
    for b in breaches:
        print(b, flush=True)
    if breaches:
        print(f"check_layers: {len(breaches)} include(s) break the layer rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
