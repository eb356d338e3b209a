#!/usr/bin/env python3
"""Balance report: many seeded headless matches through GNU parallel, then one page of plots.

usage: balance.py --exe ZONEFALL [--matches N] [--jobs J] [--rank R] [--autoplay]
                  [--first-seed S] [--out DIR] [--sshloginfile FILE] [--from-logs]

Seeds S .. S+N-1 (default 200 matches) each play a whole match (--exit-after-match). With
neither --rank nor --autoplay the matches are spread over ranks 0-3 and over the player with
and without the autopilot (seed by seed), so that the win rate by rank can be read; --rank
pins the player's rank, --autoplay puts the autopilot on in every match. GNU parallel runs
them, J at a time (default: every core); with --sshloginfile it spreads them over the
machines listed there as well (each with the repository built at the same path), and
nothing else changes. Every log is checked against docs/event-log.schema.json.

Writes DIR/report.html (one self-contained page), the plots as DIR/plots/*.png, the figures
as DIR/summary.json and the logs as DIR/logs/. --from-logs redoes the report from the logs
of an earlier run without playing.
"""
import argparse
import base64
import html
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEBIAN_PYTHON = "/usr/bin/python3"

try:
    import matplotlib  # noqa: F401
except ImportError:
    # Debian's python3-matplotlib belongs to Debian's Python, which another python3 first on
    # the PATH may not see.
    if os.path.exists(DEBIAN_PYTHON) and os.path.realpath(sys.executable) != \
            os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    sys.exit("balance: matplotlib is missing; ./dev setup installs python3-matplotlib")

sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "soak"))
import event_schema  # noqa: E402
import match_stats  # noqa: E402
import plots  # noqa: E402

MIXED_RANKS = (0, 1, 2, 3)


