# The recording engine: job history reader, recognition, tick, uploader and
# the collector end to end.
haulwyn_add_test(job_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/job_history_test.cpp LIBS haulwyn_core)
