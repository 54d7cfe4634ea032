# 32-bit x86 Linux, with Debian's i686-linux-gnu-g++. An x86-64 kernel runs
# the results natively, so no emulator is needed.
set(demos_cpu i686)
set(demos_qemu OFF)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
