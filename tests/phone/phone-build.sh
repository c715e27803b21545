#!/usr/bin/env bash
# The phone configuration, configured and built apart from the desktop tree, as a maker's
# NDK build makes it (Release, a plain configure that leaves warnings as warnings): its dependencies come from a DAWN_DEPS folder of CMake packages (made here
# from the desktop's own libraries, laid out as the libraries' CMake installs lay them
# out), pkg-config is out of reach, and the one thing built is libdawnmeadow.so with the
# JNI entry points and SDL_main exported and nothing of the desktop tools inside.
#   phone-build.sh SOURCE WORK LIBDIR
# LIBDIR is the folder of the desktop's shared libraries (/usr/lib/x86_64-linux-gnu). The
# compilers are CMake's choice, or CC and CXX.
set -euo pipefail
src=$1 work=$2 libdir=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "phone-build: $*"; exit 1; }

case "$(uname -m)" in
aarch64) abi=arm64-v8a ;;
arm*) abi=armeabi-v7a ;;
*) abi=$(uname -m) ;;
esac
deps=$work/deps/$abi
mkdir -p "$deps/include" "$deps/lib"
multiarch=$(basename "$libdir")
for h in /usr/include/SDL2 /usr/include/jansson.h /usr/include/jansson_config.h /usr/include/sqlite3.h \
    /usr/include/zlib.h /usr/include/zconf.h "/usr/include/$multiarch/curl" /usr/include/png.h \
    /usr/include/pngconf.h /usr/include/pnglibconf.h; do
    ln -s "$h" "$deps/include/"
done
for l in SDL2 SDL2_mixer jansson curl sqlite3 z png; do
    ln -s "$libdir/lib$l.so" "$deps/lib/"
done
# package NAME TARGET LIBRARY [INCLUDE SUBFOLDER]: lib/cmake/NAME/NAMEConfig.cmake with one
# imported target, found relative to the prefix as an installed package finds itself.
package() {
    local name=$1 target=$2 lib=$3 sub=${4:-}
    mkdir -p "$deps/lib/cmake/$name"
    cat >"$deps/lib/cmake/$name/${name}Config.cmake" <<CONFIG
get_filename_component(_prefix "\${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET $target)
    add_library($target SHARED IMPORTED)
    set_target_properties($target PROPERTIES IMPORTED_LOCATION "\${_prefix}/lib/lib$lib.so"
        INTERFACE_INCLUDE_DIRECTORIES "\${_prefix}/include;\${_prefix}/include/$sub")
endif()
CONFIG
}
package SDL2 SDL2::SDL2 SDL2 SDL2
package SDL2_mixer SDL2_mixer::SDL2_mixer SDL2_mixer SDL2
package jansson jansson::jansson jansson
package CURL CURL::libcurl curl

# As under the NDK's toolchain, packages are looked for only below the find roots.
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAWN_PHONE=ON \
    -DDAWN_DEPS="$work/deps" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
    -DPKG_CONFIG_EXECUTABLE="$work/no-pkg-config" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the phone configuration does not configure"; }
grep -q "Dependencies from $deps" "$work/configure.log" || fail "the dependencies were not taken from $deps"
cmake --build "$work/build" -j 4 >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "it does not build"; }
# A newer compiler's new warning must not stop a maker's build.
if grep -q -- '-Werror' "$work/build/compile_commands.json"; then
    fail "a plain configure turns warnings into errors"
fi

lib=$work/build/engine/platform/android/libdawnmeadow.so
[ -f "$lib" ] || fail "no libdawnmeadow.so"
built=$(find "$work/build" -type f \( -perm -u+x -o -name '*.so' \) ! -path '*/CMakeFiles/*' | sed "s|$work/build/||")
[ "$built" = "engine/platform/android/libdawnmeadow.so" ] || fail "built more than the library: $built"
[ ! -e "$work/build/assets" ] || fail "the asset pack was made"

# The library's own functions that are exported are its entry points and nothing else (the
# C++ library's template instances are weak symbols).
exported=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $3 }' | sort)
wanted=$(printf '%s\n' JNI_OnLoad Java_com_quenfy_Dawnmeadow_AndroidNDKHelper_CPPNativeCallHandler \
    Java_com_quenfy_Dawnmeadow_AndroidNDKHelper_nativeInit SDL_main | sort)
[ "$exported" = "$wanted" ] || fail "exports $(tr '\n' ' ' <<<"$exported")instead of $(tr '\n' ' ' <<<"$wanted")"
inside=$(nm -C "$lib" | grep -E 'runner::|HeadlessPlatform|SoftwareRenderer|ScriptPlayer|JavaSideStandIn|demo::|testing::|benchmark::' || true)
[ -z "$inside" ] || fail "desktop tools are inside: $inside"
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for dep in libSDL2 libSDL2_mixer libjansson libcurl libsqlite3 libpng; do
    grep -q "^$dep" <<<"$needed" || fail "$dep is not linked"
done
if grep -E '^lib(jvm|pixman|SDL2_image)' <<<"$needed"; then
    fail "linked against a library a phone does not have"
fi
echo "phone-build: libdawnmeadow.so for $abi exports its four entry points alone"
