#!/usr/bin/python3
"""Runs a command under an X server of its own and exits with the command's exit code.

    in_xvfb.py [--screen WIDTHxHEIGHT] COMMAND [ARGUMENTS...]

Xvfb picks a free display number itself (-displayfd), so window tests that start at the same time
never race for one, as `xvfb-run -a` can. The server is stopped, by its own process id, at the end.
A desktop of its own has a config folder of its own as well (XDG_CONFIG_HOME, a temporary folder
removed at the end): what a window remembers between runs (its size and place) stays inside it,
out of the user's config and out of other tests' windows.
"""

import os
import shutil
import subprocess
import sys
import tempfile


class XServer:
    """Xvfb on a display number it picks itself; stopped on exit. `display` is ":N"."""

    def __init__(self, screen=(1280, 1024)):
        self.screen = screen

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            raise SystemExit("in_xvfb: Xvfb did not start")
        self.display = f":{number}"
        self.config = tempfile.mkdtemp(prefix="strokelander-xdg-config-")
        self.saved_config = os.environ.get("XDG_CONFIG_HOME")
        os.environ["XDG_CONFIG_HOME"] = self.config
        return self

    def __exit__(self, *unused):
        self.process.terminate()
        self.process.wait(timeout=10)
        if self.saved_config is None:
            os.environ.pop("XDG_CONFIG_HOME", None)
        else:
            os.environ["XDG_CONFIG_HOME"] = self.saved_config
        shutil.rmtree(self.config, ignore_errors=True)


def main():
    arguments = sys.argv[1:]
    screen = (1280, 1024)
    if arguments[:1] == ["--screen"] and len(arguments) >= 2:
        screen = tuple(int(side) for side in arguments[1].split("x"))
        arguments = arguments[2:]
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    with XServer(screen) as server:
        return subprocess.run(arguments, env={**os.environ, "DISPLAY": server.display}).returncode


if __name__ == "__main__":
    sys.exit(main())
