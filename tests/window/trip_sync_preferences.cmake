# The Current trip, Sync and Preferences views: their values without a
# window, their click areas in a window never created, and a drive and the
# settings switches in the real window under Wine and Xvfb.
haulwyn_add_test(trip_sync_preferences_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_sync_preferences_test.cpp
  LIBS haulwyn_trip_sync_preferences haulwyn_i18n haulwyn_setup)

# In a prefix and an Xvfb of its own, as the desk's end-to-end test.
add_executable(trip_settings_end_to_end_test ${CMAKE_CURRENT_LIST_DIR}/trip_settings_end_to_end_test.cpp)
target_link_libraries(trip_settings_end_to_end_test PRIVATE haulwyn_window haulwyn_service_base_test haulwyn_standin
                      haulwyn_fake_game gtest gmock gtest_main)
add_test(NAME trip_settings_end_to_end_test
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/drawing/renderer_test_run.sh ${CMAKE_BINARY_DIR}/wineprefix-trip
                 ${CMAKE_CURRENT_BINARY_DIR}/trip_screen $<TARGET_FILE:trip_settings_end_to_end_test>)
set_tests_properties(trip_settings_end_to_end_test PROPERTIES TIMEOUT 600)
haulwyn_add_test(trip_sync_preferences_members_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_sync_preferences_members_test.cpp
  LIBS haulwyn_window haulwyn_service_base)
target_include_directories(trip_sync_preferences_members_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
