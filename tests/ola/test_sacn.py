"""A desk's path, with a sender someone else wrote: E1.31 (sACN) from the
npm `sacn` package, unicast to 127.0.0.1, into olad's E1.31 input port
patched to a universe, and from there through rv860ze-tool capture into a
show. Runs only in a network namespace of its own (see add_e131_interface):
the E1.31 plugin would otherwise take a real interface."""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

from olad import Olad, add_e131_interface, in_isolated_network, isolate_network

TOOL = None
SENDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sacn")
UNIVERSE = 3


def e131_device():
    """The number ola_dev_info gives the E1.31 device: it depends on which
    plugins loaded."""
    listing = subprocess.run(["ola_dev_info"], capture_output=True, text=True, check=True).stdout
    found = re.search(r"^Device (\d+): E1\.31 \(DMX over ACN\) \[127\.0\.0\.1\]", listing,
                      re.MULTILINE)
    return found and found.group(1)


@unittest.skipUnless(in_isolated_network(), "needs a network namespace of its own (root)")
class SacnTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isdir(os.path.join(SENDER, "node_modules", "sacn")),
                        "the sacn package is missing: run scripts/install-deps.sh")
        self.interface = add_e131_interface()
        self.olad = Olad({"e131": "enabled = true\nip = 127.0.0.1\n"})
        self.addCleanup(self.olad.remove)
        self.olad.start()
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def tx_packets(self):
        # /proc/net is this namespace's; /sys/class/net would be the host's.
        with open("/proc/net/dev") as f:
            for line in f:
                name, _, counters = line.partition(":")
                if name.strip() == self.interface:
                    return int(counters.split()[9])
        raise AssertionError("no interface " + self.interface)

    def test_capture_gets_exactly_the_levels_the_sender_sent(self):
        device = e131_device()
        self.assertIsNotNone(device, "olad's E1.31 device is not on 127.0.0.1")
        # The command a user types: input port 0 of the E1.31 device to the universe.
        subprocess.run(["ola_patch", "-d", device, "-p", "0", "-u", str(UNIVERSE), "-i"],
                       check=True, timeout=10)
        sender = subprocess.Popen(["node", os.path.join(SENDER, "send.js"), str(UNIVERSE), "4",
                                   "5"], cwd=SENDER, stderr=subprocess.PIPE, text=True)
        show = os.path.join(self.dir.name, "desk.json")
        captured = subprocess.run([TOOL, "capture", show, "--universe", str(UNIVERSE),
                                   "--cuelist", "1", "--step", "1", "--wait", "10"],
                                  capture_output=True, text=True, timeout=30)
        self.assertEqual(sender.wait(30), 0, sender.stderr.read())
        sender.stderr.close()
        self.assertEqual((captured.returncode, captured.stderr), (0, ""))
        with open(show) as f:
            steps = json.load(f)["cuelists"][0]
        self.assertEqual(steps, [{"fade": 2000, "duration": 2000,
                                  "levels": [(ch * 7 + 5) % 256 for ch in range(1, 513)]}])
        # Everything went over loopback: the stand-in interface sent nothing.
        self.assertEqual(self.tx_packets(), 0)


if __name__ == "__main__":
    isolate_network()
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    known, rest = parser.parse_known_args()
    TOOL = known.tool
    unittest.main(argv=[sys.argv[0]] + rest)
