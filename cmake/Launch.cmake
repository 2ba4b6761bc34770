# The build's settings of the launch (the endpoints, the crash-report identifier) and the program itself: vaxel,
# which finds the res/ built beside it.

set(VAXEL_LOGIN_URL "http://127.0.0.1:8080/login" CACHE STRING "The login endpoint's address")
set(VAXEL_UPDATE_URL "http://127.0.0.1:8080/update" CACHE STRING
    "The hot-update endpoint's address when the login answer names none")
set(VAXEL_CRASH_REPORT_ID "" CACHE STRING "The crash-report service's application identifier (none by default)")
set_source_files_properties(Classes/net/channel/Endpoints.cpp DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES
    COMPILE_DEFINITIONS "VAXEL_LOGIN_URL=\"${VAXEL_LOGIN_URL}\";VAXEL_UPDATE_URL=\"${VAXEL_UPDATE_URL}\";VAXEL_TRANSLATE_URL=\"${VAXEL_TRANSLATE_URL}\"")
set_source_files_properties(Classes/app/AppDelegate.cpp DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES
    COMPILE_DEFINITIONS "VAXEL_CRASH_REPORT_ID=\"${VAXEL_CRASH_REPORT_ID}\"")

find_package(CLI11 CONFIG REQUIRED)
add_executable(vaxel desktop/main.cpp)
vaxel_enable_warnings(vaxel)
target_link_libraries(vaxel PRIVATE desktop)
target_link_libraries(desktop PRIVATE CLI11::CLI11)
add_dependencies(vaxel res)
