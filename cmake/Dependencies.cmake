# The libraries the engine links, each behind a target of ours (dawn::sdl, dawn::jansson,
# dawn::sqlite, dawn::curl, dawn::zlib, dawn::png for decoding pictures with their
# complaints in our log and, for the software compositor, dawn::pixman).
# With DAWN_DEPS they are the prebuilt CMake packages in DAWN_DEPS/<abi> (how to make that
# folder with the NDK is in docs/android.md); otherwise pkg-config finds the system's.

function(dawn_dependency name)
    add_library(dawn::${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(dawn::${name} INTERFACE ${ARGN})
endfunction()

if(DAWN_DEPS)
    if(NOT DAWN_PHONE)
        message(FATAL_ERROR "DAWN_DEPS is for the phone build (-DDAWN_PHONE=ON)")
    endif()
    if(ANDROID_ABI)
        set(DAWN_ABI ${ANDROID_ABI})
    elseif(NOT DAWN_ABI)
        # Named as Android names its ABIs, so a desktop build can read a folder made for one.
        if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)")
            set(DAWN_ABI arm64-v8a)
        elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
            set(DAWN_ABI armeabi-v7a)
        else()
            set(DAWN_ABI ${CMAKE_SYSTEM_PROCESSOR})
        endif()
    endif()
    set(prefix ${DAWN_DEPS}/${DAWN_ABI})
    if(NOT IS_DIRECTORY ${prefix})
        message(FATAL_ERROR "DAWN_DEPS: no folder ${prefix} for the ABI ${DAWN_ABI}")
    endif()
    message(STATUS "Dependencies from ${prefix}")
    # A toolchain that searches only its sysroot (the NDK's) searches this folder too.
    list(PREPEND CMAKE_FIND_ROOT_PATH ${prefix})
    list(PREPEND CMAKE_PREFIX_PATH ${prefix})
    find_package(SDL2 CONFIG REQUIRED)
    find_package(SDL2_mixer CONFIG REQUIRED)
    find_package(jansson CONFIG REQUIRED)
    find_package(CURL CONFIG REQUIRED)
    find_package(SQLite3 REQUIRED)
    # The NDK has zlib in its sysroot.
    find_package(ZLIB REQUIRED)
    dawn_dependency(zlib ZLIB::ZLIB)
    # CMake's FindPNG: png.h and libpng in the prefix.
    find_package(PNG REQUIRED)
    dawn_dependency(png PNG::PNG)
    # Pictures are decoded by libpng (dawn::png): the phone needs no SDL2_image.
    dawn_dependency(sdl SDL2::SDL2 SDL2_mixer::SDL2_mixer)
    dawn_dependency(jansson jansson::jansson)
    dawn_dependency(curl CURL::libcurl)
    dawn_dependency(sqlite SQLite::SQLite3)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
    pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
    pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
    pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
    dawn_dependency(sdl PkgConfig::SDL2)
    dawn_dependency(jansson PkgConfig::JANSSON)
    dawn_dependency(curl PkgConfig::CURL)
    dawn_dependency(sqlite PkgConfig::SQLITE3)
    # Photos and screenshots: their image data deflated in strips on threads inside one frame.
    pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
    dawn_dependency(zlib PkgConfig::ZLIB)
    pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
    dawn_dependency(png PkgConfig::PNG)
endif()

# Desktop only. Software compositing of the headless and GPU-less frames: SIMD fast paths
# for the blended and scaled copies that fill most of a frame (a phone always has SDL's GLES
# renderer). The sound library SDL plays through on Linux: its complaints go to our log, not
# stderr (a phone's sound is not ALSA).
if(NOT DAWN_PHONE)
    pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
    dawn_dependency(pixman PkgConfig::PIXMAN)
    pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
    dawn_dependency(alsa PkgConfig::ALSA)
endif()
