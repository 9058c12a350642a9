# Shared recording state, block reader, batch document and outbox.
haulwyn_add_test(ui_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_state_test.cpp LIBS haulwyn_core)
haulwyn_add_test(telemetry_reader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/telemetry_reader_test.cpp LIBS haulwyn_core)
haulwyn_add_test(shared_memory_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/shared_memory_test.cpp LIBS haulwyn_core)


haulwyn_add_test(batch_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/batch_document_test.cpp
                 LIBS haulwyn_core haulwyn_test_nlohmann)
haulwyn_add_test(outbox_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/outbox_test.cpp
                 LIBS haulwyn_core haulwyn_test_nlohmann)

# The reader against the real plug-in, once the fake game is part of the build.
if(TARGET haulwyn_fake_game)
  haulwyn_add_test(telemetry_reader_plugin_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/telemetry_reader_plugin_test.cpp
                   LIBS haulwyn_core haulwyn_fake_game SERIAL)
endif()

# Holds an SQLite write lock from a second process for the outbox test.
add_executable(outbox_lock_holder ${CMAKE_CURRENT_LIST_DIR}/outbox_lock_holder.cpp)
target_link_libraries(outbox_lock_holder PRIVATE haulwyn_sqlite)
target_link_options(outbox_lock_holder PRIVATE -municode)
add_dependencies(outbox_test outbox_lock_holder)
