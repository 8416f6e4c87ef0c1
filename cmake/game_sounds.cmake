# The arcade games' effect sounds and letter sounds, made at build time by
# cmake/game_sounds/make_game_sounds.sh into the build's assets and install
# trees (their libraries name the files). Made again only when the script changes.
set(_game_sounds_script ${CMAKE_SOURCE_DIR}/cmake/game_sounds/make_game_sounds.sh)
set(_game_sounds_outputs
  ${LENDORA_ASSETS_DIR}/BCG/sounds/wrong.mp3 ${LENDORA_ASSETS_DIR}/BCG/sounds/bounce.mp3
  ${LENDORA_ASSETS_DIR}/BCG/sounds/reward.mp3 ${LENDORA_ASSETS_DIR}/BCG/sounds/fall_through.mp3
  ${LENDORA_ASSETS_DIR}/GCG/sounds/drop.mp3 ${LENDORA_ASSETS_DIR}/GCG/sounds/jump.mp3
  ${LENDORA_ASSETS_DIR}/GCG/sounds/squeak.mp3 ${LENDORA_ASSETS_DIR}/GCG/sounds/reward.mp3
  ${LENDORA_ASSETS_DIR}/GCG/sounds/all_done.mp3
  ${LENDORA_ASSETS_DIR}/SSG/sounds/wrong.mp3 ${LENDORA_ASSETS_DIR}/SSG/sounds/correct.mp3
  ${LENDORA_ASSETS_DIR}/SSG/sounds/tilt.mp3 ${LENDORA_ASSETS_DIR}/SSG/sounds/thud.mp3
  ${LENDORA_ASSETS_DIR}/SSG/sounds/drop.mp3
  ${LENDORA_ASSETS_DIR}/PFG/sounds/wrong.mp3 ${LENDORA_ASSETS_DIR}/PFG/sounds/correct.mp3
  ${LENDORA_ASSETS_DIR}/PFG/sounds/pop.mp3 ${LENDORA_ASSETS_DIR}/PFG/sounds/machine.mp3
  ${LENDORA_ASSETS_DIR}/WBG/sounds/drop.mp3 ${LENDORA_ASSETS_DIR}/WBG/sounds/correct.mp3
  ${LENDORA_ASSETS_DIR}/WBG/sounds/wrong.mp3
  ${LENDORA_ASSETS_DIR}/snap_sounds/sounds/card_appear.mp3 ${LENDORA_ASSETS_DIR}/snap_sounds/sounds/card_flip.mp3
  ${LENDORA_ASSETS_DIR}/snap_sounds/sounds/slap.mp3 ${LENDORA_ASSETS_DIR}/snap_sounds/sounds/correct.mp3
  ${LENDORA_ASSETS_DIR}/snap_sounds/sounds/wrong.mp3)
foreach(code RANGE 97 122)
  list(APPEND _game_sounds_outputs
    ${LENDORA_INSTALL_DIR}/play_package/preschool/activity_getthecheeseballs/GCGResources/bs/${code}.mp3)
endforeach()
add_custom_command(OUTPUT ${_game_sounds_outputs}
  COMMAND sh ${_game_sounds_script} ${LENDORA_ASSETS_DIR} ${LENDORA_INSTALL_DIR}
  DEPENDS ${_game_sounds_script}
  COMMENT "Making the arcade games' sounds"
  VERBATIM)
add_custom_target(lendora_game_sounds ALL DEPENDS ${_game_sounds_outputs})
add_dependencies(lendora_app lendora_game_sounds)
