# 64-bit big-endian IBM Z Linux, with Debian's s390x-linux-gnu-g++, run
# under qemu-user.
set(demos_cpu s390x)
set(demos_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
