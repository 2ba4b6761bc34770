# Turns sample/res into res/ beside the programs: layouts and styles checked and copied, pictures drawn from SVG
# shapes and packed into sprite sheets, the bitmap font of figures, the generated sounds, the animation templates,
# the particle effects, the world's tile map.

add_custom_target(res ALL)

pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
set(VAXEL_FIGURE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font the figures are drawn from")

# A tool of the build, run on this machine: built without sanitizers, which have nothing to check there.
file(GLOB resbuildSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/resbuild/*.cpp)
add_executable(resbuild ${resbuildSources}
    engine/layout/LayoutDocument.cpp engine/layout/LayoutSchema.cpp engine/layout/LayoutStyles.cpp
    engine/layout/LayoutValues.cpp engine/base/Log.cpp engine/tilemap/TileData.cpp)
vaxel_enable_warnings(resbuild)
target_include_directories(resbuild PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(resbuild PRIVATE PkgConfig::SDL PkgConfig::PUGIXML PkgConfig::VORBIS PkgConfig::ZLIB)
target_compile_options(resbuild PRIVATE -fno-sanitize=all)
target_link_options(resbuild PRIVATE -fno-sanitize=all)

set(resourceSource ${PROJECT_SOURCE_DIR}/sample/res)
set(resourceTarget ${PROJECT_BINARY_DIR}/res)
file(GLOB_RECURSE resourceInputs CONFIGURE_DEPENDS
    ${resourceSource}/csd/* ${resourceSource}/art/* ${resourceSource}/sound/* ${resourceSource}/spine/*
    ${resourceSource}/particles/*)
set(resourceStamp ${PROJECT_BINARY_DIR}/resbuild.stamp)
add_custom_command(
    OUTPUT ${resourceStamp}
    COMMAND resbuild ${resourceSource} ${resourceTarget} ${VAXEL_FIGURE_FONT}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/expand-skeletons.py ${resourceSource}/spine/skeletons.txt
            ${resourceSource}/spine/templates ${resourceTarget}/spine
    # Particle effects are property lists that the engine reads as they stand.
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${resourceSource}/particles ${resourceTarget}/particles
    COMMAND ${CMAKE_COMMAND} -E touch ${resourceStamp}
    DEPENDS resbuild ${resourceInputs} ${VAXEL_FIGURE_FONT} ${PROJECT_SOURCE_DIR}/tools/expand-skeletons.py
    COMMENT "Building the resources into res/")
add_custom_target(res_assets DEPENDS ${resourceStamp})
add_dependencies(res res_assets)
