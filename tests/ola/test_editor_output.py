"""The editor program's DMX through a real olad, driven as a user drives it:
with "Output to OLA" on, the universe carries the Editor pane's levels as
they are typed, the preview's frames while it plays (each one a frame of the
cuelist's SceneBank recording), and the Editor pane's levels again after
Stop (Esc). Keys reach the window through the X server (xdotool)."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from olad import Olad, Recorder
from test_play import scenebank_frames, step

EDITOR = None
TOOL = None
TITLE = "RV860ze Editor by Tarvo lighting"


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)


class EditorOutputTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.olad = Olad()
        self.addCleanup(self.olad.remove)
        self.olad.start()

        document = {"cuelists": [[] for _ in range(30)]}
        document["cuelists"][0] = [step(300, 500, 200), step(200, 30000, 90)]
        show_json = self.path("show.json")
        with open(show_json, "w") as f:
            json.dump(document, f)
        self.show = self.path("show.rvz")
        self.assertEqual(self.tool("build", show_json, "-o", self.show).returncode, 0)

        config = self.path("config")
        os.makedirs(config)
        with open(os.path.join(config, "rv860ze-editor.conf"), "w") as f:
            f.write("[Preview]\nOutputToOla=1\nOlaUniverse=1\n")
        environment = dict(os.environ, XDG_CONFIG_HOME=config, GSETTINGS_BACKEND="memory",
                           NO_AT_BRIDGE="1")
        self.editor = subprocess.Popen([EDITOR, self.show], env=environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.close_editor)
        found = xdotool("search", "--sync", "--onlyvisible", "--name", TITLE)
        self.window = found.stdout.split()[0]

    def close_editor(self):
        self.editor.terminate()
        self.editor.wait(10)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)

    def type_into_the_editor_pane(self, keys):
        # Without a window manager the keys go to the window under the
        # pointer: the Editor pane fills the window's lower part.
        xdotool("mousemove", "--window", self.window, "400", "520")
        xdotool("click", "1")
        time.sleep(0.3)
        xdotool("type", "--delay", "40", keys)

    def frames_until(self, wanted, action, seconds=10):
        """What the universe carries from before action until it shows the
        wanted frame, or until the time is up."""
        with tempfile.TemporaryDirectory() as folder:
            recorder = Recorder(folder)
            action()
            line = "1 " + ",".join(map(str, wanted))
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline and self.editor.poll() is None:
                time.sleep(0.3)
                with open(recorder.path) as f:
                    if line in f.read().splitlines():
                        break
            frames, _ = recorder.finish()
        return frames

    def test_universe_follows_the_editor_pane_and_the_preview(self):
        typed = self.frames_until([255] * 512, lambda: self.type_into_the_editor_pane("1t512f"))
        self.assertEqual(typed[-1], [255] * 512)

        self.tool("scenebank", self.show, "--cuelist", "1", "-o", self.path("c.s01"))
        with open(self.path("c.s01"), "rb") as f:
            recording = scenebank_frames(f.read())
        # Both fades, into the second step's hold.
        played = self.frames_until([90] * 512, lambda: xdotool("key", "space"))
        preview = [frame for frame in played if frame != [255] * 512]
        # At 25 frames/s or more the preview passes many of the recording's
        # frames on, every one of them as the recording holds it.
        self.assertGreaterEqual(len(set(map(tuple, preview))), 10)
        self.assertEqual([frame for frame in preview if frame not in recording], [])
        self.assertIn([200] * 512, preview)
        self.assertEqual(played[-1], [90] * 512)

        stopped = self.frames_until([255] * 512, lambda: xdotool("key", "Escape"))
        self.assertEqual(stopped[-1], [255] * 512)

    def test_output_comes_back_with_olad(self):
        self.olad.stop()
        time.sleep(1)
        self.olad.start()
        # The editor tries again every few seconds.
        frames = self.frames_until([127] * 512,
                                   lambda: self.type_into_the_editor_pane("1t512@5\n"))
        self.assertIsNone(self.editor.poll())
        self.assertEqual(frames[-1], [127] * 512)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--tool", required=True)
    known, rest = parser.parse_known_args()
    EDITOR, TOOL = known.editor, known.tool
    unittest.main(argv=[sys.argv[0]] + rest)
