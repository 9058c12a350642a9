# The Company and My profile views: what they draw and their request bodies.
haulwyn_add_test(window_desk_views_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_views_test.cpp LIBS haulwyn_desk_views)

# Both views in the real window against the stand-in service, in a prefix
# and an Xvfb of their own.
haulwyn_add_test(desk_community_end_to_end_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_community_end_to_end_test.cpp
                 LIBS haulwyn_window haulwyn_service_base_test haulwyn_standin
                 PREFIX community DISPLAY TIMEOUT 600)
