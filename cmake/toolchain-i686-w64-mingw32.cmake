# 32-bit Windows build: the deliverables' native width. It must compile and
# link; this machine cannot run 32-bit code, so it has no emulator and its
# tests are built but not run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
