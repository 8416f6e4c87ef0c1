# The asset libraries as the application finds them by default: assets/
# copied into the build tree (LENDORA_ASSETS_DIR). What other build steps
# generate into the same tree (the feedback voices in common_ui/voices/) stays.
lendora_copied_tree(lendora_assets_dir assets ${LENDORA_ASSETS_DIR})
