# What the Linux toolchain files share. Each sets demos_cpu, the processor
# as Debian's cross compilers name it, and demos_qemu when the build machine
# cannot run the target's programs itself: then qemu-user runs them, and
# finds the target's libraries under -L.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${demos_cpu})

set(CMAKE_C_COMPILER ${demos_cpu}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${demos_cpu}-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${demos_cpu}-linux-gnu)
if(demos_qemu)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${demos_cpu} -L
                                    /usr/${demos_cpu}-linux-gnu)
endif()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
