# What the Overview, Logbook and Trip details draw, with their tests, under
# the sanitizers: float-cast-overflow catches a huge value cast to a whole
# number.
add_library(host_view_plans STATIC ${root}/client/window/views/overview_plan.cpp ${root}/client/window/views/logbook_plan.cpp
            ${root}/client/window/views/detail_plan.cpp)
target_compile_options(host_view_plans PRIVATE ${sanitize} -fsanitize=float-cast-overflow)
target_link_libraries(host_view_plans PUBLIC host_window_kit host_desk_data)
add_executable(host_view_plans_test ${root}/tests/window/views/view_plans_test.cpp)
target_compile_options(host_view_plans_test PRIVATE ${sanitize})
target_link_libraries(host_view_plans_test PRIVATE host_view_plans gtest gtest_main)
add_test(NAME host_view_plans_test COMMAND host_view_plans_test)
