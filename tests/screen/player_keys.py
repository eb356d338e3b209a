#!/usr/bin/env python3
"""Holds W down for 2 s through the X server on a virtual display and checks, from the
match's event log, that the player walked: it stands at its spawn point before the key,
has moved more than a metre after it, and stands still again once the key is up.

usage: player_keys.py ZONEFALL WORKDIR
Exit code 77 (skipped) when Xvfb or xdotool is not installed."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match_screenshot import fail, run_in_window  # noqa: E402

RUN_SECONDS = 14
SETTLE_SECONDS = 4  # after the window shows, before the key goes down
HOLD_SECONDS = 2


def xdotool(args, env, timeout=20):
    try:
        return subprocess.run(["xdotool"] + args, env=env, capture_output=True, text=True,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def focused_window(env, settle):
    """Waits for the game's window, lets it settle and focuses it; None when it never shows."""
    found = xdotool(["search", "--sync", "--onlyvisible", "--name", "^Zonefall$"], env)
    if not found or found.returncode != 0 or not found.stdout.split():
        return None
    window = found.stdout.split()[0]
    time.sleep(settle)
    xdotool(["windowfocus", "--sync", window], env)
    return window


def hold_w(env):
    """Finds the game's window, focuses it and holds W; False when the window never shows."""
    window = focused_window(env, SETTLE_SECONDS)
    if window is None:
        return False
    xdotool(["keydown", "--window", window, "w"], env)
    time.sleep(HOLD_SECONDS)
    xdotool(["keyup", "--window", window, "w"], env)
    return True


def flat_distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, workdir = sys.argv[1], sys.argv[2]
    if not shutil.which("xdotool"):
        print("xdotool is not installed: skipped")
        return 77
    os.makedirs(workdir, exist_ok=True)
    events = os.path.join(workdir, "events.jsonl")
    with tempfile.TemporaryDirectory() as profile:
        pressed, returncode, log = run_in_window(
            [exe, "--scene", "2", "--seconds", str(RUN_SECONDS), "--profile", profile,
             "--events", events], hold_w, 60)
    print(log[-2000:])
    if not pressed:
        fail("the game's window never showed")
    if returncode != 0:
        fail(f"zonefall exited with {returncode}")
    with open(events) as f:
        lines = [json.loads(line) for line in f]
    spawn = next((e["pos"] for e in lines if e["type"] == "player_spawn"), None)
    states = [e for e in lines if e["type"] == "player_state"]
    if spawn is None or len(states) < 4:
        fail(f"no player_spawn or too few player_state lines ({len(states)})")
    first, last, before_last = states[0], states[-1], states[-2]
    if flat_distance(first["pos"], spawn) > 0.1:
        fail(f"the player moved before the key went down: {first}")
    moved = flat_distance(last["pos"], spawn)
    if moved < 1.0:
        fail(f"the player is {moved:.2f} m from its spawn point after W was held for "
             f"{HOLD_SECONDS} s")
    if flat_distance(last["pos"], before_last["pos"]) > 0.05:
        fail(f"the player still moves after the key went up: {before_last} then {last}")
    print(f"the player walked {moved:.2f} m while W was held")
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
