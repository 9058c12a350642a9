# Renderer, fonts and flags.
haulwyn_add_test(flags_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/flags_test.cpp LIBS haulwyn_flags)
haulwyn_add_test(font_loader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_loader_test.cpp LIBS haulwyn_drawing)
haulwyn_add_test(text_formats_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_formats_test.cpp LIBS haulwyn_drawing)

# Drawing read back as pixels from the screen, in a prefix with a screen of
# its own, where no other test's window can cover the one it reads.
haulwyn_add_test(renderer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderer_test.cpp LIBS haulwyn_drawing gdi32
                 PREFIX renderer)
