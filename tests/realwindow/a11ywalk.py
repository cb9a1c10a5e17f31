"""The program's window as a screen reader finds it on the desktop's
accessibility bus: its application node, and every node below it."""
import pyatspi

# Deep enough for the window's controls inside their frames, the menu's items
# and the delete warning's buttons; a broken tree cannot recurse forever.
MAX_DEPTH = 14


def walk(node, depth=0):
    """node and every node below it, parents first."""
    yield node
    if depth > MAX_DEPTH:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app(pid):
    """The application node of the process pid, or None while it has none."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None
