"""rv860ze-tool play against a real olad: what reaches the universe is the
cuelist's SceneBank recording, frame for frame, on its 30 ms grid."""

import argparse
import json
import os
import pty
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from olad import Olad, Recorder, isolate_network

TOOL = None


def step(fade, duration, level):
    return {"fade": fade, "duration": duration, "levels": [level] * 512}


def ramp(level):
    return [(level + i) % 256 for i in range(512)]


def scenebank_frames(data):
    """The frames of a SceneBank file, deltas applied."""
    frames, levels, at = [], [0] * 512, 420
    while True:
        _, length, kind = struct.unpack_from("<IHH", data, at)
        at += 8
        if length == 0 and kind == 0:
            return frames
        body = data[at:at + length]
        if kind == 0x1200:
            levels = list(body)
        else:
            channel, i = 0, 0
            while body[i] != 0:
                byte, i = body[i], i + 1
                count, skip = byte >> 5, byte & 31
                if count == 0:
                    channel += 32 * skip
                    continue
                channel += skip
                for _ in range(count):
                    levels[channel], channel, i = body[i], channel + 1, i + 1
        frames.append(list(levels))
        at += length


class PlayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.olad = Olad()
        cls.olad.start()

    @classmethod
    def tearDownClass(cls):
        cls.olad.remove()

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        document = {"cuelists": [[] for _ in range(30)]}
        fading = step(500, 600, 0)
        fading["levels"] = ramp(40)
        document["cuelists"][1] = [step(300, 400, 200), fading, step(600, 900, 10),
                                   step(0, "STOP", 77)]
        document["cuelists"][2] = [step(0, 120, 9), step(0, 90, 250)]
        self.json = self.path("show.json")
        with open(self.json, "w") as f:
            json.dump(document, f)
        self.rvz = self.path("show.rvz")
        self.assertEqual(self.tool("build", self.json, "-o", self.rvz).returncode, 0)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)

    def recorded(self, cuelist):
        out = self.path("c.s01")
        self.assertEqual(self.tool("scenebank", self.rvz, "--cuelist", str(cuelist),
                                   "-o", out).returncode, 0)
        with open(out, "rb") as f:
            return scenebank_frames(f.read())

    def test_universe_gets_the_recording_level_for_level_on_time(self):
        expected = self.recorded(2)
        for show in (self.rvz, self.json):
            with self.subTest(show=os.path.basename(show)):
                recorder = Recorder(self.dir.name)
                started = time.monotonic()
                played = self.tool("play", show, "--cuelist", "2")
                took = time.monotonic() - started
                frames, delays = recorder.finish()
                self.assertEqual((played.returncode, played.stderr), (0, ""))
                self.assertEqual(frames, expected)
                # The run lasts the recording's time, without drift, and
                # frames come 30 ms apart (ola_recorder's own whole-ms
                # clock on a busy machine: the bounds are generous; the
                # benchmark measures the real lateness).
                self.assertGreaterEqual(took, len(expected) * 0.030)
                self.assertLess(took, len(expected) * 0.030 + 1.0)
                # A stall of the machine delays single frames, then the
                # tool catches up, so only the typical gap is checked.
                self.assertTrue(27 <= sorted(delays)[len(delays) // 2] <= 33, delays)

    def test_progress_shows_on_a_terminal_in_place_and_not_in_a_pipe(self):
        piped = self.tool("play", self.rvz, "--cuelist", "2")
        self.assertEqual((piped.returncode, piped.stdout), (0, ""))
        leader, follower = pty.openpty()
        player = subprocess.Popen([TOOL, "play", self.rvz, "--cuelist", "2"], stdout=follower,
                                  stderr=subprocess.PIPE)
        os.close(follower)
        shown = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the terminal's other side closed with the program
                break
            if not chunk:
                break
            shown += chunk
        os.close(leader)
        self.assertEqual(player.wait(10), 0)
        player.stderr.close()
        lines = re.findall(rb"\r(cuelist 2, step (\d) of 4, 0:(\d\d\.\d))\x1b\[K", shown)
        self.assertEqual(lines[0][1:], (b"1", b"00.0"))
        # Every step in turn, the time going forward, the line ended at the end.
        self.assertEqual(sorted({step for _, step, _ in lines}), [b"1", b"2", b"3", b"4"])
        times = [float(t) for _, _, t in lines]
        self.assertEqual(times, sorted(times))
        self.assertGreater(len(lines), 10)
        self.assertTrue(shown.endswith(b"\n") or shown.endswith(b"\r\n"), shown[-40:])

    def test_from_a_step_to_another_universe(self):
        recorder = Recorder(self.dir.name, universe=7)
        played = self.tool("play", self.rvz, "--cuelist", "3", "--from", "2", "--universe", "7")
        frames, _ = recorder.finish()
        self.assertEqual(played.returncode, 0)
        # olad passes a new universe's first frames on as one.
        self.assertTrue(frames)
        self.assertEqual(frames[-1], [250] * 512)
        self.assertNotIn([9] * 512, frames)

    def test_stop_signals_end_a_looping_playback_cleanly(self):
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=stop):
                player = subprocess.Popen([TOOL, "play", self.rvz, "--cuelist", "3", "--loop"],
                                          stderr=subprocess.PIPE, text=True)
                time.sleep(0.6)  # longer than one run of 7 frames
                self.assertIsNone(player.poll())
                player.send_signal(stop)
                self.assertEqual(player.wait(5), 0)
                self.assertEqual(player.stderr.read(), "")
                player.stderr.close()

    def test_file_and_cuelist_errors_come_before_anything_is_sent(self):
        recorder = Recorder(self.dir.name)
        cases = [
            ((self.path("missing.rvz"), "--cuelist", "2"), 1, "missing.rvz"),
            ((self.json, "--cuelist", "5"), 1, "cuelist 5 has no step 1"),
            ((self.rvz, "--cuelist", "2", "--from", "5"), 1, "cuelist 2 has no step 5"),
            ((self.rvz, "--cuelist", "31"), 2, "--cuelist"),
            ((self.rvz, "--cuelist", "2", "--universe", "x"), 2, "--universe"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                played = self.tool("play", *args)
                self.assertEqual(played.returncode, status)
                self.assertIn(message, played.stderr)
        frames, _ = recorder.finish()
        self.assertEqual(frames, [])


class WithoutOladTest(unittest.TestCase):
    def test_olad_not_running_is_a_failure_without_starting_one(self):
        with tempfile.TemporaryDirectory() as folder:
            document = {"cuelists": [[step(0, 90, 1)]] + [[] for _ in range(29)]}
            show = os.path.join(folder, "show.json")
            with open(show, "w") as f:
                json.dump(document, f)
            played = subprocess.run([TOOL, "play", show, "--cuelist", "1"], capture_output=True,
                                    text=True, timeout=30)
        self.assertEqual(played.returncode, 1)
        self.assertIn("OLA is not running", played.stderr)
        self.assertNotEqual(subprocess.run(["ola_uni_info"], capture_output=True).returncode, 0)


if __name__ == "__main__":
    isolate_network()
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    known, rest = parser.parse_known_args()
    TOOL = known.tool
    unittest.main(argv=[sys.argv[0]] + rest)
