#!/usr/bin/env python3
"""Replays of headless runs: the recorded profile comes along (a rank-2 player's match has
40 bots in its replay too, on no profile of the replay's own), the autopilot and a scripted
input replay to the same bytes, and flags that would change a replayed run are refused.

usage: replay_headless.py ZONEFALL WORKDIR
"""
import os
import shutil
import sqlite3
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(app, args, expect=0):
    out = subprocess.run([app] + args, capture_output=True, text=True, timeout=300)
    assert out.returncode == expect, (f"{' '.join(args)}: exit code {out.returncode}, not "
                                      f"{expect}\n{out.stderr[-3000:]}")
    return out


def rank_profile(folder, rank):
    os.makedirs(folder)
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, "
               "kind TEXT CHECK(kind IN ('int','float','string')), value)")
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)",
                   [("Rank", "int", rank), ("CamSX", "float", 0.9), ("NAME", "string", "Zed")])
    db.commit()
    db.close()


def same_replay(app, workdir, name, args):
    events, tape, again = (os.path.join(workdir, f"{name}.{ext}")
                           for ext in ("jsonl", "replay", "replayed.jsonl"))
    run(app, ["--headless", "--scene", "2", "--events", events, "--record", tape] + args)
    run(app, ["--headless", "--replay", tape, "--events", again])
    a, b = open(events, "rb").read(), open(again, "rb").read()
    assert a == b, f"{name}: the replay's event log differs from the run's"
    return a.decode()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    app, workdir = sys.argv[1], sys.argv[2]
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    profile = os.path.join(workdir, "profile")
    rank_profile(profile, 2)
    log = same_replay(app, workdir, "autopilot", ["--seed", "9", "--autoplay", "--seconds",
                                                  "40", "--profile", profile])
    assert '"type":"match_start","bots":40' in log, "the rank-2 profile did not reach the run"
    log = same_replay(app, workdir, "script", [
        "--seed", "5", "--seconds", "18", "--profile", os.path.join(workdir, "fresh"),
        "--input", os.path.join(ROOT, "docs", "examples", "pick-and-shoot.jsonl"),
        "--dummy=-98.6,-165"])
    assert '"hit":"TargetDummy"' in log, "the dummy did not come along with the replay"

    tape = os.path.join(workdir, "script.replay")
    for flag in (["--seed", "3"], ["--scene", "1"], ["--seconds", "5"], ["--autoplay"],
                 ["--profile", profile], ["--record", os.path.join(workdir, "x.replay")]):
        out = run(app, ["--headless", "--replay", tape] + flag, expect=2)
        assert f"{flag[0]} does not go with --replay" in out.stderr, out.stderr
    out = run(app, ["--headless", "--replay", os.path.join(workdir, "missing.replay")], 2)
    assert "cannot be read" in out.stderr, out.stderr
    print("autopilot and scripted runs replay to the same bytes; flags refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
