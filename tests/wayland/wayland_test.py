#!/usr/bin/python3
"""тарвело on a Wayland desktop: the real program on weston, driven with real input.

Usage: TARVELO_VERSION=VERSION TARVELO_SETTINGS=DIR wayland_test.py PROGRAM

DIR holds the build-time settings as plain files (the ci build writes them
to tests/support/settings), for the browser stand-in.

Needs an X display for weston's x11 backend and a session bus for AT-SPI
(xvfb-run and dbus-run-session, as scripts/check-wayland.sh runs it), weston
with weston-debug, xdotool, xwd and python3-pyatspi.

Starts weston, then PROGRAM on the wayland platform alone. The pointer and
the keys are X events on weston's output window, which weston hands to the
program as Wayland input. Where the windows are, which are mapped and how
large they are is read from weston's scene graph; what the controls hold,
and where they lie within their window, from the program's AT-SPI tree; the
title bars' buttons from the pixels. Runs one consultation, opens and closes
each information window and the update notice from the menu, clicks every
title-bar button of every window (after each click it makes the window
repaint, and the program must still run), and checks the quit rule.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
import atspi_test as atspi  # noqa: E402
from atspi_test import ANY, READY_PROMPT, REFINE_HINT, check, children, find, name, states, text_of, wait_for  # noqa: E402
import pyatspi  # noqa: E402

MAIN_TITLE = atspi.TITLE
NOTICE_TITLE = "тарвело"
# Menu item, window title, OK button's accessible name.
INFO_WINDOWS = [("справка", "справка", "ОК: скрыть справку"),
                ("сайт", "сайт", "ОК: скрыть окно сайта"),
                ("о программе", "о программе", "OK: скрыть окно о программе")]
OUTPUT = (1200, 960)            # weston's output, at the X screen's top left
OUTSIDE = (1250, 1000)          # a point of the X screen outside weston's window
MAIN_PLACE = (10, 10)           # where the main window is dragged to
INFO_PLACE = (700, 480)         # and each information window, clear of it
SETTLE = 0.6                    # seconds for the compositor and the program to answer
SOCKET = "tarvelo-wayland-test"

WESTON_INI = """\
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff336699
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# --- weston's view of the windows -------------------------------------------

class View:
    def __init__(self, role, pid, label, x1, y1, x2, y2):
        self.role, self.pid, self.label = role, pid, label
        self.left, self.top, self.right, self.bottom = x1, y1, x2, y2

    @property
    def size(self):
        return self.right - self.left, self.bottom - self.top

    def __repr__(self):
        return f"{self.role} {self.label!r} at ({self.left}, {self.top}) size {self.size}"


VIEW = re.compile(r"View \d+ \(role (?P<role>[^,]+), PID (?P<pid>\d+), surface ID \d+, (?P<label>.*), 0x[0-9a-f]+\):\n"
                  r"\s*position: \((?P<x1>-?[\d.]+), (?P<y1>-?[\d.]+)\) -> \((?P<x2>-?[\d.]+), (?P<y2>-?[\d.]+)\)")
TITLE = re.compile(r"top-level window '(?P<title>.*)'")


def views(pid):
    """The mapped views of process pid, topmost first (minimised windows are not mapped)."""
    dump = run("weston-debug", "scene-graph")
    found = []
    for match in VIEW.finditer(dump):
        if int(match["pid"]) != pid:
            continue
        title = TITLE.search(match["label"])
        label = title["title"] if title else match["label"]
        found.append(View(match["role"], pid, label,
                          *(int(float(match[k])) for k in ("x1", "y1", "x2", "y2"))))
    return found


def window_view(pid, title):
    return next((v for v in views(pid) if v.role == "xdg_toplevel" and v.label == title), None)


def wait_mapped(pid, title, mapped=True, timeout=atspi.WAIT):
    if mapped:
        return wait_for(lambda: window_view(pid, title), timeout)
    return wait_for(lambda: window_view(pid, title) is None, timeout)


# --- the screen -------------------------------------------------------------

