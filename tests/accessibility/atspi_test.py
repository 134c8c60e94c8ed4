#!/usr/bin/python3
"""Reads тарвело's windows through AT-SPI, as a screen reader does.

Usage: atspi_test.py PROGRAM EXPECTED_TABLES_JSON

Needs a session bus and an X display (dbus-run-session and
scripts/with-display.sh, as scripts/check-accessibility.sh runs it),
python3-pyatspi and xdotool. Starts
PROGRAM on the xcb platform, walks its accessibility tree, checks every
control's name, role, description and states, runs one consultation through
AT-SPI actions (and the mouse for the drop-down list, as Qt's combo box
offers no action that picks an item), and checks that each change of the
status line is announced and then read, that the results are read after
«показать», and that the download link's press action starts the browser
(a stand-in named as the TARVELO_BROWSER setting, first on PATH). The
symptoms, the illnesses and the prompts come from tests/expected, as the
build writes it to JSON (build/ci/tests/expected/expected_tables.json).
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

# The program's title, with the version that the build gives it.
TITLE = "тарвело " + os.environ["TARVELO_VERSION"]
UPDATE_NOTICE = "Дополнить бесплатную базу вы можете раз в 15-30 дней на нашем сайте."
# What QLabel::setText sends while the label has no accessible name of its own.
STATUS_EVENT = "object:property-change:accessible-name"

# From tests/expected, read by main(): the symptoms in the drop-down's
# order, the illnesses that the main window describes, a pane each (which
# pane is which does not matter to a screen reader, which finds a pane by
# its name), the one pane with a tooltip, and the two prompts.
SYMPTOMS = []
ILLNESSES = []
DESCRIBED_PANE = None
READY_PROMPT = None
REFINE_HINT = None


def read_expected(path):
    global SYMPTOMS, ILLNESSES, DESCRIBED_PANE, READY_PROMPT, REFINE_HINT
    with open(path, encoding="utf-8") as file:
        tables = json.load(file)
    SYMPTOMS = tables["symptoms"]
    ILLNESSES = [illness["entry"] for illness in tables["illnesses"]]
    DESCRIBED_PANE = tables["set_apart_entry"]
    READY_PROMPT = tables["ready_prompt"]
    REFINE_HINT = tables["refine_hint"]

ANY = re.compile(".*", re.DOTALL)
WAIT = 10.0  # seconds for anything that the program does in reply

passed = 0
failed = 0


def check(condition, what):
    global passed, failed
    if condition:
        passed += 1
    else:
        failed += 1
        print(f"FAIL: {what}", flush=True)
    return condition


def pump(seconds=0.0):
    """Lets the GLib main context deliver AT-SPI events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        time.sleep(0.05)
    return None


def states(obj):
    obj.clearCache()
    return {pyatspi.stateToString(state) for state in obj.getState().getStates()}


def role_of(obj):
    """obj's role by name, as at-spi2-core 2.46 spells it (2.56 calls a push button "button")."""
    return "push button" if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON else obj.getRoleName()


def border_role(app):
    """The role that Qt gives a plain frame around controls: Qt 6.4 gives AT-SPI's
    frame, which is a window's role; Qt 6.8 gives panel."""
    major, minor = (int(part) for part in app.get_toolkit_version().split(".")[:2])
    return "panel" if (major, minor) >= (6, 8) else "frame"


def name(obj):
    obj.clearCache()
    return obj.name


def children(obj):
    obj.clearCache()
    return [child for child in obj if child is not None]


def child_names(obj):
    return [name(child) for child in children(obj)]


def find(root, role, wanted, depth=12):
    """The first object below root with that role whose name is wanted (or matches it, if a pattern)."""
    for child in children(root):
        matches = wanted.fullmatch(name(child)) if isinstance(wanted, re.Pattern) else name(child) == wanted
        if role_of(child) == role and matches:
            return child
        if depth > 0:
            found = find(child, role, wanted, depth - 1)
            if found is not None:
                return found
    return None


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def russian(text):
    return re.search("[а-яё]", text or "", re.IGNORECASE) is not None


