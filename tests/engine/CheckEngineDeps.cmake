# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the engine reaches past the standard library: a file in ENGINE_DIR that
# includes anything but a standard header or another engine file, or a link library of the
# engine target other than the warnings target (read from LINKS_FILE, written at the end of
# configuration).
cmake_minimum_required(VERSION 3.25)

set(STD_HEADERS
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar
    cwchar cwctype deque exception execution filesystem format forward_list fstream functional
    future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
    locale map memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
    sstream stack stdexcept stop_token streambuf string string_view syncstream system_error
    thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
    variant vector version)

set(problems "")
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ENGINE_DIR}/*")
foreach(source IN LISTS sources)
  if(NOT source MATCHES "\\.(h|hpp|cpp|cc|cxx|inl)$")
    continue()
  endif()
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      if(NOT CMAKE_MATCH_1 IN_LIST STD_HEADERS)
        string(APPEND problems "  ${source}: <${CMAKE_MATCH_1}> is not a standard header\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^engine/" "" local "${name}")
      if(local MATCHES "\\.\\." OR NOT EXISTS "${ENGINE_DIR}/${local}")
        string(APPEND problems "  ${source}: \"${name}\" is not an engine file\n")
      endif()
    else()
      string(APPEND problems "  ${source}: unreadable include line: ${line}\n")
    endif()
  endforeach()
endforeach()

if(DEFINED LINKS_FILE)
  if(NOT EXISTS "${LINKS_FILE}")
    string(APPEND problems "  ${LINKS_FILE} is missing: reconfigure\n")
  else()
    file(STRINGS "${LINKS_FILE}" links)
    foreach(link IN LISTS links)
      if(NOT link STREQUAL "hexsmith_warnings" AND NOT link STREQUAL "$<LINK_ONLY:hexsmith_warnings>")
        string(APPEND problems "  the engine links ${link}\n")
      endif()
    endforeach()
  endif()
endif()

if(problems)
  message(FATAL_ERROR "The engine must use the standard library only:\n${problems}")
endif()
