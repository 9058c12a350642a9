# The desk data loader and its reply readers, the load task and the decision
# on its reply: no window, only the core's HTTP client and JSON queries, so
# tests link them without the window.
add_library(haulwyn_desk_data STATIC
  ${CMAKE_CURRENT_LIST_DIR}/desktop_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desk_load_task.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desk_inbox.cpp)
target_link_libraries(haulwyn_desk_data PUBLIC haulwyn_core)
