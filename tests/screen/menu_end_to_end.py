#!/usr/bin/env python3
"""Plays the front end as a person does, through the X server on a virtual display, on a
fresh profile: accepts the privacy notice, types a name, unlocks a jacket by watching its
video to the end and closes the video of a pair of trousers early, moves the effects
volume and saves, opens the privacy policy (which reaches a recording `xdg-open` first on
PATH), plays, pauses with Escape, leaves the match with EXIT and quits with the menu's EXIT.
The run must end by itself with exit code 0, and the profile's keys, read with sqlite3,
must hold what was done.

usage: menu_end_to_end.py ZONEFALL WORKDIR
Exit code 77 (skipped) when Xvfb or xdotool is not installed."""
import json
import os
import queue
import shutil
import sqlite3
import stat
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match_screenshot import fail, start_xvfb  # noqa: E402

# Where the controls are on the 1280 x 720 window (the menu's canvas is laid out at that size):
# content/menu (main panel, wardrobe, settings, unlock panel), content/match/PausePanel.cpp
# and engine/ads/AdOverlays.cpp.
ACCEPT_PRIVACY = (790, 460)
NAME_FIELD = (320, 60)
WARDROBE = (1120, 270)
SETTINGS = (1120, 330)
PRIVACY = (160, 330)
MENU_EXIT = (1120, 450)
PLAY = (1080, 597)
JACKET_TAB = (183, 117)
PANTS_TAB = (281, 117)
SECOND_ITEM = (256, 228)  # value 2: open at rank 0, locked behind a video
WATCH = (640, 425)
UNLOCK_OK = (640, 425)  # the same place as WATCH, on the success and not-completed steps
AD_CLOSE = (1177, 48)
WARDROBE_BACK = (150, 620)
EFFECTS_SLIDER_END = (1100, 170)
EFFECTS_SLIDER_HALF = (975, 170)
SETTINGS_SAVE = (1080, 626)
SETTINGS_BACK = (200, 626)
PAUSE_EXIT = (870, 602)

NAME = "Kestrel"
PRIVACY_PAGE = "https://zonefall.example/privacy"


class Game:
    """The running game: its window, and its output lines as they come."""

    def __init__(self, exe, profile, events, env):
        self.env = env
        self.proc = subprocess.Popen(
            [exe, "--profile", profile, "--events", events], env=env, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True)
        self.lines = queue.Queue()
        self.log = []
        self.cursor = 0  # log lines before it were looked at by wait_line
        threading.Thread(target=self._read, daemon=True).start()
        self.window = None

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))

    def _take(self, timeout):
        line = self.lines.get(timeout=timeout)
        self.log.append(line)
        print("  game: " + line, flush=True)

    def wait_line(self, text, timeout=30, required=True):
        """Waits for an output line holding text, after the last one waited for (lines that
        came during a click count); fails the test when it never comes, or returns None when
        it is not required."""
        end = time.time() + timeout
        while True:
            for i in range(self.cursor, len(self.log)):
                if text in self.log[i]:
                    self.cursor = i + 1
                    return self.log[i]
            self.cursor = len(self.log)
            if time.time() >= end:
                if not required:
                    return None
                fail(f"no output line with {text!r} within {timeout} s")
            try:
                self._take(max(0.05, end - time.time()))
            except queue.Empty:
                pass

    def drain(self):
        while True:
            try:
                self._take(0)
            except queue.Empty:
                return

    def xdotool(self, *args):
        run = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                             timeout=20)
        return run.stdout

    def find_window(self):
        found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Zonefall$").split()
        if not found:
            fail("the game's window never showed")
        self.window = found[0]
        self.xdotool("windowfocus", "--sync", self.window)

    def click(self, where, what, settle=0.6):
        print(f"click {what} at {where}", flush=True)
        self.xdotool("mousemove", "--window", self.window, str(where[0]), str(where[1]))
        time.sleep(0.15)
        self.xdotool("click", "--window", self.window, "1")
        time.sleep(settle)
        self.drain()

    def drag(self, start, end, what):
        print(f"drag {what} from {start} to {end}", flush=True)
        self.xdotool("mousemove", "--window", self.window, str(start[0]), str(start[1]))
        time.sleep(0.15)
        self.xdotool("mousedown", "--window", self.window, "1")
        for i in range(1, 6):
            x = start[0] + (end[0] - start[0]) * i // 5
            y = start[1] + (end[1] - start[1]) * i // 5
            self.xdotool("mousemove", "--window", self.window, str(x), str(y))
            time.sleep(0.08)
        self.xdotool("mouseup", "--window", self.window, "1")
        time.sleep(0.5)
        self.drain()

    def key(self, name, what):
        print(f"key {name} ({what})", flush=True)
        self.xdotool("key", "--window", self.window, name)
        time.sleep(0.3)

    def type(self, text):
        print(f"type {text!r}", flush=True)
        self.xdotool("type", "--window", self.window, "--delay", "60", text)
        time.sleep(0.3)


def recording_opener(folder):
    """An xdg-open that writes each argument it gets on a line of opened.txt."""
    os.makedirs(folder, exist_ok=True)
    record = os.path.join(folder, "opened.txt")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as f:
        f.write('#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a" >> "' + record + '"; done\n')
    os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
    return record


