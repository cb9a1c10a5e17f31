#!/usr/bin/python3
"""Waits until the program's window shows a given state on the desktop's
accessibility bus, as a screen reader would see it.

usage: a11ystate.py <pid> <state>
  warning  the delete warning is shown as an alert, its buttons in Swedish
  menu     the menu "Arkiv" is open: its items are showing
  browse   the window is browsing: "Ny Post" is showing, "Ok" and the menu's
           items are not
  import   the question of importing a contacts file chosen in Öppna: its
           text says the file is no register and asks, its buttons are
           "Lägg till" and "Avbryt"
  listed   the list still shows the register's people"""
import sys
import time

import pyatspi

# The shared walk, imported from beside this script; no bytecode is left in
# the source tree.
sys.dont_write_bytecode = True
from a11ywalk import find_app, walk  # noqa: E402


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def shown(app):
    """(role, name) of every node that is showing."""
    return {(n.getRoleName(), n.name) for n in walk(app) if showing(n)}


def warning(seen):
    alerts = [name for role, name in seen if role == "alert"]
    buttons = {name for role, name in seen if role == "push button"}
    return bool(alerts) and {"OK", "Avbryt"} <= buttons


def menu(seen):
    return {("menu item", "Ny"), ("menu item", "Öppna"), ("menu item", "Avsluta")} <= seen


def browse(seen):
    return (("push button", "Ny Post") in seen and ("push button", "Ok") not in seen
            and ("menu item", "Avsluta") not in seen)


def question(seen):
    texts = [name or "" for role, name in seen if role in ("label", "alert", "text")]
    buttons = {name for role, name in seen if role == "push button"}
    return ({"Lägg till", "Avbryt"} <= buttons
            and any("är en fil med kontakter, inget register" in t for t in texts)
            and any("Lägga till 1 person från" in t for t in texts))


def listed(seen):
    items = {name for role, name in seen if role in ("list item", "table cell")}
    return "Lindqvist, Karin" in items and "Nyström, Eva" in items


CHECKS = {"warning": warning, "menu": menu, "browse": browse, "import": question,
          "listed": listed}


def main():
    pid, state = int(sys.argv[1]), sys.argv[2]
    check = CHECKS[state]
    deadline = time.time() + 15
    seen = set()
    while time.time() < deadline:
        app = find_app(pid)
        if app is not None:
            seen = shown(app)
            if check(seen):
                print(f"accessibility: {state}")
                return 0
        time.sleep(0.2)
    print(f"accessibility: not {state}; showing: " +
          ", ".join(f"{r}: {n}" for r, n in sorted(seen)))
    return 1


sys.exit(main())
