#!/usr/bin/env python3
"""The controls page played through the X server on a fresh profile: SETTINGS, then
CONTROLS & DISPLAY; the jump's key slot is picked and R pressed, which moves R from the
reload to the jump (said on the page, never doubled); the 60 frame cap is chosen and SAVE
stores both in the profile. The picture of the page is the run's last frame.

usage: controls_page_end_to_end.py ZONEFALL WORKDIR
Exit code 77 (skipped) when Xvfb or xdotool is not installed."""
import os
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match_screenshot import fail, start_xvfb  # noqa: E402
from menu_end_to_end import ACCEPT_PRIVACY, SETTINGS, Game, prepare_run  # noqa: E402

MESSAGE_CLOSE = (790, 618)
CONTROLS_PAGE = (640, 626)
JUMP_KEY_SLOT = (288, 314)
FRAME_CAP_60 = (967, 530)
CONTROLS_SAVE = (1130, 636)


class PageGame(Game):
    """The game with a screenshot of its last frame, for a fixed time."""

    def __init__(self, exe, profile, events, env, picture, seconds):
        real = subprocess.Popen

        def popen(args, **kw):
            return real(args + ["--screenshot", picture, "--seconds", str(seconds)], **kw)

        subprocess.Popen = popen
        try:
            super().__init__(exe, profile, events, env)
        finally:
            subprocess.Popen = real


def main():
    run = prepare_run(sys.argv, __doc__)
    if isinstance(run, int):
        return run
    exe, workdir, profile, events = run
    picture = os.path.join(workdir, "controls.png")
    xvfb, display = start_xvfb("1280x720x24")
    try:
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        game = PageGame(exe, profile, events, env, picture, 22)
        try:
            game.find_window()
            game.wait_line("Ads: simulated provider initialised")
            time.sleep(2.5)  # the privacy notice shows 2 s after the menu starts
            game.click(ACCEPT_PRIVACY, "ACCEPT on the privacy notice", settle=1.5)
            game.click(MESSAGE_CLOSE, "CLOSE on the one-time message")
            game.click(SETTINGS, "SETTINGS")
            game.click(CONTROLS_PAGE, "CONTROLS & DISPLAY")
            game.click(JUMP_KEY_SLOT, "the jump's key slot")
            game.key("r", "R for the jump")
            game.click(FRAME_CAP_60, "the 60 frame cap")
            game.click(CONTROLS_SAVE, "SAVE")
            game.wait_line("Controls saved")
            code = game.proc.wait(timeout=60)
        finally:
            if game.proc.poll() is None:
                game.proc.kill()
    finally:
        xvfb.terminate()
        xvfb.wait()
    game.drain()
    if code != 0:
        fail(f"zonefall exited with {code}")
    db = sqlite3.connect(os.path.join(profile, "prefs.db"))
    values = dict(db.execute("select key, value from prefs"))
    controls = values.get("Controls", "")
    if "bind Jump 114 0 b330" not in controls:
        fail("the jump is not on R in the stored controls:\n" + controls)
    if "bind Reload 0 0 b332" not in controls:
        fail("R was not taken off the reload:\n" + controls)
    if values.get("FrameRateCap") != 60:
        fail(f"the stored frame cap is {values.get('FrameRateCap')!r}")
    if not os.path.isfile(picture):
        fail("no picture of the page")
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