def plan(a):
    """(seed, rank, autoplay) of every match."""
    jobs = []
    for i in range(a.matches):
        seed = a.first_seed + i
        rank = a.rank if a.rank is not None else MIXED_RANKS[i % len(MIXED_RANKS)]
        if a.autoplay:
            autoplay = True
        elif a.rank is not None:
            autoplay = i % 2 == 1
        else:
            autoplay = (i // len(MIXED_RANKS)) % 2 == 0
        jobs.append((seed, rank, autoplay))
    return jobs


def log_name(seed, rank, autoplay):
    return f"seed{seed}-rank{rank}-{'auto' if autoplay else 'stand'}.jsonl"


def play(a, jobs, logs):
    """Runs the matches through GNU parallel; returns the wall seconds."""
    parallel = shutil.which("parallel")
    if not parallel:
        sys.exit("balance: GNU parallel is missing; ./dev setup installs it")
    table = os.path.join(a.out, "matches.tsv")
    with open(table, "w") as f:
        for seed, rank, autoplay in jobs:
            f.write(f"{seed}\t{rank}\t{int(autoplay)}\n")
    cmd = [parallel, "--will-cite", "--colsep", "\t", "--jobs", str(a.jobs), "--halt", "never",
           "--joblog", os.path.join(a.out, "joblog.tsv"),
           "--results", os.path.join(logs, "seed{1}-rank{2}-{3}.out")]
    if a.sshloginfile:
        cmd += ["--sshloginfile", a.sshloginfile]
    cmd += [sys.executable, os.path.join(HERE, "run_match.py"), os.path.abspath(a.exe),
            "{1}", "{2}", "{3}", "::::", table]
    start = time.monotonic()
    env = dict(os.environ, PARALLEL_HOME=os.path.join(a.out, ".parallel"))
    subprocess.run(cmd, stdout=subprocess.DEVNULL, env=env, check=False)
    wall = time.monotonic() - start
    # parallel names the output by the arguments; give each log its plain name.
    for seed, rank, autoplay in jobs:
        out = os.path.join(logs, f"seed{seed}-rank{rank}-{int(autoplay)}.out")
        if os.path.exists(out):
            os.replace(out, os.path.join(logs, log_name(seed, rank, autoplay)))
        for extra in (".err", ".seq"):
            if os.path.exists(out + extra):
                if extra == ".err" and os.path.getsize(out + extra):
                    os.replace(out + extra, os.path.join(
                        logs, log_name(seed, rank, autoplay)[:-6] + ".stderr"))
                else:
                    os.remove(out + extra)
    return wall


def read_logs(jobs, logs, schema):
    records, faults = [], []
    for seed, rank, autoplay in jobs:
        path = os.path.join(logs, log_name(seed, rank, autoplay))
        if not os.path.exists(path):
            faults.append(f"seed {seed}: no event log")
            continue
        bad, events, _ = event_schema.check_file(schema, path)
        faults += bad[:5]
        records.append(match_stats.match_record(events, seed, rank, autoplay))
    return records, faults


def figure_rows(s):
    q = lambda d, k: "-" if d[k] is None else f"{d[k]:.0f}"
    rows = [
        ("matches (finished)", f"{s['matches']} ({s['finished']})"),
        ("wins", f"{s['wins']} ({100 * s['wins'] / max(s['finished'], 1):.0f} %)"),
        ("match length, median (10-90 %)",
         f"{q(s['length_s'], '0.5')} s ({q(s['length_s'], '0.1')}-{q(s['length_s'], '0.9')} s)"),
        ("placement, median", q(s["placement"], "0.5")),
        ("player kills per match, mean", f"{s['player_kills_mean']:.2f}"),
        ("kills per bot, mean / most", f"{s['kills_per_bot']['mean']:.2f} / "
                                       f"{s['kills_per_bot']['max']}"),
        ("deaths: shot / zone", f"{s['deaths_by_cause']['hit']} / "
                                f"{s['deaths_by_cause']['zone']}"),
        ("coins per match, median", q(s["coins_per_match"], "0.5")),
        ("rank-ups per match, mean", f"{s['rank_ups_per_match_mean']:.2f}"),
    ]
    if "wall_seconds" in s:
        rows.append(("wall time / matches per second",
                     f"{s['wall_seconds']:.1f} s / {s['matches_per_second']:.2f} "
                     f"({s['jobs']} jobs)"))
    return rows


def write_report(path, a, s, pictures, faults):
    parts = [
        "<!doctype html><html><head><meta charset='utf-8'><title>Zonefall balance</title>",
        "<style>body{font-family:sans-serif;max-width:1100px;margin:2em auto;color:#222}"
        "table{border-collapse:collapse}td{padding:2px 12px;border-bottom:1px solid #ddd}"
        "img{max-width:100%;border:1px solid #eee}figure{margin:2em 0}"
        "figcaption{color:#555}.bad{color:#b00}</style></head><body>",
        "<h1>Zonefall balance report</h1>",
        f"<p>{s['matches']} seeded headless matches from seed {a.first_seed}; "
        f"{html.escape(s['mix'])}.</p><table>",
    ]
    parts += [f"<tr><td>{html.escape(k)}</td><td>{html.escape(v)}</td></tr>"
              for k, v in figure_rows(s)]
    parts.append("</table>")
    if faults:
        parts.append(f"<h2 class='bad'>{len(faults)} faults in the logs</h2><ul>")
        parts += [f"<li>{html.escape(f)}</li>" for f in faults[:50]]
        parts.append("</ul>")
    for title, png, caption in pictures:
        data = base64.b64encode(open(png, "rb").read()).decode()
        parts.append(f"<figure><h2>{html.escape(title)}</h2>"
                     f"<img alt='{html.escape(title)}' src='data:image/png;base64,{data}'>"
                     f"<figcaption>{html.escape(caption)}</figcaption></figure>")
    parts.append("<p>The figures are also in summary.json; the logs in logs/.</p></body></html>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--exe", default=os.path.join(ROOT, "build", "dev", "apps", "zonefall"))
    p.add_argument("--matches", type=int, default=200)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--rank", type=int)
    p.add_argument("--autoplay", action="store_true")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--out", default=os.path.join(ROOT, "balance"))
    p.add_argument("--sshloginfile")
    p.add_argument("--from-logs", action="store_true")
    a = p.parse_args(argv[1:])
    if a.matches < 1 or a.jobs < 1 or (a.rank is not None and a.rank < 0):
        p.error("--matches and --jobs must be at least 1, --rank at least 0")
    logs = os.path.join(a.out, "logs")
    os.makedirs(logs, exist_ok=True)
    jobs = plan(a)
    wall = None
    if not a.from_logs:
        if not os.access(a.exe, os.X_OK):
            sys.exit(f"balance: no zonefall at {a.exe}; build it first (./dev build)")
        # One short run first, so that parallel matches read the cached map, never race to
        # write it.
        subprocess.run([a.exe, "--headless", "--scene", "2", "--seconds", "1", "--profile",
                        os.path.join(a.out, ".warm-profile")], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        print(f"balance: {a.matches} matches, {a.jobs} at a time", flush=True)
        wall = play(a, jobs, logs)
    records, faults = read_logs(jobs, logs, event_schema.load_schema())
    s = match_stats.summary(records)
    s["mix"] = (f"rank {a.rank}" if a.rank is not None else
                f"ranks {', '.join(map(str, MIXED_RANKS))} in turn") + (
        ", autopilot in every match" if a.autoplay else
        ", autopilot in half of the matches")
    s["schema_faults"] = faults
    if wall is not None:
        s.update(wall_seconds=wall, jobs=a.jobs, matches_per_second=a.matches / wall)
    else:
        # A report redone from the logs keeps the timing of the run that played them.
        try:
            with open(os.path.join(a.out, "summary.json")) as f:
                old = json.load(f)
            s.update({k: old[k] for k in ("wall_seconds", "jobs", "matches_per_second")
                      if k in old})
        except (OSError, ValueError):
            pass
    s["per_match"] = [{k: r[k] for k in ("seed", "rank", "autoplay", "bots", "result",
                                         "length", "placement", "player_kills", "kill_reward", "coins",
                                         "rank_ups")} for r in records]
    with open(os.path.join(a.out, "summary.json"), "w") as f:
        json.dump(s, f, indent=1)
    pictures = plots.all_plots(records, s, os.path.join(a.out, "plots"))
    write_report(os.path.join(a.out, "report.html"), a, s, pictures, faults)
    for line in faults[:20]:
        print(f"balance: {line}")
    done = f" in {wall:.1f} s ({a.matches / wall:.2f} matches/s)" if wall else ""
    print(f"balance: {s['finished']} of {s['matches']} matches finished{done}; "
          f"{len(faults)} log faults; {os.path.join(a.out, 'report.html')}")
    return 1 if faults or s["finished"] < s["matches"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
