# Debian's aarch64-linux-gnu cross compiler against the arm64 multiarch packages
# (/usr/lib/aarch64-linux-gnu), the tests run under qemu-user. Without -L: the cross
# sysroot's loader and the multiarch libc differ, and qemu then hangs at a thread's start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The triplet's pkg-config reads the multiarch .pc files only.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
