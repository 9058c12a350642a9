# libFuzzer targets over the readers of outside input (host build, clang).
foreach(name block_reader reply_readers config_readers base64)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/fuzz_${name}.cpp)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE host_core)
endforeach()

# Setup's readers of "plugins.json" and "libraryfolders.vdf".
add_executable(fuzz_setup_readers ${CMAKE_CURRENT_LIST_DIR}/fuzz_setup_readers.cpp
    ${root}/client/setup/consent_file.cpp ${root}/client/setup/steam_library_file.cpp)
target_compile_options(fuzz_setup_readers PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_setup_readers PRIVATE -fsanitize=fuzzer,address,undefined)
target_include_directories(fuzz_setup_readers PRIVATE ${root}/client)

# The desk's readers of the company, live, profile, achievements and job replies.
add_executable(fuzz_desk_readers ${CMAKE_CURRENT_LIST_DIR}/fuzz_desk_readers.cpp ${root}/client/window/data/desktop_data.cpp)
target_compile_options(fuzz_desk_readers PRIVATE -fsanitize=fuzzer,address,undefined -fsanitize=float-cast-overflow)
target_link_options(fuzz_desk_readers PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_desk_readers PRIVATE host_core)
# The translation of every drawn text, in each language and some codes
# without a table.
add_executable(fuzz_translate ${CMAKE_CURRENT_LIST_DIR}/fuzz_translate.cpp)
target_compile_options(fuzz_translate PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_translate PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_translate PRIVATE haulwyn_i18n)
