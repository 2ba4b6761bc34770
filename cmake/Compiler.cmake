# Language, sanitizers, the compiler cache, and the one way in which our targets are declared.

set(VAXEL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
option(VAXEL_WARNINGS_AS_ERRORS "Fail on a warning in our own code" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(VAXEL_SANITIZERS)
    # Unoptimised and with line tables only: reports stay readable and the build stays quick.
    add_compile_options(-g1 -fsanitize=${VAXEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VAXEL_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # The cache needs this leeway to work together with precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives only list their objects, so changing one file does not copy all the others.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

set(VAXEL_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <list> <map> <memory>
    <mutex> <optional> <ranges> <set> <span> <string> <string_view> <thread> <tuple> <unordered_map> <unordered_set>
    <variant> <vector>)

# A format that is not a literal is an error in every build: a text from a table or a message must go through
# the checked formatter, never reach printf as its format.
function(vaxel_enable_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
                                             -Wformat=2 -Werror=format-nonliteral
                                             $<$<BOOL:${VAXEL_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# Every source below FOLDER whose path does not match EXCEPT; a main.cpp belongs to its program instead.
function(vaxel_sources result)
    cmake_parse_arguments(ARG "" "FOLDER;EXCEPT" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${ARG_FOLDER}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCEPT}")
    endif()
    if(NOT sources)
        file(CONFIGURE OUTPUT empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(vaxel_library target)
    vaxel_sources(sources ${ARGN})
    add_library(${target} STATIC ${sources})
    vaxel_enable_warnings(${target})
endfunction()
