#!/usr/bin/python3
"""Reads a running program's accessibility tree over AT-SPI.

Usage: atspi.py tree APP       one line a node: depth, role, name, description, states
       atspi.py focused APP    the focused node: role and name
       atspi.py find APP ROLE NAME    the node's extents on the screen: x y width height
APP is the application's name as the tree gives it. Waits up to 20 seconds
for the application to appear; exits 1 when it does not, or no node fits.
The rows of lists are left out: a street list has hundreds.
"""
import sys
import time

import pyatspi

SHOWN_STATES = (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_SHOWING,
                pyatspi.STATE_CHECKED)


def application(name):
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit("atspi: no application %r on the accessibility bus" % name)


def nodes(node, depth=0):
    yield depth, node
    if node.getRoleName() == "list":
        return
    for child in node:
        if child is not None:
            yield from nodes(child, depth + 1)


def states(node):
    present = node.getState().getStates()
    return ",".join(pyatspi.stateToString(s) for s in SHOWN_STATES if s in present)


def main():
    command, app = sys.argv[1], application(sys.argv[2])
    if command == "tree":
        for depth, node in nodes(app):
            print("%d|%s|%s|%s|%s" % (depth, node.getRoleName(), node.name, node.description,
                                      states(node)))
        return
    for _, node in nodes(app):
        if command == "focused" and node.getState().contains(pyatspi.STATE_FOCUSED):
            print("%s|%s" % (node.getRoleName(), node.name))
            return
        if command == "find" and (node.getRoleName(), node.name) == tuple(sys.argv[3:5]):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x, box.y, box.width, box.height)
            return
    sys.exit(1)


if __name__ == "__main__":
    main()
