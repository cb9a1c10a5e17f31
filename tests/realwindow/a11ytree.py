#!/usr/bin/python3
"""Looks for the program's window on the desktop's accessibility bus, as a
screen reader would, and checks that its controls are there with their names.

usage: a11ytree.py <pid> <caption>"""
import sys
import time

# The shared walk, imported from beside this script; no bytecode is left in
# the source tree.
sys.dont_write_bytecode = True
from a11ywalk import find_app, walk  # noqa: E402

# Controls a screen reader must be able to find and speak: role, name.
EXPECTED = [
    ("list", "Lista över personer"),
    ("text", "Sök Namn"),
    ("text", "EfterNamn"),
    ("text", "FörNamn"),
    ("text", "PostNummer"),
    ("text", "Anteckningar"),
    ("push button", "Ny Post"),
    ("push button", "Editera"),
    ("push button", "Ta Bort"),
    ("menu item", "Arkiv"),
    ("image", "Programmets ikon"),
]


def main():
    pid, caption = int(sys.argv[1]), sys.argv[2]
    app = None
    deadline = time.time() + 20
    while app is None and time.time() < deadline:
        app = find_app(pid)
        if app is None:
            time.sleep(0.2)
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    found = {(n.getRoleName(), n.name) for n in walk(app)}
    problems = []
    if ("frame", caption) not in found:
        problems.append(f'no frame named "{caption}"')
    problems += [f'no {role} named "{name}"' for role, name in EXPECTED if (role, name) not in found]
    if problems:
        print("accessibility tree: " + "; ".join(problems))
        print("seen: " + ", ".join(f"{r}: {n}" for r, n in sorted(found)))
        return 1
    print(f"accessibility tree: {len(found)} named nodes, the expected ones among them")
    return 0


sys.exit(main())
