# Built-in texts, the matcher and the translation tables.
haulwyn_add_test(i18n_strings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/i18n_strings_test.cpp
                 LIBS haulwyn_i18n)
haulwyn_add_test(i18n_match_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/i18n_match_test.cpp
                 LIBS haulwyn_i18n)
haulwyn_add_test(i18n_translate_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/i18n_translate_test.cpp
                 LIBS haulwyn_i18n)
