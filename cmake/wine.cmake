# Tests are Windows programs: ctest runs them through Wine in a prefix that
# belongs to this build tree, never the user's own.
set(HAULWYN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# Built in tests/build; the runner does without it when it is not built.
set(HAULWYN_DESKTOP_KEEPER ${CMAKE_BINARY_DIR}/bin/haulwyn_desktop_keeper.exe)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(HAULWYN_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${HAULWYN_WINE_RUN})
include(${CMAKE_CURRENT_LIST_DIR}/test_limits.cmake)

# haulwyn_wine_prefix(name [DPI n] [SCREEN WxH])
# A second prefix beside the first, with a screen of its own, made once
# before its tests and stopped after them; made at that DPI if one is given
# (the shared prefix stays at 96), its screen of that size in pixels if one is
# given (1600x1000 otherwise; the whole screen is the work area).
function(haulwyn_wine_prefix name)
  cmake_parse_arguments(P "" "DPI;SCREEN" "" ${ARGN})
  set(dpi "${P_DPI}")
  set(screen "${P_SCREEN}")
  get_property(made GLOBAL PROPERTY HAULWYN_WINE_PREFIXES)
  if(name IN_LIST made)
    get_property(made_dpi GLOBAL PROPERTY HAULWYN_WINE_PREFIX_DPI_${name})
    if(NOT "${made_dpi}" STREQUAL "${dpi}")
      message(FATAL_ERROR "Wine prefix ${name} is used at DPI '${made_dpi}' and '${dpi}'")
    endif()
    get_property(made_screen GLOBAL PROPERTY HAULWYN_WINE_PREFIX_SCREEN_${name})
    if(NOT "${made_screen}" STREQUAL "${screen}")
      message(FATAL_ERROR "Wine prefix ${name} is used with the screens '${made_screen}' and '${screen}'")
    endif()
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY HAULWYN_WINE_PREFIXES ${name})
  set_property(GLOBAL PROPERTY HAULWYN_WINE_PREFIX_DPI_${name} "${dpi}")
  set_property(GLOBAL PROPERTY HAULWYN_WINE_PREFIX_SCREEN_${name} "${screen}")
  set(prepare --prefix ${name})
  if(dpi)
    list(APPEND prepare --dpi ${dpi})
  endif()
  if(screen)
    list(APPEND prepare --screen ${screen})
  endif()
  add_test(NAME wine_prefix_${name} COMMAND ${HAULWYN_WINE_RUN} ${prepare} --prepare)
  set_tests_properties(wine_prefix_${name} PROPERTIES FIXTURES_SETUP wine_prefix_${name})
  haulwyn_test_limit(wine_prefix_${name} wine_prefix)
  add_test(NAME wine_prefix_${name}_stop COMMAND ${HAULWYN_WINE_RUN} --prefix ${name} --stop)
  set_tests_properties(wine_prefix_${name}_stop PROPERTIES FIXTURES_CLEANUP wine_prefix_${name})
  haulwyn_test_limit(wine_prefix_${name}_stop)
endfunction()

# haulwyn_add_test(NAME SOURCES ... [LIBS ...] [SERIAL] [DISPLAY] [NO_GTEST] [PREFIX name] [DPI n] [SCREEN WxH])
# haulwyn_add_test(NAME TARGET program [SERIAL] [DISPLAY] [PREFIX name] [DPI n] [SCREEN WxH])
#   SERIAL  : uses fixed kernel object names (the block, the recording mutex);
#             those live in the prefix's wineserver, so the lock is the prefix's
#   DISPLAY : opens windows (every run of the prefix has its virtual screen)
#   NO_GTEST: a plain program whose exit code is the verdict
#   PREFIX  : runs in the second prefix of that name (see haulwyn_wine_prefix)
#   DPI     : that prefix's screen has this DPI
#   SCREEN  : that prefix's screen has this size in pixels
#   TARGET  : runs a program made elsewhere, so one program can serve
#             several tests in different prefixes
#   TIMEOUT : seconds, for a test that cmake/test_limits.cmake does not list
# The runner ends the program at its limit and says what it was doing;
# ctest's own time-out, later, only backs that up.
function(haulwyn_add_test name)
  cmake_parse_arguments(T "SERIAL;DISPLAY;NO_GTEST" "TIMEOUT;PREFIX;DPI;SCREEN;TARGET" "SOURCES;LIBS;ARGS" ${ARGN})
  if((T_DPI OR T_SCREEN) AND NOT T_PREFIX)
    message(FATAL_ERROR "${name}: DPI and SCREEN need a PREFIX of their own")
  endif()
  if(NOT T_TARGET)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    if(NOT T_NO_GTEST)
      target_link_libraries(${name} PRIVATE gtest gmock gtest_main)
    endif()
  endif()
  set(emulator ${HAULWYN_WINE_RUN})
  set(fixture wine_prefix)
  set(lock haulwyn_kernel_objects)
  if(T_PREFIX)
    haulwyn_wine_prefix(${T_PREFIX} DPI "${T_DPI}" SCREEN "${T_SCREEN}")
    list(APPEND emulator --prefix ${T_PREFIX})
    if(T_DPI)
      list(APPEND emulator --dpi ${T_DPI})
    endif()
    if(T_SCREEN)
      list(APPEND emulator --screen ${T_SCREEN})
    endif()
    set(fixture wine_prefix_${T_PREFIX})
    set(lock haulwyn_kernel_objects_${T_PREFIX})
  endif()
  haulwyn_test_seconds(${name} "${T_TIMEOUT}" limit takes)
  # The program's own emulator, without this test's limit, for any other
  # test that runs it by its target name.
  if(T_DISPLAY)
    set(program_emulator ${emulator} --display)
  else()
    set(program_emulator ${emulator})
  endif()
  list(APPEND emulator --seconds ${limit})
  if(T_DISPLAY)
    list(APPEND emulator --display)
  endif()
  if(T_TARGET)
    add_test(NAME ${name} COMMAND ${emulator} $<TARGET_FILE:${T_TARGET}> ${T_ARGS})
  else()
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${program_emulator})
    add_test(NAME ${name} COMMAND ${emulator} $<TARGET_FILE:${name}> ${T_ARGS})
  endif()
  math(EXPR backstop "${limit} + 300")
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture} TIMEOUT ${backstop} COST ${takes})
  if(T_SERIAL)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${lock})
  endif()
endfunction()

# Creating a prefix takes 10-30 s: do it once, before any test needs it.
add_test(NAME wine_prefix COMMAND ${HAULWYN_WINE_RUN} --prepare)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
haulwyn_test_limit(wine_prefix)
add_test(NAME wine_prefix_stop COMMAND ${HAULWYN_WINE_RUN} --stop)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
haulwyn_test_limit(wine_prefix_stop)

# nlohmann-json for the tests' strict parsing: Debian's header alone, seen
# through a folder of its own so that no other Linux system header can reach
# the cross build.
set(_nlohmann_dir ${CMAKE_BINARY_DIR}/test-include/nlohmann-json)
file(MAKE_DIRECTORY ${_nlohmann_dir})
if(NOT EXISTS ${_nlohmann_dir}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_nlohmann_dir}/nlohmann SYMBOLIC)
endif()
add_library(haulwyn_test_nlohmann INTERFACE)
target_include_directories(haulwyn_test_nlohmann SYSTEM INTERFACE ${_nlohmann_dir})
