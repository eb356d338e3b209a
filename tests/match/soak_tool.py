#!/usr/bin/env python3
"""The soak tool (tools/soak/soak.py) against a stand-in game that goes wrong in a
different way for each seed: each fault is named on its seed's line with the command that
reproduces it, the good seed passes, and the run fails as a whole.

usage: soak_tool.py WORKDIR
"""
import os
import stat
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The stand-in: a whole match's log for --seed, spoilt as the seed asks.
FAKE = r'''#!/usr/bin/env python3
import sys, time
args = sys.argv[1:]
seed = int(args[args.index("--seed") + 1])
if "--seconds" in args:
    sys.exit(0)  # the cache warm-up run
events = args[args.index("--events") + 1]
profile = args[args.index("--profile") + 1]
health = "null" if seed == 3 else "100"
lines = ['{"t":0.0,"type":"match_start","bots":20}',
         '{"t":1.0,"type":"player_state","pos":[1,2,3],"health":%s,"extra":0,'
         '"grounded":true,"speed":0}' % health]
if seed == 5:
    lines.append('{"t":1.5,"type":"bot_wake","name":"%s","by":"player"}' % profile)
if seed != 4:
    lines.append('{"t":2.0,"type":"match_end","result":"win","kill":1,"win":1,"ad":0,"total":2}')
open(events, "w").write("\n".join(lines) + "\n")
if seed == 2:
    sys.exit(3)
if seed == 6:
    time.sleep(30)
if seed == 7:
    sys.stderr.write("==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n")
    sys.exit(1)
if seed == 8:
    import os, signal
    os.kill(os.getpid(), signal.SIGSEGV)
'''

EXPECTED = {
    2: "exit code 3",
    3: "player_state",  # the null health breaks the schema
    4: "no match_end",
    5: "different event logs",
    6: "hang",
    7: "sanitizer report: ==1==ERROR: AddressSanitizer: heap-use-after-free",
    8: "crash: signal 11",
}


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    workdir = sys.argv[1]
    os.makedirs(workdir, exist_ok=True)
    fake = os.path.join(workdir, "fake-zonefall")
    with open(fake, "w") as f:
        f.write(FAKE)
    os.chmod(fake, os.stat(fake).st_mode | stat.S_IEXEC)
    out = os.path.join(workdir, "soak")
    run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "soak", "soak.py"),
                          "--matches", "8", "--jobs", "8", "--exe", fake, "--time-limit", "3",
                          "--out", out], capture_output=True, text=True, timeout=120)
    print(run.stdout)
    assert run.returncode == 1, f"exit code {run.returncode}: {run.stderr}"
    lines = run.stdout.splitlines()
    for seed, reason in EXPECTED.items():
        at = [i for i, l in enumerate(lines) if l.startswith(f"FAIL seed {seed} ")]
        assert len(at) == 1, f"seed {seed}: {len(at)} lines"
        assert reason in lines[at[0]], f"seed {seed}: '{lines[at[0]]}' lacks '{reason}'"
        repro = lines[at[0] + 1]
        assert "reproduce:" in repro and f"--seed {seed}" in repro and fake in repro, repro
        if seed % 2 == 1:
            assert "--autoplay" in repro, repro
    assert not any(l.startswith("FAIL seed 1 ") for l in lines), "the good seed failed"
    assert "1 passed, 7 failed" in run.stdout, run.stdout
    # The logs of failing seeds are kept for a look, those of the good seed are not.
    assert os.path.exists(os.path.join(out, "seed-4-a.jsonl"))
    assert not os.path.exists(os.path.join(out, "seed-1-a.jsonl"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
