#!/usr/bin/env python3
"""Runs the match scene in a window on a virtual X display and checks its screenshot:
the right size, more than one colour, sky at the top, fewer than 300 draw calls, ground that
is not sky below the horizon when the scene drew renderers, and light HUD text when it drew
texts.

usage: match_screenshot.py ZONEFALL OUT.png [SECONDS]
Exit code 77 (skipped) when Xvfb is not installed."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngio import read_png  # noqa: E402

WIDTH, HEIGHT = 1280, 720


def start_xvfb(screen="1920x1080x24"):
    """Starts Xvfb on a free display with one screen of the given size; returns (process,
    display name)."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        print("Xvfb is not installed: skipped")
        sys.exit(77)
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(
        [xvfb, "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as r:
        while not number.endswith(b"\n"):
            c = r.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        proc.kill()
        print("Xvfb did not start")
        sys.exit(1)
    return proc, ":" + number.decode().strip()


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def run_in_window(args, drive, timeout, screen="1920x1080x24"):
    """Runs zonefall ARGS in a window on a fresh virtual display while drive(env) plays it
    through the X server; returns (what drive returned, exit code, the game's output)."""
    xvfb, display = start_xvfb(screen)
    try:
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        game = subprocess.Popen(args, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        try:
            driven = drive(env)
            log, _ = game.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            game.kill()
            game.communicate()
            fail(f"zonefall still ran {timeout} s after it was driven")
    finally:
        xvfb.terminate()
        xvfb.wait()
    return driven, game.returncode, log


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    seconds = sys.argv[3] if len(sys.argv) > 3 else "15"
    if os.path.exists(out):
        os.remove(out)
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        with tempfile.TemporaryDirectory() as profile:
            run = subprocess.run(
                [exe, "--scene", "2", "--seconds", seconds, "--screenshot", out, "--profile", profile],
                env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=80)
    finally:
        xvfb.terminate()
        xvfb.wait()
    log = run.stdout
    print(log[-3000:])
    if run.returncode != 0:
        fail(f"zonefall exited with {run.returncode}")
    if not os.path.exists(out):
        fail("no screenshot written")
    w, h, rows = read_png(out)
    if (w, h) != (WIDTH, HEIGHT):
        fail(f"screenshot is {w}x{h}, not {WIDTH}x{HEIGHT}")

    def px(x, y):
        r = rows[y]
        return r[x * 4], r[x * 4 + 1], r[x * 4 + 2]

    samples = [px(x, y) for y in range(0, h, 8) for x in range(0, w, 8)]
    colours = {(r >> 4, g >> 4, b >> 4) for r, g, b in samples}
    if len(colours) < 4:
        fail(f"the frame is nearly one colour ({len(colours)} colour groups)")
    top = [px(x, y) for y in range(0, h // 12, 4) for x in range(0, w, 16)]
    sky = sum(1 for r, g, b in top if b > r + 20 and b > 90)
    if sky < len(top) // 3:
        fail(f"no sky at the top of the frame ({sky} of {len(top)} samples blue)")
    m = re.search(r"last frame (\d+) renderers, (\d+) draw calls, \d+ triangles, (\d+) texts", log)
    if not m:
        fail("no frame statistics in the log")
    renderers, calls, texts = int(m.group(1)), int(m.group(2)), int(m.group(3))
    print(f"renderers {renderers}, draw calls {calls}, texts {texts}, colour groups {len(colours)}")
    if calls >= 300:
        fail(f"{calls} draw calls: the frame should take fewer than 300")
    if texts > 0:
        # HUD text is drawn light: near-white pixels somewhere in the frame.
        light = sum(1 for y in range(0, h, 2) for x in range(0, w, 2)
                    if min(px(x, y)) >= 200)
        if light < 40:
            fail(f"{texts} texts drawn but hardly any light text pixels ({light})")
    if renderers > 0:
        # Ground: below the middle, pixels that are not sky blue (greens, browns, greys).
        low = [px(x, y) for y in range(h // 2, h, 6) for x in range(0, w, 12)]
        ground = sum(1 for r, g, b in low if not (b > r + 20 and b > g))
        if ground < len(low) // 10:
            fail(f"renderers drawn but no ground colour below the horizon ({ground} of {len(low)})")
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
