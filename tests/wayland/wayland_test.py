#!/usr/bin/python3
"""тарвело on a Wayland desktop: the real program on a compositor, driven with real input.

Usage: TARVELO_VERSION=VERSION TARVELO_SETTINGS=DIR wayland_test.py COMPOSITOR PROGRAM EXPECTED_TABLES_JSON
           [WINDOW_TEST FUNCTION...]

COMPOSITOR is weston, mutter or kwin. DIR holds the build-time settings as plain
files (the ci build writes them to tests/support/settings), for the browser
stand-in; EXPECTED_TABLES_JSON is tests/expected as the build writes it.

Needs a session bus for AT-SPI (and for mutter's remote-desktop input) and,
for the x11 backends of weston and kwin, an X display: dbus-run-session and
scripts/with-display.sh, as scripts/check-wayland.sh runs it. Needs weston with weston-debug, mutter or
kwin_wayland, and xdotool, xwd, wayland-info and python3-pyatspi.

Starts the compositor, then PROGRAM on the wayland platform alone, and
drives it with the compositor's own input (each compositor's class below
says how, and how the test learns where the windows are). What the controls
hold, and where they lie within their window, is read from the program's
AT-SPI tree. Runs one consultation, opens and closes each information window
and the update notice from the menu, clicks every title-bar button of every
window (after each click it makes the window repaint, and the program must
still run), and checks the quit rule. Then, if given, runs the Qt Test
program WINDOW_TEST's FUNCTIONs on the same compositor, on the wayland
platform: window tests that need a window system to do what the user's does.
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
import atspi_test as atspi  # noqa: E402
# The prompts and the illnesses are atspi.READY_PROMPT and the rest, read
# from tests/expected by main(): names imported from there would keep the
# values that they had before.
from atspi_test import ANY, check, children, find, name, role_of, states, text_of, wait_for  # noqa: E402
import pyatspi  # noqa: E402

MAIN_TITLE = atspi.TITLE
NOTICE_TITLE = "тарвело"
# The program's dialogs, by title, and the window each belongs to.
DIALOGS = {NOTICE_TITLE: MAIN_TITLE}
# Menu item, window title, OK button's accessible name.
INFO_WINDOWS = [("справка", "справка", "ОК: скрыть справку"),
                ("сайт", "сайт", "ОК: скрыть окно сайта"),
                ("о программе", "о программе", "OK: скрыть окно о программе")]
OUTPUT = (1200, 960)            # weston's output, at the X screen's top left
OUTSIDE = (1250, 1000)          # a point of the X screen outside weston's window
MAIN_PLACE = (10, 10)           # where the main window is dragged to
INFO_PLACE = (700, 480)         # and each information window, clear of it
BEHIND_PLACE = (350, 200)       # or over the main window's right part, clear of its menu and title
SETTLE = 0.6                    # seconds for the compositor and the program to answer
POPUP_SETTLE = 0.3              # and for a popup to be mapped once the program has opened it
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


def weston_views(pid):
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
    return COMPOSITOR.window_view(pid, title)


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


def at(view, place):
    """Whether a window's view lies at place, within the pixel that a
    compositor with fractional places (KWin 6) may give or take."""
    return view is not None and distance((view.left, view.top), place) <= 1


def title_bar_buttons(view):
    """The buttons in a window's title bar, left to right: centres of the glyphs drawn at its right end.

    Looks at the band where title bars put their buttons (a few pixels below
    the top, the last 80 pixels of the width), takes its commonest colour for
    the bar and groups the columns that hold other colours into glyphs.
    """
    shot = Screenshot()
    top, bottom = round(view.top) + 4, round(view.top) + 23
    left, right = round(max(view.right - 80, view.left)), round(view.right) - 2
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
    COMPOSITOR.pointer_to(round(x), round(y))


def click_at(x, y):
    pointer_to(x, y)
    COMPOSITOR.button(True)
    COMPOSITOR.button(False)


def drag(start, end):
    pointer_to(*start)
    COMPOSITOR.button(True)
    # The compositor takes the move's anchor when the program asks it to
    # move the window, after the press: motion before then would be lost.
    time.sleep(0.3)
    steps = 8
    for i in range(1, steps + 1):
        pointer_to(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.02)
    COMPOSITOR.button(False)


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
        COMPOSITOR.moved(self.title, place[0] - view.left, place[1] - view.top)
        moved = wait_for(lambda: at(self.view(), place), 3)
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
    # Its items read as showing before the popup is mapped.
    check(wait_for(lambda: "focused" in states(popup_list)), "the open list has the keyboard focus")
    time.sleep(POPUP_SETTLE)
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
    check(status_reads(main.frame, atspi.REFINE_HINT), f"the status line then reads {atspi.REFINE_HINT!r}")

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
    check(status_reads(main.frame, atspi.READY_PROMPT), f"the status line then reads {atspi.READY_PROMPT!r}")


def check_colours(main):
    """The frame that the compositor shows is the program's: its fixed colours at their controls."""
    if not COMPOSITOR.pixels:
        return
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


