"""The editor's OLA output against a real olad: frames arrive, a universe
without an output port says so until one is patched, olad going away shows
as "not running", and output resumes when it comes back."""

import argparse
import subprocess
import sys
import tempfile
import time
import unittest

from olad import Olad, Recorder, isolate_network

PROBE = None


class Probe:
    def __init__(self):
        self.process = subprocess.Popen([PROBE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)

    def send(self, level):
        self.process.stdin.write("%d\n" % level)
        self.process.stdin.flush()

    def state(self):
        self.process.stdin.write("state\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def wait_for(self, wanted, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.state()
            if state == wanted:
                return state
            time.sleep(0.05)
        return state

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class OutputTest(unittest.TestCase):
    def test_frames_arrive_and_olad_may_go_and_come_back(self):
        olad = Olad()
        self.addCleanup(olad.remove)
        probe = Probe()
        self.addCleanup(probe.close)
        self.assertEqual(probe.wait_for("OLA: not running"), "OLA: not running")

        olad.start()
        self.assertEqual(probe.wait_for("OLA: universe 1 has no output port"),
                         "OLA: universe 1 has no output port")
        # Asked again a second later at the latest.
        olad.patch_output(1)
        self.assertEqual(probe.wait_for("OLA: universe 1", seconds=3), "OLA: universe 1")
        with tempfile.TemporaryDirectory() as folder:
            recorder = Recorder(folder)
            for level in (10, 20, 30):
                probe.send(level)
                time.sleep(0.1)
            frames, _ = recorder.finish()
        # Before the first frame handed over, the output repeats all zeros.
        levels = [level for level in dict.fromkeys(frame[0] for frame in frames) if level]
        self.assertEqual(levels, [10, 20, 30])
        self.assertTrue(all(frame == [frame[0]] * 512 for frame in frames))

        olad.stop()
        # The output notices at its next send, at the latest its repeat of
        # the last frame a second later.
        self.assertEqual(probe.wait_for("OLA: not running"), "OLA: not running")
        olad.start()
        self.assertEqual(probe.wait_for("OLA: universe 1"), "OLA: universe 1")
        with tempfile.TemporaryDirectory() as folder:
            recorder = Recorder(folder)
            probe.send(99)
            time.sleep(0.2)
            frames, _ = recorder.finish()
        self.assertIn([99] * 512, frames)


if __name__ == "__main__":
    isolate_network()
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    known, rest = parser.parse_known_args()
    PROBE = known.probe
    unittest.main(argv=[sys.argv[0]] + rest)
