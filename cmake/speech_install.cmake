# The speech data installed with the application: Debian's en-us acoustic
# model (the seven files of SR/AMFiles) and its dictionary as SR/main.dict,
# copied into the build's install folder. Also the lendora-recognise tool.
set(LENDORA_SPEECH_MODEL_SOURCE /usr/share/pocketsphinx/model/en-us/en-us)
set(LENDORA_SPEECH_DICT_SOURCE /usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict)
set(_sr ${LENDORA_INSTALL_DIR}/SR)
set(_speech_outputs "")
foreach(f feat.params mdef means noisedict sendump transition_matrices variances)
  add_custom_command(OUTPUT ${_sr}/AMFiles/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${LENDORA_SPEECH_MODEL_SOURCE}/${f} ${_sr}/AMFiles/${f}
    DEPENDS ${LENDORA_SPEECH_MODEL_SOURCE}/${f})
  list(APPEND _speech_outputs ${_sr}/AMFiles/${f})
endforeach()
add_custom_command(OUTPUT ${_sr}/main.dict
  COMMAND ${CMAKE_COMMAND} -E copy ${LENDORA_SPEECH_DICT_SOURCE} ${_sr}/main.dict
  DEPENDS ${LENDORA_SPEECH_DICT_SOURCE})
list(APPEND _speech_outputs ${_sr}/main.dict)
add_custom_target(lendora_speech_data ALL DEPENDS ${_speech_outputs})
add_dependencies(lendora_platform lendora_speech_data)

# CONFIGURE writes only when the text changes, so a re-run of cmake does not
# rebuild the tool.
file(CONFIGURE OUTPUT ${LENDORA_GENERATED_DIR}/recognise_tool.cpp CONTENT
  "#include \"platform/speech/recognise_main.h\"\nint main(int argc, char** argv) { return platform::recognise_main(argc, argv); }\n")
add_executable(lendora-recognise ${LENDORA_GENERATED_DIR}/recognise_tool.cpp)
target_link_libraries(lendora-recognise PRIVATE lendora_platform)
