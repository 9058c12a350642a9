# What the Overview, Logbook and Trip details views draw, as values: no
# Windows header, so the tests take them without a window.
add_library(haulwyn_view_plans STATIC
  ${CMAKE_CURRENT_LIST_DIR}/overview_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logbook_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail_plan.cpp)
target_include_directories(haulwyn_view_plans PUBLIC ${PROJECT_SOURCE_DIR}/client)
target_link_libraries(haulwyn_view_plans PUBLIC haulwyn_desk_logic haulwyn_desk_data haulwyn_core)
