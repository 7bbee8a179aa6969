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
# The description is debian/control's, so both packages say the same: its first line is the
# summary; CPack indents the rest itself and marks a blank line as a paragraph break.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/debian/control)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control hexsmith_control_lines)
set(hexsmith_in_description OFF)
set(hexsmith_description "")
foreach(line IN LISTS hexsmith_control_lines)
  if(line MATCHES "^Description: (.*)$")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
    set(hexsmith_in_description ON)
  elseif(hexsmith_in_description AND line MATCHES "^ (.*)$")
    set(text "${CMAKE_MATCH_1}")
    if(text STREQUAL ".")
      set(text "")
    endif()
    string(APPEND hexsmith_description "${text}\n")
  else()
    set(hexsmith_in_description OFF)
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${hexsmith_description}")
include(CPack)
