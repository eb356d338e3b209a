#!/usr/bin/env python3
"""The game as a player's machine gets it.

install: `cmake --install` into a temporary prefix; deb: the Debian package CPack builds,
unpacked with dpkg-deb into a temporary root (and, as root, its dependencies resolved by
apt-get's simulation). Either way the desktop entry and the AppStream metadata pass their
validators, the icons are there, and the installed binary plays 30 s of a headless match from
an empty folder with a fresh home, writing its profile and caches to the XDG folders (and
to the home's own folders when the XDG variables hold relative paths).

usage: install_check.py BUILD_DIR DESKTOP_ID install|deb
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_files(usr, app_id):
    desktop = os.path.join(usr, "share/applications", app_id + ".desktop")
    metainfo = os.path.join(usr, "share/metainfo", app_id + ".metainfo.xml")
    png = os.path.join(usr, "share/icons/hicolor/256x256/apps", app_id + ".png")
    svg = os.path.join(usr, "share/icons/hicolor/scalable/apps", app_id + ".svg")
    for path in (os.path.join(usr, "bin/zonefall"), desktop, metainfo, png, svg):
        if not os.path.isfile(path):
            fail(f"not installed: {path}")
    if png_size(png) != (256, 256):
        fail(f"the PNG icon is {png_size(png)}, not 256 x 256")
    r = run(["desktop-file-validate", desktop])
    if r.returncode != 0 or r.stdout.strip():
        fail("desktop-file-validate:\n" + r.stdout + r.stderr)
    r = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
    if r.returncode != 0:
        fail("appstreamcli validate:\n" + r.stdout + r.stderr)
    with open(metainfo) as f:
        text = f.read()
    for needed in ("<screenshot", "<release ", "<launchable"):
        if needed not in text:
            fail(f"the metainfo has no {needed}")
    print("installed files valid:", desktop, metainfo)


def play_installed(binary, scratch):
    home = os.path.join(scratch, "home")
    cwd = os.path.join(scratch, "empty")
    os.makedirs(home)
    os.makedirs(cwd)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "ZONEFALL_")) and k not in ("HOME", "DISPLAY")}
    env["HOME"] = home
    env["XDG_DATA_HOME"] = os.path.join(home, "data")
    env["XDG_CACHE_HOME"] = os.path.join(home, "cache")
    env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
    r = run([binary, "--headless", "--scene", "2", "--seconds", "30"], cwd=cwd, env=env,
            timeout=240)
    if r.returncode != 0:
        fail(f"the installed game exited {r.returncode}:\n{r.stdout[-3000:]}{r.stderr[-3000:]}")
    if "30.00 game seconds" not in r.stdout:
        fail("no summary line of a 30 s run:\n" + r.stdout[-2000:])
    print("installed game:", r.stdout.strip().splitlines()[-1])
    if not os.path.isfile(os.path.join(home, "data/zonefall/prefs.db")):
        fail("the profile was not written to $XDG_DATA_HOME/zonefall")
    cache = os.path.join(home, "cache/zonefall")
    if not os.path.isdir(cache) or not os.listdir(cache):
        fail("nothing was cached in $XDG_CACHE_HOME/zonefall")
    if os.listdir(cwd):
        fail(f"the run wrote into its working folder: {os.listdir(cwd)}")
    # Relative XDG values are ignored, as the XDG rules say: the home's folders are used and
    # nothing lands in the working folder.
    for name in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
        env[name] = "relative/" + name.lower()
    r = run([binary, "--headless", "--scene", "2", "--seconds", "1"], cwd=cwd, env=env,
            timeout=240)
    if r.returncode != 0:
        fail(f"the run with relative XDG folders exited {r.returncode}:\n{r.stderr[-3000:]}")
    if not os.path.isfile(os.path.join(home, ".local/share/zonefall/prefs.db")):
        fail("with a relative XDG_DATA_HOME the profile is not in ~/.local/share/zonefall")
    if not os.path.isdir(os.path.join(home, ".cache/zonefall")):
        fail("with a relative XDG_CACHE_HOME nothing is cached in ~/.cache/zonefall")
    if os.listdir(cwd):
        fail(f"a relative XDG folder was used: {os.listdir(cwd)}")
    elf = run(["readelf", "-d", binary])
    if "RPATH" in elf.stdout or "RUNPATH" in elf.stdout:
        fail("the installed binary carries a library search path:\n" + elf.stdout)
    print("installed game ran")


def deb_package(build, scratch):
    out = os.path.join(scratch, "out")
    r = run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out],
            cwd=build, timeout=240)
    if r.returncode != 0:
        fail("cpack:\n" + r.stdout + r.stderr)
    debs = [f for f in os.listdir(out) if f.startswith("zonefall_") and f.endswith(".deb")]
    if len(debs) != 1:
        fail(f"cpack made {os.listdir(out)}")
    return os.path.join(out, debs[0])


def check_deb(deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout.strip()
    names = [d.strip().split(" ")[0] for d in depends.replace("|", ",").split(",") if d.strip()]
    print("Depends:", depends)
    for must in ("libc6", "libsdl2-2.0-0", "libsqlite3-0", "libopenal1", "fonts-dejavu-core"):
        if must not in names:
            fail(f"the package does not depend on {must}")
    dev = [n for n in names if n.endswith("-dev")]
    if dev:
        fail(f"the package depends on development packages: {dev}")
    if os.geteuid() == 0:
        # What `apt-get install ./zonefall_*.deb` would do, resolved against this system's
        # package lists without changing anything.
        r = run(["apt-get", "install", "--simulate", "-q", deb], timeout=120)
        if r.returncode != 0:
            fail("apt-get cannot resolve the package:\n" + r.stdout + r.stderr)
        print("apt-get resolves the package")


def main():
    build, app_id, mode = sys.argv[1:4]
    for tool in ("desktop-file-validate", "appstreamcli"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (./dev setup installs it)")
    scratch = tempfile.mkdtemp(prefix="zf-install-")
    try:
        if mode == "install":
            usr = os.path.join(scratch, "root/usr")
            r = run(["cmake", "--install", build, "--prefix", usr])
            if r.returncode != 0:
                fail("cmake --install:\n" + r.stdout + r.stderr)
        else:
            deb = deb_package(build, scratch)
            check_deb(deb)
            root = os.path.join(scratch, "root")
            r = run(["dpkg-deb", "-x", deb, root])
            if r.returncode != 0:
                fail("dpkg-deb -x:\n" + r.stderr)
            usr = os.path.join(root, "usr")
        check_files(usr, app_id)
        play_installed(os.path.join(usr, "bin/zonefall"), scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("install check passed:", mode)


if __name__ == "__main__":
    main()
