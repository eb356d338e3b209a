#!/usr/bin/env python3
"""Moves a touch control in the menu's layout editor as a person does, through the X server
on a virtual display, on a fresh profile: opens CONTROLS, drags the "Pause" copy by
(+150, +100) window pixels with the mouse, sets its size to 1.5 and its opacity to 0 and
saves; the stored record must have moved by the pointer's movement (window y grows
downwards, stored y upwards). The window is then made twice the reference size and the
copy dragged and saved again, which must again move it by the pointer's movement. Then
PLAY from the menu: a click on the "Pause" control at its new place must pause the match.

usage: controls_end_to_end.py ZONEFALL WORKDIR
Exit code 77 (skipped) when Xvfb or xdotool is not installed."""
import json
import os
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match_screenshot import fail, start_xvfb  # noqa: E402
from menu_end_to_end import Game, match_started, prepare_run, wait_for  # noqa: E402

# Window points of the 1280 x 720 layout (content/menu/MainPanel.cpp and
# ControlLayoutEditor.cpp, content/controls/TouchControlSet.cpp for the copies).
ACCEPT_PRIVACY = (790, 460)
CONTROLS = (1120, 390)
PAUSE_COPY = (310, 50)  # anchored (310, -50) from the top left
SIZE_SLIDER = (550, 830, 304)  # track's left and right ends and its height, values 0.5..2
OPACITY_SLIDER_Y = 354  # the same track, values 0..1
EDITOR_SAVE = (415, 424)
EDITOR_BACK = (865, 424)
PLAY = (1080, 597)
MOVE = (150, 100)


def scaled(point, k):
    return (round(point[0] * k), round(point[1] * k))


def stored_pause(profile):
    db = sqlite3.connect(os.path.join(profile, "prefs.db"))
    row = db.execute("SELECT value FROM prefs WHERE key = 'User_Pause'").fetchone()
    db.close()
    if row is None:
        fail("no stored record for the Pause control")
    text = row[0]
    record = json.loads(text)
    if list(record) != ["pos", "scale", "alpha"] or list(record["pos"]) != ["x", "y", "z"]:
        fail(f"the record's members are not in their order: {text}")
    return record


def expect_near(what, got, want, tolerance):
    if abs(got - want) > tolerance:
        fail(f"{what} is {got}, not {want}")


def edit(game, profile):
    game.find_window()
    game.wait_line("Ads: simulated provider initialised")
    time.sleep(2.5)  # the privacy notice shows 2 s after the menu starts
    game.click(ACCEPT_PRIVACY, "ACCEPT on the privacy notice")
    game.click(CONTROLS, "CONTROLS", settle=1.0)
    before = stored_pause(profile)  # the first start stored the default layout
    # The default place on the 1280 x 720 screen, y up from the bottom.
    expect_near("the default x", before["pos"]["x"], PAUSE_COPY[0], 0.01)
    expect_near("the default y", before["pos"]["y"], 720 - PAUSE_COPY[1], 0.01)

    target = (PAUSE_COPY[0] + MOVE[0], PAUSE_COPY[1] + MOVE[1])
    game.drag(PAUSE_COPY, target, "the Pause copy")
    left, right, y = SIZE_SLIDER
    size_x = round(left + (right - left) * (1.5 - 0.5) / 1.5)
    game.click((size_x, y), "SIZE at 1.5")
    game.drag((size_x, OPACITY_SLIDER_Y), (left - 60, OPACITY_SLIDER_Y), "OPACITY to 0")
    game.click(EDITOR_SAVE, "SAVE")
    after = stored_pause(profile)
    expect_near("x after the drag", after["pos"]["x"], before["pos"]["x"] + MOVE[0], 0.5)
    expect_near("y after the drag", after["pos"]["y"], before["pos"]["y"] - MOVE[1], 0.5)
    expect_near("the size", after["scale"], 1.5, 0.01)
    if after["alpha"] != 0:
        fail(f"the opacity is stored as {after['alpha']}, not 0")
    print(f"stored at 1280 x 720: {after}", flush=True)

    # Twice the reference size: the canvas scales by 2, so the copy's window point doubles.
    # The window first goes to the screen's corner, so that all of it stays on the screen.
    game.xdotool("windowmove", "--sync", game.window, "0", "0")
    game.xdotool("windowsize", "--sync", game.window, "2560", "1440")
    time.sleep(1.0)
    game.drain()
    start = scaled(target, 2)
    again = (start[0] + MOVE[0], start[1] + MOVE[1])
    game.drag(start, again, "the Pause copy at 2560 x 1440")
    game.click(scaled(EDITOR_SAVE, 2), "SAVE at 2560 x 1440")
    last = stored_pause(profile)
    # At scale 2 the copy sits at twice its canvas point, then moves with the pointer.
    expect_near("x at twice the size", last["pos"]["x"], 2 * after["pos"]["x"] + MOVE[0], 0.5)
    expect_near("y at twice the size", last["pos"]["y"], 2 * after["pos"]["y"] - MOVE[1], 0.5)
    print(f"stored at 2560 x 1440: {last}", flush=True)
    return again


def play(game, events, pause_at):
    game.click(scaled(EDITOR_BACK, 2), "BACK from the editor")
    game.click(scaled(PLAY, 2), "PLAY")
    wait_for(lambda: match_started(events), "the match never started", 60)
    time.sleep(2.0)  # the layout is applied at start-up and again 0.5 s later
    game.drain()
    game.click(pause_at, "the Pause control at its new place", settle=1.0)
    game.wait_line("Match paused", timeout=10)


def main():
    run = prepare_run(sys.argv, __doc__)
    if isinstance(run, int):
        return run
    exe, _, profile, events = run
    xvfb, display = start_xvfb("2560x1440x24")
    try:
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
        game = Game(exe, profile, events, env)
        try:
            pause_at = edit(game, profile)
            play(game, events, pause_at)
        finally:
            game.proc.terminate()
            try:
                game.proc.wait(timeout=20)
            except Exception:
                game.proc.kill()
    finally:
        xvfb.terminate()
    print("controls end to end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
