#!/usr/bin/env python3
"""One balance match: runs a whole headless match and prints its event log on standard out.

usage: run_match.py ZONEFALL SEED RANK AUTOPLAY

RANK (0-based) is written into a fresh profile before the match, as a player of that rank
would have it; AUTOPLAY 1 puts the autopilot on the player. The game's own lines are
dropped; the exit code is the game's. GNU parallel runs this on each machine it is given
(locally, or on the hosts of --sshloginfile), and keeps what it prints.
"""
import os
import sqlite3
import subprocess
import sys
import tempfile


def profile_with_rank(folder, rank):
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, "
               "kind TEXT CHECK(kind IN ('int','float','string')), value)")
    db.execute("INSERT INTO prefs VALUES ('Rank', 'int', ?)", (rank,))
    db.commit()
    db.close()


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    exe, seed, rank, autoplay = argv[1], argv[2], int(argv[3]), argv[4] == "1"
    with tempfile.TemporaryDirectory(prefix="zf-balance-") as work:
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        if rank > 0:
            profile_with_rank(profile, rank)
        events = os.path.join(work, "events.jsonl")
        cmd = [exe, "--headless", "--scene", "2", "--seed", seed, "--exit-after-match",
               "--profile", profile, "--events", events] + (["--autoplay"] if autoplay else [])
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr[-4000:])
        if os.path.exists(events):
            with open(events, "rb") as f:
                sys.stdout.buffer.write(f.read())
        return run.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
