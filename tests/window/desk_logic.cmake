# The desk's pure parts: texts, layout, keyboard table.
haulwyn_add_test(desk_logic_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_format_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/desk_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/desk_keys_test.cpp
  LIBS haulwyn_desk_logic)

# The widgets, navigation and keyboard as members of a window never created.
haulwyn_add_test(desk_members_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_members_test.cpp LIBS haulwyn_window haulwyn_service_base)
haulwyn_add_test(desk_frame_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_frame_test.cpp LIBS haulwyn_window haulwyn_service_base)

# The desk in the real window, driven by key and mouse messages and checked by
# colour regions of the screen, in a prefix and an Xvfb of its own.
add_executable(desk_end_to_end_test ${CMAKE_CURRENT_LIST_DIR}/desk_end_to_end_test.cpp)
target_link_libraries(desk_end_to_end_test PRIVATE haulwyn_window haulwyn_service_base gtest gmock gtest_main)
add_test(NAME desk_end_to_end_test
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/drawing/renderer_test_run.sh ${CMAKE_BINARY_DIR}/wineprefix-desk
                 ${CMAKE_CURRENT_BINARY_DIR}/desk_screen $<TARGET_FILE:desk_end_to_end_test>)
set_tests_properties(desk_end_to_end_test PROPERTIES TIMEOUT 300)
