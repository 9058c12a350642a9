# Tests of the core's foundation: JSON text, Base64 and data protection,
# configuration, session file, device identity, HTTP client, SQLite.
haulwyn_add_test(core_json_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_text_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_base64_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/base64_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_sqlite_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sqlite_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_client_config_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_config_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_device_identity_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_identity_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_test.cpp LIBS haulwyn_core)
haulwyn_add_test(core_http_client_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_client_test.cpp
                 LIBS haulwyn_core haulwyn_fake_http)
# The configure-time check of the built-in service addresses (a CMake script, not a Windows program).
add_test(NAME core_service_addresses_check
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/service_addresses_check
                 -P ${CMAKE_CURRENT_LIST_DIR}/scripts/service_addresses_check.cmake)
add_test(NAME core_sqlite_dll_check
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scripts/check_sqlite_dll.sh $<TARGET_FILE:haulwyn_sqlite_dll>
                 ${CMAKE_SOURCE_DIR}/client/core/winsqlite3.def ${CMAKE_SOURCE_DIR}/tools/check_binary.sh)
