# The desk loads: the reply readers on fixtures, the loader's requests against
# the stand-in service, the decision on a finished load, and one load on its
# thread collected by a timer.
haulwyn_add_test(window_desk_queries_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_queries_test.cpp
                 LIBS haulwyn_desk_data)
haulwyn_add_test(window_desk_loader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_loader_test.cpp
                 LIBS haulwyn_desk_data haulwyn_standin)
haulwyn_add_test(window_desk_inbox_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_inbox_test.cpp
                 LIBS haulwyn_desk_data)
haulwyn_add_test(window_desk_load_task_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_load_task_test.cpp
                 LIBS haulwyn_desk_data haulwyn_standin)
haulwyn_add_test(window_desk_loads_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_loads_window_test.cpp
                 LIBS haulwyn_window haulwyn_service_base_test haulwyn_standin)
