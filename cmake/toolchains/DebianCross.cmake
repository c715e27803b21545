# Debian's cross compiler for DAWN_TRIPLET against that architecture's multiarch packages
# (/usr/lib/DAWN_TRIPLET), the tests run under DAWN_QEMU (qemu-user). Without -L: the cross
# sysroot's loader and the multiarch libc differ, and qemu then hangs at a thread's start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${DAWN_TRIPLET})
set(CMAKE_C_COMPILER ${DAWN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DAWN_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DAWN_QEMU})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The triplet's pkg-config reads the multiarch .pc files only.
set(PKG_CONFIG_EXECUTABLE ${DAWN_TRIPLET}-pkg-config CACHE FILEPATH "")
