#!/usr/bin/env bash
# Builds the libraries the web game links, with Debian's emscripten, from Debian's own sources,
# into a cache outside the clone: PREFIX (default ~/.cache/totembound-web/prefix). Each library
# is built once; a stamp per library makes a rerun cheap. Nothing is downloaded but Debian's
# source packages.
set -euo pipefail
cache=${TB_WEB_CACHE:-$HOME/.cache/totembound-web}
prefix=$cache/prefix
jobs=${TB_WEB_JOBS:-4}
mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$prefix"
# Debian's emcc finds acorn only through the system's node modules.
export NODE_PATH=/usr/share/nodejs
export CFLAGS="-O2" CXXFLAGS="-O2"

# The unpacked source of Debian's package $1, its directory printed.
source_of() {
    local package=$1 dir=$cache/src/$1
    if [[ ! -d $dir ]]; then
        (cd "$cache/src" && apt-get source --download-only -qq "$package" >/dev/null 2>&1)
        local dsc
        dsc=$(ls "$cache/src/${package}"_*.dsc | head -n 1)
        dpkg-source --no-check -x "$dsc" "$dir.tmp" >/dev/null && mv "$dir.tmp" "$dir"
    fi
    echo "$dir"
}

# Configures, builds and installs a CMake project with emcmake: name, source dir, options...
cmake_lib() {
    local name=$1 src=$2
    shift 2
    [[ -f $cache/stamps/$name ]] && return 0
    echo "== web library $name"
    rm -rf "$cache/build/$name"
    emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1
    touch "$cache/stamps/$name"
}

# zlib's CMake file wants the Windows resources Debian's source leaves out: compile it directly.
if [[ ! -f $cache/stamps/zlib ]]; then
    echo "== web library zlib"
    src=$(source_of zlib)
    rm -rf "$cache/build/zlib" && mkdir -p "$cache/build/zlib" "$prefix/lib" "$prefix/include"
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -c "$src/$file.c" -o "$cache/build/zlib/$file.o"
    done
    emar rcs "$prefix/lib/libz.a" "$cache/build/zlib"/*.o
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    touch "$cache/stamps/zlib"
fi
cmake_lib zstd "$(source_of libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
    -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
cmake_lib pugixml "$(source_of pugixml)"
# With no zlib of its own to use, FreeType would compile in a private copy that clashes with ours.
cmake_lib freetype "$(source_of freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(source_of harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
cmake_lib sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
sdl_dir=$prefix/lib/cmake/SDL2
cmake_lib sdl2_image "$(source_of libsdl2-image)" -DSDL2_DIR="$sdl_dir" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_lib sdl2_ttf "$(source_of libsdl2-ttf)" -DSDL2_DIR="$sdl_dir" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -Dharfbuzz_DIR="$prefix/lib/cmake/harfbuzz"
cmake_lib sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2_DIR="$sdl_dir" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB

# SQLite ships as a source tree; its one-file amalgamation is made with its own (native) tools.
if [[ ! -f $cache/stamps/sqlite ]]; then
    echo "== web library sqlite"
    src=$(source_of sqlite3)
    rm -rf "$cache/build/sqlite" && mkdir -p "$cache/build/sqlite"
    (cd "$cache/build/sqlite" && CFLAGS= "$src/configure" >/dev/null && make sqlite3.c >/dev/null 2>&1)
    emcc -O2 -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
    cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/"
    touch "$cache/stamps/sqlite"
fi
echo "web libraries ready in $prefix"
