# Built-in texts (English, Czech) and the translation tables of the eight
# further languages. Pure C++: no Windows header. The texts live in
# translations/*.json; tools/i18n/gen_i18n.py checks them and writes the C++
# data at build time.
find_package(Python3 COMPONENTS Interpreter REQUIRED)

# The web-site base whose host two texts name. The core keeps the same
# address as a build setting; take it from there when it is set.
if(NOT DEFINED HAULWYN_WEB_BASE)
  set(HAULWYN_WEB_BASE "https://haulwyn.app" CACHE STRING "The service's web-site base address")
endif()

set(HAULWYN_I18N_DIR ${CMAKE_CURRENT_LIST_DIR}/translations)
set(HAULWYN_I18N_GEN ${PROJECT_SOURCE_DIR}/tools/i18n/gen_i18n.py)
set(HAULWYN_I18N_OUT ${CMAKE_CURRENT_BINARY_DIR}/i18n_generated)
include(${PROJECT_SOURCE_DIR}/cmake/x_macro_list.cmake)
haulwyn_read_x_macro_list(HAULWYN_I18N_LANGUAGES ${CMAKE_CURRENT_LIST_DIR}/i18n_translate.h HAULWYN_TRANSLATED_LANGUAGES)

add_custom_command(
  OUTPUT ${HAULWYN_I18N_OUT}/i18n_strings_data.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HAULWYN_I18N_OUT}
  COMMAND ${Python3_EXECUTABLE} ${HAULWYN_I18N_GEN} strings ${HAULWYN_I18N_DIR}/strings.json
          ${HAULWYN_I18N_OUT}/i18n_strings_data.inc
  DEPENDS ${HAULWYN_I18N_GEN} ${HAULWYN_I18N_DIR}/strings.json
  COMMENT "Generating the built-in texts"
  VERBATIM)

set(HAULWYN_I18N_TABLE_SOURCES)
foreach(lang IN LISTS HAULWYN_I18N_LANGUAGES)
  set(out ${HAULWYN_I18N_OUT}/i18n_table_${lang}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HAULWYN_I18N_OUT}
    COMMAND ${Python3_EXECUTABLE} ${HAULWYN_I18N_GEN} table ${HAULWYN_I18N_DIR}/strings.json
            ${HAULWYN_I18N_DIR}/${lang}.json ${out}
    DEPENDS ${HAULWYN_I18N_GEN} ${HAULWYN_I18N_DIR}/strings.json ${HAULWYN_I18N_DIR}/${lang}.json
    COMMENT "Generating the ${lang} translation table"
    VERBATIM)
  list(APPEND HAULWYN_I18N_TABLE_SOURCES ${out})
endforeach()

add_library(haulwyn_i18n STATIC
  ${CMAKE_CURRENT_LIST_DIR}/i18n_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/i18n_web_domain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/i18n_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/i18n_table_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/i18n_translate.cpp
  ${HAULWYN_I18N_OUT}/i18n_strings_data.inc
  ${HAULWYN_I18N_TABLE_SOURCES}
)
target_include_directories(haulwyn_i18n PUBLIC ${PROJECT_SOURCE_DIR}/client
                                        PRIVATE ${HAULWYN_I18N_OUT})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/i18n_web_domain.cpp PROPERTIES
  COMPILE_DEFINITIONS "HAULWYN_I18N_WEB_BASE=\"${HAULWYN_WEB_BASE}\"")
