#!/usr/bin/python3
"""Walks the accessibility tree of a running program over AT-SPI (as a screen reader sees it)
and lists every control without an accessible name. Hidden pages of page controls are part of
the tree, so every page is checked. Exit status 1 when a control has no name, 2 when the
program did not appear on the accessibility bus.
Usage: atspi_names.py APPLICATION_NAME"""
import sys
import time

import pyatspi

# What a user operates or reads as a control; every focusable object counts too.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_LEVEL_BAR,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_DIAL,
}
# Their items are named by their content; a grid of many thousand rows is not walked.
CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
              pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX}
# Parts of other controls, never operated on their own.
PARTS = {pyatspi.ROLE_SCROLL_BAR}


def find_app(name, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def path_of(acc):
    parts = []
    while acc is not None and acc.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append(acc.name or acc.getRoleName())
        acc = acc.parent
    return " > ".join(reversed(parts))


def object_id(acc):
    """The widget's object name, which Qt gives as the accessible id where AT-SPI has one."""
    try:
        return acc.get_accessible_id() or "-"
    except Exception:
        return "-"


def walk(acc, found, counts):
    role = acc.getRole()
    if role in PARTS:
        return
    states = acc.getState()
    # A label is read by its text; one that can take the focus (to select its text) is still
    # a label.
    is_control = role in CONTROL_ROLES or (states.contains(pyatspi.STATE_FOCUSABLE) and
                                           role not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC))
    if is_control:
        counts["controls"] += 1
        if not states.contains(pyatspi.STATE_SHOWING):
            counts["hidden"] += 1
        if not (acc.name or "").strip():
            found.append("%s %s (%s) at %s" % (acc.getRoleName(), object_id(acc),
                                               acc.description or "no description",
                                               path_of(acc.parent)))
    if role in CONTAINERS:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, found, counts)


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("%s is not on the accessibility bus" % sys.argv[1])
        return 2
    # The main window shows the dictionary once it is read.
    end = time.time() + 30
    while time.time() < end and not any("[" in (app.getChildAtIndex(i).name or "")
                                         for i in range(app.childCount)):
        time.sleep(0.5)
    found, counts = [], {"controls": 0, "hidden": 0}
    for i in range(app.childCount):
        walk(app.getChildAtIndex(i), found, counts)
    print("%d controls, %d of them on pages not shown" % (counts["controls"], counts["hidden"]))
    for f in found:
        print("no accessible name: " + f)
    if counts["controls"] < 20 or counts["hidden"] == 0:
        print("the tree is too small to be the whole window")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
