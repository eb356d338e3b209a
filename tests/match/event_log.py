#!/usr/bin/env python3
"""The headless match's event log and map picture, end to end through the app.

Runs `zonefall --headless --scene 2 --seconds 30 --seed 5 --events FILE` twice and checks
that every line is a JSON object with `t` and `type`, that the pool and the releases are
there with their fields, that no number is missing (a NaN is written as null), that the bots'
events carry their fields and every bot death its kill and its loot box, that time never goes
back and that both runs wrote the same log; then a 60 s run twice on another seed, the same.
Then writes the map picture and checks its PNG header and size.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile


def run(app, args, workdir):
    profile = tempfile.mkdtemp(dir=workdir)
    cmd = [app, "--headless", "--scene", "2", "--profile", profile] + args
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}):\n{out.stdout}\n{out.stderr}")
    return out.stdout


def read_log(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            e = json.loads(line)
            assert isinstance(e.get("t"), (int, float)), f"line {n}: no t"
            assert isinstance(e.get("type"), str), f"line {n}: no type"
            events.append(e)
    ts = [e["t"] for e in events]
    assert ts == sorted(ts), "time goes back"
    return events, ts


def check_log(path):
    events, ts = read_log(path)
    of = lambda kind: [e for e in events if e["type"] == kind]
    start = of("match_start")
    assert len(start) == 1 and start[0]["bots"] == 20, start
    spawn = of("player_spawn")
    assert len(spawn) == 1 and len(spawn[0]["pos"]) == 3, spawn
    pool = of("bot_pool")
    assert len(pool) == 1 and pool[0]["count"] == 20 and abs(pool[0]["t"] - 10) < 0.1, pool
    releases = of("bot_release")
    assert len(releases) == 10, f"{len(releases)} releases"
    names = [r["name"] for r in releases]
    assert len(set(names)) == 10 and all(names), names
    assert all(len(r["pos"]) == 3 for r in releases)
    assert abs(releases[0]["t"] - 11) < 0.2, releases[0]
    survivors = of("survivors")
    assert survivors and survivors[-1]["count"] == 21, survivors[-1:]
    shown = [s["count"] for s in survivors]
    assert all(a != b for a, b in zip(shown, shown[1:])), "survivors logged without a change"
    check_bot_events(events, ts[-1] if ts else 0)
    return events


def numbers(value):
    """Every number in an event's value (a NaN or infinity is written as null)."""
    if isinstance(value, list):
        for v in value:
            yield from numbers(v)
    else:
        yield value


# Fields and their types of the bots' events.
BOT_FIELDS = {
    "bot_damage": {"name": str, "attacker": str, "weapon": int, "amount": (int, float),
                   "health": (int, float)},
    "bot_wake": {"name": str, "by": str},
    "bot_death": {"name": str, "cause": str, "killer": str, "weapon": int, "pos": list,
                  "dropped": int, "bullets": int},
    "loot_box": {"name": str, "pos": list, "items": list},
}
FRAME = 1 / 60


def check_bot_events(events, end):
    for e in events:
        for key, value in e.items():
            assert all(v is not None for v in numbers(value)), f"{e}: {key} is not a number"
        for field, kind in BOT_FIELDS.get(e["type"], {}).items():
            assert isinstance(e.get(field), kind), f"{e}: {field}"
    assert all(w["by"] in ("player", "zone", "hit") for w in events if w["type"] == "bot_wake")
    # A death reaches the kill feed 0.5 s later and leaves its loot box 1.5 s later.
    for death in (e for e in events if e["type"] == "bot_death"):
        assert death["cause"] in ("hit", "zone"), death
        assert death["bullets"] >= 0, death
        for kind, delay, key in (("kill", 0.5, "victim"), ("loot_box", 1.5, "name")):
            if death["t"] + delay + 2 * FRAME > end:
                continue
            later = [e for e in events if e["type"] == kind and e.get(key) == death["name"]
                     and 0 <= e["t"] - death["t"] - delay <= 2 * FRAME]
            assert len(later) == 1, f"{death}: {len(later)} {kind} lines {delay} s later"


def main():
    app, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    logs = []
    for i in range(2):
        path = os.path.join(workdir, f"events{i}.jsonl")
        text = run(app, ["--seconds", "30", "--seed", "5", "--events", path], workdir)
        assert "20 bots wait to be released" in text, text
        check_log(path)
        logs.append(open(path, "rb").read())
    assert logs[0] == logs[1], "the same seed wrote different logs"

    # A minute of play, with the loot spawned at every marker of the map from the seed.
    minute = []
    for i in range(2):
        path = os.path.join(workdir, f"minute{i}.jsonl")
        run(app, ["--seconds", "60", "--seed", "9", "--events", path], workdir)
        events, ts = read_log(path)
        check_bot_events(events, ts[-1] if ts else 0)
        minute.append(open(path, "rb").read())
    assert minute[0] == minute[1], "the same seed wrote different logs over a minute"

    png = os.path.join(workdir, "map.png")
    run(app, ["--frames", "1", "--map-png", png], workdir)
    with open(png, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    width, height = struct.unpack(">II", head[16:24])
    assert width >= 1024 and height >= 1024, (width, height)
    print("event log and map picture OK")


if __name__ == "__main__":
    main()
