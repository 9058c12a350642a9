# The desk data loader and its reply readers: no window, only the core's
# HTTP client and JSON queries, so tests link it without the window.
add_library(haulwyn_desk_data STATIC ${CMAKE_CURRENT_LIST_DIR}/desktop_data.cpp)
target_link_libraries(haulwyn_desk_data PUBLIC haulwyn_core)
