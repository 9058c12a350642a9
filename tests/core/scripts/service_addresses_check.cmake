# Runs the configure-time check of the built-in service addresses on a table
# of values (kept out of the folder whose *.cmake files the build includes):
# cmake -DSOURCE_DIR=<root> -DWORK_DIR=<dir> -P this file.
#   one case: -DCASE_API=... -DCASE_WEB=... -DCASE_TEST=ON|OFF
if(DEFINED CASE_API)
  # The case's values are plain variables; the cache defaults must not replace them.
  cmake_policy(SET CMP0126 NEW)
  cmake_policy(SET CMP0077 NEW)
  set(CMAKE_BINARY_DIR ${WORK_DIR})
  set(HAULWYN_DEFAULT_API_BASE "${CASE_API}")
  set(HAULWYN_WEB_BASE "${CASE_WEB}")
  set(HAULWYN_TEST_SERVICE ${CASE_TEST})
  include(${SOURCE_DIR}/cmake/service_addresses.cmake)
  return()
endif()

set(cases
  # api base | web base | test service | accepted
  "https://api.haulwyn.app|https://haulwyn.app|OFF|1"
  "https://api.haulwyn.app/v2|https://haulwyn.app:8443|OFF|1"
  "https://api.haulwyn.app/|https://haulwyn.app|OFF|0"
  "https://api.haulwyn.app/v2/|https://haulwyn.app|OFF|0"
  "http://api.haulwyn.app|https://haulwyn.app|OFF|0"
  "http://api.haulwyn.app|https://haulwyn.app|ON|0"
  "http://127.0.0.1:47811|https://haulwyn.app|OFF|0"
  "http://127.0.0.1:47811|https://haulwyn.app|ON|1"
  "http://localhost:47811|https://haulwyn.app|ON|1"
  "http://127.0.0.1:47811/|https://haulwyn.app|ON|0"
  "api.haulwyn.app|https://haulwyn.app|OFF|0"
  "https://api.haulwyn.app\"x|https://haulwyn.app|OFF|0"
  "https://api.haulwyn.app|https://haulwyn.app/|OFF|0"
  "https://api.haulwyn.app|https://haulwyn.app/web|OFF|0"
  "https://api.haulwyn.app|http://haulwyn.app|ON|0")
set(failures 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 api)
  list(GET fields 1 web)
  list(GET fields 2 test)
  list(GET fields 3 accepted)
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} -DCASE_API=${api}
            -DCASE_WEB=${web} -DCASE_TEST=${test} -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(got 1)
  else()
    set(got 0)
  endif()
  if(NOT got EQUAL accepted)
    message(SEND_ERROR "api '${api}', web '${web}', test ${test}: expected accepted=${accepted}, got ${got}")
    math(EXPR failures "${failures} + 1")
  elseif(got)
    file(READ ${WORK_DIR}/generated/core/service/service_addresses.h header)
    string(FIND "${header}" "kDefaultApiBase = \"${api}\";" at)
    if(at EQUAL -1)
      message(SEND_ERROR "api '${api}' missing from the generated header")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
