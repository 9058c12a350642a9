# The service's addresses are built into the client. Production builds must
# use HTTPS; a test or demo build (HAULWYN_TEST_SERVICE) may point the API at a
# plain-HTTP loopback address where a stand-in service listens.
set(HAULWYN_DEFAULT_API_BASE "https://api.haulwyn.app" CACHE STRING
    "kDefaultApiBase: the service's API base address (no trailing /)")
set(HAULWYN_WEB_BASE "https://haulwyn.app" CACHE STRING
    "kWebBase: the service's web-site address (https, no path, no trailing /)")
option(HAULWYN_TEST_SERVICE "Allow a plain-HTTP loopback API base (tests and demos only)" OFF)

set(_haulwyn_host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
set(_haulwyn_path "(/[A-Za-z0-9._~/-]*[A-Za-z0-9._~-])?")
if(HAULWYN_DEFAULT_API_BASE MATCHES "^https://${_haulwyn_host}${_haulwyn_path}$")
  # secure
elseif(HAULWYN_TEST_SERVICE AND HAULWYN_DEFAULT_API_BASE MATCHES
       "^http://(127\\.0\\.0\\.1|localhost)(:[0-9]+)?${_haulwyn_path}$")
  message(STATUS "Test build: API base ${HAULWYN_DEFAULT_API_BASE}")
else()
  message(FATAL_ERROR "HAULWYN_DEFAULT_API_BASE must be an https:// address without a trailing '/' "
                      "(plain http only to a loopback host, with HAULWYN_TEST_SERVICE=ON): "
                      "'${HAULWYN_DEFAULT_API_BASE}'")
endif()
if(NOT HAULWYN_WEB_BASE MATCHES "^https://${_haulwyn_host}$")
  message(FATAL_ERROR "HAULWYN_WEB_BASE must be an https:// address without a path or trailing '/': "
                      "'${HAULWYN_WEB_BASE}'")
endif()

set(HAULWYN_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/service_addresses.h.in
               ${HAULWYN_GENERATED_INCLUDE_DIR}/core/service/service_addresses.h @ONLY)
