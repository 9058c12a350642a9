# kDefaultApiBase and kWebBase come from a header that cmake/service_addresses.cmake generates.
target_include_directories(haulwyn_core PUBLIC ${HAULWYN_GENERATED_INCLUDE_DIR})
