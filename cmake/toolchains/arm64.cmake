# arm64-v8a's processor: scripts/test --arch arm64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DAWN_TRIPLET aarch64-linux-gnu)
set(DAWN_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
