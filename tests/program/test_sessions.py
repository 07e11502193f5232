"""The editor's sessions on a desktop as a user has them: started in a new
account whose home has no ~/.config yet, with a show on its command line,
every pane shown and every dialog opened and closed, ended by Exit or by a
kill, and started again. The real program runs under a window manager
(openbox), since the toolkit lays a window out differently without one;
keys go through the X server. What is checked is what the user meets: the
windows that come up, what the toolkit prints on the terminal, and what the
next session starts with. The test runs on an X server of its own, so that
its window manager reaches no other test's windows."""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import (OPEN_MENU, TITLE, WINDOW_MANAGER, key, run, run_on_own_display, shown_windows,
                     wait_for)

EDITOR = None
TOOL = None

# What GTK and the libraries below it print when a widget is laid out or
# drawn at a size it cannot take.
TOOLKIT_COMPLAINT = re.compile(r"\b[A-Za-z][\w-]*-(CRITICAL|WARNING) \*\*")
# wxAuiPaneInfo's optionHidden.
PANE_HIDDEN = 1 << 1


class SessionTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.home = os.path.join(self.dir.name, "home")
        os.mkdir(self.home)
        self.environment = dict(os.environ, HOME=self.home, GSETTINGS_BACKEND="memory",
                                NO_AT_BRIDGE="1")
        self.environment.pop("XDG_CONFIG_HOME", None)
        self.environment.pop("XDG_DATA_HOME", None)
        self.show = os.path.join(self.dir.name, "good.rvz")
        source = os.path.join(self.dir.name, "good.json")
        with open(source, "w") as json:
            json.write("{}")
        run(TOOL, "build", source, "-o", self.show, check=True)
        self.manager = subprocess.Popen(WINDOW_MANAGER, env=self.environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")
        self.sessions = 0

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)

    @property
    def config(self):
        return os.path.join(self.home, ".config", "rv860ze-editor.conf")

    def start(self, *arguments):
        """The editor, once its window has the focus; what it prints goes to
        a file of this session's own."""
        self.sessions += 1
        self.stderr_path = os.path.join(self.dir.name, "stderr%d.txt" % self.sessions)
        with open(self.stderr_path, "w") as stderr:
            self.editor = subprocess.Popen([EDITOR, *arguments], env=self.environment,
                                           cwd=self.dir.name, stdout=subprocess.DEVNULL,
                                           stderr=stderr)
        self.addCleanup(self.stop, self.editor)
        found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE)
        window = found.stdout.split()[0]
        self.assertTrue(wait_for(lambda: run("xdotool", "getactivewindow").stdout.strip()
                                 == window), "the editor never got the focus")
        time.sleep(0.5)

    def exit(self):
        key("alt+f", "x")
        self.assertEqual(self.editor.wait(30), 0, self.printed()[-4000:])

    def kill(self):
        self.editor.send_signal(signal.SIGKILL)
        self.editor.wait(10)

    def printed(self):
        with open(self.stderr_path) as stderr:
            return stderr.read()

    def others(self):
        """The windows shown besides the editor's own and the manager's."""
        return {name for name in shown_windows()
                if not name.startswith(TITLE) and name not in ("Openbox", OPEN_MENU)}

    def open_and_close(self, *keys):
        key(*keys)
        self.assertTrue(wait_for(self.others), "no dialog came up for %s" % (keys,))
        opened = self.others()
        key("Escape")
        self.assertTrue(wait_for(lambda: not self.others()), "%s stayed" % opened)

    def layout(self):
        """Each pane of the layout the configuration keeps: whether it is shown."""
        if not os.path.exists(self.config):
            return {}
        with open(self.config) as config:
            match = re.search(r"^Panes=(.*)$", config.read(), re.MULTILINE)
        panes = {}
        if not match:
            return panes
        for part in match.group(1).split("|"):
            fields = dict(field.split("=", 1) for field in part.split(";") if "=" in field)
            if "name" in fields:
                panes[fields["name"]] = not int(fields["state"]) & PANE_HIDDEN
        return panes

    def test_the_toolkit_stays_silent_through_two_sessions_with_every_pane_and_dialog(self):
        self.start(self.show)
        key("alt+w", "t")  # Timeline
        key("alt+w", "p")  # Preview
        key("v")           # Device DMX
        time.sleep(0.5)
        self.open_and_close("s")            # Settings
        self.open_and_close("r")            # Record Step
        self.open_and_close("alt+e", "b")   # 16 Bit
        self.open_and_close("alt+e", "y")   # Copy Cuelist to
        self.open_and_close("alt+e", "s")   # Swap Cuelists
        self.open_and_close("alt+e", "l")   # Clear Memory
        self.open_and_close("alt+p", "u")   # OLA Universe
        self.open_and_close("alt+f", "o")   # Open
        self.open_and_close("alt+f", "a")   # Save As
        self.open_and_close("alt+f", "e")   # Export to SceneBank
        self.open_and_close("alt+h", "a")   # About
        self.open_and_close("i")            # Import: no controller
        self.open_and_close("e")            # Export: no controller
        self.open_and_close("alt+d", "r")   # Restore: no backup yet
        key("a")                            # Add Step, stored as proposed
        self.assertTrue(wait_for(lambda: "Store Step" in shown_windows()))
        key("Return")
        self.assertTrue(wait_for(lambda: not self.others()))
        self.open_and_close("d")            # Delete Step
        key("ctrl+z")
        self.exit()
        first = self.printed()
        self.assertTrue(self.layout().get("Preview"))

        # The next session lays the Timeline and the Preview out from the
        # start, beside the Device DMX and Editor panes.
        self.start()
        time.sleep(1)
        self.exit()
        self.assertEqual([line for line in first.splitlines() if TOOLKIT_COMPLAINT.search(line)],
                         [])
        self.assertEqual(
            [line for line in self.printed().splitlines() if TOOLKIT_COMPLAINT.search(line)], [])

    def test_a_new_home_keeps_the_recent_files_layout_and_place_without_an_error(self):
        self.assertFalse(os.path.exists(os.path.join(self.home, ".config")))
        self.start(self.show)
        time.sleep(1)
        self.assertEqual(self.others(), set())
        self.exit()
        with open(self.config) as config:
            kept = config.read()
        self.assertIn("file1=" + self.show, kept)
        self.assertIn("[Layout]", kept)
        self.assertRegex(kept, r"\[Persistent_Options/Window/frame\][^\[]*w=\d+")

    def test_a_pane_shown_is_kept_when_the_editor_is_killed(self):
        self.start()
        key("alt+w", "t")  # Timeline
        self.assertTrue(wait_for(lambda: self.layout().get("Timeline")),
                        "the Timeline shown was not written")
        self.kill()

        # The window of the next session has it: its layout at Exit says so.
        self.start()
        self.exit()
        self.assertTrue(self.layout().get("Timeline"))


def main():
    global EDITOR, TOOL
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    EDITOR, TOOL = args.editor, args.tool
    run_on_own_display(__file__, sys.argv[1:])
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
