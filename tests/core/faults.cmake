# Faults of storage, service, session file and block: the recording engine
# under each, end to end. They load the plug-in and use the fixed names of
# the block and of the recording mutex: SERIAL.
if(TARGET haulwyn_fake_game)
  add_library(haulwyn_fault_helpers STATIC ${CMAKE_CURRENT_LIST_DIR}/faults_sqlite_vfs.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/faults_flaky_front.cpp)
  target_link_libraries(haulwyn_fault_helpers PUBLIC haulwyn_core haulwyn_standin haulwyn_fake_game
                                                     haulwyn_test_nlohmann)
  foreach(area IN ITEMS storage service session block)
    haulwyn_add_test(faults_${area}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/faults_${area}_test.cpp
                     LIBS haulwyn_fault_helpers SERIAL TIMEOUT 900)
    add_dependencies(faults_${area}_test haulwyn outbox_lock_holder)
  endforeach()
endif()
