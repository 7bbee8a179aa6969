# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

foreach(program hexsmith hexsmith-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/res/help/Hexsmith.htm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hexsmith)

# The icon goes by the application id, as the desktop entry and the metainfo name it.
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/hexsmith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.qorv.hexsmith.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/hexsmith-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME org.qorv.hexsmith.png)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/org.qorv.hexsmith.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The screenshots are the README's pictures, under the address the repository is published at.
configure_file(${PROJECT_SOURCE_DIR}/res/desktop/org.qorv.hexsmith.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/org.qorv.hexsmith.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.qorv.hexsmith.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants manual pages compressed, and reproducibly so (-n: no name or time stamp).
find_program(HEXSMITH_GZIP gzip)
set(hexsmith_man_pages hexsmith.1 hexsmith-cli.1)
foreach(page ${hexsmith_man_pages})
  if(HEXSMITH_GZIP)
    set(page_gz ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${page_gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${HEXSMITH_GZIP} -9nc ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${page_gz}
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
      VERBATIM)
    list(APPEND hexsmith_man_outputs ${page_gz})
    install(FILES ${page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
if(hexsmith_man_outputs)
  add_custom_target(hexsmith_man_pages ALL DEPENDS ${hexsmith_man_outputs})
endif()

set(CPACK_PACKAGE_NAME hexsmith)
set(CPACK_PACKAGE_VENDOR Qorv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer's integer calculator")
set(CPACK_PACKAGE_CONTACT "Hexsmith developers <hexsmith@qorv.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
# The programs have their install paths compiled in (the help viewer looks for its page in
# the data folder), so the package must use the same prefix the tree was configured with:
# configure with -DCMAKE_INSTALL_PREFIX=/usr for a package that follows Debian's layout.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The form asks for Tahoma and Courier New: DejaVu Sans Condensed and Liberation Mono stand in.
# Without Qt's Wayland plugin the program runs only on X11 (or XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary line first and indents every line of this text itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hexsmith works on one 64-bit integer at a time and shows it at once in
binary, decimal, hexadecimal and ASCII characters, at a width of 8, 16, 32
or 64 bits, with signed and ASCII bit-7 modes.

It has the eight binary operations, seventeen one-step bit operations,
a calculation tape of the last 50 operands and results, keyboard entry,
an ASCII pick list and copy and paste of the displays.

The package holds the desktop program hexsmith, its help viewer
hexsmith-help, and hexsmith-cli, which runs the same calculator from the
command line or a script.")
include(CPack)
