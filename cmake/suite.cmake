# Build rules shared by every deliverable and test.
#
# Three builds come out of one tree:
#   x86_64 mingw  - everything; tests run through wine64 (the ctest emulator)
#   i686 mingw    - everything; compiled and linked only
#   native g++    - only the portable core (no Win32), tests under ASan/UBSan

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(MINGW)
  # Windows 2000 API level and ANSI entry points, as the programs were built.
  add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501 NOMINMAX)
  # No mingw runtime DLLs to ship beside each binary.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(SUITE_WIN32 ON)
else()
  set(SUITE_WIN32 OFF)
  option(SUITE_SANITIZE "Build the portable core with ASan and UBSan" ON)
  if(SUITE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# GoogleTest from the Debian source package, built with whatever compiler
# this build uses (the cross compiler for the Windows builds).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# suite_test(<name> SOURCES ... [LIBS ...] [DIR subdir] [DESKTOP] [LOCKS ...])
# One test executable = one ctest entry. Under the Windows builds ctest runs
# it through CMAKE_CROSSCOMPILING_EMULATOR. DIR puts the executable in its own
# folder below bin/ (for tests that need their own neighbouring files).
# DESKTOP: the test shows windows that take the focus and activation, so it
# runs alone on the shared display, never beside another DESKTOP test.
# LOCKS: further shared resources the test holds while it runs (ctest
# resource locks, besides the display's).
function(suite_test name)
  cmake_parse_arguments(T "DESKTOP" "DIR" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  if(T_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/${T_DIR})
  endif()
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    set(locks ${T_LOCKS})
    if(T_DESKTOP)
      list(PREPEND locks desktop)
    endif()
    if(locks)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
  endif()
endfunction()

# suite_fixture_dir(<target> <dir>): defines SUITE_TEST_FIXTURE_DIR, the
# folder of committed fixture files, as the test program sees it (under Wine
# the host's root is drive Z:).
function(suite_fixture_dir target dir)
  if(MINGW)
    set(dir "Z:${dir}")
  endif()
  target_compile_definitions(${target} PRIVATE SUITE_TEST_FIXTURE_DIR="${dir}/")
endfunction()
