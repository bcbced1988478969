# Cross toolchain for the 64-bit Windows build: the same sources, for the test runs under 64-bit
# Wine on hosts that cannot run 32-bit programs.
set(PELK_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
