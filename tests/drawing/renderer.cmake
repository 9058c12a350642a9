# Renderer, fonts and flags.
haulwyn_add_test(flags_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/flags_test.cpp LIBS haulwyn_flags)
haulwyn_add_test(font_loader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_loader_test.cpp LIBS haulwyn_drawing)
haulwyn_add_test(text_formats_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_formats_test.cpp LIBS haulwyn_drawing)

# Drawing read back as pixels, in a Wine prefix and an Xvfb of its own (see
# the script for why).
add_executable(renderer_test ${CMAKE_CURRENT_LIST_DIR}/renderer_test.cpp)
target_link_libraries(renderer_test PRIVATE haulwyn_drawing gdi32 gtest gmock gtest_main)
add_test(NAME renderer_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/renderer_test_run.sh ${CMAKE_BINARY_DIR}/wineprefix-renderer
                 ${CMAKE_CURRENT_BINARY_DIR}/renderer_test_screen $<TARGET_FILE:renderer_test>)
set_tests_properties(renderer_test PROPERTIES TIMEOUT 300)
