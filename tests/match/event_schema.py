#!/usr/bin/env python3
"""The event-log schema (docs/event-log.schema.json) against the app and against faults.

Every type the app can write (the names in MatchEventLog.cpp) has its entry in the schema;
a real match log (autopilot, 90 s, so that shots, pickups, bot deaths and the zone show up)
passes the check; and each broken line of the table below is refused with its reason.

usage: event_schema.py ZONEFALL WORKDIR
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "soak"))
import event_schema  # noqa: E402

GOOD_DEATH = ('{"t":12.5,"type":"bot_death","name":"Ann","cause":"hit","killer":"Bo",'
              '"weapon":2,"pos":[1,2,3],"dropped":-1,"bullets":0}')

# (what is wrong, the line, a word the message must hold)
BROKEN = [
    ("a missing field", '{"t":1,"type":"shot","weapon":2}', "'hit'"),
    ("no t", '{"type":"survivors","count":3}', "'t'"),
    ("no type", '{"t":1,"count":3}', "'type'"),
    ("a NaN written as null", '{"t":1,"type":"player_heal","amount":null,"health":50}',
     "NaN"),
    ("a NaN token", '{"t":1,"type":"player_heal","amount":NaN,"health":50}', "finite"),
    ("an infinity token", '{"t":1,"type":"zone_stage","stage":1,"dia":Infinity,"next":9}',
     "finite"),
    ("a text for an int", '{"t":1,"type":"match_start","bots":"20"}', "integer"),
    ("a fraction for an int", '{"t":1,"type":"survivors","count":2.5}', "integer"),
    ("a bool as a number", '{"t":1,"type":"player_heal","amount":true,"health":50}', "number"),
    ("an unknown result", '{"t":1,"type":"match_end","result":"draw","kill":0,"win":0,'
     '"ad":0,"total":0}', "one of"),
    ("a position of two numbers", GOOD_DEATH.replace("[1,2,3]", "[1,2]"), "at least 3"),
    ("a string in a position", GOOD_DEATH.replace("[1,2,3]", '[1,"2",3]'), "pos[1]"),
    ("time below 0", GOOD_DEATH.replace("12.5", "-1"), "at least 0"),
    ("a cut-off line", GOOD_DEATH[:40], "not JSON"),
    ("not an object", '[1,2]', "object"),
]


def app_types():
    source = open(os.path.join(ROOT, "apps", "zonefall", "MatchEventLog.cpp"),
                  encoding="utf-8").read()
    body = source[source.index("TypeName("):source.index("return \"unknown\"")]
    return set(re.findall(r'return "([a-z_]+)";', body))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    app, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    schema = event_schema.load_schema()

    missing = app_types() - event_schema.known_types(schema)
    assert not missing, f"types the app writes but the schema lacks: {sorted(missing)}"

    found, _ = event_schema.check_line(schema, GOOD_DEATH)
    assert not found, found
    # A type the schema does not know yet passes: readers ignore it.
    found, _ = event_schema.check_line(schema, '{"t":1,"type":"weather","rain":true}')
    assert not found, found
    for what, line, word in BROKEN:
        found, _ = event_schema.check_line(schema, line)
        assert found, f"{what}: {line} passed the check"
        assert any(word in f for f in found), f"{what}: {found} do not mention {word}"

    cut = os.path.join(workdir, "cut.jsonl")
    with open(cut, "w", encoding="utf-8") as f:
        f.write(GOOD_DEATH + "\n" + GOOD_DEATH)
    faults, _, _ = event_schema.check_file(schema, cut)
    assert faults == [f"{cut}:2: the last line is cut off (no newline)"], faults

    log = os.path.join(workdir, "events.jsonl")
    profile = tempfile.mkdtemp(dir=workdir)
    cmd = [app, "--headless", "--scene", "2", "--seed", "4", "--seconds", "90", "--autoplay",
           "--profile", profile, "--events", log]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
    assert out.returncode == 0, f"{' '.join(cmd)}: {out.returncode}\n{out.stderr[-2000:]}"
    faults, events, unknown = event_schema.check_file(schema, log)
    assert not faults, "\n".join(faults[:20])
    assert not unknown, f"the app wrote types the schema lacks: {unknown}"
    seen = {e["type"] for e in events}
    for kind in ("match_start", "bot_release", "player_state", "zone_plan", "pickup"):
        assert kind in seen, f"the match log has no {kind}; it checks too little"
    print(f"{len(events)} events of {len(seen)} types pass; {len(BROKEN)} broken lines refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
