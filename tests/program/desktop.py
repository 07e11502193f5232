"""What the tests that start the real editor on a desktop share: commands run
with a bound, a bounded wait, the windows a user sees, keys pressed through
the X server (xdotool, XTest), and an X server of each test's own."""

import os
import subprocess
import sys
import time

TITLE = "RV860ze Editor by Tarvo lighting"
SCREEN = (1280, 1024)
# GTK's menus come up as windows of their own, named after the program.
OPEN_MENU = "rv860ze-editor"
# The window manager of a test that just ended holds the screen until the X
# server has seen it go; a new one started without --replace gives up then.
WINDOW_MANAGER = ["openbox", "--replace", "--sm-disable"]


def run(*args, check=False):
    return subprocess.run(args, capture_output=True, text=True, timeout=30, check=check)


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def shown_windows():
    found = run("xdotool", "search", "--onlyvisible", "--name", ".")
    names = set()
    for window in found.stdout.split():
        name = run("xdotool", "getwindowname", window).stdout.strip()
        if name:
            names.add(name)
    return names


def active_window():
    """The name of the window the window manager gives the keyboard to."""
    return run("xdotool", "getactivewindow", "getwindowname").stdout.strip()


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys, check=True)
    time.sleep(0.15)


def type_text(text):
    run("xdotool", "type", "--delay", "40", text, check=True)


def run_on_own_display(script, arguments):
    """Starts script again under an X server of its own, unless it runs under
    one already, so that its window manager reaches no other test's windows."""
    if os.environ.get("RV_OWN_DISPLAY") == os.path.abspath(script):
        return
    os.environ["RV_OWN_DISPLAY"] = os.path.abspath(script)
    screen = "-screen 0 %dx%dx24" % SCREEN
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", screen, sys.executable,
                           os.path.abspath(script), *arguments])
