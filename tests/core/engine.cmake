# The recording engine: job history reader, recognition, tick, uploader and
# the collector end to end.
haulwyn_add_test(job_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/job_history_test.cpp LIBS haulwyn_core)
haulwyn_add_test(recognition_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/recognition_test.cpp
                 LIBS haulwyn_core haulwyn_test_nlohmann)
haulwyn_add_test(tick_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tick_test.cpp LIBS haulwyn_core haulwyn_test_nlohmann)
haulwyn_add_test(uploader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/uploader_test.cpp
                 LIBS haulwyn_core haulwyn_standin)
if(TARGET haulwyn_fake_game)
  haulwyn_add_test(collector_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collector_test.cpp
                   LIBS haulwyn_core haulwyn_standin haulwyn_fake_game haulwyn_test_nlohmann SERIAL TIMEOUT 600)
  add_dependencies(collector_test haulwyn)
endif()
haulwyn_add_test(collector_probes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/collector_probes_test.cpp LIBS haulwyn_core)