def open_from_menu(program, main, item, title, menu="вопросы", place=INFO_PLACE):
    main.click(find(main.frame, "menu item", menu, depth=1))
    entry = wait_for(lambda: next((c for c in children(find(main.frame, "popup menu", menu))
                                   if name(c) == item and "showing" in states(c)), None))
    if not check(entry is not None, f"a click on «{menu}» opens its menu, showing {item!r}"):
        return None
    time.sleep(POPUP_SETTLE)
    main.click(entry)
    if not check(wait_mapped(program.pid, title), f"a click on {item!r} maps the window {title!r}"):
        return None
    frame = wait_for(lambda: next((w for w in children(program.app) if name(w) == title
                                   and "showing" in states(w)), None))
    if not check(frame is not None, f"the window {title!r} is in the AT-SPI tree"):
        return None
    window = Window(program, frame, title)
    if place is not None:
        # A window just mapped may not take the press that starts a move yet.
        time.sleep(POPUP_SETTLE)
        window.move_to(place)
    return window


def offers(interface):
    """Whether the compositor offers a global of that interface."""
    return f"'{interface}'" in run("wayland-info")


def uses_interface(pid, interface):
    """Whether the Qt that process pid runs knows a Wayland interface: its
    xdg-shell plugin, as loaded, names it."""
    with open(f"/proc/{pid}/maps", encoding="utf-8") as maps:
        plugins = {line.split()[-1] for line in maps if line.rstrip().endswith("/libxdg-shell.so")}
    for plugin in plugins:
        with open(plugin, "rb") as file:
            if interface.encode() in file.read():
                return True
    return False


def offers_activation():
    """Whether the compositor offers xdg-activation, with which alone a
    Wayland client can bring a window of its own to the front."""
    return offers("xdg_activation_v1")