def do_action(obj, action):
    interface = obj.queryAction()
    names = [interface.getName(i) for i in range(interface.nActions)]
    if not check(action in names, f"{role_of(obj)} {name(obj)!r} offers {action!r} (has {names})"):
        return
    try:
        interface.doAction(names.index(action))
    except GLib.Error:
        # A modal message box opened by the action answers only once closed.
        pass


class Events:
    """Records the AT-SPI events of the program, as a screen reader hears them."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, "object", "window")

    def _hear(self, event):
        try:
            source = (role_of(event.source), event.source.name)
        except Exception:  # the source may be gone already
            source = (None, None)
        self.heard.append((event.type, source))

    def clear(self, obj):
        """Forgets what was heard so far. obj's program answers a call only after
        sending every event that came before, so those are in once it has answered."""
        obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pump()
        self.heard.clear()

    def types_from(self, role, source_name):
        return [kind for kind, source in self.heard if source == (role, source_name)]


def find_application(pid):
    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tarvelo" and app.get_process_id() == pid:
                return app
        return None

    return wait_for(application, 30)


def labels_of(obj):
    labels = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [name(relation.getTarget(i)) for i in range(relation.getNTargets())]
    return labels


def check_control(obj, role, expected_name, described, present=(), absent=()):
    what = f"{role} {expected_name!r}"
    if not check(obj is not None, f"{what} is in the tree"):
        return
    check(role_of(obj) == role, f"{what} has role {role}, not {role_of(obj)}")
    obj.clearCache()
    description = obj.description
    if described:
        check(russian(description), f"{what} has a Russian description, not {description!r}")
    else:
        check(description == "", f"{what} has no description, not {description!r}")
    have = states(obj)
    for state in present:
        check(state in have, f"{what} is {state} (states {sorted(have)})")
    for state in absent:
        check(state not in have, f"{what} is not {state} (states {sorted(have)})")


def main_window_table(app):
    """Every control of the main window's client area: role, name, described, states held, states not held."""
    shown = ("enabled", "sensitive", "showing", "visible")
    table = [
        (border_role(app), "рамка вокруг содержимого окна", False, shown, ()),
        ("label", "симптом", False, shown, ()),
        ("label", "список симптомов", False, shown, ()),
        ("label", "возможное заболевание", False, shown, ()),
        ("label", "подробные сведения, симптомы возможного заболевания", False, shown, ()),
        ("label", READY_PROMPT, True, shown, ()),
        ("combo box", "выбор симптома", True, shown + ("focusable", "expandable"), ("expanded",)),
    ]
    # Covered by the symptom list, but the keyboard reaches them.
    table += [("check box", f"отметка симптома «{symptom}»", False, shown + ("focusable",), ("checked",))
              for symptom in SYMPTOMS]
    table += [
        ("text", "список выбранных симптомов", True, shown + ("focusable", "multi line", "read only"), ("editable",)),
        ("push button", "показать возможные заболевания", True, shown + ("focusable",), ()),
        ("push button", "всё стереть и начать поиск сначала", True, shown + ("focusable",), ()),
        ("list", "возможные заболевания", True, shown + ("focusable",), ()),
        ("text", "заметки", False, shown + ("focusable", "multi line", "editable"), ("read only",)),
    ]
    table += [("text", f"описание заболевания «{illness}»", illness == DESCRIBED_PANE,
               ("enabled", "focusable", "multi line", "read only"), ("showing", "visible"))
              for illness in ILLNESSES]
    table += [("text", "код выбранных симптомов", False, (), ("showing", "visible", "focusable")),
              ("text", "разделитель строк", False, (), ("showing", "visible", "focusable"))]
    return table


