# The desk's texts, layout and keyboard table: no Windows header, a library
# of their own so the tests take them without the window.
add_library(haulwyn_desk_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/desk_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desk_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desk_keys.cpp)
target_include_directories(haulwyn_desk_logic PUBLIC ${PROJECT_SOURCE_DIR}/client)
