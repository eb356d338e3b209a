#!/usr/bin/env python3
"""Bots fighting through whole headless matches, read from the event log.

For each seed, runs `zonefall --headless --scene 2 --seconds 300 --seed S --events FILE`
twice and checks: both runs wrote the same bytes; no number in the log is NaN or infinite;
every `bot_death` has its `kill` row for the same name 0.5 s later and its `loot_box` 1.5 s
later; a zone death (`cause` "zone") is exactly one with weapon 100. Over all seeds at least
one bot must have been killed by another bot.

Bots meet rarely in the first five minutes (a few seeds in ten see a fight), so the default
takes ten seeds, run side by side.

Usage: bot_fights.py ZONEFALL WORKDIR [SEED ...]   (seeds 1-10 by default)
"""
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SECONDS = "300"
TOLERANCE = 0.05  # seconds; events are stamped at frame times


def run(app, seed, workdir):
    profile = tempfile.mkdtemp(dir=workdir)
    path = os.path.join(workdir, f"seed{seed}-{os.path.basename(profile)}.jsonl")
    cmd = [app, "--headless", "--scene", "2", "--seconds", SECONDS, "--seed", str(seed),
           "--profile", profile, "--events", path]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}):\n{out.stdout}\n{out.stderr}")
    with open(path, "rb") as f:
        return f.read()


def finite(value, where):
    if isinstance(value, float):
        assert math.isfinite(value), f"{where}: {value}"
    elif isinstance(value, list):
        for v in value:
            finite(v, where)
    elif isinstance(value, dict):
        for k, v in value.items():
            finite(v, f"{where}.{k}")


def check_seed(seed, raw):
    events = []
    for n, line in enumerate(raw.decode("utf-8").splitlines(), 1):
        # json accepts NaN and Infinity; the log must never hold them.
        e = json.loads(line, parse_constant=lambda c: float(c))
        finite(e, f"seed {seed} line {n} ({e.get('type')})")
        events.append(e)
    of = lambda kind: [e for e in events if e["type"] == kind]
    kills, boxes = of("kill"), of("loot_box")
    by_bots = 0
    bot_names = {e["name"] for e in of("bot_release")}
    for d in of("bot_death"):
        name, t = d["name"], d["t"]
        row = [k for k in kills if k["victim"] == name and abs(k["t"] - (t + 0.5)) <= TOLERANCE]
        assert len(row) == 1, f"seed {seed}: {name} died at {t}, kill rows {row}"
        box = [b for b in boxes if b["name"] == name and abs(b["t"] - (t + 1.5)) <= TOLERANCE]
        assert len(box) == 1, f"seed {seed}: {name} died at {t}, loot boxes {box}"
        assert (d["cause"] == "zone") == (d["weapon"] == 100), f"seed {seed}: {d}"
        if d["cause"] == "hit" and d["killer"] in bot_names and d["killer"] != name:
            by_bots += 1
    return len(of("bot_death")), by_bots


def main():
    app, workdir = sys.argv[1], sys.argv[2]
    seeds = [int(s) for s in sys.argv[3:]] or list(range(1, 11))
    os.makedirs(workdir, exist_ok=True)
    total_by_bots = 0
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        logs = {seed: (pool.submit(run, app, seed, workdir), pool.submit(run, app, seed, workdir))
                for seed in seeds}
    for seed in seeds:
        first, second = (f.result() for f in logs[seed])
        assert first == second, f"seed {seed}: two runs wrote different logs"
        deaths, by_bots = check_seed(seed, first)
        print(f"seed {seed}: {deaths} bot deaths, {by_bots} by bots")
        total_by_bots += by_bots
    assert total_by_bots >= 1, "no bot was killed by another bot"
    print("ok")


if __name__ == "__main__":
    main()
