// SPDX-License-Identifier: GPL-3.0-or-later
// Does nothing and needs no C++ runtime: a process with the C library alone.
int main() {
    return 0;
}
