# The English translation: resources/translations/picsort_en.ts, compiled to
# translations/picsort_en.qm beside the executable and installed under
# share/picsort/translations. `cmake --build <dir> --target update_translations`
# brings the .ts file up to date with the sources (Qt's lupdate).
if(NOT PICSORT_FUZZ)
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  set(PICSORT_TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/translations/picsort_en.ts)
  set_source_files_properties(${PICSORT_TS_FILES} PROPERTIES OUTPUT_LOCATION
                                                             ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
  # The texts are in the window layer and in the platform layer (the card volumes' messages).
  set(picsort_translated_sources)
  foreach(layer picsort_platform picsort_ui)
    get_target_property(layer_sources ${layer} SOURCES)
    list(FILTER layer_sources INCLUDE REGEX "\\.(cpp|h)$")
    list(APPEND picsort_translated_sources ${layer_sources})
  endforeach()
  # The same list for the check that the .ts file is what lupdate makes of the sources.
  list(TRANSFORM picsort_translated_sources PREPEND "\n" OUTPUT_VARIABLE source_lines)
  string(JOIN "" source_lines ${source_lines})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst "-I${CMAKE_SOURCE_DIR}${source_lines}\n")
  set(PICSORT_TRANSLATED_SOURCES_LIST ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.lst PARENT_SCOPE)
  set(PICSORT_TS_FILES ${PICSORT_TS_FILES} PARENT_SCOPE)
  qt_add_lupdate(picsort_ui TS_FILES ${PICSORT_TS_FILES} SOURCES ${picsort_translated_sources}
                 INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR} OPTIONS -no-obsolete -locations none)
  qt_add_lrelease(picsort_ui TS_FILES ${PICSORT_TS_FILES} QM_FILES_OUTPUT_VARIABLE picsort_qm_files)
  add_custom_target(picsort_translations ALL DEPENDS ${picsort_qm_files})
  add_dependencies(picsort picsort_translations)
  install(FILES ${picsort_qm_files} DESTINATION ${PICSORT_INSTALL_DATA_FOLDER}/translations)
endif()
