#!/usr/bin/python3
# Prints what a screen reader sees of one application through the
# accessibility bus: each object's role, name and description, indented by
# depth. Usage: atspi_dump.py APPLICATION-NAME
import sys

import pyatspi


def dump(obj, depth, out):
    try:
        role = obj.getRoleName()
        name = obj.name or ""
        desc = obj.description or ""
        states = obj.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
            return
    except Exception:  # an object that went away while we looked
        return
    line = "  " * depth + f"[{role}] {name!r}"
    if desc:
        line += f" — {desc}"
    out.append(line)
    for i in range(obj.childCount):
        try:
            dump(obj.getChildAtIndex(i), depth + 1, out)
        except Exception:
            pass


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for app in desktop:
        if app is not None and app.name == wanted:
            dump(app, 0, out)
    print("\n".join(out))
    return 0 if out else 1


sys.exit(main())
