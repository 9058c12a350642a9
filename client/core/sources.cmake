# The core's sources, wing by wing, lowest first: a wing includes only its
# own headers and those of the wings listed before it (tools/check_wings.sh).
# HAULWYN_CORE_PURE_SOURCES include no Windows header, so the host build takes
# them alone; HAULWYN_CORE_WIN_SOURCES are the Win32 edges.
set(_core ${CMAKE_CURRENT_LIST_DIR})
set(HAULWYN_CORE_PURE_SOURCES
  # base: text helpers and small OS wrappers
  ${_core}/base/base64.cpp
  ${_core}/base/http_request.cpp
  ${_core}/base/json_lookup.cpp
  ${_core}/base/json_text.cpp
  ${_core}/base/system_calls.cpp
  ${_core}/base/utf8_repair.cpp
  # block: the shared-memory block as bytes and values
  ${_core}/block/block_reading.cpp
  ${_core}/block/telemetry_reader.cpp
  # outbox: SQLite, checkpoint and job identities
  ${_core}/outbox/collector_store.cpp
  ${_core}/outbox/damaged_outbox.cpp
  ${_core}/outbox/desktop_query.cpp
  ${_core}/outbox/outbox.cpp
  # service: session, HTTP, history, device id, configuration
  ${_core}/service/client_config.cpp
  ${_core}/service/collector_session.cpp
  ${_core}/service/device_identity.cpp
  ${_core}/service/http_client.cpp
  ${_core}/service/job_history.cpp
  ${_core}/service/session.cpp
  # recording: collector, tick, recognition, batch document, uploader, state cell
  ${_core}/recording/batch_document.cpp
  ${_core}/recording/collector.cpp
  ${_core}/recording/recognition.cpp
  ${_core}/recording/tick.cpp
  ${_core}/recording/ui_state.cpp
  ${_core}/recording/uploader.cpp)
set(HAULWYN_CORE_WIN_SOURCES
  ${_core}/base/data_folder_win.cpp
  ${_core}/base/data_protection_win.cpp
  ${_core}/base/environment_win.cpp
  ${_core}/base/file_replace_win.cpp
  ${_core}/base/http_request_win.cpp
  ${_core}/base/utf16_win.cpp
  ${_core}/block/shared_memory_win.cpp
  ${_core}/service/device_identity_win.cpp
  ${_core}/recording/collector_win.cpp
  ${_core}/recording/plugin_hash_win.cpp
  ${_core}/recording/process_scan_win.cpp)
# The host build's bodies of what the Win32 edges do for the pure modules.
set(HAULWYN_CORE_HOST_SOURCES
  ${_core}/base/utf16_host.cpp)
unset(_core)
