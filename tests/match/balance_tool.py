#!/usr/bin/env python3
"""The balance tool (tools/balance): what it reads from a match's log, on a small fixture,
and a short real run through GNU parallel to its page, pictures and summary.

usage: balance_tool.py ZONEFALL WORKDIR
Exit code 77 (skipped) when GNU parallel or matplotlib is not installed (./dev setup
installs both)."""
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "balance"))
import match_stats  # noqa: E402

# A lost match in short: two bots, one shot by the player (Player1), the player shot by the
# other with two alive, the zone's first shrink begun and ended.
FIXTURE = [
    {"t": 0.0, "type": "match_start", "bots": 20},
    {"t": 11.0, "type": "bot_release", "name": "Ann", "pos": [0, 0, 0]},
    {"t": 12.0, "type": "bot_release", "name": "Bo", "pos": [0, 0, 0]},
    {"t": 12.0, "type": "survivors", "count": 3},
    {"t": 61.0, "type": "zone_shrink", "stage": 0, "from": 1500, "to": 820,
     "center": [0, 0]},
    {"t": 70.0, "type": "bot_death", "name": "Bo", "cause": "hit", "killer": "Player1",
     "weapon": 0, "pos": [0, 0, 0], "dropped": -1, "bullets": 0},
    {"t": 70.5, "type": "survivors", "count": 2},
    {"t": 80.0, "type": "player_death", "killer": "Ann", "weapon": 3},
    {"t": 80.5, "type": "survivors", "count": 1},
    {"t": 82.0, "type": "coins", "paid": 15, "coin": 15, "rank": 0},
    {"t": 82.0, "type": "match_end", "result": "lose", "kill": 15, "win": 0, "ad": 0,
     "total": 15},
    {"t": 112.0, "type": "zone_stage", "stage": 1, "dia": 820, "next": 30},
]


def check_fixture():
    r = match_stats.match_record(FIXTURE, 1, 0, True)
    expected = {"result": "lose", "length": 82.0, "placement": 2, "player_kills": 1,
                "coins": 15, "bot_kills": [1, 0], "zone": {"0": {"begin": 61.0, "end": 112.0}},
                "weapon_kills": {"0": 1, "3": 1}}
    for key, want in expected.items():
        assert r[key] == want, f"{key}: {r[key]} where {want} was due"
    # The survivors curve starts once the bots have entered.
    assert r["survivors"][:3] == [None, None, None] and r["survivors"][3] == 3, r["survivors"]
    s = match_stats.summary([r])
    assert s["win_rate"] == [{"rank": 0, "autoplay": True, "matches": 1, "wins": 0, "rate": 0.0,
                              "low95": 0.0, "high95": s["win_rate"][0]["high95"]}], s["win_rate"]
    assert s["deaths_by_cause"] == {"hit": 2, "zone": 0}, s["deaths_by_cause"]


def have_tools():
    if not shutil.which("parallel"):
        return False
    for python in (sys.executable, "/usr/bin/python3"):
        if os.path.exists(python) and subprocess.run(
                [python, "-c", "import matplotlib"], capture_output=True).returncode == 0:
            return True
    return False


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    app, workdir = sys.argv[1], sys.argv[2]
    check_fixture()
    if not have_tools():
        print("GNU parallel or matplotlib is not installed: skipped")
        return 77
    shutil.rmtree(workdir, ignore_errors=True)
    run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "balance", "balance.py"),
                          "--exe", app, "--matches", "8", "--jobs", "4", "--out", workdir],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout[-2000:], run.stderr[-2000:])
    assert run.returncode == 0, f"exit code {run.returncode}"
    s = json.load(open(os.path.join(workdir, "summary.json")))
    assert s["matches"] == 8 and s["finished"] == 8, s["matches"]
    assert {(r["rank"], r["autoplay"]) for r in s["win_rate"]} == {
        (rank, pilot) for rank in range(4) for pilot in (True, False)}, s["win_rate"]
    assert s["matches_per_second"] > 0 and not s["schema_faults"]
    page = open(os.path.join(workdir, "report.html"), encoding="utf-8").read()
    pictures = re.findall(r"src='data:image/png;base64,([A-Za-z0-9+/=]+)'", page)
    assert len(pictures) == 8, f"{len(pictures)} pictures in the page"
    assert "src='http" not in page and "<script" not in page, "the page is not self-contained"
    files = sorted(os.listdir(os.path.join(workdir, "plots")))
    assert len(files) == 8 and all(f.endswith(".png") for f in files), files
    for f in files:
        with open(os.path.join(workdir, "plots", f), "rb") as png:
            assert png.read(8) == b"\x89PNG\r\n\x1a\n", f
    print(f"8 matches, {len(pictures)} pictures in one page")
    return 0


if __name__ == "__main__":
    sys.exit(main())
