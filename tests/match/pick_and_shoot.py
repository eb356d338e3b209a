#!/usr/bin/env python3
"""The shooting range: the sample docs/examples/pick-and-shoot.jsonl takes the loot in
front of the player's spawn point (helmet, aid kit, ammunition, then the rifle), aims and
fires single shots at a target dummy, pulling the camera back down after each kick,
reloads and fires again.

Usage: pick_and_shoot.py ZONEFALL WORKDIR INPUT_JSONL

The log must show the weapon taken, every shot hitting the dummy, the reload with its
magazine and reserve, and the same bytes for the same seed and input.
"""
import json
import os
import subprocess
import sys
import tempfile

app, workdir, script = sys.argv[1:4]
os.makedirs(workdir, exist_ok=True)
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


def run(name):
    profile = tempfile.mkdtemp(dir=workdir, prefix="profile-")
    events = os.path.join(workdir, name)
    cmd = [app, "--headless", "--profile", profile, "--scene", "2", "--seed", "5", "--seconds", "18",
           "--input", script, "--dummy", "-98.6,-165", "--events", events]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=120, env=env)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} ended with {out.returncode}: {out.stderr}")
    with open(events, "rb") as f:
        return f.read()


first = run("a.jsonl")
if run("b.jsonl") != first:
    sys.exit("the same seed and input gave two different event logs")
events = [json.loads(line) for line in first.splitlines()]
failures = []
pickups = [(e["item"], e["id"]) for e in events if e["type"] == "pickup"]
if ("weapon", 0) not in pickups:
    failures.append(f"no rifle taken; pickups were {pickups}")
shots = [e for e in events if e["type"] == "shot"]
if len(shots) != 10 or any(e["hit"] != "TargetDummy" for e in shots):
    failures.append(f"expected 10 shots into the dummy, got {[e['hit'] for e in shots]}")
reloads = [e for e in events if e["type"] == "reload"]
if not reloads or reloads[0]["mag"] != 30 or reloads[0]["mag"] + reloads[0]["reserve"] != 120 - 6:
    failures.append(f"expected one reload to a full magazine from the rifle and the box, got {reloads}")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
