#!/usr/bin/env python3
"""What the app refuses before a run, and how output files that fail end a run.

Usage: command_line.py ZONEFALL WORKDIR [desktop|headless]

Every case runs the binary with a fresh profile, with DISPLAY, WAYLAND_DISPLAY and
SDL_VIDEODRIVER removed (so no case can open a window, visible or not) and a time limit,
and checks the exit code, the message on stderr and, for the cases aimed at the profile,
that the preferences store is still an SQLite database afterwards.
"""
import os
import subprocess
import sys
import tempfile

SQLITE_MAGIC = b"SQLite format 3\x00"
NO_WINDOW_ENV = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")


class Run:
    def __init__(self, app, workdir):
        self.app, self.workdir = app, workdir
        self.env = {k: v for k, v in os.environ.items() if k not in NO_WINDOW_ENV}

    def profile(self, with_store=True):
        """A fresh profile folder; with_store runs one frame so that prefs.db exists."""
        path = tempfile.mkdtemp(dir=self.workdir, prefix="profile-")
        if with_store:
            self(["--headless", "--frames", "1", "--profile", path])
            assert os.path.exists(os.path.join(path, "prefs.db")), "no store was made"
        return path

    def __call__(self, args, cwd=None, timeout=120):
        cmd = [self.app] + args
        try:
            out = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout,
                                 cwd=cwd, env=self.env)
        except subprocess.TimeoutExpired:
            sys.exit(f"{' '.join(cmd)} still ran after {timeout} s")
        return out.returncode, out.stdout, out.stderr


def store_is_intact(profile):
    with open(os.path.join(profile, "prefs.db"), "rb") as f:
        return f.read(len(SQLITE_MAGIC)) == SQLITE_MAGIC


# Values the run cannot honour: (flags, message). All exit with 2 before the run.
SECONDS = "--seconds must be a number of seconds above 0"
FRAMES = "--frames must be a whole number from 1 to 2147483647"
FPS = "--fps must be a frame rate from 3 to 1000"
DUMMY = "--dummy must be two numbers X,Z"
SEED = "--seed must be a whole number from 0 to 18446744073709551615"
REFUSED_VALUES = [
    (["--seconds", "nan"], SECONDS),
    (["--seconds=-nan"], SECONDS),
    (["--seconds", "inf"], SECONDS),
    (["--seconds", "-3"], SECONDS),
    (["--seconds", "0"], SECONDS),
    (["--seconds", "5s"], SECONDS),
    (["--seconds", "1e300"], "is more than 2147483647 frames at 60 fps"),
    (["--fps", "1000", "--seconds", "2147484"], "is more than 2147483647 frames at 1000 fps"),
    (["--frames", "-3"], FRAMES),
    (["--frames", "0"], FRAMES),
    (["--frames", "1e3"], FRAMES),
    (["--frames", "2147483648"], FRAMES),
    (["--fps", "nan"], FPS),
    (["--fps", "inf"], FPS),
    # Below 3 fps a frame would be cut to 1/3 s of game time and a run would take more
    # frames than it asks for.
    (["--fps", "2.9"], FPS),
    (["--fps", "1000.5"], FPS),
    (["--seed", "18446744073709551616"], SEED),
    (["--seed", "-1"], SEED),
    (["--seed", "0x10"], SEED),
    (["--screenshot", "x.png"], "--screenshot needs the window"),
    (["--map-png", "x.png", "--scene", "1"], "--map-png needs --headless and --scene 2"),
    (["--no-such-flag"], "--no-such-flag"),
    (["--scene", "2", "--dummy", "5"], DUMMY),
    (["--scene", "2", "--dummy", "5,"], DUMMY),
    (["--scene", "2", "--dummy", "1,2,3"], DUMMY),
    (["--scene", "2", "--dummy", "inf,0"], DUMMY),
    (["--dummy", "1,2"], "--dummy needs --scene 2"),
]

# Edge values that are honoured: (flags, text the summary line must hold).
HONOURED_VALUES = [
    (["--fps", "3", "--seconds", "2"], "6 frames, 2.00 game seconds"),
    (["--fps", "1000", "--frames", "2"], "2 frames"),
    (["--seconds", "0.5"], "30 frames, 0.50 game seconds"),
    (["--frames", "3", "--seed", "18446744073709551615"], "3 frames"),
    (["--frames", "3", "--seed", "0"], "3 frames"),
    (["--scene", "2", "--frames", "3", "--dummy", "-12.5,40"], "3 frames"),
    (["--frames", "3", "--exit-after-match"], "3 frames"),
]


def check_values(run, desktop):
    profile = run.profile(with_store=False)
    for flags, message in REFUSED_VALUES:
        rc, _, err = run(["--headless", "--profile", profile] + flags, timeout=30)
        assert rc == 2 and message in err, f"{flags}: exit {rc}, stderr {err!r}"
        assert len(err.strip().splitlines()) == 1, f"{flags}: more than one line: {err!r}"
    if desktop:  # the window runs on the real clock: a frame rate for it cannot be honoured
        rc, _, err = run(["--fps", "30", "--frames", "1", "--profile", profile], timeout=30)
        assert rc == 2 and "--fps sets the frame rate of a --headless run" in err, f"{rc}: {err!r}"
        rc, _, err = run(["--exit-after-match", "--frames", "1", "--profile", profile], timeout=30)
        assert rc == 2 and "--exit-after-match needs --headless" in err, f"{rc}: {err!r}"
    for flags, summary in HONOURED_VALUES:
        rc, out, err = run(["--headless", "--profile", profile] + flags, timeout=30)
        assert rc == 0 and summary in out, f"{flags}: exit {rc}, stdout {out!r}, stderr {err!r}"


