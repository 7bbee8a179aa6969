#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real desktop program the way a screen reader sees it, on the accessibility bus:
# names, roles, texts, descriptions and states, and the text changes announced after presses.
#   atspi_desktop.py PROGRAM   (inside its own X server and D-Bus session: see run_atspi)
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import desktop_program
from checklist import check, verdict
from atspi_tree import application, descendants, find, pump, wait_for

def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def states(node):
    return set(node.getState().getStates())


def press(root, caption):
    button = find(root, pyatspi.ROLE_PUSH_BUTTON, caption)
    check(button is not None, "a button named " + caption)
    if button is not None:
        action = button.queryAction()
        action.doAction(0)
        pump(0.2)


def main():
    program = sys.argv[1]
    scratch = tempfile.mkdtemp(prefix="hexsmith-atspi.")
    process = desktop_program.start(program, scratch, "hexsmith-atspi")
    try:
        run(process.pid)
    finally:
        desktop_program.stop(process)
        shutil.rmtree(scratch, ignore_errors=True)
    return verdict()


def run(pid):
    app = wait_for(lambda: application(pid), 20.0)
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME))
    check(frame is not None and "Hexsmith" in frame.name, "a frame titled Hexsmith")

    displays = {}
    for label in ("Binary", "ASCII", "Decimal", "Hex"):
        node = find(frame, pyatspi.ROLE_TEXT, label)
        check(node is not None, "a text named " + label)
        if node is not None:
            displays[label] = node
            check(pyatspi.STATE_READ_ONLY in states(node) or label == "Binary",
                  label + " is read-only")
    if len(displays) < 4:
        return
    check(wait_for(lambda: text_of(displays["Hex"]).startswith("0x")), "the hex display has text")

    changed = []

    def on_text_changed(event):
        changed.append((event.source.name, event.type))

    pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")
    for caption in ("1", "F"):
        press(frame, caption)
    check(wait_for(lambda: text_of(displays["Decimal"]) == "31"), "Decimal reads 31 after 1 F")
    check(wait_for(lambda: text_of(displays["Hex"]).replace(" ", "").endswith("001F")),
          "Hex reads ...001F: " + text_of(displays["Hex"]))
    check(wait_for(lambda: any(source == "Decimal" for source, _ in changed)),
          "the decimal display announced its new text")
    check(any(source == "Hex" for source, _ in changed), "the hex display announced its text")

    # Every button says what it does; the status line says what the last press did.
    buttons = [node for node in descendants(frame) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(len(buttons) >= 45, "45 buttons or more, found %d" % len(buttons))
    undescribed = [b.name for b in buttons if not b.description and b.name not in ("OK",)]
    check(not undescribed, "every button has a description: " + ", ".join(undescribed[:5]))
    digit = find(frame, pyatspi.ROLE_PUSH_BUTTON, "1")
    check(digit is not None and digit.description == "Enter numbers", "1 is described")
    status = find(frame, pyatspi.ROLE_STATUS_BAR)
    check(status is not None, "a status bar")
    if status is not None:
        pane = wait_for(lambda: find(status, pyatspi.ROLE_LABEL, "Enter numbers"))
        check(pane is not None, "the status line reads Enter numbers")

    picklist = find(frame, pyatspi.ROLE_COMBO_BOX)
    check(picklist is not None and picklist.name == "ASCII Hex Dec", "the pick list is named")
    check(picklist is not None and picklist.description == "Pick ASCII character from list (F4)",
          "the pick list is described")

    # The View menu's marks, never opened.
    hex_item = wait_for(lambda: find(frame, pyatspi.ROLE_CHECK_MENU_ITEM, "Hex Radix")
                        or find(frame, pyatspi.ROLE_RADIO_MENU_ITEM, "Hex Radix")
                        or find(frame, pyatspi.ROLE_MENU_ITEM, "Hex Radix"))
    check(hex_item is not None, "a View item Hex Radix")
    signed = find(frame, pyatspi.ROLE_CHECK_MENU_ITEM, "Signed numbers") or find(
        frame, pyatspi.ROLE_MENU_ITEM, "Signed numbers")
    if hex_item is not None and signed is not None:
        # Qt 6.4 passes "checked" to the bus but not "checkable"; the window layer's own
        # tests read that one in-process.
        check(wait_for(lambda: pyatspi.STATE_CHECKED in states(hex_item)), "Hex Radix is checked")
        check(pyatspi.STATE_CHECKED not in states(signed), "Signed numbers is not checked")
        # Choosing it turns LSR into ASR, with its hint.
        signed.queryAction().doAction(0)
        asr = wait_for(lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "ASR"))
        check(asr is not None, "LSR became ASR")
        if asr is not None:
            check(wait_for(lambda: asr.description == "Arithmetic shift right one bit"),
                  "ASR is described by its signed hint")
        check(wait_for(lambda: pyatspi.STATE_CHECKED in states(signed)),
              "Signed numbers is checked once chosen")

    press(frame, "+")
    press(frame, "2")
    press(frame, "=")
    check(wait_for(lambda: text_of(displays["Decimal"]) == "33"), "1F + 2 = 33")
    check(wait_for(lambda: status is not None and find(
        status, pyatspi.ROLE_LABEL, "Equals - Evaluate current calculation") is not None),
        "the status line reads the Equals hint")

    # A long paste: the reader hears the displays once, at its end, not at every slice, which
    # would keep it seconds behind (and the keys it passes on with it).
    terms = 250000
    paste_file = os.path.join(os.environ["XDG_RUNTIME_DIR"], "paste.txt")
    with open(paste_file, "w") as f:
        # Each slice ends after a "+", so each shows a new running sum.
        f.write("1+" * terms + "0=")
    owner = desktop_program.offer_clipboard(paste_file)
    try:
        press(frame, "Clear")
        focused = desktop_program.focus_window(pid, 10.0)
        check(focused, "the window is found")
        if focused:
            pump(0.5)
            del changed[:]
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+v"])
            check(wait_for(lambda: text_of(displays["Decimal"]) == "%d" % terms, 120.0),
                  "the paste sums to %d: %s" % (terms, text_of(displays["Decimal"])))
            pump(1.0)
            told = [kind for source, kind in changed
                    if source == "Decimal" and kind.startswith("object:text-changed:insert")]
            check(len(told) == 1, "the decimal display told its text once: %d times" % len(told))
    finally:
        owner.terminate()
    pyatspi.Registry.deregisterEventListener(on_text_changed, "object:text-changed")


if __name__ == "__main__":
    sys.exit(main())
