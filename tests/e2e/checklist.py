# SPDX-License-Identifier: GPL-3.0-or-later
# The checks of a screen-reader test: each told as it is made, the failed ones kept for the end.
failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)


def verdict():
    """Tells how the checks went; the exit status."""
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0
