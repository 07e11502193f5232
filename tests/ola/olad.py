"""A private olad for the tests: a fresh config folder, every network and
hardware plugin off, only the Dummy plugin on, RPC on the default port.

olad refuses to run as root, so as root it runs as the `olad` system user
the package creates."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Every plugin this olad carries, apart from Dummy.
DISABLED_PLUGINS = [
    "artnet", "e131", "espnet", "ftdidmx", "gpio", "karate", "kinet", "milinst",
    "opendmx", "openpixelcontrol", "osc", "pathport", "renard", "sandnet", "shownet",
    "spi", "stageprofi", "uartdmx", "usbdmx", "usbserial", "usbpro",
]


def can_isolate_network():
    return os.geteuid() == 0 and shutil.which("unshare") is not None and \
        subprocess.run(["unshare", "--net", "true"], capture_output=True).returncode == 0


def isolate_network():
    """Runs the calling test script again in a network namespace of its own
    that holds nothing but a loopback interface: port 9010 is then its own
    olad's, whatever else runs on the machine, and no plugin can reach a real
    network. Returns inside the namespace, or at once where none can be made
    (not root); there the tests' olad9010 lock keeps them apart."""
    if os.environ.get("RV_OLA_NETNS") == "1" or not can_isolate_network():
        return
    os.environ["RV_OLA_NETNS"] = "1"
    os.execvp("unshare", ["unshare", "--net", "--", "sh", "-c", 'ip link set lo up && exec "$@"',
                          "sh", sys.executable, *sys.argv])


def in_isolated_network():
    return os.environ.get("RV_OLA_NETNS") == "1"


def add_e131_interface():
    """olad's E1.31 plugin never binds a loopback interface. In the private
    namespace (isolate_network) a veth pair stands in: 127.0.0.1/32 on one end,
    multicast off, the peer left down so nothing leaves it, IPv6 off. Returns
    the name of the end the plugin takes."""
    assert in_isolated_network()
    for command in (["ip", "link", "add", "ola0", "type", "veth", "peer", "name", "ola1"],
                    ["sysctl", "-qw", "net.ipv6.conf.ola0.disable_ipv6=1",
                     "net.ipv6.conf.ola1.disable_ipv6=1"],
                    ["ip", "addr", "add", "127.0.0.1/32", "dev", "ola0"],
                    ["ip", "link", "set", "ola0", "multicast", "off"],
                    ["ip", "link", "set", "ola0", "up"]):
        subprocess.run(command, check=True)
    return "ola0"


class Olad:
    """plugins: the configuration of plugins to switch on besides Dummy, by
    name, e.g. {"e131": "enabled = true\nip = 127.0.0.1\n"}."""

    def __init__(self, plugins=None):
        self.dir = tempfile.mkdtemp(prefix="olad-")
        self.process = None
        for plugin in DISABLED_PLUGINS:
            self._write("ola-%s.conf" % plugin, "enabled = false\n")
        self._write("ola-dummy.conf", "enabled = true\n")
        for plugin, conf in (plugins or {}).items():
            self._write("ola-%s.conf" % plugin, conf)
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

    def patch_output(self, universe):
        """The Dummy device's output port to the universe, as a user patches it."""
        subprocess.run(["ola_patch", "-d", "1", "-p", "0", "-u", str(universe)], check=True,
                       capture_output=True, timeout=10)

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


class Sender:
    """ola_streaming_client sending one frame to a universe over and over,
    every 50 ms, until stopped: whoever registers for the universe at any
    time gets it."""

    def __init__(self, universe, levels):
        self.process = subprocess.Popen(["ola_streaming_client", "-u", str(universe)],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, text=True)
        self.line = ",".join(str(level) for level in levels) + "\n"
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        while True:
            try:
                self.process.stdin.write(self.line)
                self.process.stdin.flush()
            except (BrokenPipeError, ValueError):
                return
            if self.stopping.wait(0.05):
                return

    def stop(self):
        self.stopping.set()
        self.thread.join()
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.process.wait(10)


if __name__ == "__main__":
    # For a test program that starts and stops an olad of its own: each
    # line of the standard input, "start" or "stop", is carried out before
    # "ok" (or the reason it failed) is printed; the olad goes with the end
    # of the input.
    olad = Olad()
    try:
        for line in sys.stdin:
            try:
                getattr(olad, line.strip())()
                print("ok", flush=True)
            except (AttributeError, RuntimeError) as error:
                print(error, flush=True)
    finally:
        olad.remove()
