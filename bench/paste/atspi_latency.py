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

program, nchars = sys.argv[1], int(sys.argv[2])
spoken_path = os.environ.get("HEXSMITH_SPOKEN")
scratch = tempfile.mkdtemp(prefix="hexsmith-atspi-latency.")
env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(scratch, "config"), HOME=scratch,
           QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
process = subprocess.Popen([program], env=env)


def walk(node, depth=0):
    if node is None or depth > 6:
        return
    yield node
    for child in node:
        if child is not None and child.getRole() != pyatspi.ROLE_LIST:
            yield from walk(child, depth + 1)


def first(predicate, seconds=30.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid:
                found = next((n for n in walk(app) if predicate(n)), None)
                if found is not None:
                    return found
        time.sleep(0.05)
    sys.exit("the program did not show its window")


try:
    decimal = first(lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "Decimal")
    status = first(lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    text = decimal.queryText()
    # No division: its box would stop the paste until answered.
    alphabet = "0123456789abcdefABCDEF+-*&|^~<>= xX"
    rnd = random.Random(20261222)
    paste_file = os.path.join(scratch, "paste.txt")
    with open(paste_file, "w") as f:
        f.write("".join(rnd.choice(alphabet) for _ in range(nchars)))
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet", "-i", paste_file],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                            capture_output=True, text=True).stdout.split()[-1]
    subprocess.run(["xdotool", "windowfocus", window])
    time.sleep(0.3)

    def ask():
        t0 = time.monotonic()
        text.getText(0, -1)
        return time.monotonic() - t0

    idle = max(ask() for _ in range(20))
    subprocess.Popen(["xdotool", "key", "--clearmodifiers", "ctrl+v"])
    start = time.monotonic()
    answers = []
    seen_progress = False
    while time.monotonic() - start < 600:
        answers.append(ask())
        pane = " ".join(child.name for child in status)
        seen_progress = seen_progress or "Pasting" in pane
        if seen_progress and "Pasting" not in pane:
            break
        time.sleep(0.01)
    took = time.monotonic() - start
    answers.sort()
    print("paste of %d characters: %.2f s; %d AT-SPI answers during it: longest %.1f ms, "
          "median %.1f ms (idle, longest of 20: %.1f ms)"
          % (nchars, took, len(answers), answers[-1] * 1000, answers[len(answers) // 2] * 1000,
             idle * 1000))
    if spoken_path:
        typed = time.time()
        subprocess.run(["xdotool", "key", "--clearmodifiers", "5"])
        heard = None
        while heard is None and time.time() - typed < 60:
            with open(spoken_path, encoding="utf-8") as f:
                for row in (line.rstrip("\n").split("\t") for line in f):
                    if len(row) == 3 and float(row[0]) >= typed and row[2].strip() == "5":
                        heard = float(row[0])
            time.sleep(0.05)
        print("after the paste, Orca echoed a key after %s"
              % ("%.0f ms" % ((heard - typed) * 1000) if heard else "more than 60 s"))
    owner.terminate()
finally:
    process.terminate()
    shutil.rmtree(scratch, ignore_errors=True)
