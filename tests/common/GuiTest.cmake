# SPDX-License-Identifier: GPL-3.0-or-later
# hexsmith_gui_test(NAME SOURCES...): a QtTest suite of the Qt window layer, run once offscreen
# and once on a real X server.

# Each suite runs on a session bus of its own, never the desktop's: the single-instance guard
# and Qt's own bus clients meet only the test there.
find_program(HEXSMITH_DBUS_RUN_SESSION dbus-run-session)
if(HEXSMITH_DBUS_RUN_SESSION)
  set(HEXSMITH_OWN_BUS ${HEXSMITH_DBUS_RUN_SESSION} --)
  set(HEXSMITH_OWN_BUS_ENV "HEXSMITH_TEST_OWN_BUS=1")
else()
  set(HEXSMITH_OWN_BUS)
  set(HEXSMITH_OWN_BUS_ENV "DBUS_SESSION_BUS_ADDRESS=")
endif()

function(hexsmith_gui_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_compile_definitions(${name} PRIVATE ${HEXSMITH_QT_DEFINITIONS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE hexsmith_platform_qt hexsmith_ui Qt6::Test hexsmith_warnings)
  # Each run has a home, a config folder and a runtime folder of its own, never the user's.
  foreach(platform offscreen xcb)
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home/${name}_${platform})
    file(MAKE_DIRECTORY ${home}/config ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(own_folders_${platform}
        "HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/runtime")
  endforeach()
  add_test(NAME ${name}_offscreen COMMAND ${HEXSMITH_OWN_BUS} $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_offscreen PROPERTIES LABELS gui
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${HEXSMITH_OWN_BUS_ENV};${own_folders_offscreen}"
                       TIMEOUT 120)
  # Each on an X server of its own; skipped (77) where Xvfb is not installed.
  add_test(NAME ${name}_xcb COMMAND ${PROJECT_SOURCE_DIR}/tests/common/own-xvfb ${HEXSMITH_OWN_BUS}
           $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_xcb PROPERTIES LABELS "gui;xvfb"
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;${HEXSMITH_OWN_BUS_ENV};${own_folders_xcb}"
                       TIMEOUT 120
                       SKIP_RETURN_CODE 77)
endfunction()
