# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program started for a test on the accessibility bus, kept out of the user's own.
import os
import shutil
import subprocess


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
