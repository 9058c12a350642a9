# The Current trip, Sync and Preferences views: their values without a
# window, their click areas in a window never created, and a drive and the
# settings switches in the real window under Wine and Xvfb.
haulwyn_add_test(trip_sync_preferences_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_sync_preferences_test.cpp
  LIBS haulwyn_trip_sync_preferences haulwyn_i18n haulwyn_setup)

# In a prefix and an Xvfb of its own, as the desk's end-to-end test.
haulwyn_add_test(trip_settings_end_to_end_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_settings_end_to_end_test.cpp
                 LIBS haulwyn_window haulwyn_service_base_test haulwyn_standin haulwyn_fake_game
                 PREFIX trip DISPLAY TIMEOUT 600)
haulwyn_add_test(trip_sync_preferences_members_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_sync_preferences_members_test.cpp
  LIBS haulwyn_window haulwyn_service_base)
target_include_directories(trip_sync_preferences_members_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
