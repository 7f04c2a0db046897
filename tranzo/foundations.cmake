# Converter foundations, included by tranzo/CMakeLists.txt:
#   tranzo_logic    path and file-name rules, the header-data record, the
#                   status window's rules (standard C++; also built natively
#                   under the sanitizers). The conversion library's shared
#                   records and path utilities come from tranzolib_portable.
#   tranzo_system   what the converter asks of Win32: platform, free disk
#                   space, the Ion-file of a B-File, the log append.
#   tranzolib_standin  test-only TRANZOLIB.dll in bin/standin: the real
#                   library's exports plus two that script its jobs. Tests
#                   that link it run from that folder; the program always
#                   links the real library.
set(TRANZO_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(tranzo_logic STATIC
  ${TRANZO_DIR}/logic/path_names.cpp
  ${TRANZO_DIR}/logic/header_data_record.cpp
  ${TRANZO_DIR}/logic/status_dialog_logic.cpp
  ${TRANZO_DIR}/logic/raw_conversion_run.cpp
  ${TRANZO_DIR}/logic/field_checks.cpp
  ${TRANZO_DIR}/logic/header_field_rules.cpp
  ${TRANZO_DIR}/logic/met_sample_line.cpp)
target_include_directories(tranzo_logic PUBLIC ${TRANZO_DIR}/logic ${TRANZO_DIR}/resources)
target_link_libraries(tranzo_logic PUBLIC tranzolib_portable)

file(GLOB TRANZO_PORTABLE_TESTS CONFIGURE_DEPENDS ${TRANZO_DIR}/tests/portable/*_test.cpp)
suite_test(tranzo_portable_tests SOURCES ${TRANZO_PORTABLE_TESTS} LIBS tranzo_logic)

if(SUITE_WIN32)
  add_library(tranzo_system STATIC
    ${TRANZO_DIR}/logic/system_queries.cpp
    ${TRANZO_DIR}/logic/status_log_file.cpp)
  target_link_libraries(tranzo_system PUBLIC tranzo_logic)

  # The stand-in's export list: the real library's .def plus the two
  # control exports, so that both always offer the same names.
  set(TRANZO_STANDIN_DEF ${CMAKE_CURRENT_BINARY_DIR}/TRANZOLIB_standin.def)
  file(READ ${TRANZO_DIR}/../tranzolib/TRANZOLIB.def TRANZO_REAL_DEF)
  file(WRITE ${TRANZO_STANDIN_DEF} "${TRANZO_REAL_DEF}    StandInSetScript\n    StandInGetJournal\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRANZO_DIR}/../tranzolib/TRANZOLIB.def)
  add_library(tranzolib_standin SHARED
    ${TRANZO_DIR}/tests/standin/standin_exports.cpp
    ${TRANZO_DIR}/tests/standin/standin_job.cpp
    ${TRANZO_STANDIN_DEF})
  target_include_directories(tranzolib_standin PUBLIC ${TRANZO_DIR}/tests/standin)
  # The library's own helpers for caller buffers (header only).
  target_include_directories(tranzolib_standin PRIVATE ${TRANZO_DIR}/../tranzolib/frame)
  target_link_libraries(tranzolib_standin PRIVATE tranzolib_portable)
  set_target_properties(tranzolib_standin PROPERTIES PREFIX "" OUTPUT_NAME TRANZOLIB
    ARCHIVE_OUTPUT_NAME tranzolib_standin IMPORT_PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/standin)

  suite_test(tranzo_foundations_tests
    SOURCES ${TRANZO_DIR}/tests/system/system_queries_test.cpp
            ${TRANZO_DIR}/tests/system/status_log_file_test.cpp
            ${TRANZO_DIR}/tests/system/standin_library_test.cpp
            ${TRANZO_DIR}/tests/system/raw_conversion_run_test.cpp
            ${TRANZO_DIR}/tests/system/rinex_conversion_run_test.cpp
    LIBS tranzo_system tranzolib_standin
    DIR standin)
endif()

# The raw-to-RINEX page's rules: file sets, name fields, enabling and free
# space (portable); its directory scan and library checks (Win32).
target_sources(tranzo_logic PRIVATE
  ${TRANZO_DIR}/logic/raw_file_sets.cpp
  ${TRANZO_DIR}/logic/raw_set_edits.cpp
  ${TRANZO_DIR}/logic/raw_page_enabling.cpp
  ${TRANZO_DIR}/logic/rinex_file_sets.cpp
  ${TRANZO_DIR}/logic/rinex_page_enabling.cpp
  ${TRANZO_DIR}/logic/rinex_conversion_run.cpp
  ${TRANZO_DIR}/logic/handheld_records.cpp
  ${TRANZO_DIR}/logic/handheld_file_sets.cpp
  ${TRANZO_DIR}/logic/handheld_conversion_run.cpp)
if(SUITE_WIN32)
  target_sources(tranzo_system PRIVATE ${TRANZO_DIR}/logic/raw_directory_scan.cpp
    ${TRANZO_DIR}/logic/rinex_directory_scan.cpp)
endif()
