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
# colour regions of the screen, in a prefix with a screen of its own.
haulwyn_add_test(desk_end_to_end_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_end_to_end_test.cpp
                 LIBS haulwyn_window haulwyn_service_base PREFIX desk)