def check_main_window(app):
    frame = wait_for(lambda: find(app, "frame", TITLE, depth=0))
    if not check(frame is not None, f"the main window {TITLE!r} is on the desktop"):
        return None
    wait_for(lambda: "showing" in states(frame))
    check_control(frame, "frame", TITLE, True, ("showing",))

    area = next((child for child in children(frame) if role_of(child) == "filler"), None)
    if not check(area is not None, "the main window has its client area"):
        return None
    table = main_window_table(app)
    found = [(role_of(child), name(child)) for child in children(area)]
    check(sorted(found) == sorted((role, control) for role, control, *_ in table),
          f"the client area holds exactly the named controls; it holds {found}")
    for role, control, described, present, absent in table:
        check_control(find(area, role, control, depth=0), role, control, described, present, absent)
    for role, control, heading in [("combo box", "выбор симптома", "симптом"),
                                   ("text", "список выбранных симптомов", "список симптомов")]:
        obj = find(area, role, control, depth=0)
        if obj is not None:
            check(labels_of(obj) == [heading], f"{control!r} is labelled by {heading!r}: {labels_of(obj)}")

    menu_bar = find(frame, "menu bar", "меню программы", depth=0)
    check_control(menu_bar, "menu bar", "меню программы", False, ("showing",))
    if menu_bar is None:
        return frame
    # The separator is a line with no name.
    menus = {"загрузить": ["дополнить из интернет"], "вопросы": ["справка", "сайт", "", "о программе"]}
    check(child_names(menu_bar) == list(menus), f"the menu bar reads {list(menus)}: {child_names(menu_bar)}")
    for title, items in menus.items():
        bar_item = find(menu_bar, "menu item", title, depth=0)
        check_control(bar_item, "menu item", title, False, ("enabled", "showing"))
        popup = find(bar_item, "popup menu", title, depth=0) if bar_item else None
        check_control(popup, "popup menu", title, True, ("enabled",), ("showing",))
        if popup is None:
            continue
        check(child_names(popup) == items, f"menu {title!r} reads {items}: {child_names(popup)}")
        for item in children(popup):
            role = "separator" if name(item) == "" else "menu item"
            check(role_of(item) == role, f"{name(item)!r} is a {role}, not {role_of(item)}")
    return frame


def click(obj):
    x, y, width, height = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True)


def choose_symptom(frame, symptom):
    # Qt names a combo box on Linux by its selected item; its label is a relation.
    combo = find(frame, "combo box", ANY)
    do_action(combo, "ShowMenu")
    popup_list = children(combo)[0]
    check(name(popup_list) == "выбор симптома", f"the open drop-down list is named: {name(popup_list)!r}")
    item = wait_for(lambda: next((c for c in children(popup_list) if name(c) == symptom and "showing" in states(c)),
                                 None))
    if not check(item is not None, f"the open drop-down list shows {symptom!r}"):
        return
    click(item)
    symptom_list = find(frame, "text", "список выбранных симптомов")
    check(wait_for(lambda: text_of(symptom_list).endswith(symptom + "\n")),
          f"choosing {symptom!r} adds it to the symptom list: {text_of(symptom_list)!r}")
    check(name(combo) == symptom, f"the drop-down list then reads {symptom!r}: {name(combo)!r}")


def press_and_hear_status(frame, events, button, status):
    """Presses a button and checks that the status line's new text is announced, then read."""
    events.clear(frame)
    do_action(find(frame, "push button", button), "Press")
    announced = wait_for(lambda: STATUS_EVENT in events.types_from("label", status))
    heard = sorted({kind for kind, source in events.heard if source[0] == "label"})
    check(announced, f"after {button!r} the status line announces {status!r} by {STATUS_EVENT}; heard {heard}")
    status_line = find(frame, "label", status)
    check(status_line is not None and russian(status_line.description),
          f"the status line then reads {status!r}, described")
    return heard


def visible_panes(frame):
    return [illness for illness in ILLNESSES
            if "showing" in states(find(frame, "text", f"описание заболевания «{illness}»"))]


