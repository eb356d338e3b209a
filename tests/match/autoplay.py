#!/usr/bin/env python3
"""Matches played by the autopilot (--autoplay) from landing to the result.

Runs `zonefall --headless --scene 2 --autoplay --exit-after-match --seed S --events F` on a
fresh profile for seeds 1-20 and reports each result; every match must reach `match_end`, at
least one must be a win, and seed 1 must write the same bytes twice (as it must without the
autopilot).

Usage: autoplay.py ZONEFALL WORKDIR
"""
import json
import os
import subprocess
import sys
import tempfile


def run(app, seed, workdir, autoplay=True):
    profile = tempfile.mkdtemp(dir=workdir)
    path = os.path.join(workdir, f"seed{seed}-{os.path.basename(profile)}.jsonl")
    cmd = [app, "--headless", "--scene", "2", "--exit-after-match", "--seed", str(seed),
           "--profile", profile, "--events", path] + (["--autoplay"] if autoplay else [])
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}):\n{out.stdout}\n{out.stderr}")
    with open(path, "rb") as f:
        return f.read()


def main():
    app, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    wins = 0
    for seed in range(1, 21):
        raw = run(app, seed, workdir)
        events = [json.loads(line) for line in raw.decode("utf-8").splitlines()]
        ends = [e for e in events if e["type"] == "match_end"]
        assert len(ends) == 1, f"seed {seed}: no end (last event at {events[-1]['t']} s)"
        paid = sum(1 for e in events if e["type"] == "coins" and e["t"] < ends[0]["t"])
        print(f"seed {seed}: {ends[0]['result']} at {ends[0]['t']:.0f} s, {paid} paid kills")
        wins += ends[0]["result"] == "win"
        if seed == 1:
            assert raw == run(app, seed, workdir), "seed 1 with the autopilot: two different logs"
            plain = run(app, seed, workdir, autoplay=False)
            assert plain == run(app, seed, workdir, autoplay=False), "seed 1: two different logs"
    print(f"{wins} wins, {20 - wins} losses")
    assert wins >= 1, "the autopilot never won"


if __name__ == "__main__":
    main()
