# Tests are Windows programs: ctest runs them through Wine in a prefix that
# belongs to this build tree, never the user's own.
set(HAULWYN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(HAULWYN_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${HAULWYN_WINE_RUN})

# A second prefix beside the first, with a screen of its own, made once
# before its tests and stopped after them.
function(haulwyn_wine_prefix name)
  get_property(made GLOBAL PROPERTY HAULWYN_WINE_PREFIXES)
  if(name IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY HAULWYN_WINE_PREFIXES ${name})
  add_test(NAME wine_prefix_${name} COMMAND ${HAULWYN_WINE_RUN} --prefix ${name} --prepare)
  set_tests_properties(wine_prefix_${name} PROPERTIES FIXTURES_SETUP wine_prefix_${name} TIMEOUT 600)
  add_test(NAME wine_prefix_${name}_stop COMMAND ${HAULWYN_WINE_RUN} --prefix ${name} --stop)
  set_tests_properties(wine_prefix_${name}_stop PROPERTIES FIXTURES_CLEANUP wine_prefix_${name} TIMEOUT 60)
endfunction()

# haulwyn_add_test(NAME SOURCES ... [LIBS ...] [SERIAL] [DISPLAY] [NO_GTEST] [PREFIX name])
#   SERIAL  : uses fixed kernel object names (the block, the recording mutex)
#   DISPLAY : opens windows (every run of the prefix has its virtual screen)
#   NO_GTEST: a plain program whose exit code is the verdict
#   PREFIX  : runs in the second prefix of that name (see haulwyn_wine_prefix)
function(haulwyn_add_test name)
  cmake_parse_arguments(T "SERIAL;DISPLAY;NO_GTEST" "TIMEOUT;PREFIX" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(NOT T_NO_GTEST)
    target_link_libraries(${name} PRIVATE gtest gmock gtest_main)
  endif()
  set(emulator ${HAULWYN_WINE_RUN})
  set(fixture wine_prefix)
  if(T_PREFIX)
    haulwyn_wine_prefix(${T_PREFIX})
    list(APPEND emulator --prefix ${T_PREFIX})
    set(fixture wine_prefix_${T_PREFIX})
  endif()
  if(T_DISPLAY)
    list(APPEND emulator --display)
  endif()
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${emulator})
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture} TIMEOUT ${T_TIMEOUT})
  if(T_SERIAL)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK haulwyn_kernel_objects)
  endif()
endfunction()

# Creating a prefix takes 10-30 s: do it once, before any test needs it.
add_test(NAME wine_prefix COMMAND ${HAULWYN_WINE_RUN} --prepare)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 600)
add_test(NAME wine_prefix_stop COMMAND ${HAULWYN_WINE_RUN} --stop)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60)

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