class Screenshot:
    """The X screen's pixels, read from xwd's dump of the root window."""

    def __init__(self):
        data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
        fields = struct.unpack(">25I", data[:100])
        header_size, width, height, byte_order = fields[0], fields[4], fields[5], fields[7]
        bits_per_pixel, self.bytes_per_line, ncolors = fields[11], fields[12], fields[19]
        self.masks = fields[14:17]
        if bits_per_pixel != 32:
            raise RuntimeError(f"xwd gave {bits_per_pixel} bits per pixel")
        self.width, self.height = width, height
        self.order = "<" if byte_order == 0 else ">"
        self.pixels = data[header_size + 12 * ncolors:]

    def rgb(self, x, y):
        (value,) = struct.unpack_from(self.order + "I", self.pixels, y * self.bytes_per_line + 4 * x)
        channels = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            channels.append((value & mask) >> shift)
        return tuple(channels)


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def title_bar_buttons(view):
    """The buttons in a window's title bar, left to right: centres of the glyphs drawn at its right end.

    Looks at the band where title bars put their buttons (a few pixels below
    the top, the last 80 pixels of the width), takes its commonest colour for
    the bar and groups the columns that hold other colours into glyphs.
    """
    shot = Screenshot()
    top, bottom = view.top + 4, view.top + 23
    left, right = max(view.right - 80, view.left), view.right - 2
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            colour = shot.rgb(x, y)
            counts[colour] = counts.get(colour, 0) + 1
    bar = max(counts, key=counts.get)
    columns = []
    for x in range(left, right):
        rows = [y for y in range(top, bottom) if distance(shot.rgb(x, y), bar) > 64]
        columns.append((x, rows))
    glyphs, current, gap = [], [], 0
    for x, rows in columns:
        if rows:
            current.append((x, rows))
            gap = 0
        elif current:
            gap += 1
            if gap >= 3:
                glyphs.append(current)
                current, gap = [], 0
    if current:
        glyphs.append(current)
    centres = []
    for glyph in glyphs:
        xs = [x for x, _ in glyph]
        ys = [y for _, rows in glyph for y in rows]
        centres.append(((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2))
    return centres


# --- input ------------------------------------------------------------------

def pointer_to(x, y):
    run("xdotool", "mousemove", str(x), str(y))


def click_at(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def drag(start, end):
    pointer_to(*start)
    run("xdotool", "mousedown", "1")
    steps = 8
    for i in range(1, steps + 1):
        pointer_to(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.02)
    run("xdotool", "mouseup", "1")


def sync_pointer():
    """weston's x11 backend moves its pointer by the X pointer's steps and
    takes its place only when the X pointer enters the output window: one
    entry makes both the same from then on."""
    pointer_to(*OUTSIDE)
    time.sleep(0.2)
    pointer_to(OUTPUT[0] // 2, OUTPUT[1] // 2)
    time.sleep(0.2)


def restore_minimised(window):
    """Shows a minimised window again through weston's switcher: Super held,
    Tab pressed until the switcher has come to it, then Super let go."""
    for presses in range(1, 4):
        run("xdotool", "keydown", "super")
        for _ in range(presses):
            run("xdotool", "key", "Tab")
            time.sleep(0.1)
        run("xdotool", "keyup", "super")
        if wait_mapped(window.program.pid, window.title, timeout=1.5):
            return True
    return False


class Window:
    """A window of the program: its AT-SPI frame and its place on the screen."""

    def __init__(self, program, frame, title):
        self.program, self.frame, self.title = program, frame, title

    def view(self):
        return window_view(self.program.pid, self.title)

    def origin(self):
        """Screen point of the window's own top left: its view less what a decoration adds around it."""
        view = self.view()
        _, _, width, height = self.frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        side = (view.size[0] - width) // 2
        return view.left + side, view.top + (view.size[1] - height - side)

    def point_of(self, obj):
        """Screen point of the middle of an object of this window (or of one of its popups)."""
        x, y, width, height = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top = self.origin()
        return left + x + width // 2, top + y + height // 2

    def click(self, obj):
        click_at(*self.point_of(obj))

    def move_to(self, place):
        view = self.view()
        grip = (view.left + view.size[0] // 3, view.top + 10)
        drag(grip, (grip[0] + place[0] - view.left, grip[1] + place[1] - view.top))
        moved = wait_for(lambda: (self.view().left, self.view().top) == place, 3)
        check(moved, f"dragging its title bar moves {self.title!r} to {place}: {self.view()}")

    def repaint(self, control):
        """Makes the window draw and hand a new frame to the compositor: the
        pointer over one of its push buttons, then off it."""
        if self.view() is None:
            return
        x, y = self.point_of(control)
        pointer_to(x, y)
        time.sleep(0.3)
        pointer_to(x, y - 40)
        time.sleep(0.3)


# --- the program ------------------------------------------------------------

class ProgramEnded(Exception):
    pass


def alive(program, what):
    """Checks that the program still runs; ends the test if it does not."""
    time.sleep(SETTLE)
    if not check(program.poll() is None, f"the program still runs after {what} (exit code {program.poll()})"):
        raise ProgramEnded()
    return True


def say(text):
    print(f"wayland: {text}", flush=True)


def choose_symptom(main, symptom):
    combo = find(main.frame, "combo box", ANY)
    main.click(combo)
    popup_list = children(combo)[0]
    item = wait_for(lambda: next((c for c in children(popup_list) if name(c) == symptom and "showing" in states(c)),
                                 None))
    if not check(item is not None, f"a click on the drop-down list opens it, showing {symptom!r}"):
        return
    main.click(item)
    symptom_list = find(main.frame, "text", "список выбранных симптомов")
    check(wait_for(lambda: text_of(symptom_list).endswith(symptom + "\n")),
          f"a click on {symptom!r} in the open list adds it to the symptom list: {text_of(symptom_list)!r}")


def status_reads(frame, text):
    return wait_for(lambda: find(frame, "label", text, depth=2) is not None)


def check_consultation(main):
    for symptom in ["температура", "головная боль", "боль в горле"]:
        choose_symptom(main, symptom)
    main.click(find(main.frame, "push button", "показать возможные заболевания"))
    results = find(main.frame, "list", "возможные заболевания")
    expected = ["тонзиллит", "мононуклеоз", "ангина"]
    check(wait_for(lambda: atspi.child_names(results) == expected),
          f"«показать» lists {expected}: {atspi.child_names(results)}")
    check(status_reads(main.frame, REFINE_HINT), f"the status line then reads {REFINE_HINT!r}")

    angina = next((c for c in children(results) if name(c) == "ангина"), None)
    if check(angina is not None, "the result list holds 'ангина'"):
        main.click(angina)
        check(wait_for(lambda: atspi.visible_panes(main.frame) == ["ангина"]),
              f"a click on 'ангина' shows its description alone: {atspi.visible_panes(main.frame)}")
        pane = find(main.frame, "text", "описание заболевания «ангина»")
        check(text_of(pane).startswith("Ангина\n"), "the shown pane reads the angina description")

    check_colours(main)

    main.click(find(main.frame, "push button", "всё стереть и начать поиск сначала"))
    check(wait_for(lambda: atspi.child_names(results) == []), "«всё стереть» empties the result list")
    check(text_of(find(main.frame, "text", "список выбранных симптомов")) == "",
          "«всё стереть» empties the symptom list")
    check(wait_for(lambda: atspi.visible_panes(main.frame) == []), "«всё стереть» hides the description")
    check(status_reads(main.frame, READY_PROMPT), f"the status line then reads {READY_PROMPT!r}")


def check_colours(main):
    """The frame that the compositor shows is the program's: its fixed colours at their controls."""
    shot = Screenshot()
    for role, control, colour in [("text", "список выбранных симптомов", (0x80, 0xFF, 0x80)),
                                  ("list", "возможные заболевания", (0xFF, 0x80, 0x80))]:
        obj = find(main.frame, role, control)
        x, y, width, height = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top = main.origin()
        # Near the bottom right corner, clear of the text and the frame.
        seen = shot.rgb(left + x + width - 12, top + y + height - 8)
        check(distance(seen, colour) <= 8, f"the screen shows {control!r} in #{bytes(colour).hex()}: "
                                           f"#{bytes(seen).hex()}")


def open_from_menu(program, main, item, title, menu="вопросы"):
    main.click(find(main.frame, "menu item", menu, depth=1))
    entry = wait_for(lambda: next((c for c in children(find(main.frame, "popup menu", menu))
                                   if name(c) == item and "showing" in states(c)), None))
    if not check(entry is not None, f"a click on «{menu}» opens its menu, showing {item!r}"):
        return None
    main.click(entry)
    if not check(wait_mapped(program.pid, title), f"a click on {item!r} maps the window {title!r}"):
        return None
    frame = wait_for(lambda: next((w for w in children(program.app) if name(w) == title
                                   and "showing" in states(w)), None))
    if not check(frame is not None, f"the window {title!r} is in the AT-SPI tree"):
        return None
    window = Window(program, frame, title)
    window.move_to(INFO_PLACE)
    return window


def click_title_bar_buttons(program, window, expected, repaint_control):
    """Clicks every button of the window's title bar but the last, the close
    button, making the window repaint after each; checks that there are as
    many buttons as expected and that the program survives each. Returns the
    close button's place."""
    pointer_to(OUTPUT[0] - 5, OUTPUT[1] - 5)  # no button lit by the pointer
    time.sleep(0.3)
    buttons = title_bar_buttons(window.view())
    say(f"title bar of {window.title!r}: {len(buttons)} buttons at {buttons}")
    check(len(buttons) == len(expected),
          f"the title bar of {window.title!r} offers {len(expected)} buttons ({', '.join(expected)}): "
          f"found {len(buttons)} at {buttons}")
    if not buttons:
        return None
    before = window.view()
    for index, place in enumerate(buttons[:-1]):
        click_at(*place)
        what = f"a click at {place} on the title bar of {window.title!r}"
        alive(program, what)
        view = window.view()
        if len(buttons) == len(expected) and expected[index] == "minimise":
            check(view is None, f"{what}, its minimise button, minimises the window")
        if view is None:
            check(restore_minimised(window), f"weston's switcher shows {window.title!r} again")
        elif view.size != before.size:
            check(False, f"{what} resized the window from {before.size} to {view.size}")
        window.repaint(repaint_control)
        alive(program, f"{what} and a repaint of the window")
        if window.view() is not None and window.view().size != before.size:
            click_at(*place)
            time.sleep(SETTLE)
    return buttons[-1]


def check_info_windows(program, main):
    for item, title, ok_name in INFO_WINDOWS:
        window = open_from_menu(program, main, item, title)
        if window is None:
            continue
        ok = find(window.frame, "push button", ok_name, depth=1)
        window.click(ok)
        check(wait_mapped(program.pid, title, mapped=False), f"{ok_name!r} hides the window {title!r}")

        window = open_from_menu(program, main, item, title)
        if window is None:
            continue
        ok = find(window.frame, "push button", ok_name, depth=1)
        close = click_title_bar_buttons(program, window, ["close"], ok)
        if close is None:
            continue
        click_at(*close)
        check(wait_mapped(program.pid, title, mapped=False), f"the close button closes the window {title!r}")
        check(wait_for(lambda: all(name(w) != title for w in children(program.app))),
              f"the closed window {title!r} is gone from the AT-SPI tree")
        alive(program, f"closing {title!r}")


def check_link(program, main, browser):
    """A click on the site window's link starts the browser on the download
    page, with an environment of the desktop's own: nothing that the program
    set for Qt alone reaches it."""
    window = open_from_menu(program, main, "сайт", "сайт")
    if window is None:
        return
    link = wait_for(lambda: next((c for c in children(window.frame) if name(c).startswith("ссылка")), None))
    if not check(link is not None, "the site window has its link"):
        return
    window.click(link)
    runs = wait_for(lambda: browser.runs())
    if check(runs, "a click on the link starts the browser"):
        arguments, decorations = runs[0]
        check(arguments == [browser.page], f"the browser is asked for {browser.page!r}: {arguments!r}")
        check(decorations == "unset", f"the browser's environment has no QT_WAYLAND_DISABLE_WINDOWDECORATION: "
                                      f"{decorations!r}")
    ok = find(window.frame, "push button", "ОК: скрыть окно сайта", depth=1)
    window.click(ok)
    check(wait_mapped(program.pid, "сайт", mapped=False), "OK hides the site window")
    alive(program, "the link and the browser")


class BrowserStandIn:
    """An executable named as the program's browser setting, first on PATH,
    that records each run's arguments and one variable of its environment."""

    def __init__(self, directory, settings):
        def setting(name):
            with open(os.path.join(settings, name), encoding="utf-8") as file:
                return file.read()
        self.page = setting("download") + "/index.html"
        self.record = os.path.join(directory, "runs")
        script = os.path.join(directory, setting("browser"))
        with open(script, "w", encoding="utf-8") as file:
            file.write("#!/bin/sh\n"
                       "printf '%s\\t%s\\n' \"${QT_WAYLAND_DISABLE_WINDOWDECORATION-unset}\" \"$*\" >> "
                       f"'{self.record}'\n")
        os.chmod(script, 0o755)
        self.path = directory

    def runs(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding="utf-8") as file:
            return [(line.split("\t", 1)[1].split(" "), line.split("\t", 1)[0])
                    for line in file.read().splitlines()]


def check_update_notice(program, main):
    """The update notice, a message box: OK closes it, and so does its title bar's one button."""
    for closer in ("ОК", "title bar"):
        box = open_from_menu(program, main, "дополнить из интернет", NOTICE_TITLE, menu="загрузить")
        if box is None:
            return
        ok = find(box.frame, "push button", "ОК")
        if closer == "ОК":
            box.click(ok)
        else:
            close = click_title_bar_buttons(program, box, ["close"], ok)
            if close is None:
                return
            click_at(*close)
        check(wait_mapped(program.pid, NOTICE_TITLE, mapped=False), f"{closer} closes the update notice")
        alive(program, f"closing the update notice by {closer}")


def check_main_title_bar(program, main):
    show = find(main.frame, "push button", "показать возможные заболевания")
    return click_title_bar_buttons(program, main, ["minimise", "close"], show)


def check_quit_rule(program, main, main_close):
    help_window = open_from_menu(program, main, "справка", "справка")
    if help_window is None or main_close is None:
        return
    click_at(*main_close)
    check(wait_mapped(program.pid, MAIN_TITLE, mapped=False), "the close button closes the main window")
    alive(program, "closing the main window while the help window shows")
    check(window_view(program.pid, "справка") is not None, "the help window still shows")
    ok = find(help_window.frame, "push button", "ОК: скрыть справку", depth=1)
    help_window.repaint(ok)
    close = click_title_bar_buttons(program, help_window, ["close"], ok)
    if close is None:
        return
    click_at(*close)
    try:
        code = program.wait(10)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"closing the last window ends the program, with exit code 0: {code}")


def start_weston(runtime):
    ini = os.path.join(runtime, "weston.ini")
    with open(ini, "w", encoding="utf-8") as file:
        file.write(WESTON_INI)
    log = open(os.path.join(runtime, "weston.log"), "w", encoding="utf-8")
    weston = subprocess.Popen(["weston", f"--config={ini}", "--backend=x11-backend.so", f"--socket={SOCKET}",
                               f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", "--debug"],
                              stdout=log, stderr=subprocess.STDOUT)
    socket = os.path.join(runtime, SOCKET)
    if not wait_for(lambda: os.path.exists(socket) and weston.poll() is None, 30):
        raise RuntimeError("weston did not start; its log: " + open(log.name, encoding="utf-8").read())
    os.environ["WAYLAND_DISPLAY"] = SOCKET
    # The scene graph answers once the shell is up.
    wait_for(lambda: "background for output" in run("weston-debug", "scene-graph"), 30)
    return weston


def start_program(path, browser):
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       PATH=browser.path + os.pathsep + os.environ["PATH"])
    # The wayland platform alone: no way back to X.
    for variable in ("DISPLAY", "QT_SCALE_FACTOR", "QT_ACCESSIBILITY", "QT_WAYLAND_DECORATION",
                     "QT_WAYLAND_DISABLE_WINDOWDECORATION"):
        environment.pop(variable, None)
    program = subprocess.Popen([path], env=environment)
    program.app = atspi.find_application(program.pid)
    return program


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        weston = start_weston(runtime)
        program = None
        try:
            sync_pointer()
            browser = BrowserStandIn(runtime, os.environ["TARVELO_SETTINGS"])
            program = start_program(sys.argv[1], browser)
            if check(program.app is not None, "the program is on the AT-SPI desktop"):
                frame = wait_for(lambda: find(program.app, "frame", MAIN_TITLE, depth=0))
                mapped = wait_mapped(program.pid, MAIN_TITLE)
                if check(frame is not None and mapped, f"the main window is mapped on weston: {mapped}"):
                    main_window = Window(program, frame, MAIN_TITLE)
                    try:
                        main_window.move_to(MAIN_PLACE)
                        say("one consultation")
                        check_consultation(main_window)
                        say("the information windows")
                        check_info_windows(program, main_window)
                        say("the site window's link")
                        check_link(program, main_window, browser)
                        say("the update notice")
                        check_update_notice(program, main_window)
                        say("the main window's title bar")
                        main_close = check_main_title_bar(program, main_window)
                        say("the quit rule")
                        check_quit_rule(program, main_window, main_close)
                    except ProgramEnded:
                        pass
        finally:
            if program is not None and program.poll() is None:
                program.terminate()
                program.wait(10)
            weston.terminate()
            weston.wait(10)
    say(f"ran in {time.monotonic() - started:.1f} s")
    print(f"wayland: {atspi.passed} passed, {atspi.failed} failed", flush=True)
    return 1 if atspi.failed else 0


if __name__ == "__main__":
    sys.exit(main())
