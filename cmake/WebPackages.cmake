# The browser page's libraries: built for WebAssembly by scripts/web-deps.sh into one prefix,
# found there under the names the desktop's packages give them. GL ES 3 is the browser's
# WebGL2, and the page runs on one thread.

set(PANCAKE_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build-web/deps/prefix
    CACHE PATH "Where scripts/web-deps.sh put the page's libraries")
if(NOT EXISTS ${PANCAKE_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "No web libraries in ${PANCAKE_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PANCAKE_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${PANCAKE_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${PANCAKE_WEB_PREFIX}/lib/pkgconfig:${PANCAKE_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d REQUIRED)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(HWY REQUIRED IMPORTED_TARGET libhwy)
# SDL's libraries install no pkg-config files of their own when built with CMake.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${PANCAKE_WEB_PREFIX}/include
    ${PANCAKE_WEB_PREFIX}/include/SDL2)
foreach(library SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
    target_link_libraries(PkgConfig::SDL2 INTERFACE ${PANCAKE_WEB_PREFIX}/lib/lib${library}.a)
endforeach()
target_link_libraries(PkgConfig::SDL2 INTERFACE ZLIB::ZLIB)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PANCAKE_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)

# Routines resume each other by tail calls (a deep chain would overflow the stack without
# them), and a throw must unwind rather than abort.
add_compile_options(-mtail-call -fexceptions)
# Emscripten's libc++ has the routines' names only under std::experimental, which its own clang
# warns of on every co_await (Coroutine.h maps them).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)
# WebAssembly's 128-bit SIMD, which Highway's WASM target (the paint kernel's) needs. Without
# the SLP vectorizer: with it, Debian's clang 14 at -O3 gets a product of matrices wrong (the
# camera's view-projection's last column), which the engine tests catch.
add_compile_options(-msimd128 -fno-slp-vectorize)