def wait_for(predicate, what, timeout):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return
        time.sleep(0.1)
    fail(f"{what} within {timeout} s")


def match_started(events):
    if not os.path.exists(events):
        return False
    with open(events) as f:
        return any(json.loads(line).get("type") == "match_start" for line in f if line.strip())


def watch_video(game, what):
    """Chooses the second item and WATCH on its unlock panel. On a loaded machine a slow frame
    can miss either click, so both are made again until the video opens."""
    for _ in range(3):
        game.click(SECOND_ITEM, f"the second {what} (behind a video)")
        game.click(WATCH, "WATCH")
        if game.wait_line("adManager: rewarded video opened", timeout=10, required=False):
            return
    fail(f"the video of the {what} never opened")


def play(game, events, record):
    game.find_window()
    game.wait_line("Ads: simulated provider initialised")
    time.sleep(2.5)  # the privacy notice shows 2 s after the menu starts
    game.click(ACCEPT_PRIVACY, "ACCEPT on the privacy notice")

    game.click(NAME_FIELD, "the name field")
    for _ in range(12):
        game.key("BackSpace", "clear the name")
    game.type(NAME)
    game.key("Return", "end the edit")

    game.click(WARDROBE, "WARDROBE", settle=1.0)
    game.click(JACKET_TAB, "the JACKET tab", settle=0.8)
    watch_video(game, "jacket")
    game.wait_line("adManager: rewarded video closed", timeout=20)  # watched to its end
    time.sleep(0.5)
    game.click(UNLOCK_OK, "OK on the unlocked step")

    game.click(PANTS_TAB, "the PANTS tab", settle=0.8)
    watch_video(game, "trousers")
    time.sleep(1.0)
    game.click(AD_CLOSE, "CLOSE on the video, before its end")
    game.wait_line("adManager: rewarded video closed", timeout=10)
    time.sleep(0.5)
    game.click(UNLOCK_OK, "OK on the not-completed step")
    game.click(WARDROBE_BACK, "BACK from the wardrobe", settle=1.0)

    game.click(SETTINGS, "SETTINGS")
    game.drag(EFFECTS_SLIDER_END, EFFECTS_SLIDER_HALF, "the effects volume")
    game.click(SETTINGS_SAVE, "SAVE")
    game.wait_line("Saved", timeout=10)
    game.click(SETTINGS_BACK, "BACK from the settings")

    game.click(PRIVACY, "PRIVACY")
    wait_for(lambda: os.path.exists(record) and PRIVACY_PAGE in open(record).read(),
             "the privacy page never reached the opener", 10)

    game.click(PLAY, "PLAY")
    wait_for(lambda: match_started(events), "the match never started", 60)
    time.sleep(2.0)
    game.key("Escape", "pause")
    time.sleep(0.5)
    game.click(PAUSE_EXIT, "EXIT on the pause panel")
    game.wait_line("Picture not downloaded", timeout=30)  # the menu's remote picture: the menu again
    time.sleep(1.0)
    game.click(MENU_EXIT, "EXIT on the menu")


def check_profile(profile):
    db = sqlite3.connect(os.path.join(profile, "prefs.db"))
    values = dict((k, v) for k, v in db.execute("SELECT key, value FROM prefs"))
    db.close()
    expected = {"NAME": NAME, "Jacket1": 1}
    for key, value in expected.items():
        if values.get(key) != value:
            fail(f"the profile's {key} is {values.get(key)!r}, not {value!r}")
    if values.get("Pants1", 0) != 0:
        fail(f"the trousers whose video was closed early are unlocked: {values.get('Pants1')!r}")
    sfx = values.get("SFX")
    if not isinstance(sfx, float) or not 0.2 < sfx < 0.8:
        fail(f"the saved effects volume is {sfx!r}, not about half")
    print(f"profile: NAME {values['NAME']!r}, Jacket1 1, Pants1 unset, SFX {sfx:.2f}")


def prepare_run(argv, doc):
    """Reads ZONEFALL WORKDIR from argv and makes WORKDIR afresh with an empty profile folder;
    returns (exe, workdir, profile, events), or an exit code: 2 for a wrong usage, 77
    (skipped) when xdotool is not installed."""
    if len(argv) < 3:
        print(doc)
        return 2
    exe, workdir = argv[1], os.path.abspath(argv[2])
    if not shutil.which("xdotool"):
        print("xdotool is not installed: skipped")
        return 77
    shutil.rmtree(workdir, ignore_errors=True)
    profile = os.path.join(workdir, "profile")
    os.makedirs(profile)
    return exe, workdir, profile, os.path.join(workdir, "events.jsonl")


def main():
    run = prepare_run(sys.argv, __doc__)
    if isinstance(run, int):
        return run
    exe, workdir, profile, events = run
    record = recording_opener(os.path.join(workdir, "bin"))
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1",
                   PATH=os.path.join(workdir, "bin") + os.pathsep + os.environ.get("PATH", ""))
        game = Game(exe, profile, events, env)
        try:
            play(game, events, record)
            code = game.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.proc.kill()
            fail("the game did not quit after EXIT")
        finally:
            if game.proc.poll() is None:
                game.proc.kill()
    finally:
        xvfb.terminate()
        xvfb.wait()
    game.drain()
    if code != 0:
        fail(f"zonefall exited with {code}")
    check_profile(profile)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
