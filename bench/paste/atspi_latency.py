#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# How long a screen reader waits on the desktop program during a long paste: a client asks
# the decimal display for its text over AT-SPI in a loop while the paste runs, and once it has
# ended, a key is typed and the time until Orca echoes it is taken (when Orca runs: see run-atspi).
#   atspi_latency.py PROGRAM CHARACTERS
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
import desktop_program  # noqa: E402
from atspi_tree import application, find, wait_for  # noqa: E402

# Whatever the random text left, this makes the number 0x1234, so the end of the paste shows
# in the decimal display even when it came before the first look.
TAIL = "=&0+1234="
SHOWN_AT_THE_END = "4660"
# A paste that goes on longer, or a program that answers nothing for as long, ends the run.
PASTE_LIMIT_S = 600
SILENCE_LIMIT_S = 30

program, nchars = sys.argv[1], int(sys.argv[2])
spoken_path = os.environ.get("HEXSMITH_SPOKEN")
scratch = tempfile.mkdtemp(prefix="hexsmith-atspi-latency.")
process = desktop_program.start(program, scratch, "hexsmith-atspi-latency")
owner = None


def timed_paste():
    """Pastes; how long it took to be seen to end, and the time of each answer during it."""
    subprocess.Popen(["xdotool", "key", "--clearmodifiers", "ctrl+v"])
    start = time.monotonic()
    answered = start
    answers = []
    while True:
        now = time.monotonic()
        if now - start > PASTE_LIMIT_S:
            sys.exit("the paste had not ended after %d s" % PASTE_LIMIT_S)
        if now - answered > SILENCE_LIMIT_S:
            sys.exit("the program answered nothing for %d s" % SILENCE_LIMIT_S)
        if process.poll() is not None:
            sys.exit("the program ended during the paste, status %d" % process.returncode)
        try:
            shown = text.getText(0, -1)
            took = time.monotonic() - now
            pane = " ".join(child.name for child in status)
        except GLib.Error:
            # A call the program did not answer within the bus's own timeout.
            time.sleep(0.01)
            continue
        answered = time.monotonic()
        answers.append(took)
        if shown == SHOWN_AT_THE_END and "Pasting" not in pane:
            return answered - start, answers
        time.sleep(0.01)


def echo_delay():
    """Types a key; how long until Orca spoke it, or None after 60 s."""
    typed = time.time()
    subprocess.run(["xdotool", "key", "--clearmodifiers", "5"])
    while time.time() - typed < 60:
        with open(spoken_path, encoding="utf-8") as f:
            for row in (line.rstrip("\n").split("\t") for line in f):
                if len(row) == 3 and float(row[0]) >= typed and row[2].strip() == "5":
                    return float(row[0]) - typed
        time.sleep(0.05)
    return None


try:
    app = wait_for(lambda: application(process.pid), 30.0)
    decimal = app and wait_for(lambda: find(app, pyatspi.ROLE_TEXT, "Decimal"), 30.0)
    status = app and wait_for(lambda: find(app, pyatspi.ROLE_STATUS_BAR), 30.0)
    if not decimal or not status:
        sys.exit("the program did not show its window")
    text = decimal.queryText()
    # No division: its box would stop the paste until answered.
    alphabet = "0123456789abcdefABCDEF+-*&|^~<>= xX"
    rnd = random.Random(20261222)
    paste_file = os.path.join(scratch, "paste.txt")
    with open(paste_file, "w") as f:
        f.write("".join(rnd.choice(alphabet) for _ in range(nchars)) + TAIL)
    owner = desktop_program.offer_clipboard(paste_file)
    if not desktop_program.focus_window(process.pid, 30.0):
        sys.exit("the program's window cannot be found")
    time.sleep(0.3)

    def ask():
        t0 = time.monotonic()
        text.getText(0, -1)
        return time.monotonic() - t0

    idle = max(ask() for _ in range(20))
    took, answers = timed_paste()
    answers.sort()
    print("paste of %d characters (and the %d that end it): %.2f s; %d AT-SPI answers during "
          "it: longest %.1f ms, median %.1f ms (idle, longest of 20: %.1f ms)"
          % (nchars, len(TAIL), took, len(answers), answers[-1] * 1000, answers[len(answers) // 2] * 1000,
             idle * 1000))
    if spoken_path:
        heard = echo_delay()
        print("after the paste, Orca echoed a key after %s"
              % ("%.0f ms" % (heard * 1000) if heard is not None else "more than 60 s"))
except GLib.Error as error:
    sys.exit("the program did not answer: " + error.message)
finally:
    if owner is not None:
        desktop_program.stop(owner)
    desktop_program.stop(process)
    shutil.rmtree(scratch, ignore_errors=True)
