# SPDX-License-Identifier: GPL-3.0-or-later
# Applied to every target of the project through hexsmith_warnings.
add_library(hexsmith_warnings INTERFACE)
target_compile_options(hexsmith_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                       -Wsign-conversion -Wnon-virtual-dtor -Wold-style-cast)
if(HEXSMITH_WERROR)
  target_compile_options(hexsmith_warnings INTERFACE -Werror)
endif()
