"""Where the editor's dialogs come up under a real window manager (openbox),
as a user on a desktop sees them: over the editor's window, not at the
screen's edge. The manager places a dialog by the window it belongs to as
that window stands when the dialog is mapped, so only a real manager can
tell. The test runs on an X server of its own."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import TITLE, WINDOW_MANAGER, run, run_on_own_display, wait_for

EDITOR = None


def outer_rect(window):
    """The window with the manager's frame around it: x, y, width, height."""
    info = run("xwininfo", "-id", window).stdout
    field = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in info.splitlines() if ":" in line}
    if "Absolute upper-left X" not in field:
        return None
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    width, height = int(field["Width"]), int(field["Height"])
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return x - left, y - top, width + left + right, height + top + bottom


def settled_rect(window):
    """The window's place once two looks agree."""
    def same():
        first = outer_rect(window)
        time.sleep(0.3)
        return first if first and first == outer_rect(window) else None
    return wait_for(same, 10)


def centre(rect):
    x, y, width, height = rect
    return x + width / 2, y + height / 2


def find_window(name):
    found = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).stdout.split()
    return found[0] if found else None


class DialogPlaceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.environment = dict(os.environ, HOME=self.dir.name,
                                XDG_CONFIG_HOME=os.path.join(self.dir.name, "config"),
                                GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        self.manager = subprocess.Popen(WINDOW_MANAGER, env=self.environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)

    # A show named on the command line that cannot be read, on the first
    # start: the manager puts the new window in its corner before the window
    # moves itself to the middle of the screen.
    def test_file_error_at_start_is_centred_over_the_window(self):
        missing = os.path.join(self.dir.name, "gone.rvz")
        editor = subprocess.Popen([EDITOR, missing], env=self.environment, cwd=self.dir.name,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, editor)
        dialog = wait_for(lambda: find_window("File Error"), 20)
        self.assertTrue(dialog, "no File Error came up")
        window = find_window(TITLE)
        self.assertTrue(window, "the editor's window is not shown")
        dialog_place, window_place = settled_rect(dialog), settled_rect(window)
        self.assertTrue(dialog_place and window_place)
        (dx, dy), (wx, wy) = centre(dialog_place), centre(window_place)
        self.assertLess(abs(dx - wx), 20, "dialog %s, window %s" % (dialog_place, window_place))
        self.assertLess(abs(dy - wy), 40, "dialog %s, window %s" % (dialog_place, window_place))


def main():
    global EDITOR
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    args, rest = parser.parse_known_args()
    EDITOR = os.path.abspath(args.editor)
    run_on_own_display(__file__, sys.argv[1:])
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
