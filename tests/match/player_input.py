#!/usr/bin/env python3
"""Scripted control input (--input) and the player's state in the event log.

Usage: player_input.py ZONEFALL WORKDIR WALK_JSONL

The sample docs/examples/walk.jsonl stands 2 s, walks forward 10 s, sprints 10 s, stops
and jumps. Its player_state lines must show the player on the ground at its spawn point,
then at walking and then sprinting speed, then off the ground; the same seed and input
give the same bytes. Lines the app cannot use end it with exit code 2 before the run,
naming the file and the line.
"""
import json
import os
import subprocess
import sys
import tempfile

WALK_SPEED, SPRINT_SPEED, SPEED_TOLERANCE = 1.7, 6.0, 0.35
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


class Run:
    def __init__(self, app, workdir):
        self.app, self.workdir = app, workdir
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}

    def __call__(self, args, timeout=120):
        profile = tempfile.mkdtemp(dir=self.workdir, prefix="profile-")
        cmd = [self.app, "--headless", "--profile", profile] + args
        try:
            out = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout,
                                 env=self.env)
        except subprocess.TimeoutExpired:
            sys.exit(f"{' '.join(cmd)} still ran after {timeout} s")
        return out.returncode, out.stderr

    def walk(self, walk_jsonl, name):
        events = os.path.join(self.workdir, name)
        rc, err = self(["--scene", "2", "--seed", "3", "--seconds", "40",
                        "--input", walk_jsonl, "--events", events])
        if rc != 0:
            sys.exit(f"the walk run ended with {rc}: {err}")
        with open(events, "rb") as f:
            return f.read()


def states_between(events, start, end):
    return [e for e in events if e["type"] == "player_state" and start <= e["t"] <= end]


def check_walk(data):
    events = [json.loads(line) for line in data.splitlines()]
    spawn = next((e for e in events if e["type"] == "player_spawn"), None)
    if spawn is None:
        failures.append("no player_spawn line")
        return
    standing = states_between(events, 0, 2)
    check(len(standing) == 2, f"player_state at 1 s and 2 s, got {len(standing)}")
    for e in standing:
        flat = ((e["pos"][0] - spawn["pos"][0]) ** 2 + (e["pos"][2] - spawn["pos"][2]) ** 2) ** 0.5
        check(flat < 0.1, f"at {e['t']} s the player is {flat:.2f} m from its spawn point")
        check(e["grounded"] and e["speed"] < 0.05, f"at {e['t']} s not standing: {e}")
        check(e["health"] == 100 and e["extra"] == 0, f"at {e['t']} s health and extra: {e}")
    # A second after each change, for the speed to settle.
    for start, end, speed, gait in ((4, 12, WALK_SPEED, "walking"),
                                    (14, 22, SPRINT_SPEED, "sprinting")):
        lines = states_between(events, start, end)
        check(len(lines) == end - start + 1, f"one player_state per second while {gait}")
        for e in lines:
            check(abs(e["speed"] - speed) <= SPEED_TOLERANCE and e["grounded"],
                  f"{gait} at {e['t']} s: speed {e['speed']} m/s, not about {speed}")
    stopped = states_between(events, 24, 24)
    jumped = states_between(events, 25, 25)
    if stopped and jumped:
        check(jumped[0]["pos"][1] - stopped[0]["pos"][1] > 0.2,
              f"the jump at 24.8 s did not lift the player: {stopped[0]} then {jumped[0]}")
    else:
        failures.append("no player_state at 24 s and 25 s")


