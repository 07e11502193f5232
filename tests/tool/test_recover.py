"""rv860ze-tool recover: a journal, written here from its documented layout,
rebuilt into a show file without the editor."""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = None

MARK = b"RVJOURN\x01"
START, EDIT, UNDO, REDO = 1, 2, 3, 4
NO_TIME = -1


def frame(body):
    return struct.pack("<II", len(body), zlib.crc32(body)) + body


def text(value):
    data = value.encode()
    return struct.pack("<H", len(data)) + data


def start_record(document, file_name, when=1000):
    show = json.dumps(document).encode()
    return frame(struct.pack("<BBqIq", START, 2, when, 0, 0) + text(file_name)
                 + struct.pack("<I", len(show)) + show)


def literal_runs(levels):
    """Level runs with no repeats folded: 128 literal bytes at a time."""
    out = b""
    for i in range(0, 512, 128):
        out += bytes([127]) + bytes(levels[i:i + 128])
    return out


def record_step(cuelist, slot, fade, duration, level, when):
    """An edit that stores a step into a free slot."""
    after = [level ^ 255] * 512  # coded against the free step's levels, all 255
    change = (struct.pack("<BBii", cuelist, slot, NO_TIME, NO_TIME)
              + struct.pack("<ii", fade, duration) + literal_runs(after))
    return frame(struct.pack("<Bq", EDIT, when) + text("Record step %d" % (slot + 1))
                 + struct.pack("<BH", 0, 1) + change)


def history_step(kind, when):
    return frame(struct.pack("<Bq", kind, when))


def new_document():
    return {"cuelists": [[] for _ in range(30)]}


class RecoverTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True)

    def write_journal(self, data, name="show.journal"):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def recover(self, journal, out="out.json"):
        result = self.run_tool("recover", journal, "-o", self.path(out))
        return result, self.path(out)

    def journal(self):
        """Two steps recorded, the second undone, redone, undone again."""
        return (MARK + start_record(new_document(), "/shows/Club.rvz")
                + record_step(2, 0, 1000, 2000, 40, 2000)
                + record_step(2, 1, 500, -2, 80, 3000)
                + history_step(UNDO, 4000) + history_step(REDO, 5000)
                + history_step(UNDO, 6000))

    def test_the_show_is_where_the_history_left_it(self):
        result, out = self.recover(self.write_journal(self.journal()))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        self.assertIn("'/shows/Club.rvz', 2 edits", result.stdout)
        self.assertIn("1 of 2 history entries in effect", result.stdout)
        with open(out) as f:
            cuelist = json.load(f)["cuelists"][2]
        self.assertEqual(cuelist, [{"fade": 1000, "duration": 2000, "levels": [40] * 512}])

    def test_a_show_file_is_written_when_asked_for(self):
        result, out = self.recover(self.write_journal(self.journal()), "out.rvz")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.path.getsize(out), 65536)
        dumped = json.loads(self.run_tool("dump", out).stdout)
        self.assertEqual(dumped["cuelists"][2][0]["levels"], [40] * 512)

    def test_a_torn_tail_is_left_out_with_a_warning(self):
        whole = self.journal()
        torn = whole[:len(whole) - 3]  # the last undo cut short
        result, out = self.recover(self.write_journal(torn))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("warning", result.stderr)
        self.assertIn("last 14 bytes", result.stderr)
        with open(out) as f:
            self.assertEqual(len(json.load(f)["cuelists"][2]), 2)

    def test_what_is_no_journal_fails_with_one_line_and_writes_nothing(self):
        cases = {"missing": None, "text": b"{}", "mark only": MARK,
                 "start garbled": MARK + bytes([start_record(new_document(), "")[0] ^ 1])
                 + start_record(new_document(), "")[1:]}
        for name, data in cases.items():
            with self.subTest(name):
                journal = self.path("missing.journal") if data is None else \
                    self.write_journal(data, name + ".journal")
                result, out = self.recover(journal)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
                self.assertFalse(os.path.exists(out))

    def test_usage_errors_exit_2(self):
        for args in (["recover"], ["recover", "a.journal"], ["recover", "-o", "x.json"],
                     ["recover", "a", "b", "-o", "x.json"], ["recover", "--bogus", "a"]):
            with self.subTest(args=args):
                self.assertEqual(self.run_tool(*args).returncode, 2)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0], *rest])
