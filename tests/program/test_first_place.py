"""Where the editor's window opens the first time, under a real window manager
(openbox), as a user on a desktop sees it: whole on the screen and centred,
not where the manager's own rule would put a window that asks for nothing.
A manager honours or passes over the place a window asks for before it is
shown, so a bare X server alone cannot tell. The test runs on an X server
of its own, so that its manager never reaches another test's windows."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import WINDOW_MANAGER

EDITOR = None
TITLE = "RV860ze Editor by Tarvo lighting"
SCREEN = (1280, 1024)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=30)


def wait_for(condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return condition()


def outer_rect(window):
    """The window with the manager's frame around it: x, y, width, height."""
    info = run("xwininfo", "-id", window).stdout
    field = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in info.splitlines() if ":" in line}
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    width, height = int(field["Width"]), int(field["Height"])
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return x - left, y - top, width + left + right, height + top + bottom


class FirstPlaceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        environment = dict(os.environ, HOME=self.dir.name,
                           XDG_CONFIG_HOME=os.path.join(self.dir.name, "config"),
                           GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        self.manager = subprocess.Popen(WINDOW_MANAGER, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")
        self.editor = subprocess.Popen([EDITOR], env=environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.editor)
        found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE)
        self.window = found.stdout.split()[0]

    @staticmethod
    def stop(process):
        process.terminate()
        process.wait(10)

    def test_first_start_opens_whole_and_centred(self):
        def settled():
            # The window is where it stays once two looks agree.
            first = outer_rect(self.window)
            time.sleep(0.3)
            return first if first and first == outer_rect(self.window) else None

        # The manager first puts the window by its own rule; wait for the move
        # the window asks for after that.
        centre = (SCREEN[0] // 2, SCREEN[1] // 2)

        def centred():
            rect = settled()
            if not rect:
                return None
            x, y, width, height = rect
            off = (x + width // 2 - centre[0], y + height // 2 - centre[1])
            return rect if max(abs(off[0]), abs(off[1])) <= 2 else None

        rect = wait_for(centred, 10) or settled()
        x, y, width, height = rect
        self.assertGreaterEqual(x, 0, rect)
        self.assertGreaterEqual(y, 0, rect)
        self.assertLessEqual(x + width, SCREEN[0], rect)
        self.assertLessEqual(y + height, SCREEN[1], rect)
        self.assertLessEqual(abs(x + width // 2 - centre[0]), 2, rect)
        self.assertLessEqual(abs(y + height // 2 - centre[1]), 2, rect)


def main():
    global EDITOR
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    args, rest = parser.parse_known_args()
    EDITOR = args.editor
    if os.environ.get("RV_FIRST_PLACE_DISPLAY") != "own":
        # A display of its own, so that the window manager reaches no other test.
        os.environ["RV_FIRST_PLACE_DISPLAY"] = "own"
        screen = "-screen 0 %dx%dx24" % SCREEN
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", screen, sys.executable,
                               os.path.abspath(__file__), "--editor", EDITOR, *rest])
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
