#!/usr/bin/python3
"""The program as a process, as a user runs it on a desktop.

Usage: program_test.py TARVELO VERSION BROWSER

Starts the built program on an X display of its own (Xvfb) with a window
manager (openbox) and a session bus of its own, drives it with real keys
and clicks (xdotool), closes its windows as a user does, through the window
manager (wmctrl; the close button's way), and requires it to end with
status 0 promptly once no window shows; with an information window still
showing it must keep running. The download link starts a stand-in for the
browser, which records the environment that it was given: the program's own
setting for Qt's Wayland decorations must not reach it. BROWSER is the
build's browser setting; a stand-in of that name goes first on PATH.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# How long a user waits for a window to show, and for the program to end
# after its last window closed.
SHOW_SECONDS = 30
END_SECONDS = 10
# The link on the site window (Label4, at 360, 1080 twips in the site
# window's layout): a point inside its caption, in the window's pixels.
LINK_POINT = (360 // 15 + 10, 1080 // 15 + 8)
DECORATION = "QT_WAYLAND_DISABLE_WINDOWDECORATION"


class Failure(Exception):
    pass


def wait_for(what, condition, seconds, seen):
    """Polls condition until it holds; gives up saying what it waited for
    and what it saw last."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not after {seconds} s; {seen()}")
        time.sleep(0.1)


