# The web build: the same engine and game compiled with Emscripten into a page (build-web/index.html,
# index.js, index.wasm, the packs and tunes of tools/web/pack.py). Included from CMakeLists.txt right
# after project() when the compiler is Emscripten (`cmake --preset web`); docs/web.md tells the rest.
#
# The libraries come from tools/web/deps.sh (Debian's sources built with Emscripten), found through
# VALDORRA_WEB_DEPS; the desktop's own find_package and pkg-config calls find them there.

set(VALDORRA_WEB_DEPS "$ENV{HOME}/.cache/valdorra-web/prefix" CACHE PATH
    "The libraries built for the web by tools/web/deps.sh")
if(NOT EXISTS "${VALDORRA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "The web build's libraries are not built in ${VALDORRA_WEB_DEPS}: run tools/web/setup.sh")
endif()
get_filename_component(VALDORRA_WEB_DEPS_REAL "${VALDORRA_WEB_DEPS}" REALPATH)
list(APPEND CMAKE_FIND_ROOT_PATH "${VALDORRA_WEB_DEPS_REAL}")
list(APPEND CMAKE_PREFIX_PATH "${VALDORRA_WEB_DEPS_REAL}")
set(ENV{PKG_CONFIG_LIBDIR} "${VALDORRA_WEB_DEPS_REAL}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Emscripten's optimiser needs Debian's acorn (tools/web/deps.sh says why).
set(ENV{NODE_PATH} /usr/share/nodejs)

# A page has no use for the unit tests and the bench (the desktop build runs them); the web test is
# tests/web, run from the desktop build.
set(VALDORRA_TESTS OFF CACHE BOOL "" FORCE)
set(VALDORRA_BENCH OFF CACHE BOOL "" FORCE)
set(VALDORRA_SANITIZE OFF CACHE BOOL "" FORCE)

# Emscripten 3.1.6's libc++ has coroutines only as <experimental/coroutine> (tools/web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/tools/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(valdorra_web_finish)
  # The page's own start-up (tools/web/main.cpp) in place of game/main.cpp.
  set_property(TARGET valdorra PROPERTY SOURCES "${CMAKE_SOURCE_DIR}/tools/web/main.cpp")
  target_link_libraries(valdorra PRIVATE valdorra_game)
  # index.js and index.wasm; the page itself is tools/web/shell.html as it is (emcc's own HTML step
  # fails in Debian's 3.1.6 when it minifies).
  set_target_properties(valdorra PROPERTIES OUTPUT_NAME index SUFFIX ".js")
  configure_file("${CMAKE_SOURCE_DIR}/tools/web/shell.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
  target_link_options(valdorra PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    -sEXPORTED_FUNCTIONS=_main,_valdorra_eval,_valdorra_locate,_valdorra_background
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "--js-library=${CMAKE_SOURCE_DIR}/tools/web/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=valdorra_sdl2_needs
    "--pre-js=${CMAKE_SOURCE_DIR}/tools/web/pre.js"
    # A debug page checks memory and calls at run time and names what failed.
    "$<$<CONFIG:Debug>:-sASSERTIONS=1;-sSAFE_HEAP=1>")
  set_property(TARGET valdorra APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/pre.js"
                                                      "${CMAKE_SOURCE_DIR}/tools/web/library.js")

  # Compressed copies of the code for a server that sends them (tools/web/serve.py).
  add_custom_command(TARGET valdorra POST_BUILD
    COMMAND gzip -9 -k -f -n index.js index.wasm index.html
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" VERBATIM)

  # The packs: the built assets, their pictures quantized and the font cut to the game's texts.
  find_program(VALDORRA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT VALDORRA_SYSTEM_PYTHON)
    message(FATAL_ERROR "/usr/bin/python3 is missing (Debian package python3)")
  endif()
  add_custom_target(valdorra_web_pack ALL
    COMMAND "${VALDORRA_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/pack.py" "${VALDORRA_ASSET_OUT}"
            "${CMAKE_BINARY_DIR}" --source "${CMAKE_SOURCE_DIR}" --jobs 8
    COMMENT "Packing the assets for the page"
    VERBATIM)
  add_dependencies(valdorra_web_pack valdorra_assets)
  if(TARGET valdorra_audio)
    add_dependencies(valdorra_web_pack valdorra_audio)
  endif()
  add_dependencies(valdorra valdorra_web_pack)
endfunction()
cmake_language(DEFER CALL valdorra_web_finish)