def check_brought_to_front(program, main):
    """Each information window, showing behind the main window, comes to the
    front and is the active window when it is chosen from the menu again:
    through an activation where the compositor offers and grants one, mapped
    anew where it does not."""
    say(f"{COMPOSITOR.name} {'offers' if offers_activation() else 'does not offer'} xdg-activation")
    for item, title, ok_name in INFO_WINDOWS:
        window = open_from_menu(program, main, item, title, place=BEHIND_PLACE)
        if window is None:
            continue
        # A click on the main window's title bar, clear of the other window,
        # puts the main window in front of it.
        click_at(MAIN_PLACE[0] + 60, MAIN_PLACE[1] + 10)
        in_front = wait_for(lambda: COMPOSITOR.front(program.pid) == MAIN_TITLE, 3)
        if check(in_front, f"a click on the main window puts it in front of {title!r}: "
                           f"{COMPOSITOR.front(program.pid)!r} is"):
            open_from_menu(program, main, item, title, place=None)
            check(wait_for(lambda: COMPOSITOR.front(program.pid) == title, 3),
                  f"{item!r} chosen again brings {title!r} to the front: {COMPOSITOR.front(program.pid)!r} is")
            check(wait_for(lambda: "active" in states(window.frame), 3),
                  f"{item!r} chosen again makes {title!r} the active window")
            if COMPOSITOR.grants_click_activation:
                view = window_view(program.pid, title)
                check(at(view, BEHIND_PLACE),
                      f"{title!r} comes to the front where it was, activated rather than mapped anew: {view}")
            elif COMPOSITOR.places_known:
                say(f"{title!r} mapped anew: {window_view(program.pid, title)}")
        # Wherever it is now: its OK button's own action hides it.
        atspi.do_action(find(window.frame, "push button", ok_name, depth=1), "Press")
        check(wait_mapped(program.pid, title, mapped=False), f"{ok_name!r} hides the window {title!r}")
        alive(program, f"bringing {title!r} to the front")


def check_minimised_brought_back(program, main):
    """Each information window, minimised by the compositor as a task bar or
    a key of the desktop's does it, comes back, in front and active, when it
    is chosen from the menu again with the user's clicks."""
    if COMPOSITOR.minimise is None:
        say(f"{COMPOSITOR.name} offers no way to minimise a window that has no minimise button")
        return
    for item, title, ok_name in INFO_WINDOWS:
        window = open_from_menu(program, main, item, title, place=BEHIND_PLACE)
        if window is None:
            continue
        COMPOSITOR.minimise(window)
        # Where the compositor does not say, the lost activation tells.
        if check(wait_for(lambda: "active" not in states(window.frame) and COMPOSITOR.minimised(window) is not False,
                          3),
                 f"{COMPOSITOR.name} minimises {title!r}: minimised {COMPOSITOR.minimised(window)}, "
                 f"{states(window.frame)}"):
            open_from_menu(program, main, item, title, place=None)
            check(wait_for(lambda: COMPOSITOR.front(program.pid) == title, 3),
                  f"{item!r} chosen again brings the minimised {title!r} to the front: "
                  f"{COMPOSITOR.front(program.pid)!r} is")
            check(wait_for(lambda: "active" in states(window.frame), 3),
                  f"{item!r} chosen again makes the minimised {title!r} the active window")
            check(COMPOSITOR.minimised(window) is not True, f"{title!r} is no longer minimised")
        atspi.do_action(find(window.frame, "push button", ok_name, depth=1), "Press")
        check(wait_mapped(program.pid, title, mapped=False), f"{ok_name!r} hides the window {title!r}")
        alive(program, f"bringing the minimised {title!r} back")


def click_title_bar_buttons(program, window, expected, repaint_control):
    """Clicks every button of the window's title bar but the last, the close
    button, making the window repaint after each; checks that there are as
    many buttons as expected and that the program survives each. Returns the
    close button's place."""
    pointer_to(OUTPUT[0] - 5, OUTPUT[1] - 5)  # no button lit by the pointer
    time.sleep(0.3)
    if COMPOSITOR.pixels:
        buttons = title_bar_buttons(window.view())
    else:
        # Where the title bar's buttons lie, as the program tells AT-SPI.
        bar = find(window.frame, "filler", "заголовок окна", depth=2)
        buttons = [window.point_of(b) for b in children(bar) if role_of(b) == "push button"] if bar else []
        buttons.sort()
    say(f"title bar of {window.title!r}: {len(buttons)} buttons at {buttons}")
    check(len(buttons) == len(expected),
          f"the title bar of {window.title!r} offers {len(expected)} buttons ({', '.join(expected)}): "
          f"found {len(buttons)} at {buttons}")
    if not buttons:
        return None
    before = window.view()
    for index, place in enumerate(buttons[:-1]):
        if not COMPOSITOR.restores_minimised and len(buttons) == len(expected) and expected[index] == "minimise":
            say(f"{COMPOSITOR.name} could not show {window.title!r} again: its minimise button is not clicked")
            continue
        click_at(*place)
        what = f"a click at {place} on the title bar of {window.title!r}"
        alive(program, what)
        view = window.view()
        if len(buttons) == len(expected) and expected[index] == "minimise":
            check(view is None, f"{what}, its minimise button, minimises the window")
        if view is None:
            check(COMPOSITOR.restore(window), f"{COMPOSITOR.name} shows {window.title!r} again")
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
    link = wait_for(lambda: find(window.frame, "link", re.compile(r"страница загрузки: .*"), depth=0))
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


