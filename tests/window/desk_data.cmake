# The desk data loader: its reply readers on fixtures, and its requests
# against the stand-in service.
haulwyn_add_test(window_desk_queries_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_queries_test.cpp
                 LIBS haulwyn_desk_data)
haulwyn_add_test(window_desk_loader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_loader_test.cpp
                 LIBS haulwyn_desk_data haulwyn_standin)