def give_focus(pid, frame):
    """Makes the main window the active one, as the user's own window is when
    a screen reader works in it; no window manager here does it."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "^" + TITLE],
                           capture_output=True, text=True, timeout=WAIT)
    windows = found.stdout.split()
    if not check(len(windows) == 1, f"one X window is the main window: {windows}"):
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True, timeout=WAIT)
    check(wait_for(lambda: "active" in states(frame)), "the main window is active")


def check_consultation(frame, events):
    for symptom in ["температура", "головная боль", "боль в горле"]:
        choose_symptom(frame, symptom)
    checked = [s for s in SYMPTOMS if "checked" in states(find(frame, "check box", f"отметка симптома «{s}»"))]
    check(checked == ["температура", "головная боль", "боль в горле"], f"the chosen symptoms' boxes are checked: {checked}")

    heard = press_and_hear_status(frame, events, "показать возможные заболевания", REFINE_HINT)
    print(f"the status line's change is announced by: {', '.join(heard)}", flush=True)
    show = find(frame, "push button", "показать возможные заболевания")
    check(wait_for(lambda: "enabled" not in states(show)), "'показать' is disabled after it was pressed")
    results = find(frame, "list", "возможные заболевания")
    expected = ["тонзиллит", "мононуклеоз", "ангина"]
    check(wait_for(lambda: child_names(results) == expected), f"the result list reads {expected}: {child_names(results)}")
    # What was found is read: the focus comes to the list, which names it.
    check(wait_for(lambda: "focused" in states(results)), "after 'показать' the result list has the focus")
    focus_heard = wait_for(lambda: [kind for kind in events.types_from("list", "возможные заболевания")
                                    if kind.startswith("object:state-changed:focused") or kind.startswith("focus")])
    check(focus_heard, f"the result list's focus is announced; heard {events.heard}")
    results.clearCache()
    check(all(entry in results.description for entry in expected),
          f"the result list's description names what was found: {results.description!r}")

    results.queryTable().addRowSelection(expected.index("ангина"))
    check(wait_for(lambda: visible_panes(frame) == ["ангина"]),
          f"selecting 'ангина' shows its description alone: {visible_panes(frame)}")
    pane = find(frame, "text", "описание заболевания «ангина»")
    check(text_of(pane).startswith("Ангина\n"), "the angina pane reads the angina description")

    press_and_hear_status(frame, events, "всё стереть и начать поиск сначала", READY_PROMPT)
    check(wait_for(lambda: "enabled" in states(show)), "'всё стереть' enables 'показать' again")
    check(wait_for(lambda: child_names(results) == []), "'всё стереть' empties the result list")
    check(text_of(find(frame, "text", "список выбранных симптомов")) == "", "'всё стереть' empties the symptom list")
    check(visible_panes(frame) == [], "'всё стереть' hides the description")
    checked = [s for s in SYMPTOMS if "checked" in states(find(frame, "check box", f"отметка симптома «{s}»"))]
    check(checked == [], f"'всё стереть' clears every box: {checked}")

    # The drop-down still shows the last symptom; picking it again chooses it.
    check(name(find(frame, "combo box", ANY)) == "боль в горле", "the drop-down still shows the last symptom")
    choose_symptom(frame, "боль в горле")
    check(text_of(find(frame, "text", "список выбранных симптомов")) == "боль в горле\n",
          "the symptom shown, picked again, is chosen")

    # A flag switched through its box's own action counts, as Space does.
    runny_nose = find(frame, "check box", "отметка симптома «насморк»")
    do_action(runny_nose, "Toggle")
    check(wait_for(lambda: "checked" in states(runny_nose)), "the Toggle action checks the box")
    press_and_hear_status(frame, events, "показать возможные заболевания", REFINE_HINT)
    check(wait_for(lambda: child_names(results) == ["ринит"]),
          f"sore throat and the toggled flag find 'ринит': {child_names(results)}")
    press_and_hear_status(frame, events, "всё стереть и начать поиск сначала", READY_PROMPT)


def open_from_menu(app, frame, item, title):
    do_action(find(frame, "menu item", item), "Press")
    window = wait_for(lambda: next((w for w in children(app) if name(w) == title and "showing" in states(w)), None))
    check(window is not None, f"{item!r} opens the window {title!r}")
    return window


def check_info_window(app, frame, item, title, table, ok_button, then=None):
    """Opens an information window from the menu, reads it (the first control has the focus), runs then
    on it, if given, and hides it."""
    window = open_from_menu(app, frame, item, title)
    if window is None:
        return
    check(role_of(window) == "frame", f"the window {title!r} is a frame, not {role_of(window)}")
    check(russian(window.description), f"the window {title!r} is described")
    for role, control, described, present in table:
        label = control.pattern if isinstance(control, re.Pattern) else control
        check_control(find(window, role, control, depth=0), role, label, described, present)
    if then is not None:
        then(window)
    do_action(find(window, "push button", ok_button), "Press")
    check(wait_for(lambda: "showing" not in states(window)), f"{ok_button!r} hides the window {title!r}")


def press_download_link(browser_record):
    def check_link(window):
        link = find(window, "link", re.compile(r"страница загрузки: .*"), depth=0)
        if not check(link is not None, "the site window has its download link"):
            return
        check("focusable" not in states(link), "the download link stays out of the Tab order")
        if browser_record is None:
            print("the browser setting is an absolute path; the link's action is not followed", flush=True)
            return
        do_action(link, "Press")
        opened = wait_for(lambda: os.path.exists(browser_record) and open(browser_record).read().splitlines())
        check(opened and opened[0].endswith("/index.html"), f"the link's Press action starts the browser: {opened}")
    return check_link


def check_info_windows(app, frame, browser_record):
    shown = ("enabled", "showing")
    check_info_window(app, frame, "справка", "справка", [
        ("text", "текст справки", False, shown + ("focused", "multi line", "read only")),
        ("push button", "ОК: скрыть справку", False, shown + ("focusable",)),
    ], "ОК: скрыть справку")
    check_info_window(app, frame, "сайт", "сайт", [
        # Read as words: no line break, no run of blanks.
        ("label", re.compile(r"Можете посетить мой сайт(?:[^\s]| (?! ))*"), False, shown),
        ("link", re.compile(r"страница загрузки: \S+/index\.htm"), True, shown),
        ("label", "САЙТ:", False, shown),
        ("label", "E-MAIL:", False, shown),
        ("text", "адрес сайта", False, shown + ("focused", "read only")),
        ("text", "адрес электронной почты", False, shown + ("focusable", "read only")),
        ("push button", "ОК: скрыть окно сайта", False, shown + ("focusable",)),
    ], "ОК: скрыть окно сайта", press_download_link(browser_record))
    check_info_window(app, frame, "о программе", "о программе", [
        ("image", "значок сведений о программе", False, shown + ("focused",)),
        ("label", re.compile(r"Программу создал: .*\nE-mail:  .*"), False, shown),
        ("push button", "OK: скрыть окно о программе", False, shown + ("focusable",)),
    ], "OK: скрыть окно о программе")


def check_update_notice(app, frame):
    do_action(find(frame, "menu item", "дополнить из интернет"), "Press")
    box = wait_for(lambda: next((w for w in children(app) if name(w) == "тарвело" and "showing" in states(w)), None))
    if not check(box is not None, "the update notice opens, titled 'тарвело'"):
        return
    check(find(box, "label", UPDATE_NOTICE) is not None, "the update notice reads its text")
    ok = find(box, "push button", "ОК")
    if check(ok is not None, "the update notice has its OK button"):
        do_action(ok, "Press")
        check(wait_for(lambda: "showing" not in states(box)), "OK closes the update notice")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    read_expected(sys.argv[2])
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for variable in ("QT_SCALE_FACTOR", "QT_ACCESSIBILITY"):
        environment.pop(variable, None)
    # The browser stand-in records its arguments, first on the program's PATH.
    stand_in_dir = tempfile.TemporaryDirectory()
    browser = os.environ.get("TARVELO_BROWSER", "xdg-open")
    browser_record = None
    if "/" not in browser:
        browser_record = os.path.join(stand_in_dir.name, "runs")
        stand_in = os.path.join(stand_in_dir.name, browser)
        with open(stand_in, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{browser_record}'\n")
        os.chmod(stand_in, 0o755)
        environment["PATH"] = stand_in_dir.name + os.pathsep + environment.get("PATH", "")
    events = Events()
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        app = find_application(program.pid)
        if check(app is not None, "the application 'tarvelo' is on the AT-SPI desktop"):
            frame = check_main_window(app)
            if frame is not None:
                give_focus(program.pid, frame)
                check_consultation(frame, events)
                check_info_windows(app, frame, browser_record)
                check_update_notice(app, frame)
        check(program.poll() is None, "the program is still running")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        stand_in_dir.cleanup()
    print(f"atspi: {passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
