# 64-bit ARM Linux, with Debian's aarch64-linux-gnu-g++, run under qemu-user.
set(demos_cpu aarch64)
set(demos_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
