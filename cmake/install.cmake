# The install directory as the application finds it at run time: install/
# copied into the build tree (LENDORA_INSTALL_DIR).
lendora_copied_tree(lendora_install_dir install ${LENDORA_INSTALL_DIR})
