# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program's window as a screen reader reaches it on the accessibility bus.
import time

import pyatspi
from gi.repository import GLib


def pump(seconds):
    """Lets accessibility events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, seconds=10.0):
    """The first true value of predicate within SECONDS, or its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        pump(0.05)
    return predicate()


def application(pid):
    """The application of process PID on the bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node, depth=0):
    if node is None or depth > 6:
        return
    yield node
    for child in node:
        # The pick list's 128 items say nothing new; skipping them keeps the walk short.
        if child is not None and child.getRole() != pyatspi.ROLE_LIST:
            yield from descendants(child, depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None
