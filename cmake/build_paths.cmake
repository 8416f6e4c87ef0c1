# The folders of the build tree, named once. The CMake steps that fill them
# read these variables; the code reads the same paths from the generated
# build_paths.h (cmake/build_paths.h.in), so no source computes a folder of
# the build on its own.
set(LENDORA_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(LENDORA_VOICES_DIR ${LENDORA_ASSETS_DIR}/common_ui/voices)
set(LENDORA_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
set(LENDORA_INSTALL_DIR ${CMAKE_BINARY_DIR}/install)
set(LENDORA_SAMPLE_CONTENT_DIR ${CMAKE_BINARY_DIR}/sample_content)
set(LENDORA_ROAD_SHOTS_DIR ${CMAKE_BINARY_DIR}/road_shots)
set(LENDORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Written only when its text changes, so a re-run of cmake rebuilds nothing.
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_paths.h.in ${LENDORA_GENERATED_DIR}/build_paths.h @ONLY)
include_directories(${LENDORA_GENERATED_DIR})
