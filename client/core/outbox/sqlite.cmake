# SQLite: the client calls the system's winsqlite3.dll through an import
# library made from our own list of the functions it uses. Tests and Wine
# runs get a winsqlite3.dll built from the amalgamation that
# tools/setup.d/sqlite.sh fetches into .deps/ (Wine has no copy of its own).
set(HAULWYN_SQLITE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/.deps/sqlite3 CACHE PATH
    "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS ${HAULWYN_SQLITE_SOURCE_DIR}/sqlite3.h OR NOT EXISTS ${HAULWYN_SQLITE_SOURCE_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLite amalgamation missing in ${HAULWYN_SQLITE_SOURCE_DIR}: run tools/setup.sh")
endif()

# The import library for winsqlite3.dll.
set(HAULWYN_SQLITE_DEF ${CMAKE_CURRENT_LIST_DIR}/winsqlite3.def)
set(HAULWYN_SQLITE_IMPLIB ${CMAKE_BINARY_DIR}/lib/libhaulwyn_winsqlite3.a)
add_custom_command(
  OUTPUT ${HAULWYN_SQLITE_IMPLIB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
  COMMAND ${HAULWYN_DLLTOOL} --input-def ${HAULWYN_SQLITE_DEF} --dllname winsqlite3.dll
          --output-lib ${HAULWYN_SQLITE_IMPLIB}
  DEPENDS ${HAULWYN_SQLITE_DEF}
  COMMENT "Import library for winsqlite3.dll"
  VERBATIM)
add_custom_target(haulwyn_sqlite_implib DEPENDS ${HAULWYN_SQLITE_IMPLIB})

# The stand-in winsqlite3.dll for tests and Wine runs; it lands in <build>/bin
# beside the programs, where the loader looks first.
add_library(haulwyn_sqlite_dll SHARED ${HAULWYN_SQLITE_SOURCE_DIR}/sqlite3.c)
set_target_properties(haulwyn_sqlite_dll PROPERTIES
  OUTPUT_NAME winsqlite3 PREFIX "" IMPORT_PREFIX "" IMPORT_SUFFIX ".unused.a")
target_compile_definitions(haulwyn_sqlite_dll PRIVATE
  "SQLITE_API=__declspec(dllexport)"
  SQLITE_THREADSAFE=1)
target_compile_options(haulwyn_sqlite_dll PRIVATE -w -O2)

add_library(haulwyn_sqlite INTERFACE)
target_include_directories(haulwyn_sqlite SYSTEM INTERFACE ${HAULWYN_SQLITE_SOURCE_DIR})
target_link_libraries(haulwyn_sqlite INTERFACE ${HAULWYN_SQLITE_IMPLIB})
add_dependencies(haulwyn_sqlite haulwyn_sqlite_implib haulwyn_sqlite_dll)

target_link_libraries(haulwyn_core PUBLIC haulwyn_sqlite)
