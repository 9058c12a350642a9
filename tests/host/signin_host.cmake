# The sign-in form's layout, the glyphs' shapes and the language picker's
# slots, with their tests, under the sanitizers. (The sign-in logic stays
# out: it unprotects the session file, which only Windows can.)
add_library(host_signin_layout STATIC ${root}/client/window/signin/signin_layout.cpp ${root}/client/window/kit/glyph_shapes.cpp
                                      ${root}/client/window/signin/language_picker_layout.cpp)
target_compile_options(host_signin_layout PRIVATE ${sanitize})
target_include_directories(host_signin_layout PUBLIC ${root}/client)
target_link_libraries(host_signin_layout PUBLIC host_window_kit haulwyn_i18n)
add_executable(host_signin_layout_test ${root}/tests/window/signin/signin_layout_test.cpp)
target_compile_options(host_signin_layout_test PRIVATE ${sanitize})
target_link_libraries(host_signin_layout_test PRIVATE host_signin_layout gtest gtest_main)
add_test(NAME host_signin_layout_test COMMAND host_signin_layout_test)
