# Everything comes from the system; tools/install-packages.sh lists the Debian packages.

find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Protobuf REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)

# RapidJSON 1.1, as Debian has it, trips clang 19 and the sanitizers in code of its own: an assignment operator
# that cannot compile (nothing calls it; templates parsed late are never looked at), and arithmetic on its stack's
# null pointer before the first allocation. Every source that includes it is named here.
function(vaxel_uses_rapidjson)
    set(options "")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        list(APPEND options -fdelayed-template-parsing -Wno-delayed-template-parsing-in-cxx20)
    endif()
    if(VAXEL_SANITIZERS)
        list(APPEND options -fno-sanitize=pointer-overflow)
    endif()
    set_source_files_properties(${ARGN} DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS "${options}")
endfunction()
