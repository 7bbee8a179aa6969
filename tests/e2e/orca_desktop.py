#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program with the Orca screen reader, driven by real keys: checks the words Orca
# would speak (its speech goes to a file, see orca_test_speech.py).
#   orca_desktop.py PROGRAM   (inside its own X server and D-Bus session: see run_orca)
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import desktop_program
from checklist import check, failures, verdict

HERE = os.path.dirname(os.path.abspath(__file__))
# Generous: Orca and the program share a loaded machine with builds; a wait ends as soon as
# the words are heard.
WAIT = float(os.environ.get("HEXSMITH_ORCA_WAIT", "30"))

# Orca's launcher names its process orca and refuses to start while any process of the user
# has that name, in whatever session: the desktop's own reader, or another test's. This one
# runs the launcher under the interpreter's name and without that look, so it neither waits
# for another reader nor is waited for.
ORCA_OF_ITS_OWN = """
import runpy, sys
main = runpy.run_path(sys.argv[1], run_name="orca_launcher")["main"]
main.__globals__["setProcessName"] = lambda name: False
main.__globals__["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[2:]
sys.exit(main())
"""


class CSpoken:
    """What Orca has said so far, read from its speech file."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                rows = [line.rstrip("\n").split("\t") for line in f]
        except FileNotFoundError:
            return []
        return [row[2] for row in rows if len(row) == 3 and row[1] == "speak"]

    def since_mark(self):
        return self.lines()[self.mark:]

    def set_mark(self):
        self.mark = len(self.lines())

    def wait(self, predicate, seconds=WAIT):
        """The first utterance after the mark for which predicate holds, or None."""
        end = time.monotonic() + seconds
        while True:
            for said in self.since_mark():
                if predicate(said):
                    return said
            if time.monotonic() > end:
                return None
            time.sleep(0.05)


def words(said):
    return said.strip().rstrip(".").strip()


def press_until(spoken, name, predicate, presses=4):
    """Presses the key until Orca says something for which predicate holds, each press once
    Orca has said what the one before brought; the utterance, or None."""
    for _ in range(presses):
        spoken.set_mark()
        key(name)
        said = spoken.wait(lambda s: True)
        if said is None:
            return None
        time.sleep(0.3)  # what else the press brings
        for said in spoken.since_mark():
            if predicate(said):
                return said
    return None


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        # Each key on its own, as typed: Orca reads the key events in order.
        time.sleep(0.15)


def start_orca(scratch, spoken_path):
    prefs = os.path.join(scratch, "orca")
    os.mkdir(prefs)
    general = {"speechServerFactory": "orca_test_speech", "enableBraille": False,
               "enableSound": False, "firstStart": False,
               "startingProfile": ["Default", "default"]}
    profile = dict(general, profile=["Default", "default"])
    del profile["startingProfile"]
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": profile}}, f)
    env = dict(os.environ, HEXSMITH_SPOKEN=spoken_path, GSETTINGS_BACKEND="memory",
               PYTHONPATH=HERE + os.pathsep + os.environ.get("PYTHONPATH", ""))
    log = open(os.path.join(scratch, "orca.out"), "w")
    return subprocess.Popen([sys.executable, "-c", ORCA_OF_ITS_OWN, shutil.which("orca"), "-u",
                             prefs, "--debug-file", os.path.join(scratch, "orca-debug.log")],
                            env=env, stdout=log, stderr=subprocess.STDOUT)


def run(spoken, pid):
    check(desktop_program.focus_window(pid, WAIT), "the window is up")
    check(spoken.wait(lambda s: words(s) == "Calculator") is not None,
          "the form's Tab stop is named: heard %s" % spoken.since_mark())

    # The result of a calculation, in the entry radix (hex at start).
    spoken.set_mark()
    key("5", "plus", "3")
    spoken.wait(lambda s: words(s) == "3", 5)
    spoken.set_mark()
    key("Return")
    check(spoken.wait(lambda s: words(s) == "8") is not None,
          "5+3 Return speaks 8: heard %s" % spoken.since_mark())

    # The bit panel: Shift+Tab from the form goes back through the panel's Tab stops, each
    # heard as itself, to the cells' stop.
    key("ctrl+b")
    time.sleep(0.5)
    cell = press_until(spoken, "shift+Tab", lambda s: "Bit 63" in s)
    check(cell is not None and "not checked" in cell,
          "Shift+Tab into the panel speaks the cell and its state: heard %s"
          % spoken.since_mark())
    spoken.set_mark()
    key("space")
    check(spoken.wait(lambda s: words(s) == "checked") is not None,
          "Space on the cell speaks checked: heard %s" % spoken.since_mark())
    check(spoken.wait(lambda s: words(s) == "8000000000000008") is not None,
          "and the number it made: heard %s" % spoken.since_mark())
    spoken.set_mark()
    key("space")
    check(spoken.wait(lambda s: words(s) == "not checked") is not None,
          "Space again speaks not checked: heard %s" % spoken.since_mark())
    check(press_until(spoken, "Tab", lambda s: words(s) == "Calculator") is not None,
          "Tab out of the panel is back on the form: heard %s" % spoken.since_mark())
    spoken.set_mark()
    key("Tab")
    check(spoken.wait(lambda s: "=" in s or "equal" in s.lower()) is not None,
          "Tab on the form reaches the first button: heard %s" % spoken.since_mark())
    cell = press_until(spoken, "shift+Tab", lambda s: "Bit 63" in s, 5)
    check(cell is not None and "not checked" in cell,
          "Shift+Tab from the form reaches the cell again: heard %s" % spoken.since_mark())
    press_until(spoken, "Tab", lambda s: words(s) == "Calculator")
    key("ctrl+b")

    # The Memory dialog: its list is named by its group, and Tab into it chooses a line. The
    # menu opens once the keys of the panel's going have gone through the reader; a try the
    # menu did not hear is closed and made again.
    for _ in range(3):
        spoken.set_mark()
        key("alt+t")
        if spoken.wait(lambda s: "Memory" in s or "About" in s, WAIT / 3) is not None:
            break
        key("Escape")
    spoken.set_mark()
    key("m")
    check(spoken.wait(lambda s: "Recall" in s) is not None,
          "the Memory dialog opens on Recall: heard %s" % spoken.since_mark())
    spoken.set_mark()
    key("Tab", "Tab", "Tab")
    check(spoken.wait(lambda s: "Memory - Hex" in s) is not None,
          "the list is named Memory - Hex: heard %s" % spoken.since_mark())
    spoken.set_mark()
    key("Return")
    check(spoken.wait(lambda s: words(s) == "Calculator") is not None,
          "Return recalls the line and the dialog closes: heard %s" % spoken.since_mark())
    check(not any("No number selected" in s for s in spoken.since_mark()),
          "no 'No number selected' box: heard %s" % spoken.since_mark())


def reader_only():
    """Orca alone, its speech to the file HEXSMITH_SPOKEN names, until this is ended (for
    bench/paste/run-atspi)."""
    scratch = tempfile.mkdtemp(prefix="hexsmith-orca.")
    orca = start_orca(scratch, os.environ["HEXSMITH_SPOKEN"])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        orca.wait()
    finally:
        desktop_program.stop(orca)
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


def main():
    if sys.argv[1] == "--reader-only":
        return reader_only()
    program = sys.argv[1]
    scratch = tempfile.mkdtemp(prefix="hexsmith-orca.")
    spoken_path = os.path.join(scratch, "spoken")
    spoken = CSpoken(spoken_path)
    orca = start_orca(scratch, spoken_path)
    process = None
    try:
        # Orca's start loads much Python; on a loaded machine it can take a while.
        ready = spoken.wait(lambda s: "Screen reader on" in s, 120)
        check(ready is not None, "Orca started")
        if ready is not None:
            spoken.set_mark()
            process = desktop_program.start(program, scratch, "hexsmith-orca")
            run(spoken, process.pid)
    finally:
        for child in (process, orca):
            if child is not None:
                desktop_program.stop(child)
        if failures:
            print("all Orca said:")
            for said in spoken.lines():
                print("  " + said)
            try:
                with open(os.path.join(scratch, "orca.out"), encoding="utf-8") as f:
                    print(f.read()[-4000:])
            except OSError:
                pass
        shutil.rmtree(scratch, ignore_errors=True)
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
