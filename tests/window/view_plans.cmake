# What the Overview, Logbook and Trip details draw, as values.
haulwyn_add_test(view_plans_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_plans_test.cpp LIBS haulwyn_view_plans)

# A delivery driven in the fake game, seen in the real window's Overview,
# Logbook and Trip details, in a prefix and an Xvfb of its own.
haulwyn_add_test(views_end_to_end_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/views_end_to_end_test.cpp
                 LIBS haulwyn_window haulwyn_service_base_test haulwyn_standin
                 PREFIX views DISPLAY TIMEOUT 400)
target_include_directories(views_end_to_end_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_dependencies(views_end_to_end_test haulwyn fake_game_eurotrucks2)

# The views' click areas and actions on a window never created.
haulwyn_add_test(view_members_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_members_test.cpp
                 LIBS haulwyn_window haulwyn_service_base)
