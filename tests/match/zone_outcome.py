#!/usr/bin/env python3
"""Whole matches with no input, from landing to the result, read from the event log.

Runs `zonefall --headless --scene 2 --seconds 900 --exit-after-match --seed S --events F` on
a fresh profile for seeds 1-10 (20 bots) and seed 1 with rank 2 (40 bots), and checks: one
`match_end` each; the zone's shrinks and stages at their times with their diameters; each
`bot_death` has its `kill` 0.5 s and its `loot_box` 1.5 s later (unless the run ended first);
`cause` "zone" exactly when `weapon` is 100; the survivors drop by one within 0.1 s of each
box; no zone damage once the end has begun; a loss has its `player_death` about 2 s before
`match_end`; `player_zone` alternates. Over all runs a bot dies by another bot's hand and one
by the zone.

Usage: zone_outcome.py ZONEFALL WORKDIR [SEED ...]
"""
import json
import math
import os
import sqlite3
import subprocess
import sys
import tempfile

SHRINKS = [61, 143, 255, 367, 479, 591]
STAGES = [(112, 820), (194, 500), (306, 300), (418, 170), (530, 90)]
NEAR = 0.5
FRAME = 0.05


def fresh_profile(workdir, rank):
    profile = tempfile.mkdtemp(dir=workdir)
    if rank:
        db = sqlite3.connect(os.path.join(profile, "prefs.db"))
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                   "kind TEXT CHECK(kind IN ('int','float','string')), value)")
        db.executemany("INSERT INTO prefs VALUES(?, 'int', ?)", [("InitValues", 1), ("Rank", rank)])
        db.commit()
        db.close()
    return profile


def run(app, seed, rank, workdir):
    profile = fresh_profile(workdir, rank)
    path = os.path.join(workdir, f"seed{seed}-rank{rank}.jsonl")
    cmd = [app, "--headless", "--scene", "2", "--seconds", "900", "--exit-after-match",
           "--seed", str(seed), "--profile", profile, "--events", path]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}):\n{out.stdout}\n{out.stderr}")
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def check(events, where, bots):
    of = lambda kind: [e for e in events if e["type"] == kind]
    last = events[-1]["t"]
    starts = of("match_start")
    assert len(starts) == 1 and starts[0]["bots"] == bots, f"{where}: {starts}"
    ends = of("match_end")
    assert len(ends) == 1 and ends[0]["t"] <= 900, f"{where}: match_end {ends}"
    end = ends[0]
    for e in events:
        for k, v in e.items():
            assert not (isinstance(v, float) and not math.isfinite(v)), f"{where}: {e}"

    for shrink, want in zip(of("zone_shrink"), SHRINKS):
        assert abs(shrink["t"] - want) <= NEAR, f"{where}: shrink at {shrink['t']}, not {want}"
    for stage, (want, dia) in zip(of("zone_stage"), STAGES):
        assert abs(stage["t"] - want) <= NEAR, f"{where}: stage at {stage['t']}, not {want}"
        assert abs(stage["dia"] - dia) <= 1, f"{where}: stage {stage}"

    kills, boxes, survivors = of("kill"), of("loot_box"), of("survivors")
    by_bot = by_zone = 0
    names = {e["name"] for e in of("bot_release")}
    for d in of("bot_death"):
        name, t = d["name"], d["t"]
        assert (d["cause"] == "zone") == (d["weapon"] == 100), f"{where}: {d}"
        if t + 0.5 <= last:
            row = [k for k in kills if k["victim"] == name and abs(k["t"] - t - 0.5) <= FRAME]
            assert len(row) == 1, f"{where}: {name} died at {t}: kill rows {row}"
        if t + 1.5 <= last:
            box = [b for b in boxes if b["name"] == name and abs(b["t"] - t - 1.5) <= FRAME]
            assert len(box) == 1, f"{where}: {name} died at {t}: boxes {box}"
            before = [s["count"] for s in survivors if s["t"] < box[0]["t"]]
            after = [s for s in survivors if box[0]["t"] <= s["t"] <= box[0]["t"] + 0.1]
            assert before and after and after[0]["count"] == before[-1] - 1, \
                f"{where}: survivors around {name}'s box: {before[-1:]} then {after[:1]}"
        if d["cause"] == "zone":
            by_zone += 1
        elif d["killer"] in names and d["killer"] != name:
            by_bot += 1

    # The end begins when the player dies (a loss) or when the last bot goes (a win).
    deaths = of("player_death")
    if end["result"] == "lose":
        assert len(deaths) == 1 and abs(end["t"] - deaths[0]["t"] - 2.0) <= 0.1, \
            f"{where}: player_death {deaths}, match_end at {end['t']}"
        begun = deaths[0]["t"]
    else:
        begun = end["t"] - 2.5
    late = [e for e in of("bot_damage") + of("player_damage")
            if e["t"] > begun + FRAME and (e.get("attacker") == "ZONE" or e.get("source") == "zone")]
    assert not late, f"{where}: zone damage after the end began at {begun}: {late[:2]}"

    inside = [e["inside"] for e in of("player_zone")]
    assert all(a != b for a, b in zip(inside, inside[1:])), f"{where}: player_zone {inside}"
    if inside:
        assert inside[0] is False, f"{where}: the player starts inside"
    return end["result"], by_bot, by_zone


def main():
    app, workdir = sys.argv[1], sys.argv[2]
    seeds = [int(s) for s in sys.argv[3:]] or list(range(1, 11))
    os.makedirs(workdir, exist_ok=True)
    runs = [(s, 0, 20) for s in seeds] + ([(1, 2, 40)] if not sys.argv[3:] else [])
    total_bot = total_zone = 0
    for seed, rank, bots in runs:
        where = f"seed {seed} rank {rank}"
        result, by_bot, by_zone = check(run(app, seed, rank, workdir), where, bots)
        print(f"{where}: {result}, {by_bot} bots killed by bots, {by_zone} by the zone")
        total_bot += by_bot
        total_zone += by_zone
    if not sys.argv[3:]:
        assert total_bot >= 1, "no bot was killed by another bot"
        assert total_zone >= 1, "no bot was killed by the zone"
    print("ok")


if __name__ == "__main__":
    main()