# Files the app refuses: (name, text, line named in the message, words of the message).
WALK = '{"t": 1, "axis": "Vertical", "value": 1}\n'
REFUSED = [
    ("cut off", WALK + '{"t": 2, "axis": "Vert', 2, "not valid JSON"),
    ("not JSON", "t=1 axis=Vertical\n", 1, "not valid JSON"),
    ("no t", '{"axis": "Vertical", "value": 1}\n', 1, 'missing field "t"'),
    ("axis without value", '{"t": 1, "axis": "Vertical"}\n', 1, 'missing field "value"'),
    ("button without down", WALK + '{"t": 2, "button": "Jump"}\n', 2, 'missing field "down"'),
    ("neither control", '{"t": 1, "value": 1}\n', 1, 'either an "axis" or a "button"'),
    ("both controls", '{"t": 1, "axis": "Vertical", "button": "Jump", "value": 1}\n', 1,
     'either an "axis" or a "button"'),
    ("t as text", '{"t": "1", "axis": "Vertical", "value": 1}\n', 1, '"t" must be a number'),
    ("t below 0", '{"t": -1, "axis": "Vertical", "value": 1}\n', 1, '"t" must be a number'),
    ("value as text", '{"t": 1, "axis": "Vertical", "value": "1"}\n', 1,
     '"value" must be a number'),
    ("value beyond a float", '{"t": 1, "axis": "Vertical", "value": 1e300}\n', 1,
     '"value" must be a number'),
    ("down as a number", '{"t": 1, "button": "Jump", "down": 1}\n', 1,
     '"down" must be true or false'),
    ("axis name a number", '{"t": 1, "axis": 3, "value": 1}\n', 1, '"axis" must be a string'),
    ("t going back", WALK + '{"t": 0.5, "axis": "Vertical", "value": 0}\n', 2,
     '"t" goes back in time'),
    ("unknown axis", '{"t": 1, "axis": "Verticle", "value": 1}\n', 1,
     'no axis is called "Verticle"'),
    ("a button as axis", '{"t": 1, "axis": "Jump", "value": 1}\n', 1,
     'no axis is called "Jump"'),
    ("unknown button", '{"t": 1, "button": "Jmp", "down": true}\n', 1,
     'no button is called "Jmp"'),
    ("misspelt field", '{"t": 1, "axis": "Vertical", "vaule": 1}\n', 1, 'unknown field "vaule"'),
    ("an array", "[1, 2]\n", 1, "one JSON object"),
    ("counted past blank lines", "\n" + WALK + "\n  \n{}\n", 5, 'missing field "t"'),
]
# Files that play: blank lines, Windows line ends, a last line without its end, no lines.
ACCEPTED = [
    ("blank lines and CRLF", "\r\n" + WALK.replace("\n", "\r\n") + "\r\n"),
    ("no final newline", WALK + '{"t": 1, "button": "Jump", "down": true}'),
    ("empty", ""),
]


def check_files(run):
    for name, text, line, words in REFUSED:
        path = os.path.join(run.workdir, name.replace(" ", "-") + ".jsonl")
        with open(path, "w", newline="") as f:
            f.write(text)
        rc, err = run(["--frames", "1", "--input", path])
        check(rc == 2 and f"{path}:{line}: " in err and words in err,
              f"{name}: exit {rc}, wanted 2 and '{path}:{line}: ... {words}' in: {err.strip()}")
    for name, text in ACCEPTED:
        path = os.path.join(run.workdir, name.replace(" ", "-") + ".jsonl")
        with open(path, "w", newline="") as f:
            f.write(text)
        rc, err = run(["--frames", "1", "--input", path])
        check(rc == 0, f"{name}: exit {rc}: {err.strip()}")
    for name, path, words in (("missing file", os.path.join(run.workdir, "none.jsonl"),
                               "cannot read it"),
                              ("a folder", run.workdir, "a folder")):
        rc, err = run(["--frames", "1", "--input", path])
        check(rc == 2 and words in err, f"{name}: exit {rc}: {err.strip()}")


def main():
    app, workdir, walk_jsonl = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(workdir, exist_ok=True)
    run = Run(app, workdir)
    first = run.walk(walk_jsonl, "walk-1.jsonl")
    check_walk(first)
    check(run.walk(walk_jsonl, "walk-2.jsonl") == first,
          "the same seed and input gave a different event log")
    check_files(run)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