class Desktop:
    """A display, a window manager and a session bus, started here and
    stopped on the way out, by their process ids."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                   "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", DECORATION)}
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_reporting(
            "the session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d"])
        # -noreset: Xvfb otherwise resets when its last client leaves, and a
        # probe of the wait below that comes and goes makes openbox meet the reset.
        self.env["DISPLAY"] = ":" + self.start_reporting(
            "Xvfb", ["Xvfb", "-displayfd", "%d", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"])
        self.start("openbox", ["openbox"])
        wait_for("openbox manages the display", lambda: self.run(["wmctrl", "-m"], check=False).returncode == 0,
                 SHOW_SECONDS, lambda: "wmctrl -m: " + self.run(["wmctrl", "-m"], check=False).stderr.strip())

    def log(self, name):
        return open(os.path.join(self.work, name + ".log"), "w", encoding="utf-8")

    def start(self, name, command):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=self.log(name),
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def start_reporting(self, name, command):
        """Starts a program that writes its address on a descriptor of its
        own (%d in command), and returns the first line written there."""
        read, write = os.pipe()
        command = [part.replace("%d", str(write)) for part in command]
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=self.log(name),
                                   stderr=subprocess.STDOUT, pass_fds=(write,))
        self.processes.append(process)
        os.close(write)
        with os.fdopen(read, encoding="utf-8") as reported:
            line = reported.readline().strip()
        if not line:
            raise Failure(f"{name} did not start (exit {process.poll()}); its log: {self.read_log(name)}")
        return line

    def read_log(self, name):
        with open(os.path.join(self.work, name + ".log"), encoding="utf-8", errors="replace") as log:
            return log.read()[-2000:]

    def run(self, command, check=True):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=check)

    def windows(self):
        """The managed windows: title to window id."""
        listing = self.run(["wmctrl", "-l"], check=False).stdout
        found = {}
        for line in listing.splitlines():
            fields = line.split(None, 3)
            if len(fields) == 4:
                found[fields[3]] = fields[0]
        return found

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Program:
    """One run of the program on the desktop."""

    def __init__(self, desktop, executable, env):
        self.desktop = desktop
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", **env)
        self.log = os.path.join(desktop.work, "tarvelo.log")
        with open(self.log, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen([executable], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT)

    def seen(self):
        state = "is running" if self.process.poll() is None else f"has ended with status {self.process.returncode}"
        with open(self.log, encoding="utf-8", errors="replace") as log:
            output = log.read()[-1500:]
        return f"the program {state}; windows {sorted(self.desktop.windows())}; its output: {output!r}"

    def window(self, title):
        def shown():
            if self.process.poll() is not None:
                raise Failure(f"the program ended before «{title}» showed; {self.seen()}")
            return self.desktop.windows().get(title)
        return wait_for(f"the window «{title}» shows", shown, SHOW_SECONDS, self.seen)

    def keys(self, *keys):
        self.desktop.run(["xdotool", "key", "--delay", "100", *keys])

    def close(self, title):
        """Closes a window through the window manager, as its close button
        does, and waits until it is gone."""
        # Waited for, not read once: just after another window closed, a
        # listing can come back without the windows that stay.
        window = self.window(title)
        self.desktop.run(["wmctrl", "-i", "-c", window])
        wait_for(f"the window «{title}» closes", lambda: title not in self.desktop.windows(), SHOW_SECONDS,
                 self.seen)

    def expect_running(self, title):
        """The program still runs and shows the window of that title (waited
        for, as a listing just after a close may lack it)."""
        self.window(title)

    def expect_end(self):
        try:
            status = self.process.wait(timeout=END_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program is still running {END_SECONDS} s after its last window closed; "
                          f"{self.seen()}") from None
        if status != 0:
            raise Failure(f"the program ended with status {status}; {self.seen()}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def main_window_closed(program, titles):
    program.window(titles["main"])
    program.close(titles["main"])
    program.expect_end()


def information_window_outlives_the_main_window(program, titles):
    program.window(titles["main"])
    # F10 opens the first menu; Right the second, on «справка».
    program.keys("F10", "Right", "Return")
    program.window(titles["help"])
    program.close(titles["main"])
    program.expect_running(titles["help"])
    program.close(titles["help"])
    program.expect_end()


def link_starts_the_browser(record, expected):
    def case(program, titles):
        program.window(titles["main"])
        program.keys("F10", "Right", "Down", "Return")
        site = program.window(titles["site"])
        x, y = LINK_POINT
        program.desktop.run(["xdotool", "mousemove", "--window", site, str(x), str(y), "click", "1"])
        wait_for("the browser stand-in runs", lambda: os.path.exists(record), SHOW_SECONDS,
                 lambda: f"no record at {record}; {program.seen()}")
        with open(record, encoding="utf-8", errors="replace") as recorded:
            environment = dict(line.split("=", 1) for line in recorded.read().splitlines() if "=" in line)
        given = environment.get(DECORATION)
        if given != expected:
            raise Failure(f"the browser was given {DECORATION}={given!r}, the desktop's is {expected!r}")
        program.close(titles["site"])
        program.close(titles["main"])
        program.expect_end()
    return case


def browser_stand_in(directory, browser, record):
    """A program of the browser's name that writes its environment to
    record, whole or not at all."""
    path = os.path.join(directory, browser)
    with open(path, "w", encoding="utf-8") as script:
        script.write(f"#!/bin/sh\nenv > '{record}.new' && mv '{record}.new' '{record}'\n")
    os.chmod(path, 0o755)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    executable, version, browser = sys.argv[1:]
    for tool in ("Xvfb", "openbox", "wmctrl", "xdotool", "dbus-daemon"):
        if shutil.which(tool) is None:
            sys.exit(f"program_test: {tool} is missing (scripts/packages.sh's TEST_PACKAGES install it)")
    titles = {"main": f"тарвело {version}", "help": "справка", "site": "сайт"}

    work = tempfile.mkdtemp(prefix="tarvelo-program-test-")
    # Each case: its name, what it does, the environment that the program
    # gets besides the desktop's, and where the browser stand-in records.
    cases = [("the main window closed", main_window_closed, {}, None),
             ("an information window outlives the main window", information_window_outlives_the_main_window, {},
              None)]
    if browser and "/" not in browser:
        stand_ins = os.path.join(work, "bin")
        os.mkdir(stand_ins)
        path = stand_ins + os.pathsep + os.environ.get("PATH", "")
        for name, decoration in (("no decoration setting", None), ("the user's own decoration setting", "0")):
            record = os.path.join(work, f"browser-{len(cases)}.env")
            env = {"PATH": path} if decoration is None else {"PATH": path, DECORATION: decoration}
            cases.append((f"the link starts the browser, {name}", link_starts_the_browser(record, decoration), env,
                          record))
    else:
        stand_ins = None
        print(f"program_test: the browser setting {browser!r} is not looked up on PATH; the link is not tried")

    failures = 0
    desktop = Desktop(work)
    try:
        for name, case, env, record in cases:
            if record is not None:
                browser_stand_in(stand_ins, browser, record)
            program = Program(desktop, executable, env)
            try:
                case(program, titles)
                print(f"PASS: {name}")
            except Failure as failure:
                failures += 1
                print(f"FAIL: {name}: {failure}")
            finally:
                program.stop()
    finally:
        desktop.stop()
    if failures == 0:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"program_test: logs in {work}")
    print(f"program_test: {len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
