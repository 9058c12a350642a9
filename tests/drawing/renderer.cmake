# Renderer, fonts and flags.
haulwyn_add_test(flags_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/flags_test.cpp LIBS haulwyn_flags)
haulwyn_add_test(font_loader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_loader_test.cpp LIBS haulwyn_drawing)
haulwyn_add_test(text_formats_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_formats_test.cpp LIBS haulwyn_drawing)

# Drawing read back as pixels. Wine presents a window target through OpenGL
# straight to the X server, where the window's DC cannot read it, so this
# test runs its own Xvfb whose frame buffer is a file (XWD) that it reads.
add_executable(renderer_test ${CMAKE_CURRENT_LIST_DIR}/renderer_test.cpp)
target_link_libraries(renderer_test PRIVATE haulwyn_drawing gdi32 gtest gmock gtest_main)
set(haulwyn_renderer_fb ${CMAKE_CURRENT_BINARY_DIR}/renderer_test_screen)
file(MAKE_DIRECTORY ${haulwyn_renderer_fb})
add_test(NAME renderer_test
         COMMAND xvfb-run -a -s "-screen 0 1600x1000x24 -fbdir ${haulwyn_renderer_fb}"
                 ${HAULWYN_WINE_RUN} $<TARGET_FILE:renderer_test>)
set_tests_properties(renderer_test PROPERTIES
  FIXTURES_REQUIRED wine_prefix TIMEOUT 300
  ENVIRONMENT "HAULWYN_SCREEN_FILE=Z:${haulwyn_renderer_fb}/Xvfb_screen0")
