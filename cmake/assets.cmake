# The asset libraries as the application finds them by default: assets/
# copied into the build tree (LENDORA_ASSETS_DIR), again whenever a file changes.
# Only copied over, never cleared first: what other build steps generate into
# the same tree (the feedback voices in common_ui/voices/) stays.
file(GLOB_RECURSE LENDORA_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(_lendora_assets_stamp ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${_lendora_assets_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${LENDORA_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_lendora_assets_stamp}
  DEPENDS ${LENDORA_ASSET_FILES}
  COMMENT "Copying assets/ into the build tree")
add_custom_target(lendora_assets_dir ALL DEPENDS ${_lendora_assets_stamp})
