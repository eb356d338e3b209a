#!/usr/bin/env python3
"""Soak: many seeded whole matches, each played twice, checked for anything wrong.

usage: soak.py [--matches N] [--jobs J] [--exe ZONEFALL] [--first-seed S]
               [--time-limit SECONDS] [--out DIR] [--keep]

Seeds S .. S+N-1 play whole headless matches (--exit-after-match), the odd ones with the
autopilot, each twice on a fresh profile. A seed fails on a sanitizer report, a crash or
any other non-zero exit, a run still going after the time limit, an event log line that
breaks docs/event-log.schema.json (a NaN or infinity is written as null and breaks it), a
log without its match_end, or two runs whose logs differ. Each failing seed gets one line
with the command that reproduces it; the logs of failing seeds stay in DIR (all of them
with --keep). Exit code 1 when any seed failed.
"""
import argparse
import concurrent.futures
import filecmp
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import event_schema  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")


def match_command(exe, seed, autoplay, events, profile):
    cmd = [exe, "--headless", "--scene", "2", "--seed", str(seed), "--exit-after-match",
           "--profile", profile, "--events", events]
    return cmd + (["--autoplay"] if autoplay else [])


def sanitizer_env():
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    return env


def play(exe, seed, autoplay, events, stderr_path, time_limit, env):
    """One run; None when it ended well, else what went wrong."""
    profile = tempfile.mkdtemp(prefix="zf-soak-profile-")
    try:
        with open(stderr_path, "w", encoding="utf-8", errors="replace") as err:
            try:
                run = subprocess.run(match_command(exe, seed, autoplay, events, profile),
                                     stdout=subprocess.DEVNULL, stderr=err, env=env,
                                     timeout=time_limit)
            except subprocess.TimeoutExpired:
                return f"hang: still running after {time_limit:g} s"
        with open(stderr_path, encoding="utf-8", errors="replace") as f:
            log = f.read()
        for mark in SANITIZER_MARKS:
            if mark in log:
                line = next(l for l in log.splitlines() if mark in l)
                return f"sanitizer report: {line.strip()[:200]}"
        if run.returncode < 0:
            return f"crash: signal {-run.returncode}"
        if run.returncode != 0:
            return f"exit code {run.returncode}"
        return None
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def soak_seed(exe, seed, out, time_limit, schema, env):
    """(seed, autoplay, faults, result of the match or None, game seconds, wall seconds)."""
    autoplay = seed % 2 == 1
    start = time.monotonic()
    faults, logs = [], []
    for run in ("a", "b"):
        events = os.path.join(out, f"seed-{seed}-{run}.jsonl")
        logs.append(events)
        why = play(exe, seed, autoplay, events, events[:-6] + ".stderr", time_limit, env)
        if why:
            faults.append(f"run {run}: {why}")
    result, length = None, 0.0
    if not faults:
        bad, events, _ = event_schema.check_file(schema, logs[0])
        faults += [f"event log {b}" for b in bad[:3]]
        if len(bad) > 3:
            faults.append(f"... and {len(bad) - 3} more lines that break the schema")
        ends = [e for e in events if e.get("type") == "match_end"]
        if not ends:
            faults.append("the event log has no match_end")
        else:
            result = ends[0].get("result")
        length = events[-1]["t"] if events else 0.0
        if not filecmp.cmp(logs[0], logs[1], shallow=False):
            faults.append("the two runs of the seed wrote different event logs")
    return seed, autoplay, faults, result, length, time.monotonic() - start


def warm_cache(exe, env):
    """One short run first, so that parallel matches read the cached map, never race to write
    it."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([exe, "--headless", "--scene", "2", "--seconds", "1", "--profile", d],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                       timeout=600)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--matches", type=int, default=1000)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--exe", default=os.path.join(ROOT, "build", "asan", "apps", "zonefall"))
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--time-limit", type=float, default=900,
                   help="seconds one run may take before it counts as a hang")
    p.add_argument("--out", default=os.path.join(ROOT, "soak"))
    p.add_argument("--keep", action="store_true", help="keep the logs of passing seeds too")
    a = p.parse_args(argv[1:])
    if a.matches < 1 or a.jobs < 1:
        p.error("--matches and --jobs must be at least 1")
    if not os.access(a.exe, os.X_OK):
        print(f"soak: no zonefall at {a.exe}; build it first (./dev build asan)")
        return 2
    os.makedirs(a.out, exist_ok=True)
    schema = event_schema.load_schema()
    env = sanitizer_env()
    warm_cache(a.exe, env)
    seeds = range(a.first_seed, a.first_seed + a.matches)
    print(f"soak: {a.matches} seeds from {a.first_seed}, each played twice, {a.jobs} at a time, "
          f"on {a.exe}", flush=True)
    start = time.monotonic()
    failed, results, slowest = [], {}, (0.0, None)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = [pool.submit(soak_seed, a.exe, s, a.out, a.time_limit, schema, env)
                   for s in seeds]
        for done, f in enumerate(concurrent.futures.as_completed(futures), 1):
            seed, autoplay, faults, result, length, wall = f.result()
            slowest = max(slowest, (wall, seed))
            key = "autopilot" if autoplay else "standing"
            results.setdefault(key, []).append(result)
            if faults:
                cmd = match_command(a.exe, seed, autoplay,
                                    os.path.join(a.out, f"seed-{seed}.jsonl"), "PROFILE")
                repro = shlex.join(cmd).replace("PROFILE", '"$(mktemp -d)"')
                if "ASAN_OPTIONS" not in os.environ:
                    repro = f"ASAN_OPTIONS={env['ASAN_OPTIONS']} {repro}"
                failed.append(seed)
                print(f"FAIL seed {seed} ({key}): {'; '.join(faults)}\n"
                      f"     reproduce: {repro}", flush=True)
            elif not a.keep:
                for run in ("a", "b"):
                    for ext in (".jsonl", ".stderr"):
                        os.remove(os.path.join(a.out, f"seed-{seed}-{run}{ext}"))
            if done % 50 == 0:
                print(f"soak: {done}/{a.matches} seeds, {len(failed)} failed, "
                      f"{time.monotonic() - start:.0f} s", flush=True)
    wall = time.monotonic() - start
    for key, rs in sorted(results.items()):
        wins = sum(r == "win" for r in rs)
        print(f"soak: {key}: {len(rs)} matches, {wins} won, {rs.count('lose')} lost")
    print(f"soak: {a.matches - len(failed)} passed, {len(failed)} failed in {wall:.0f} s "
          f"(slowest seed {slowest[1]}: {slowest[0]:.1f} s for its two runs)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
