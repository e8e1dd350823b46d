# SPDX-License-Identifier: GPL-3.0-or-later
# The page build, included by the top CMakeLists.txt under emscripten (scripts/web/build.sh): the
# same libraries as the desktop, the SDL backend among them, with the web backend beside it and
# pipit.js + pipit.wasm instead of the desktop binary. The page around it (index.html, the
# manifest, the service worker, the content) is laid out by scripts/web/package.py.

# scripts/web/build.sh puts src/backend/web/include first on the include path: what this
# emscripten's libraries lack (OpenAL Soft's extension names, <coroutine>).
pipit_layer(backend_web FOLDERS backend/web LINKS backend_sdl)
# EM_ASM's JavaScript names its arguments $0, $1, ...
target_compile_options(backend_web PRIVATE -Wno-dollar-in-identifier-extension)
# The page runs no scripts; their parser needs the floating-point from_chars this libc++ lacks.
get_target_property(headless_sources backend_headless SOURCES)
list(FILTER headless_sources EXCLUDE REGEX "/ScenarioScript\\.cpp$")
set_property(TARGET backend_headless PROPERTY SOURCES ${headless_sources})

# Static libraries pkg-config lists only as private requirements of SDL2_ttf and libsndfile.
pkg_check_modules(WEB_STATIC REQUIRED IMPORTED_TARGET freetype2 ogg vorbis vorbisenc flac opus)

add_executable(pipit_web ${PROJECT_SOURCE_DIR}/src/app/web/main.cpp)
target_link_libraries(pipit_web PRIVATE app backend_web PkgConfig::WEB_STATIC)
set_target_properties(pipit_web PROPERTIES OUTPUT_NAME pipit SUFFIX .js)
set(page_js ${PROJECT_SOURCE_DIR}/src/backend/web/page.js)
target_link_options(pipit_web PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pipit_set_hidden,_pipit_locate,_pipit_scene"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall,cwrap,addRunDependency,removeRunDependency"
  --pre-js ${page_js})
set_property(TARGET pipit_web APPEND PROPERTY LINK_DEPENDS ${page_js})
