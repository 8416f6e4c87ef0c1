# The spoken feedback voices of the common library, made at build time from
# cmake/voices/phrases.txt into LENDORA_VOICES_DIR (common_ui/voices/ of the
# build's assets). Made again only when the phrase list or the script changes.
set(_voices_list ${CMAKE_SOURCE_DIR}/cmake/voices/phrases.txt)
set(_voices_script ${CMAKE_SOURCE_DIR}/cmake/voices/make_voices.sh)

file(STRINGS ${_voices_list} _voices_lines REGEX "^[a-z_0-9]+\\|")
set(_voices_outputs ${LENDORA_VOICES_DIR}/sound_correct.mp3 ${LENDORA_VOICES_DIR}/sound_flip.mp3)
foreach(line IN LISTS _voices_lines)
  string(REGEX REPLACE "\\|.*$" "" name "${line}")
  list(APPEND _voices_outputs ${LENDORA_VOICES_DIR}/${name}.mp3)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_voices_list})

add_custom_command(OUTPUT ${_voices_outputs}
  COMMAND sh ${_voices_script} ${_voices_list} ${LENDORA_VOICES_DIR}
  DEPENDS ${_voices_list} ${_voices_script}
  COMMENT "Speaking the feedback voices"
  VERBATIM)
add_custom_target(lendora_voices ALL DEPENDS ${_voices_outputs})
# The application plays them; the platform knows nothing of them.
add_dependencies(lendora_app lendora_voices)
