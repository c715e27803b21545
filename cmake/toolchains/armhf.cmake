# Debian's arm-linux-gnueabihf cross compiler against the armhf multiarch packages
# (/usr/lib/arm-linux-gnueabihf), the tests run under qemu-user. Without -L: the cross
# sysroot's loader and the multiarch libc differ, and qemu then hangs at a thread's start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The triplet's pkg-config reads the multiarch .pc files only.
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "")
# GCC's note on every std::vector iterator passed by value (an ABI change of GCC 7.1) says
# nothing about this code.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
