"""The editor's window against a real olad: the test program given builds
the window in its own process and starts and stops its olad through
olad.py. It runs in a network namespace of its own where one can be made,
so that nothing reaches beyond loopback and port 9010 is its olad's."""

import subprocess
import sys

from olad import isolate_network

if __name__ == "__main__":
    isolate_network()
    sys.exit(subprocess.run(sys.argv[1:]).returncode)
