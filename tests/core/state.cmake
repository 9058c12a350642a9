# Shared recording state, block reader, batch document and outbox.
haulwyn_add_test(ui_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_state_test.cpp LIBS haulwyn_core)
haulwyn_add_test(telemetry_reader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/telemetry_reader_test.cpp LIBS haulwyn_core)
haulwyn_add_test(shared_memory_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/shared_memory_test.cpp LIBS haulwyn_core)
