"""The editor's OLA input against a real olad: what ola_streaming_client
sends is what the input holds, level for level and channel count too, and
input resumes by itself when olad restarts."""

import argparse
import subprocess
import sys
import time
import unittest

from olad import Olad, Sender, isolate_network

PROBE = None
UNIVERSE = 2


def ramp(start):
    return [(start + 3 * i) % 256 for i in range(512)]


class Probe:
    def __init__(self):
        self.process = subprocess.Popen([PROBE, str(UNIVERSE)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def wait_for(self, wanted, seconds=10):
        deadline = time.monotonic() + seconds
        state = self.ask("state")
        while state != wanted and time.monotonic() < deadline:
            time.sleep(0.05)
            state = self.ask("state")
        return state

    def next_frame(self):
        """(channels, levels) of the next frame, or None within 10 s."""
        answer = self.ask("next")
        if answer == "none":
            return None
        _, channels, levels = answer.split(" ")
        return int(channels), [int(level) for level in levels.split(",")]

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class InputTest(unittest.TestCase):
    # A sender repeats its frame: olad may drop the one frame of an
    # `ola_streaming_client -d` that closes at once, on a busy machine.
    def send(self, universe, levels):
        sender = Sender(universe, levels)
        self.addCleanup(sender.stop)
        return sender

    def frames_until(self, probe, wanted):
        """The frames the probe reads, up to the wanted one or a wait in vain."""
        frames = []
        while len(frames) < 100 and (not frames or frames[-1] not in (wanted, None)):
            frames.append(probe.next_frame())
        return frames

    def test_frames_arrive_and_olad_may_go_and_come_back(self):
        olad = Olad()
        self.addCleanup(olad.remove)
        probe = Probe()
        self.addCleanup(probe.close)
        self.assertEqual(probe.wait_for("not running"), "not running")

        olad.start()
        self.assertEqual(probe.wait_for("listening"), "listening")
        # A short frame: the rest of the channels are 0.
        short = self.send(UNIVERSE, [10, 20, 30])
        wanted = (3, [10, 20, 30] + [0] * 509)
        self.assertEqual(self.frames_until(probe, wanted)[-1], wanted)
        short.stop()
        # Another universe's frames are not this input's.
        self.send(UNIVERSE + 1, [99] * 512)
        time.sleep(0.2)
        full = self.send(UNIVERSE, ramp(1))
        frames = self.frames_until(probe, (512, ramp(1)))
        self.assertEqual(frames[-1], (512, ramp(1)))
        self.assertNotIn((512, [99] * 512), frames)
        full.stop()

        olad.stop()
        self.assertEqual(probe.wait_for("not running"), "not running")
        olad.start()
        self.assertEqual(probe.wait_for("listening"), "listening")
        self.send(UNIVERSE, ramp(2))
        self.assertEqual(self.frames_until(probe, (512, ramp(2)))[-1], (512, ramp(2)))


if __name__ == "__main__":
    isolate_network()
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    known, rest = parser.parse_known_args()
    PROBE = known.probe
    unittest.main(argv=[sys.argv[0]] + rest)
