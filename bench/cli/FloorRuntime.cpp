// SPDX-License-Identifier: GPL-3.0-or-later
// Does nothing but needs the C++ runtime: what loading the shared libstdc++ costs a process.
#include <exception>

int main() {
    // One symbol of the runtime, so that no linker drops it from the libraries loaded.
    void (*volatile pTerminate)() = &std::terminate;
    return pTerminate == nullptr ? 1 : 0;
}
