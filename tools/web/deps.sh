#!/bin/sh
# Builds the libraries the web build links, from Debian's own source packages, with Emscripten:
# zlib, libpng, libogg, libvorbis, FreeType, HarfBuzz, SDL2, SDL2_image (PNG), SDL2_mixer (Ogg
# Vorbis) and SDL2_ttf. Emscripten's ports would download them from elsewhere, which these machines
# cannot reach; Debian's source packages come from the same registry as everything else.
#
# The result is installed into $VALDORRA_WEB_CACHE/prefix-KEY (default ~/.cache/valdorra-web), KEY
# being a hash of the emcc version, every source package's version and this script, and
# $VALDORRA_WEB_CACHE/prefix points at it: a second run with nothing changed only checks.
# cmake/web.cmake reads that prefix.
set -eu

cache=${VALDORRA_WEB_CACHE:-$HOME/.cache/valdorra-web}
jobs=${VALDORRA_WEB_JOBS:-8}
here=$(cd "$(dirname "$0")" && pwd)
# Source package names in the order they are built (each may need the ones before it).
packages="zlib libpng1.6 libogg libvorbis freetype harfbuzz libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf"

say() { echo "web-deps: $*"; }
die() { echo "web-deps: $*" >&2; exit 1; }

command -v emcc >/dev/null || die "emcc is missing: run tools/web/setup.sh"
# Emscripten's optimiser needs Debian's acorn; a Node.js that is not Debian's does not look there.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache/src"

# apt-get source needs deb-src lines; add them beside the binary ones, for the same archive.
ensure_deb_src() {
  if apt-cache showsrc zlib 2>/dev/null | grep -q '^Version:'; then return 0; fi
  list=/etc/apt/sources.list.d/valdorra-web-src.sources
  [ "$(id -u)" = 0 ] || die "apt has no deb-src lines and I am not root: add a deb-src source (see docs/web.md)"
  say "adding Debian's source packages to apt ($list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' > "${list%.sources}.list"
    rm -f "$list"
  fi
  apt-get update -qq
  apt-cache showsrc zlib 2>/dev/null | grep -q '^Version:' || die "apt still finds no source packages"
}
ensure_deb_src