class Weston:
    """weston's x11 backend inside the X display: X events on its output
    window are its input, its scene graph tells where the windows are and
    which are mapped, and the X screen shows its pixels."""

    name = "weston"
    pixels = True               # the screen can be read
    places_known = True         # where each window is
    restores_minimised = True   # its switcher shows a minimised window again
    # Grants the activation that Qt asks for after a click (weston 10
    # offers none).
    grants_click_activation = False

    def start(self, runtime):
        ini = os.path.join(runtime, "weston.ini")
        with open(ini, "w", encoding="utf-8") as file:
            file.write(WESTON_INI)
        log = open(os.path.join(runtime, "weston.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(["weston", f"--config={ini}", "--backend=x11-backend.so",
                                         f"--socket={SOCKET}", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}",
                                         "--debug"], stdout=log, stderr=subprocess.STDOUT)
        socket = os.path.join(runtime, SOCKET)
        if not wait_for(lambda: os.path.exists(socket) and self.process.poll() is None, 30):
            raise RuntimeError("weston did not start; its log: " + open(log.name, encoding="utf-8").read())
        os.environ["WAYLAND_DISPLAY"] = SOCKET
        # The scene graph answers once the shell is up.
        wait_for(lambda: "background for output" in run("weston-debug", "scene-graph"), 30)
        sync_pointer()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)

    def pointer_to(self, x, y):
        run("xdotool", "mousemove", str(x), str(y))

    def button(self, pressed):
        run("xdotool", "mousedown" if pressed else "mouseup", "1")

    def window_view(self, pid, title):
        return next((v for v in weston_views(pid) if v.role == "xdg_toplevel" and v.label == title), None)

    def front(self, pid):
        """The title of the program's topmost window."""
        return next((v.label for v in weston_views(pid) if v.role == "xdg_toplevel"), None)

    def restore(self, window):
        return restore_minimised(window)

    # weston has no key or task bar that minimises a window: only a window's
    # own minimise button does.
    minimise = None

    def moved(self, title, dx, dy):
        pass


MUTTER_SETTINGS = """\
[org/gnome/mutter]
center-new-windows=true
"""
BTN_LEFT = 0x110                # the left button's evdev code
SUPER_L, KEY_H = 0xFFEB, 0x68   # keysyms
MUTTER_MAP_EFFECT = 0.6         # seconds, at least the length of mutter's map effect


