# The Current trip, Sync and Preferences views' "what to draw" values: no
# Windows header, a library of their own so the tests take them without the
# window.
add_library(haulwyn_trip_sync_preferences STATIC
  ${CMAKE_CURRENT_LIST_DIR}/trip_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferences_view.cpp)
target_include_directories(haulwyn_trip_sync_preferences PUBLIC ${PROJECT_SOURCE_DIR}/client)
target_link_libraries(haulwyn_trip_sync_preferences PUBLIC haulwyn_desk_logic)
