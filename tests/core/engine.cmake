# The recording engine: job history reader, recognition, tick, uploader and
# the collector end to end.
haulwyn_add_test(job_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/job_history_test.cpp LIBS haulwyn_core)
haulwyn_add_test(recognition_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/recognition_test.cpp
                 LIBS haulwyn_core haulwyn_test_nlohmann)
haulwyn_add_test(tick_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tick_test.cpp LIBS haulwyn_core haulwyn_test_nlohmann)
haulwyn_add_test(uploader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/uploader_test.cpp
                 LIBS haulwyn_core haulwyn_standin)
