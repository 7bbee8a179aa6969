# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program started for a test on the accessibility bus, kept out of the user's own,
# and the X side of driving it: its window's focus and a clipboard filled from outside.
import os
import shutil
import subprocess
import time


def start(program, scratch, prefix):
    """Starts a copy of PROGRAM under a name of its own (its own settings file and instance),
    with its config and runtime folders in SCRATCH; the process."""
    name = "%s-%d" % (prefix, os.getpid())
    copy = os.path.join(scratch, name)
    shutil.copy(program, copy)
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
               XDG_RUNTIME_DIR=runtime, HOME=scratch, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return subprocess.Popen([copy], env=env)


def stop(process):
    """Ends the process, killed when it does not end within 10 s."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def focus_window(pid, seconds):
    """Gives the keyboard focus to the window of PID once it is shown; false when none was
    within SECONDS."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowfocus", found[-1]])
            return True
        time.sleep(0.1)
    return False


def offer_clipboard(path):
    """Puts the file's text on the clipboard, held by an xclip that lives until it is
    terminated; the process."""
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet", "-i", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A fixed while: asking for the clipboard's targets to see whether xclip owns it yet
    # was seen to hang for good with the program running.
    time.sleep(0.5)
    return owner
