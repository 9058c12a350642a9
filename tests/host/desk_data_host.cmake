# The desk's reply readers and the decision on a finished load, with their
# tests, under the sanitizers.
add_library(host_desk_data STATIC ${root}/client/window/data/desktop_data.cpp ${root}/client/window/data/desk_inbox.cpp)
target_compile_options(host_desk_data PRIVATE ${sanitize} -fsanitize=float-cast-overflow)
target_link_libraries(host_desk_data PUBLIC host_core)
add_executable(host_desk_data_test ${root}/tests/window/data/desk_queries_test.cpp ${root}/tests/window/data/desk_inbox_test.cpp)
target_compile_options(host_desk_data_test PRIVATE ${sanitize})
target_link_libraries(host_desk_data_test PRIVATE host_desk_data gtest gmock gtest_main)
add_test(NAME host_desk_data_test COMMAND host_desk_data_test)