class Mutter:
    """GNOME's compositor, headless on a virtual monitor of OUTPUT's size,
    without X. The pointer is mutter's own, driven through its RemoteDesktop
    D-Bus interface: relative motion only, since absolute motion needs a
    screen-cast stream and with it PipeWire. The pointer is first pushed into
    the top left corner, from where every place is a known distance away.
    Nothing here tells where a window is, so mutter centres every new window
    on the monitor (center-new-windows; a dialog that it knows as one goes
    over its parent) and the test keeps count of each drag; a window is
    mapped while its AT-SPI frame is showing. No pixels can be read, and
    mutter alone has no switcher to show a minimised window again."""

    name = "mutter"
    pixels = False
    places_known = False
    restores_minimised = False
    # Qt asks with the serial of the button's release; mutter wants the press's.
    grants_click_activation = False

    def __init__(self):
        self.app = None
        self.places = {}
        self.dialogs_over_parent = None

    def start(self, runtime):
        from gi.repository import Gio, GLib
        self.glib = GLib
        config = os.path.join(runtime, "config")
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w", encoding="utf-8") as file:
            file.write(MUTTER_SETTINGS)
        environment = dict(os.environ, GSETTINGS_BACKEND="keyfile", XDG_CONFIG_HOME=config)
        environment.pop("DISPLAY", None)
        log = open(os.path.join(runtime, "mutter.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(["mutter", "--headless", "--wayland", "--no-x11",
                                         f"--virtual-monitor={OUTPUT[0]}x{OUTPUT[1]}",
                                         f"--wayland-display={SOCKET}"],
                                        env=environment, stdout=log, stderr=subprocess.STDOUT)
        socket = os.path.join(runtime, SOCKET)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        if not wait_for(lambda: os.path.exists(socket) and self.process.poll() is None and self.has_remote_desktop(),
                        30):
            raise RuntimeError("mutter did not start; its log: " + open(log.name, encoding="utf-8").read())
        os.environ["WAYLAND_DISPLAY"] = SOCKET
        (self.session,) = self.call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                    "CreateSession")
        self.session_call("Start")
        self.position = None

    def has_remote_desktop(self):
        try:
            self.call("/org/gnome/Mutter/RemoteDesktop", "org.freedesktop.DBus.Peer", "Ping")
            return True
        except Exception:  # noqa: BLE001 - not on the bus yet
            return False

    def call(self, path, interface, method, signature=None, *arguments):
        parameters = self.glib.Variant(signature, arguments) if signature else None
        reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, parameters,
                                   None, 0, 5000, None)
        return reply.unpack() if reply is not None else ()

    def session_call(self, method, signature=None, *arguments):
        return self.call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, signature, *arguments)

    def stop(self):
        try:
            self.session_call("Stop")
        except Exception:  # noqa: BLE001 - the session may be gone with mutter
            pass
        self.process.terminate()
        self.process.wait(10)

    def home_pointer(self):
        # Motion sent while no window is mapped is lost, or part of it: the
        # corner is reached at the first use, twice over, a while apart.
        for _ in range(2):
            self.session_call("NotifyPointerMotionRelative", "(dd)", -10.0 * OUTPUT[0], -10.0 * OUTPUT[1])
            time.sleep(0.3)
        self.position = (0, 0)

    def pointer_to(self, x, y):
        if self.position is None:
            self.home_pointer()
        self.session_call("NotifyPointerMotionRelative", "(dd)", float(x - self.position[0]),
                          float(y - self.position[1]))
        self.position = (x, y)
        time.sleep(0.02)

    def button(self, pressed):
        self.session_call("NotifyPointerButton", "(ib)", BTN_LEFT, pressed)
        time.sleep(0.02)

    def minimise(self, window):
        """Super+H, GNOME's key that minimises the active window."""
        for keysym, pressed in ((SUPER_L, True), (KEY_H, True), (KEY_H, False), (SUPER_L, False)):
            self.session_call("NotifyKeyboardKeysym", "(ub)", keysym, pressed)
            time.sleep(0.02)

    def minimised(self, window):
        """Unknown: nothing here tells. A minimised window has lost the
        activation, which mutter gives again only to a window that it shows."""
        return None

    def frame(self, title):
        if self.app is None:
            return None
        return next((w for w in children(self.app) if name(w) == title and "showing" in states(w)), None)

    def window_view(self, pid, title):
        frame = self.frame(title)
        if frame is None:
            # A window shown again is a new one to mutter, placed anew.
            self.places.pop(title, None)
            return None
        _, _, width, height = frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        if title not in self.places:
            # Showing is the program's word; mutter has mapped a new window
            # once it has made it the active one.
            if "active" not in states(frame):
                return None
            # mutter's own effects grow a new window into place: until then
            # a click may miss it.
            time.sleep(MUTTER_MAP_EFFECT)
            if title in DIALOGS and self.places_dialogs_over_parent(pid):
                self.places[title] = self.over_parent(DIALOGS[title], width, height)
            else:
                self.places[title] = ((OUTPUT[0] - width) // 2, (OUTPUT[1] - height) // 2)
        left, top = self.places[title]
        return View("xdg_toplevel", pid, title, left, top, left + width, top + height)

    def places_dialogs_over_parent(self, pid):
        """Whether mutter knows a dialog as one, and so places it over its
        parent rather than centring it on the monitor: through xdg-dialog,
        which mutter 47 and later offer and Qt 6.8's xdg-shell plugin uses
        (Qt 6.4's knows nothing of it)."""
        if self.dialogs_over_parent is None:
            self.dialogs_over_parent = offers("xdg_wm_dialog_v1") and uses_interface(pid, "xdg_wm_dialog_v1")
            say(f"mutter places a dialog {'over its parent' if self.dialogs_over_parent else 'as any window'}")
        return self.dialogs_over_parent

    def over_parent(self, parent, width, height):
        """mutter's place for a dialog: centred across its parent, a third of
        the spare height down (C's division, which truncates)."""
        _, _, parent_width, parent_height = self.frame(parent).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top = self.places[parent]
        return left + parent_width // 2 - width // 2, top + int((parent_height - height) / 3)

    def front(self, pid):
        """The title of the active window: mutter raises the window that it activates."""
        return next((name(w) for w in children(self.app) if "active" in states(w)), None)

    def moved(self, title, dx, dy):
        left, top = self.places[title]
        self.places[title] = (left + dx, top + dy)


# KWin 5 lists its windows with clientList(), KWin 6 with windowList().
KWIN_WINDOWS = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
KWIN_QUERY = """\
%(windows)s.forEach(function (c) {
    print("%(marker)s " + JSON.stringify({title: c.caption, pid: c.pid, x: c.frameGeometry.x, y: c.frameGeometry.y,
                                           width: c.frameGeometry.width, height: c.frameGeometry.height,
                                           minimised: c.minimized, stacking: c.stackingOrder}));
});
print("%(marker)s end");
"""
KWIN_RESTORE = """\
%(windows)s.forEach(function (c) { if (c.caption == %(title)s) c.minimized = false; });
print("%(marker)s end");
"""
KWIN_MINIMISE = """\
%(windows)s.forEach(function (c) { if (c.caption == %(title)s) c.minimized = true; });
print("%(marker)s end");
"""


class Kwin(Weston):
    """KDE's compositor, on its x11 backend inside the X display as weston
    is: X events on its output window are its input, and the X screen shows
    its pixels. Where the windows are, how they are stacked and which are
    minimised, KWin's scripting tells (a script loaded over D-Bus prints
    them to its log); a minimised window is shown again by a script, as a
    task bar would."""

    name = "kwin"
    # After a click on a menu item, both with the serial of the button's
    # release: KWin 5 grants the activation that Qt 6.4 asks for, naming the
    # main window; KWin 6 refuses the one that Qt 6.8 asks for, naming the
    # menu's popup, destroyed as it asks (the token is "not-granted-666").
    # Set once kwin runs.
    grants_click_activation = None

    def start(self, runtime):
        from gi.repository import Gio, GLib
        self.glib = GLib
        self.runtime = runtime
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.log_path = os.path.join(runtime, "kwin.log")
        self.queries = 0
        command = ["--x11-display", os.environ["DISPLAY"], f"--socket={SOCKET}", f"--width={OUTPUT[0]}",
                   f"--height={OUTPUT[1]}"]
        log = open(self.log_path, "w", encoding="utf-8")
        try:
            self.process = subprocess.Popen(["kwin_wayland", *command], stdout=log, stderr=subprocess.STDOUT)
        except PermissionError:
            # Debian gives kwin_wayland the capability to raise its own
            # limits; where the sandbox's bounding set lacks it the kernel
            # refuses to run the file at all. A copy has no capabilities.
            copy = os.path.join(runtime, "kwin_wayland")
            shutil.copy("/usr/bin/kwin_wayland", copy)
            say("kwin_wayland may not run with its capabilities here: a copy without them runs")
            self.process = subprocess.Popen([copy, *command], stdout=log, stderr=subprocess.STDOUT)
        socket = os.path.join(runtime, SOCKET)
        if not wait_for(lambda: os.path.exists(socket) and self.process.poll() is None and self.windows(0) == [],
                        30):
            raise RuntimeError("kwin did not start; its log: " + open(self.log_path, encoding="utf-8").read())
        os.environ["WAYLAND_DISPLAY"] = SOCKET
        self.version = self.major_version()
        if check(self.version is not None, "kwin tells its version"):
            say(f"kwin {self.version}")
        self.grants_click_activation = self.version is not None and self.version < 6
        sync_pointer()

    def major_version(self):
        """KWin's major version, from its support information."""
        reply = self.bus.call_sync("org.kde.KWin", "/KWin", "org.kde.KWin", "supportInformation", None, None, 0,
                                   5000, None)
        match = re.search(r"KWin version: (\d+)", reply.unpack()[0])
        return int(match[1]) if match else None

    def script(self, text):
        """Runs a KWin script; returns the lines it printed."""
        self.queries += 1
        marker = f"tarvelo-query-{self.queries}"
        path = os.path.join(self.runtime, marker + ".js")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text.replace("%(marker)s", marker).replace("%(windows)s", KWIN_WINDOWS))
        scripting = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
        self.bus.call_sync(*scripting, "loadScript", self.glib.Variant("(ss)", (path, marker)), None, 0, 5000, None)
        self.bus.call_sync(*scripting, "start", None, None, 0, 5000, None)
        lines = []

        # Every script prints its end once it has run: unloaded before that,
        # a script that only acts (minimise, restore) may never run at all.
        def printed():
            with open(self.log_path, encoding="utf-8", errors="replace") as file:
                lines[:] = [line.split(marker + " ", 1)[1].strip() for line in file if marker + " " in line]
            return "end" in lines
        if not wait_for(printed, 5):
            with open(self.log_path, encoding="utf-8", errors="replace") as file:
                tail = file.read()[-1500:]
            raise RuntimeError(f"kwin did not run the script {path} within 5 s; the end of its log: {tail}")
        self.bus.call_sync(*scripting, "unloadScript", self.glib.Variant("(s)", (marker,)), None, 0, 5000, None)
        return [line for line in lines if line != "end"]

    def windows(self, pid):
        found = [json.loads(line) for line in self.script(KWIN_QUERY)]
        return [w for w in found if w["pid"] == pid]

    def window_view(self, pid, title):
        window = next((w for w in self.windows(pid) if w["title"] == title and not w["minimised"]), None)
        if window is None:
            return None
        return View("xdg_toplevel", pid, title, window["x"], window["y"], window["x"] + window["width"],
                    window["y"] + window["height"])

    def front(self, pid):
        shown = [w for w in self.windows(pid) if not w["minimised"]]
        return max(shown, key=lambda w: w["stacking"])["title"] if shown else None

    def restore(self, window):
        self.script(KWIN_RESTORE.replace("%(title)s", json.dumps(window.title)))
        return wait_mapped(window.program.pid, window.title, timeout=3)

    def minimise(self, window):
        """As a task bar does."""
        self.script(KWIN_MINIMISE.replace("%(title)s", json.dumps(window.title)))

    def minimised(self, window):
        return any(w["title"] == window.title and w["minimised"] for w in self.windows(window.program.pid))


