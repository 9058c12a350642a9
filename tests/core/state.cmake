# Shared recording state, block reader, batch document and outbox.
haulwyn_add_test(ui_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_state_test.cpp LIBS haulwyn_core)
haulwyn_add_test(telemetry_reader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/telemetry_reader_test.cpp LIBS haulwyn_core)
haulwyn_add_test(shared_memory_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/shared_memory_test.cpp LIBS haulwyn_core)

# nlohmann-json for the tests' strict parsing: the Debian header alone, seen
# through a folder of its own so the Linux system headers stay out of the
# cross build.
if(NOT TARGET haulwyn_test_nlohmann)
  set(_nlohmann_dir ${CMAKE_BINARY_DIR}/test-include/nlohmann-json)
  file(MAKE_DIRECTORY ${_nlohmann_dir})
  if(NOT EXISTS ${_nlohmann_dir}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_nlohmann_dir}/nlohmann SYMBOLIC)
  endif()
  add_library(haulwyn_test_nlohmann INTERFACE)
  target_include_directories(haulwyn_test_nlohmann SYSTEM INTERFACE ${_nlohmann_dir})
endif()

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
