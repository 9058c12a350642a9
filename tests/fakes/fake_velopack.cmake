# The fake installer library, in the two file names the client tries and once
# without its last entry point. Each lands in a folder of its own under
# bin/fakes, never beside a real program: a client started from bin must not
# find it.
function(haulwyn_fake_velopack target output_name folder)
  add_library(${target} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/fake_velopack.cpp)
  set_target_properties(${target} PROPERTIES
      PREFIX "" OUTPUT_NAME ${output_name}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fakes/${folder}
      ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/fakes/${folder})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/client)
  target_compile_definitions(${target} PRIVATE ${ARGN})
endfunction()
haulwyn_fake_velopack(fake_velopack velopack_libc velopack)
haulwyn_fake_velopack(fake_velopack_msvc velopack_libc_win_x64_msvc velopack_msvc)
haulwyn_fake_velopack(fake_velopack_incomplete velopack_libc velopack_incomplete FAKEVPK_WITHOUT_LAST_ERROR)
