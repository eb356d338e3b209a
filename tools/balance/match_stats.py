"""What one match's event log says for balancing, and the figures over many matches."""
import os
import re
import statistics

ZONE_WEAPON = 100
SURVIVOR_STEP = 5.0  # seconds between the samples of the survivors curve
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def weapon_names():
    """Weapon ids to names, in the order of the game's weapon table."""
    path = os.path.join(ROOT, "content", "match", "WeaponTable.cpp")
    try:
        labels = re.findall(r'\.label = "([^"]+)"', open(path, encoding="utf-8").read())
    except OSError:
        labels = []
    names = {i: name for i, name in enumerate(labels)}
    names[ZONE_WEAPON] = "zone"
    return names


def match_record(events, seed, rank, autoplay):
    """The figures of one match (a dict of plain values)."""
    of = lambda kind: [e for e in events if e.get("type") == kind]
    start = of("match_start")
    end = of("match_end")
    deaths = of("player_death")
    rec = {
        "seed": seed, "rank": rank, "autoplay": autoplay,
        "bots": start[0]["bots"] if start else None,
        "finished": bool(end),
        "result": end[0]["result"] if end else None,
        "length": end[0]["t"] if end else (events[-1]["t"] if events else 0.0),
        "player_death": deaths[0]["t"] if deaths else None,
        "player_killed_by_zone": bool(deaths) and deaths[0].get("weapon") == ZONE_WEAPON,
        "kill_reward": end[0]["kill"] if end else 0,
        "coins": sum(e["paid"] for e in of("coins")),
        "rank_ups": len(of("rank_up")),
    }
    # Placement: 1 for a win, else how many were alive (the player too) when it died.
    survivors = of("survivors")
    if rec["result"] == "win":
        rec["placement"] = 1
    elif deaths:
        alive = [s["count"] for s in survivors if s["t"] <= deaths[0]["t"] + 1e-6]
        rec["placement"] = alive[-1] if alive else (rec["bots"] or 0) + 1
    else:
        rec["placement"] = None
    released = {e["name"] for e in of("bot_release")}
    kills = {name: 0 for name in released}
    rec["weapon_kills"] = {}
    rec["deaths"] = []  # (t, "hit" or "zone")
    for d in of("bot_death"):
        rec["deaths"].append((d["t"], d["cause"]))
        if d["cause"] == "hit":
            if d["killer"] in kills:
                kills[d["killer"]] += 1
            w = str(d["weapon"])
            rec["weapon_kills"][w] = rec["weapon_kills"].get(w, 0) + 1
    for d in deaths:
        rec["deaths"].append((d["t"], "zone" if d["weapon"] == ZONE_WEAPON else "hit"))
        if d["killer"] in kills:
            kills[d["killer"]] += 1
        if d["weapon"] != ZONE_WEAPON:
            w = str(d["weapon"])
            rec["weapon_kills"][w] = rec["weapon_kills"].get(w, 0) + 1
    rec["bot_kills"] = sorted(kills.values(), reverse=True)
    # The player's kills: shots that killed a bot, by a killer that is no bot.
    rec["player_kills"] = sum(1 for d in of("bot_death")
                              if d["cause"] == "hit" and d["killer"] not in released)
    # Survivors (bots and player) every SURVIVOR_STEP s until the match ends.
    # None until the bots have entered (the count shown is 1 before that).
    curve, count, i = [], None, 0
    steps = int(rec["length"] // SURVIVOR_STEP) + 1
    for k in range(steps):
        t = k * SURVIVOR_STEP
        while i < len(survivors) and survivors[i]["t"] <= t:
            if count is not None or survivors[i]["count"] > 1:
                count = survivors[i]["count"]
            i += 1
        curve.append(count)
    rec["survivors"] = curve
    rec["zone"] = {}
    for s in of("zone_shrink"):
        rec["zone"].setdefault(str(s["stage"]), {})["begin"] = s["t"]
    for s in of("zone_stage"):
        # zone_stage names the next circle; the shrink that ended headed for the one before.
        rec["zone"].setdefault(str(s["stage"] - 1), {})["end"] = s["t"]
    return rec


def quantiles(values, qs=(0.1, 0.25, 0.5, 0.75, 0.9)):
    if not values:
        return {str(q): None for q in qs}
    s = sorted(values)
    out = {}
    for q in qs:
        pos = q * (len(s) - 1)
        lo = int(pos)
        hi = min(lo + 1, len(s) - 1)
        out[str(q)] = s[lo] + (s[hi] - s[lo]) * (pos - lo)
    return out


def wilson(wins, n, z=1.96):
    """95 % interval of a win rate from wins of n."""
    if n == 0:
        return (0.0, 0.0)
    p = wins / n
    d = 1 + z * z / n
    mid = (p + z * z / (2 * n)) / d
    half = z * ((p * (1 - p) / n + z * z / (4 * n * n)) ** 0.5) / d
    return (max(0.0, mid - half), min(1.0, mid + half))


def summary(records):
    """The figures over all matches, as summary.json holds them."""
    done = [r for r in records if r["finished"]]
    names = weapon_names()
    weapons = {}
    for r in done:
        for w, n in r["weapon_kills"].items():
            label = names.get(int(w), f"weapon {w}")
            weapons[label] = weapons.get(label, 0) + n
    causes = {"hit": 0, "zone": 0}
    for r in done:
        for _, cause in r["deaths"]:
            causes[cause] += 1
    groups = {}
    for r in done:
        key = (r["rank"], r["autoplay"])
        g = groups.setdefault(key, [0, 0])
        g[0] += r["result"] == "win"
        g[1] += 1
    win_rate = []
    for (rank, autoplay), (wins, n) in sorted(groups.items()):
        lo, hi = wilson(wins, n)
        win_rate.append({"rank": rank, "autoplay": autoplay, "matches": n, "wins": wins,
                         "rate": wins / n, "low95": lo, "high95": hi})
    stages = {}
    for r in done:
        for stage, times in r["zone"].items():
            stages.setdefault(stage, {"begin": [], "end": []})
            for k in ("begin", "end"):
                if k in times:
                    stages[stage][k].append(times[k])
    curves = {}
    for bots in sorted({r["bots"] for r in done if r["bots"]}):
        curves[str(bots)] = survivor_curve([r for r in done if r["bots"] == bots])
    bot_kills = [k for r in done for k in r["bot_kills"]]
    return {
        "matches": len(records),
        "finished": len(done),
        "unfinished_seeds": [r["seed"] for r in records if not r["finished"]],
        "wins": sum(r["result"] == "win" for r in done),
        "length_s": quantiles([r["length"] for r in done]),
        "placement": quantiles([r["placement"] for r in done if r["placement"] is not None]),
        "player_kills_mean": statistics.fmean([r["player_kills"] for r in done]) if done else 0,
        "kills_per_bot": {"mean": statistics.fmean(bot_kills) if bot_kills else 0,
                          "max": max(bot_kills, default=0),
                          "share_with_none": (sum(k == 0 for k in bot_kills) / len(bot_kills))
                          if bot_kills else 0},
        "kills_by_weapon": dict(sorted(weapons.items(), key=lambda kv: -kv[1])),
        "deaths_by_cause": causes,
        "player_zone_deaths": sum(r["player_killed_by_zone"] for r in done),
        "coins_per_match": quantiles([r["coins"] for r in done]),
        "rank_ups_per_match_mean": statistics.fmean([r["rank_ups"] for r in done]) if done else 0,
        "win_rate": win_rate,
        "zone_stages": {s: {"matches": len(v["begin"]), "begin": quantiles(v["begin"]),
                            "end": quantiles(v["end"])}
                        for s, v in sorted(stages.items(), key=lambda kv: int(kv[0]))},
        "survivors": survivor_curve(done),
        "survivors_by_bots": curves,
    }


def survivor_curve(records):
    """Quantiles of the survivors, every SURVIVOR_STEP s, over the matches still running."""
    longest = max((len(r["survivors"]) for r in records), default=0)
    curve = []
    for k in range(longest):
        alive = [r["survivors"][k] for r in records
                 if k < len(r["survivors"]) and r["survivors"][k] is not None]
        if not alive:
            continue
        q = quantiles(alive)
        curve.append({"t": k * SURVIVOR_STEP, "running": len(alive),
                      **{"p" + str(int(round(float(p) * 100))): v for p, v in q.items()}})
    return curve
