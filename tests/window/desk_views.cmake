# The Company and My profile views: what they draw and their request bodies.
haulwyn_add_test(window_desk_views_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_views_test.cpp LIBS haulwyn_desk_views)

# Both views in the real window against the stand-in service, in a prefix
# and an Xvfb of their own.
add_executable(desk_community_end_to_end_test ${CMAKE_CURRENT_LIST_DIR}/desk_community_end_to_end_test.cpp)
target_link_libraries(desk_community_end_to_end_test PRIVATE haulwyn_window haulwyn_service_base_test haulwyn_standin
                      gtest gmock gtest_main)
add_test(NAME desk_community_end_to_end_test
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/drawing/renderer_test_run.sh ${CMAKE_BINARY_DIR}/wineprefix-community
                 ${CMAKE_CURRENT_BINARY_DIR}/community_screen $<TARGET_FILE:desk_community_end_to_end_test>)
set_tests_properties(desk_community_end_to_end_test PROPERTIES TIMEOUT 600)
