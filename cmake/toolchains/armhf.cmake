# Standing in for armeabi-v7a (32-bit, no NEON in Debian's baseline): scripts/test --arch armhf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(DAWN_TRIPLET arm-linux-gnueabihf)
set(DAWN_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
# GCC's note on every std::vector iterator passed by value (an ABI change of GCC 7.1) says
# nothing about this code.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