def check_store_outputs(run, desktop):
    """Every output flag aimed at the store's files, however the path is spelt, is refused."""
    profile = run.profile()
    parent, name = os.path.split(profile)
    store = os.path.join(profile, "prefs.db")
    link_to_store = os.path.join(run.workdir, "link-to-store")
    link_to_profile = os.path.join(run.workdir, "link-to-profile")
    hard_link = os.path.join(run.workdir, "hard-link-to-store")
    for path in (link_to_store, link_to_profile, hard_link):
        if os.path.lexists(path):
            os.remove(path)
    os.symlink(store, link_to_store)
    os.symlink(profile, link_to_profile)
    os.link(store, hard_link)
    # A fresh profile has no store yet: a link to where it will be is refused too.
    fresh = run.profile(with_store=False)
    dangling = os.path.join(run.workdir, "link-to-future-store")
    if os.path.lexists(dangling):
        os.remove(dangling)
    os.symlink(os.path.join(fresh, "prefs.db"), dangling)

    cases = [  # (profile, flags, working folder)
        (profile, ["--headless", "--events", store], None),
        (profile, ["--headless", "--events", os.path.join(name, "prefs.db")], parent),
        (profile, ["--headless", "--events", f"./{name}/../{name}/prefs.db-wal"], parent),
        (profile, ["--headless", "--events", "prefs.db-shm"], profile),
        (name, ["--headless", "--events", store], parent),
        (profile, ["--headless", "--events", link_to_store], None),
        (profile, ["--headless", "--events", link_to_profile + "/prefs.db"], None),
        (profile, ["--headless", "--events", hard_link], None),
        (profile, ["--headless", "--scene", "2", "--map-png", link_to_store], None),
        (fresh, ["--headless", "--events", dangling], None),
        (fresh, ["--headless", "--events", os.path.join(fresh, "prefs.db-wal")], None),
    ]
    if desktop:
        cases.append((profile, ["--screenshot", store], None))
    for prof, flags, cwd in cases:
        rc, _, err = run(flags + ["--frames", "1", "--profile", prof], cwd=cwd, timeout=30)
        assert rc == 2 and "preferences store's file" in err, \
            f"{flags} in {cwd}: exit {rc}, stderr {err!r}"
    assert store_is_intact(profile), "the store was overwritten"
    assert not os.path.exists(os.path.join(fresh, "prefs.db")) or store_is_intact(fresh)


def check_unusable_outputs(run, desktop):
    profile = run.profile(with_store=False)
    missing = os.path.join(run.workdir, "no-such-folder")
    plain_file = os.path.join(run.workdir, "plain-file")
    open(plain_file, "w").close()
    cases = [  # (flags, message)
        (["--scene", "2", "--map-png", os.path.join(missing, "map.png")],
         f"the folder {missing} does not exist"),
        (["--events", os.path.join(missing, "events.jsonl")], f"the folder {missing} does not exist"),
        (["--events", run.workdir], "it is a folder"),
        (["--events", os.path.join(plain_file, "x")], f"{plain_file} is not a folder"),
        (["--events", os.path.join(run.workdir, "same"), "--scene", "2",
          "--map-png", os.path.join(run.workdir, "same")], "the same file as --events"),
        # A failed PNG write removes its file: a device is refused before it can be lost.
        (["--scene", "2", "--map-png", "/dev/null"], "a picture is written only to a regular file"),
    ]
    if os.geteuid() != 0:  # root may write anywhere
        locked = os.path.join(run.workdir, "locked")
        os.makedirs(locked, exist_ok=True)
        os.chmod(locked, 0o500)
        cases.append((["--scene", "2", "--map-png", os.path.join(locked, "map.png")],
                      f"the folder {locked} may not be written"))
    for flags, message in cases:
        rc, _, err = run(["--headless", "--frames", "1", "--profile", profile] + flags, timeout=30)
        assert rc == 2 and message in err, f"{flags}: exit {rc}, stderr {err!r}"
        assert "needs --scene 2" not in err, f"{flags}: blames the scene: {err!r}"
    if desktop:
        rc, _, err = run(["--screenshot", "/dev/null", "--frames", "1", "--profile", profile])
        assert rc == 2 and "a picture is written only to a regular file" in err, f"{rc}: {err!r}"


def check_failed_writes(run):
    """Writes that fail during the run: the run goes on to its end, then exits with 2."""
    profile = run.profile(with_store=False)
    rc, out, err = run(["--headless", "--scene", "2", "--seconds", "12", "--profile", profile,
                        "--events", "/dev/full"])
    lines = [l for l in err.splitlines() if "event log" in l]
    assert rc == 2 and len(lines) == 1, f"exit {rc}, stderr {err!r}"
    assert "/dev/full" in lines[0] and "No space left on device" in lines[0], lines
    assert "12.00 game seconds" in out, f"the run stopped early: {out!r}"
    assert "bots wait to be released" in out, out


def check_no_display(run, desktop):
    """Without a display the window is not opened invisibly: a message and exit 1."""
    if not desktop:
        return
    profile = run.profile(with_store=False)
    for flags in ([], ["--scene", "2"]):
        rc, _, err = run(flags + ["--profile", profile], timeout=30)
        assert rc == 1 and "no display" in err and "--headless" in err, \
            f"{flags}: exit {rc}, stderr {err!r}"


def main():
    app, workdir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    desktop = len(sys.argv) < 4 or sys.argv[3] == "desktop"
    os.makedirs(workdir, exist_ok=True)
    run = Run(app, workdir)
    check_values(run, desktop)
    check_store_outputs(run, desktop)
    check_unusable_outputs(run, desktop)
    check_failed_writes(run)
    check_no_display(run, desktop)
    print("command line OK")


if __name__ == "__main__":
    main()
