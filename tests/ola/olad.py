"""A private olad for the tests: a fresh config folder, every network and
hardware plugin off, only the Dummy plugin on, RPC on the default port.

olad refuses to run as root, so as root it runs as the `olad` system user
the package creates."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

# Every plugin this olad carries, apart from Dummy.
DISABLED_PLUGINS = [
    "artnet", "e131", "espnet", "ftdidmx", "gpio", "karate", "kinet", "milinst",
    "opendmx", "openpixelcontrol", "osc", "pathport", "renard", "sandnet", "shownet",
    "spi", "stageprofi", "uartdmx", "usbdmx", "usbserial", "usbpro",
]


class Olad:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="olad-")
        self.process = None
        for plugin in DISABLED_PLUGINS:
            self._write("ola-%s.conf" % plugin, "enabled = false\n")
        self._write("ola-dummy.conf", "enabled = true\n")
        if os.geteuid() == 0:
            shutil.chown(self.dir, user="olad")
            for name in os.listdir(self.dir):
                shutil.chown(os.path.join(self.dir, name), user="olad")

    def _write(self, name, text):
        with open(os.path.join(self.dir, name), "w") as f:
            f.write(text)

    def start(self):
        command = ["olad", "--config-dir", self.dir, "--no-http",
                   "--no-register-with-dns-sd", "-l", "1"]
        if os.geteuid() == 0:
            command = ["setpriv", "--reuid=olad", "--regid=nogroup", "--clear-groups"] + command
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("olad ended at start-up")
            if subprocess.run(["ola_uni_info"], capture_output=True).returncode == 0:
                self._check_plugins()
                return
            time.sleep(0.1)
        raise RuntimeError("olad did not answer within 15 s")

    def _check_plugins(self):
        # A plugin written with its defaults would be switched on; server,
        # universe and port files hold olad's own state.
        for name in os.listdir(self.dir):
            plugin = name[4:-5] if name.startswith("ola-") and name.endswith(".conf") else None
            if plugin and plugin != "dummy" and plugin not in DISABLED_PLUGINS \
                    and plugin not in ("server", "universe", "port"):
                self.stop()
                raise RuntimeError("olad has a plugin the tests do not switch off: " + plugin)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


class Recorder:
    """ola_recorder on one universe: the frames olad passed on, and the
    milliseconds between them."""

    def __init__(self, folder, universe=1):
        self.path = os.path.join(folder, "recording.txt")
        self.process = subprocess.Popen(
            ["ola_recorder", "--record", self.path, "-u", str(universe)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)  # registered for the universe before anything is sent

    def finish(self):
        time.sleep(0.3)
        self.process.send_signal(signal.SIGINT)
        self.process.wait(10)
        frames, delays = [], []
        with open(self.path) as f:
            lines = f.read().splitlines()
        for line in lines[1:]:
            if " " in line:
                universe, values = line.split(" ", 1)
                frames.append([int(v) for v in values.split(",")])
            elif line.strip():
                delays.append(int(line))
        return frames, delays