COMPOSITORS = {"weston": Weston, "mutter": Mutter, "kwin": Kwin}
COMPOSITOR = None


def wayland_environment():
    """The environment of a program on the wayland platform alone: no way back to X."""
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland")
    for variable in ("DISPLAY", "QT_SCALE_FACTOR", "QT_ACCESSIBILITY", "QT_WAYLAND_DECORATION",
                     "QT_WAYLAND_DISABLE_WINDOWDECORATION"):
        environment.pop(variable, None)
    return environment


def run_window_test(command):
    """Runs a Qt Test program's functions on the compositor; its own output
    tells what each waited for and saw."""
    say(f"window test: {' '.join(command)}")
    try:
        result = subprocess.run(command, env=wayland_environment(), capture_output=True, text=True, timeout=240)
        output, code = result.stdout + result.stderr, result.returncode
    except subprocess.TimeoutExpired as expired:
        output, code = f"{expired.stdout or ''}{expired.stderr or ''}ended after {expired.timeout} s", None
    print(output, end="" if output.endswith("\n") else "\n", flush=True)
    check(code == 0, f"{os.path.basename(command[0])} {' '.join(command[1:])} passes on {COMPOSITOR.name}: "
                     f"exit code {code}")


def start_program(path, browser):
    environment = dict(wayland_environment(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       PATH=browser.path + os.pathsep + os.environ["PATH"])
    program = subprocess.Popen([path], env=environment)
    program.app = atspi.find_application(program.pid)
    return program


def main():
    global COMPOSITOR
    if len(sys.argv) < 4 or len(sys.argv) == 5 or sys.argv[1] not in COMPOSITORS:
        sys.exit(__doc__)
    atspi.read_expected(sys.argv[3])
    started = time.monotonic()
    COMPOSITOR = COMPOSITORS[sys.argv[1]]()
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        try:
            COMPOSITOR.start(runtime)
        except BaseException:
            # A compositor that came up but failed a later step is not left running.
            if getattr(COMPOSITOR, "process", None) is not None and COMPOSITOR.process.poll() is None:
                COMPOSITOR.process.kill()
                COMPOSITOR.process.wait(10)
            raise
        program = None
        try:
            browser = BrowserStandIn(runtime, os.environ["TARVELO_SETTINGS"])
            program = start_program(sys.argv[2], browser)
            COMPOSITOR.app = program.app
            if check(program.app is not None, "the program is on the AT-SPI desktop"):
                frame = wait_for(lambda: find(program.app, "frame", MAIN_TITLE, depth=0))
                mapped = wait_mapped(program.pid, MAIN_TITLE)
                if check(frame is not None and mapped, f"the main window is mapped on {COMPOSITOR.name}: {mapped}"):
                    main_window = Window(program, frame, MAIN_TITLE)
                    try:
                        main_window.move_to(MAIN_PLACE)
                        say("one consultation")
                        check_consultation(main_window)
                        say("the information windows")
                        check_info_windows(program, main_window)
                        say("the information windows brought to the front")
                        check_brought_to_front(program, main_window)
                        say("minimised information windows brought back")
                        check_minimised_brought_back(program, main_window)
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
            if program is not None and program.poll() is None:
                program.terminate()
                program.wait(10)
            if len(sys.argv) > 4:
                run_window_test(sys.argv[4:])
        finally:
            if program is not None and program.poll() is None:
                program.terminate()
                program.wait(10)
            COMPOSITOR.stop()
    say(f"ran on {COMPOSITOR.name} in {time.monotonic() - started:.1f} s")
    print(f"wayland on {COMPOSITOR.name}: {atspi.passed} passed, {atspi.failed} failed", flush=True)
    return 1 if atspi.failed else 0


if __name__ == "__main__":
    sys.exit(main())
