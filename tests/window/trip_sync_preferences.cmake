# The Current trip, Sync and Preferences views: their values without a
# window, their click areas in a window never created, and a drive and the
# settings switches in the real window under Wine and Xvfb.
haulwyn_add_test(trip_sync_preferences_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trip_sync_preferences_test.cpp
  LIBS haulwyn_trip_sync_preferences haulwyn_i18n haulwyn_setup)
