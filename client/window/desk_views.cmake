# What the Company and My profile views draw, and their request bodies: no
# Windows header, so the tests take them without the window.
add_library(haulwyn_desk_views STATIC
  ${CMAKE_CURRENT_LIST_DIR}/view_company_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_profile_plan.cpp)
target_include_directories(haulwyn_desk_views PUBLIC ${PROJECT_SOURCE_DIR}/client)
target_link_libraries(haulwyn_desk_views PUBLIC haulwyn_desk_logic haulwyn_desk_data haulwyn_core)
