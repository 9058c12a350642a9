# Renderer, text formats, the in-memory font loader and the flag tables, with
# the fonts and flags of assets/ compiled in as byte arrays.
set(HAULWYN_EMBED_SCRIPT ${PROJECT_SOURCE_DIR}/tools/assets/embed_bytes.cmake)
set(HAULWYN_FONT_DIR ${PROJECT_SOURCE_DIR}/assets/fonts)
set(HAULWYN_FLAG_DIR ${PROJECT_SOURCE_DIR}/assets/flags)
set(HAULWYN_DRAWING_GEN ${CMAKE_CURRENT_BINARY_DIR}/generated)

set(haulwyn_font_entries
  kFontSofiaRegular=${HAULWYN_FONT_DIR}/SofiaSans-Regular.ttf
  kFontSofiaSemiBold=${HAULWYN_FONT_DIR}/SofiaSans-SemiBold.ttf
  kFontSofiaBold=${HAULWYN_FONT_DIR}/SofiaSans-Bold.ttf
  kFontSofiaCondensedExtraBold=${HAULWYN_FONT_DIR}/SofiaSansSemiCondensed-ExtraBold.ttf)
include(${PROJECT_SOURCE_DIR}/cmake/x_macro_list.cmake)
haulwyn_read_x_macro_list(haulwyn_flag_codes ${CMAKE_CURRENT_LIST_DIR}/flags.h HAULWYN_FLAG_CODES)
set(haulwyn_flag_entries)
foreach(code IN LISTS haulwyn_flag_codes)
  list(APPEND haulwyn_flag_entries png_${code}=${HAULWYN_FLAG_DIR}/${code}.png)
endforeach()

function(haulwyn_embed output header namespace suffix)
  set(deps)
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
    list(APPEND deps ${path})
  endforeach()
  string(REPLACE ";" "|" entries "${ARGN}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${header} -DNAMESPACE=${namespace}
            -DSIZE_SUFFIX=${suffix} "-DENTRIES=${entries}" -P ${HAULWYN_EMBED_SCRIPT}
    DEPENDS ${deps} ${HAULWYN_EMBED_SCRIPT}
    COMMENT "Embedding ${header} data"
    VERBATIM)
endfunction()

haulwyn_embed(${HAULWYN_DRAWING_GEN}/embedded_fonts.cpp drawing/font_data.h haulwyn::ui::fonts Size
              ${haulwyn_font_entries})
haulwyn_embed(${HAULWYN_DRAWING_GEN}/embedded_flags.cpp drawing/flags.h haulwyn::flags _size
              ${haulwyn_flag_entries})

# The flag and city tables need no Windows header: a library of their own.
add_library(haulwyn_flags STATIC
  ${CMAKE_CURRENT_LIST_DIR}/flags.cpp
  ${HAULWYN_DRAWING_GEN}/embedded_flags.cpp)
target_include_directories(haulwyn_flags PUBLIC ${PROJECT_SOURCE_DIR}/client)

add_library(haulwyn_drawing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_fallback.cpp
  ${HAULWYN_DRAWING_GEN}/embedded_fonts.cpp)
target_include_directories(haulwyn_drawing PUBLIC ${PROJECT_SOURCE_DIR}/client)
target_link_libraries(haulwyn_drawing PUBLIC haulwyn_flags haulwyn_i18n d2d1 dwrite windowscodecs ole32 uuid user32)
