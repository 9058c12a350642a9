# Built-in texts (English, Czech) and the translation tables of the eight
# further languages. Pure C++: no Windows header.
add_library(haulwyn_i18n STATIC
  ${CMAKE_CURRENT_LIST_DIR}/i18n_translate.cpp
)
target_include_directories(haulwyn_i18n PUBLIC ${PROJECT_SOURCE_DIR}/client)
