#!/usr/bin/env python3
"""A windowed match on a virtual display, played with keys and the mouse through the X server
(about 30 s: take the loot in front of the spawn point, aim and fire with the captured
pointer, look around, walk, strafe and jump), recorded with --record; the recording replayed
--headless writes the same event-log bytes as the window did. The same recording with a frame
removed, from another game version, cut off, or with a bad line, is refused with exit code 2
and the line at fault, before anything is played.

usage: replay_record.py ZONEFALL WORKDIR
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
from menu_end_to_end import prepare_run  # noqa: E402
from player_keys import focused_window, xdotool  # noqa: E402

RUN_SECONDS = 30
SETTLE_SECONDS = 3


def tap(window, key, env, hold=0.1):
    xdotool(["keydown", "--window", window, key], env)
    time.sleep(hold)
    xdotool(["keyup", "--window", window, key], env)


def play(env):
    """Plays the match through the X server; False when the window never shows."""
    window = focused_window(env, SETTLE_SECONDS)
    if window is None:
        return False
    for _ in range(4):  # helmet, aid kit, ammunition, rifle
        tap(window, "f", env)
        time.sleep(0.4)
    tap(window, "F1", env)  # capture the pointer: the mouse looks and fires
    time.sleep(0.3)
    xdotool(["mousedown", "3"], env)
    time.sleep(0.5)
    for _ in range(5):
        xdotool(["mousedown", "1"], env)
        time.sleep(0.12)
        xdotool(["mouseup", "1"], env)
        time.sleep(0.4)
        xdotool(["mousemove_relative", "--", "0", "-6"], env)
        time.sleep(0.2)
    xdotool(["mouseup", "3"], env)
    tap(window, "r", env)
    for dx in (40, -80, 40):
        xdotool(["mousemove_relative", "--", str(dx), "0"], env)
        time.sleep(0.3)
    xdotool(["keydown", "--window", window, "w"], env)
    time.sleep(2.5)
    tap(window, "space", env)
    time.sleep(1.0)
    xdotool(["keydown", "--window", window, "Shift_L"], env)
    time.sleep(2.0)
    xdotool(["keyup", "--window", window, "Shift_L"], env)
    xdotool(["keyup", "--window", window, "w"], env)
    tap(window, "a", env, hold=1.0)
    tap(window, "d", env, hold=0.6)
    return True


def record(exe, workdir, profile, events):
    tape = os.path.join(workdir, "match.replay")
    played, returncode, log = run_in_window(
        [exe, "--scene", "2", "--seed", "5", "--seconds", str(RUN_SECONDS), "--profile",
         profile, "--events", events, "--record", tape], play, 120, "1280x720x24")
    if not played:
        fail("the game's window never showed")
    if returncode != 0:
        fail(f"the windowed run ended with {returncode}:\n{log[-3000:]}")
    return tape


def replay(exe, tape, events):
    return subprocess.run([exe, "--headless", "--replay", tape, "--events", events],
                          capture_output=True, text=True, timeout=300)


def check_played(events):
    log = [json.loads(line) for line in open(events, encoding="utf-8")]
    kinds = {e["type"] for e in log}
    for kind in ("pickup", "shot", "player_state"):
        if kind not in kinds:
            fail(f"the windowed match has no {kind}: the keys did not play it ({sorted(kinds)})")
    states = [e["pos"] for e in log if e["type"] == "player_state"]
    moved = max(((a[0] - states[0][0]) ** 2 + (a[2] - states[0][2]) ** 2) ** 0.5
                for a in states)
    if moved < 3:
        fail(f"the player moved only {moved:.1f} m")
    print(f"windowed match: {len(log)} events, {sum(e['type'] == 'shot' for e in log)} shots, "
          f"{sum(e['type'] == 'pickup' for e in log)} pickups, moved {moved:.1f} m")


def broken_copies(tape, workdir):
    """(what, file, words the refusal must hold) for each damaged copy of the tape."""
    lines = open(tape, encoding="utf-8").read().split("\n")[:-1]
    middle = len(lines) // 2

    def write(name, text):
        path = os.path.join(workdir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    header = json.loads(lines[0])
    header["game"] = "0.0.1"
    other = [json.dumps(header)] + lines[1:]
    whole = "\n".join(lines) + "\n"
    return [
        ("a frame removed", write("gap.replay", "\n".join(lines[:middle] + lines[middle + 1:])
                                  + "\n"), [f"line {middle + 1}:", "should be"]),
        ("another version", write("other.replay", "\n".join(other) + "\n"),
         ["line 1:", "recorded by zonefall 0.0.1"]),
        ("cut off", write("cut.replay", whole[:len(whole) * 2 // 3]), ["cut off"]),
        ("cut at a line end", write("short.replay", "\n".join(lines[:middle]) + "\n"),
         [f"line {middle + 1}:", "without its closing line"]),
        ("a bad line", write("bad.replay", "\n".join(lines[:middle] + ["{\"f\": oops"] +
                                                     lines[middle + 1:]) + "\n"),
         [f"line {middle + 1}:", "not a JSON object"]),
    ]


def main():
    run = prepare_run(sys.argv, __doc__)
    if isinstance(run, int):
        return run
    exe, workdir, profile, events = run
    tape = record(exe, workdir, profile, events)
    check_played(events)

    again = os.path.join(workdir, "replayed.jsonl")
    run = replay(exe, tape, again)
    if run.returncode != 0:
        fail(f"the replay ended with {run.returncode}:\n{run.stderr[-3000:]}")
    if open(events, "rb").read() != open(again, "rb").read():
        subprocess.run(["diff", events, again])
        fail("the replay's event log differs from the windowed match's")
    print(f"replayed headless: the same {os.path.getsize(events)} bytes of event log")

    for what, path, words in broken_copies(tape, workdir):
        out_events = path + ".jsonl"
        run = replay(exe, path, out_events)
        message = run.stderr.strip()
        if run.returncode != 2:
            fail(f"{what}: exit code {run.returncode}, not 2:\n{message[-2000:]}")
        if not all(w in message for w in words) or path not in message:
            fail(f"{what}: the refusal '{message}' lacks {words} or the file's name")
        if os.path.exists(out_events):
            fail(f"{what}: a refused replay still wrote an event log")
        print(f"{what}: refused: {message}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