# Fetches and unpacks a source package into the cache, keyed by its version, and sets $fetched to the
# version it got. Versions are tried newest first: a mirror may list a source it does not serve
# (security updates, for instance), and an older one of the same release is then the one to build.
fetch() {
  fetched=""
  for v in $(apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
    dir="$cache/src/${1}_$(echo "$v" | tr : _)"
    if [ ! -f "$dir/.unpacked" ]; then
      rm -rf "$dir"
      mkdir -p "$dir"
      if ! (cd "$dir" && apt-get source -qq "$1=$v" >/dev/null 2>&1); then
        rm -rf "$dir"
        continue
      fi
      touch "$dir/.unpacked"
    fi
    fetched=$v
    return 0
  done
  die "could not fetch Debian's source package $1"
}
# The unpacked source folder of a fetched package.
srcdir() {
  for v in $(apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
    d="$cache/src/${1}_$(echo "$v" | tr : _)"
    if [ -f "$d/.unpacked" ]; then
      find "$d" -mindepth 1 -maxdepth 1 -type d | head -1
      return 0
    fi
  done
  die "source package $1 is not unpacked"
}

# The upstream version of a fetched package ("2.26.5" of "2.26.5+dfsg-1").
srcver() {
  printf '%s\n' "$key_text" | awk -v p="$1" '$1 == p {print $2}' | sed 's/^[0-9]*://; s/[-+~].*//'
}

key_text="emcc $(emcc -dumpversion)
script $(sha256sum "$0" | cut -c1-16)"
for p in $packages; do
  fetch "$p"
  key_text="$key_text
$p $fetched"
done
key=$(printf '%s\n' "$key_text" | sha256sum | cut -c1-12)
prefix="$cache/prefix-$key"

if [ -f "$prefix/.complete" ]; then
  ln -sfn "prefix-$key" "$cache/prefix"
  say "cached: $prefix"
  exit 0
fi

say "building into $prefix"
rm -rf "$prefix" "$cache/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$cache/build"
printf '%s\n' "$key_text" > "$prefix/versions.txt"

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
unset PKG_CONFIG_PATH
cflags="-O2"

# Not emcmake: it names an emulator option that newer Node.js refuses, which breaks CMake's size checks.
# Node.js 18 and later also have a fetch() that Emscripten 3.1.6's output takes for a browser's.
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
node="$(command -v node);--no-experimental-fetch"
# CMake projects: configure with Emscripten's toolchain, static, installed into the prefix.
cmake_build() {
  name=$1
  srcdir=$2
  shift 2
  say "building $name"
  cmake -S "$srcdir" -B "$cache/build/$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$node" "$@" > "$cache/build/$name.log" 2>&1 ||
    die "configuring $name failed: see $cache/build/$name.log"
  cmake --build "$cache/build/$name" -j"$jobs" >> "$cache/build/$name.log" 2>&1 ||
    die "building $name failed: see $cache/build/$name.log"
  cmake --install "$cache/build/$name" >> "$cache/build/$name.log" 2>&1 ||
    die "installing $name failed: see $cache/build/$name.log"
}

# zlib: its own configure script (Debian's source leaves out the Windows files its CMake file names).
src=$(srcdir zlib)
say "building zlib"
cp -r "$src" "$cache/build/zlib"
(cd "$cache/build/zlib" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j"$jobs" libz.a && emmake make install) > "$cache/build/zlib.log" 2>&1 ||
  die "building zlib failed: see $cache/build/zlib.log"

src=$(srcdir libpng1.6)
cmake_build libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

src=$(srcdir libogg)
cmake_build libogg "$src" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF

src=$(srcdir libvorbis)
cmake_build libvorbis "$src" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF

src=$(srcdir freetype)
cmake_build freetype "$src" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include"

# HarfBuzz builds with Meson upstream; its single-file form (src/harfbuzz.cc) needs no build system.
src=$(srcdir harfbuzz)
say "building harfbuzz"
hbver=$(grep -m1 -o "version: '[0-9.]*'" "$src/meson.build" | grep -o '[0-9.]*' || echo 0)
mkdir -p "$cache/build/harfbuzz" "$prefix/include/harfbuzz"
em++ $cflags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
  -c "$src/src/harfbuzz.cc" -o "$cache/build/harfbuzz/harfbuzz.o" > "$cache/build/harfbuzz.log" 2>&1 ||
  die "building harfbuzz failed: see $cache/build/harfbuzz.log"
emar rcs "$prefix/lib/libharfbuzz.a" "$cache/build/harfbuzz/harfbuzz.o"
for h in "$src"/src/hb.h "$src"/src/hb-*.h; do
  case $h in *-impl.h | *-private.h) ;; *) cp "$h" "$prefix/include/harfbuzz/" ;; esac
done
cat > "$prefix/lib/pkgconfig/harfbuzz.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: harfbuzz
Description: HarfBuzz text shaping library
Version: $hbver
Requires: freetype2
Libs: -L\${libdir} -lharfbuzz
Cflags: -I\${includedir}/harfbuzz
EOF

# SDL2: the Emscripten back ends (canvas, Web Audio, browser events), no threads.
src=$(srcdir libsdl2)
cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

src=$(srcdir libsdl2-image)
cmake_build sdl2_image "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

src=$(srcdir libsdl2-mixer)
cmake_build sdl2_mixer "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

src=$(srcdir libsdl2-ttf)
cmake_build sdl2_ttf "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON

# Their CMake files write a pkg-config file only for shared libraries; the game finds all four through
# pkg-config, and static linking needs the codecs named.
write_pc() {
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for the web build
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
EOF
}
write_pc SDL2_image "$(srcver libsdl2-image)" "-lSDL2_image -lpng16 -lz"
write_pc SDL2_mixer "$(srcver libsdl2-mixer)" "-lSDL2_mixer -lvorbisfile -lvorbis -logg"
write_pc SDL2_ttf "$(srcver libsdl2-ttf)" "-lSDL2_ttf -lharfbuzz -lfreetype -lz"

# nlohmann-json is header-only: Debian's own headers and CMake package, found inside the prefix.
[ -d /usr/include/nlohmann ] || die "nlohmann-json3-dev is missing: run tools/web/setup.sh"
cp -r /usr/include/nlohmann "$prefix/include/"
for d in /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json; do
  if [ -d "$d" ]; then
    mkdir -p "$prefix/share/cmake"
    cp -r "$d" "$prefix/share/cmake/"
  fi
done

rm -rf "$cache/build"
touch "$prefix/.complete"
ln -sfn "prefix-$key" "$cache/prefix"
# Older prefixes are of other versions; keep only the current one.
for old in "$cache"/prefix-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
say "done: $prefix"
