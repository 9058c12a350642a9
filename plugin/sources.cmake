# The plug-in's sources that include no Windows header, for the plug-in and
# for the host build: the logic its in-process tests share, and the table
# dispatch of channels, configuration and gameplay events.
set(HAULWYN_PLUGIN_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/block_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_log.cpp)
set(HAULWYN_PLUGIN_DISPATCH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/channels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gameplay.cpp)
