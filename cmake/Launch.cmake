# The program, vaxel, which finds the res/ built beside it, and the build's crash-report identifier.

set(VAXEL_CRASH_REPORT_ID "" CACHE STRING "The crash-report service's application identifier (none by default)")
set_source_files_properties(Classes/app/AppDelegate.cpp DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES
    COMPILE_DEFINITIONS "VAXEL_CRASH_REPORT_ID=\"${VAXEL_CRASH_REPORT_ID}\"")

find_package(CLI11 CONFIG REQUIRED)
add_executable(vaxel desktop/main.cpp)
vaxel_enable_warnings(vaxel)
target_link_libraries(vaxel PRIVATE desktop)
target_link_libraries(desktop PRIVATE CLI11::CLI11)
add_dependencies(vaxel res)

# The real client against the real local server, once, headless.
if(VAXEL_TESTS)
    add_test(NAME program.PlaysAgainstTheLocalServer
             COMMAND ${PROJECT_SOURCE_DIR}/tests/program/play-once.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(program.PlaysAgainstTheLocalServer PROPERTIES TIMEOUT 240)
endif()
