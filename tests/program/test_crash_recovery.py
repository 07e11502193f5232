"""The real editor killed with SIGKILL at random moments of a scripted
session (record, add, delete, paste, move, settings, undo, redo), started
again, the unsaved work recovered with Enter (Recover is the default) and
saved with Ctrl+S: the saved show must be one the session passed through,
and exactly the show after the last edit when the kill came at least half a
second after it. What the session passed through is known from a first run
that saves after every step. The editor runs under a window manager
(openbox) on an X server of the test's own, driven by keys through the X
server; the shows are compared as `rv860ze-tool dump` prints them. Beside
it, the show's file rewritten by another program while the editor has it
open: reloaded when the show is unmodified, never written over unasked."""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import TITLE, WINDOW_MANAGER, key, run, run_on_own_display, wait_for

EDITOR = None
TOOL = None
ROUNDS = 50
SEED = None

# How long after an edit its record must be on the disk.
DURABLE_AFTER = 0.5
QUESTION = "Recovery"


def fixture_show():
    """Three steps in Button 1, so that there is something to select, copy,
    move and delete from the start."""
    steps = [{"fade": 100 * i, "duration": 1000 + i, "levels": [40 * i] * 8 + [0] * 504}
             for i in range(1, 4)]
    return {"cuelists": [steps] + [[]] * 29}


def shown_windows():
    """The names of the windows shown, asked of the X server at once."""
    found = run("xdotool", "search", "--onlyvisible", "--name", ".", "getwindowname", "%@")
    return set(name for name in found.stdout.splitlines() if name)


class Editor:
    """One run of the editor program on the test's desktop."""

    def __init__(self, environment, cwd, *arguments):
        self.process = subprocess.Popen([EDITOR, *arguments], env=environment, cwd=cwd,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + TITLE)
        self.window = found.stdout.split()[0]

    def title(self):
        return run("xdotool", "getwindowname", self.window).stdout.strip()

    def focus(self):
        run("xdotool", "windowactivate", "--sync", self.window)
        wait_for(lambda: run("xdotool", "getactivewindow").stdout.strip() == self.window, 5)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(10)


def expect_window(name, seconds=10.0):
    if not wait_for(lambda: name in shown_windows(), seconds):
        raise AssertionError("no %r window; shown: %s" % (name, sorted(shown_windows())))


def expect_no_window(name, seconds=5.0):
    if not wait_for(lambda: name not in shown_windows(), seconds):
        raise AssertionError("%r is still shown" % name)


def answer(title, *keys):
    """A dialog that came up, answered with keys once it has the focus."""
    expect_window(title)
    found = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
    run("xdotool", "windowactivate", "--sync", found.stdout.split()[0])
    time.sleep(0.2)
    key(*keys)
    expect_no_window(title)


# The session: each step is one entry of the undo history, an undo or a redo.
# Steps that open a dialog wait for it, so that no key reaches the wrong
# window however slow the editor is.
def record():
    key("2", "f")
    key("r")
    answer("Store Step", "Return")


def add():
    key("c", "3", "at", "5", "Return")
    key("a")
    answer("Store Step", "Return")


def delete():
    key("d")
    answer("Delete Cue ?", "Return")


def paste():
    key("ctrl+c", "ctrl+v")


def move():
    key("alt+Up")


def settings():
    """From OK, where the focus starts, the third field is Flash Buttons
    Enabled: Space turns it over and Enter is OK."""
    key("s")
    expect_window("Settings")
    time.sleep(0.3)
    key("Tab", "Tab", "Tab", "space")
    answer("Settings", "Return")


def undo():
    key("ctrl+z")


def redo():
    key("ctrl+y")


SESSION = [record, add, paste, move, delete, settings, undo, undo, redo, record, add]


class CrashRecoveryTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.environment = dict(os.environ, HOME=self.dir.name,
                                XDG_CONFIG_HOME=os.path.join(self.dir.name, "config"),
                                GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        # The toolkit's configuration file is written on every open and save;
        # without its folder each would bring up an error box.
        os.makedirs(self.environment["XDG_CONFIG_HOME"])
        self.manager = subprocess.Popen(WINDOW_MANAGER, env=self.environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")
        self.fixture = os.path.join(self.dir.name, "fixture.json")
        with open(self.fixture, "w") as out:
            json.dump(fixture_show(), out)
        self.show = os.path.join(self.dir.name, "show.json")

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)

    def dump(self, path):
        return json.loads(run(TOOL, "dump", path, check=True).stdout)

    def start(self, *arguments):
        editor = Editor(self.environment, self.dir.name, *arguments)
        self.addCleanup(lambda: editor.process.poll() is not None or editor.kill())
        return editor

    def save(self, editor):
        """Ctrl+S writes the show's own file; the title loses its mark."""
        before = os.stat(self.show).st_mtime_ns
        editor.focus()
        key("ctrl+s")
        self.assertTrue(wait_for(lambda: os.stat(self.show).st_mtime_ns != before
                                 and "*" not in editor.title()), "the show was not saved")

    def passed_through(self):
        """The shows of the session: as opened, then after each step."""
        shutil.copy(self.fixture, self.show)
        editor = self.start(self.show)
        editor.focus()
        shows = [self.dump(self.show)]
        for step in SESSION:
            step()
            self.save(editor)
            shows.append(self.dump(self.show))
        editor.kill()
        for i in range(1, len(shows)):
            self.assertTrue(shows[i] != shows[i - 1], "%s changed nothing"
                            % SESSION[i - 1].__name__)
        return shows

    def crash_round(self, rng, shows):
        """The session up to a random step, killed at a random moment after
        it; the saved show after recovery, and which shows it may be."""
        shutil.copy(self.fixture, self.show)
        editor = self.start(self.show)
        editor.focus()
        last = rng.randrange(len(SESSION) + 1)
        for step in SESSION[:last]:
            step()
        edited = time.monotonic()
        # A late kill leaves the editor time to take the last keys too.
        time.sleep(rng.choice([0.0, rng.uniform(0.0, 0.4), rng.uniform(0.8, 1.3)]))
        editor.kill()
        quiet = time.monotonic() - edited
        # The question comes up over the window as soon as it is shown.
        editor = self.start()
        if wait_for(lambda: QUESTION in shown_windows(), 2):
            answer(QUESTION, "Return")
            self.assertTrue(wait_for(lambda: "*" in editor.title()), editor.title())
            self.save(editor)
            # The journal starts over after the save; killed before, the
            # next start would offer the saved work once more.
            time.sleep(DURABLE_AFTER)
        editor.kill()
        saved = self.dump(self.show)
        if quiet >= DURABLE_AFTER:
            return saved, [shows[last]], "%d steps, killed %.2f s later" % (last, quiet)
        return saved, shows[:last + 1], "%d steps, killed %.2f s later" % (last, quiet)

    def test_every_kill_gives_back_a_show_the_session_passed_through(self):
        rng = random.Random(SEED)
        shows = self.passed_through()
        for round_ in range(ROUNDS):
            saved, allowed, what = self.crash_round(rng, shows)
            self.assertTrue(saved in allowed, "round %d: %s gave back %s" % (
                round_, what, "a show the session never passed through" if saved not in shows
                else "the show after %d steps" % shows.index(saved)))


class ChangedOnDiskTest(CrashRecoveryTest):
    """The show's file rewritten by another program while the editor has it
    open."""

    CHANGED = "File Changed"

    def rewrite_elsewhere(self, fade):
        other = fixture_show()
        other["cuelists"][1] = [{"fade": fade, "duration": 2000, "levels": [9] * 512}]
        path = os.path.join(self.dir.name, "other.json")
        with open(path, "w") as out:
            json.dump(other, out)
        time.sleep(0.05)  # a modification time of its own, however coarse
        run("cp", path, self.show, check=True)
        return self.dump(path)

    def activate_again(self, editor):
        """The window loses the focus to another one and gets it back."""
        run("xdotool", "windowminimize", "--sync", editor.window)
        time.sleep(0.3)
        editor.focus()

    def test_a_file_another_program_rewrote_is_reloaded_or_kept_but_not_lost(self):
        shutil.copy(self.fixture, self.show)
        editor = self.start(self.show)
        editor.focus()

        # Unmodified: coming back to the window offers to read the file
        # again, and Enter does.
        theirs = self.rewrite_elsewhere(1500)
        self.activate_again(editor)
        answer(self.CHANGED, "Return")
        self.save(editor)
        self.assertTrue(self.dump(self.show) == theirs, "the file was not read again")

        # Modified: no offer, and Save asks before it writes over the file;
        # Escape cancels, Overwrite writes.
        record()
        self.assertTrue(wait_for(lambda: "*" in editor.title()), editor.title())
        theirs = self.rewrite_elsewhere(2500)
        self.activate_again(editor)
        time.sleep(1)
        self.assertNotIn(self.CHANGED, shown_windows(), "a modified show was offered a reload")
        key("ctrl+s")
        answer(self.CHANGED, "Escape")
        self.assertTrue(self.dump(self.show) == theirs, "Cancel wrote the file")
        key("ctrl+s")
        answer(self.CHANGED, "alt+o")
        self.assertTrue(wait_for(lambda: "*" not in editor.title()), "Overwrite did not save")
        self.assertTrue(self.dump(self.show) != theirs, "the show was not written")

    test_every_kill_gives_back_a_show_the_session_passed_through = None


def main():
    global EDITOR, TOOL, ROUNDS, SEED
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    parser.add_argument("--seed", type=int, default=None)
    args, rest = parser.parse_known_args()
    EDITOR, TOOL, ROUNDS = args.editor, args.tool, args.rounds
    # The seed goes on with the test when it starts again on its own display.
    arguments = sys.argv[1:]
    if args.seed is None:
        arguments += ["--seed", str(random.randrange(1 << 30))]
        SEED = int(arguments[-1])
    else:
        SEED = args.seed
    run_on_own_display(__file__, arguments)
    print("crash recovery: %d rounds, seed %d" % (ROUNDS, SEED), flush=True)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
