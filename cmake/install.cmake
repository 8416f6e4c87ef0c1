# The install directory as the application finds it at run time: install/
# copied into the build tree (LENDORA_INSTALL_DIR), again whenever a file changes.
file(GLOB_RECURSE LENDORA_INSTALL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/install/*)
set(_lendora_install_stamp ${CMAKE_BINARY_DIR}/install.stamp)
add_custom_command(
  OUTPUT ${_lendora_install_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/install ${LENDORA_INSTALL_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_lendora_install_stamp}
  DEPENDS ${LENDORA_INSTALL_FILES}
  COMMENT "Copying install/ into the build tree")
add_custom_target(lendora_install_dir ALL DEPENDS ${_lendora_install_stamp})
