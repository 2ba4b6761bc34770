# Three test programs; ctest runs each of their tests in a process of its own.

option(VAXEL_TESTS "Build the tests" ON)
if(NOT VAXEL_TESTS)
    return()
endif()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Each program has the tests' own main, which picks the sound and video drivers the tests need.
function(vaxel_test_program target)
    vaxel_sources(sources ${ARGN})
    add_executable(${target} ${sources} tests/main/TestMain.cpp)
    vaxel_enable_warnings(${target})
    target_include_directories(${target} PRIVATE tests)
    target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest)
    add_dependencies(${target} res)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

set(testHeaders ${VAXEL_STANDARD_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

vaxel_test_program(engine_tests FOLDER tests/engine)
# The sound tests make their own Ogg Vorbis files; the encoder comes with SDL2_mixer's development files.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(engine_tests PRIVATE
    engine PkgConfig::SDL PkgConfig::CRYPTO PkgConfig::HTTPLIB PkgConfig::VORBIS PkgConfig::ZLIB)
target_precompile_headers(engine_tests PRIVATE ${testHeaders})

vaxel_library(test_support FOLDER tests/support)
target_include_directories(test_support PUBLIC tests)
target_link_libraries(test_support
    PUBLIC desktop vaxel_server GTest::gmock PkgConfig::HTTPLIB PkgConfig::MINIZIP PkgConfig::ZLIB)
target_precompile_headers(test_support PRIVATE ${testHeaders} ${VAXEL_MESSAGE_HEADERS})

vaxel_test_program(client_tests FOLDER tests EXCEPT "^tests/(engine|journeys|main|support)/")
# The texts' glossary, beside the test programs, for the test that holds the texts to it.
configure_file(sample/res/localization/glossary.txt ${PROJECT_BINARY_DIR}/glossary.txt COPYONLY)
vaxel_test_program(journeys FOLDER tests/journeys)
vaxel_uses_rapidjson(tests/server/SampleServerTest.cpp)
foreach(program client_tests journeys)
    target_link_libraries(${program} PRIVATE test_support)
    target_precompile_headers(${program} REUSE_FROM test_support)
endforeach()
