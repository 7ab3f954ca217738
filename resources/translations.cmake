# The English translation: resources/translations/picsort_en.ts, compiled to
# translations/picsort_en.qm beside the executable and installed under
# share/picsort/translations. `cmake --build <dir> --target update_translations`
# brings the .ts file up to date with the sources (Qt's lupdate).
if(NOT PICSORT_FUZZ)
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  set(PICSORT_TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/translations/picsort_en.ts)
  set_source_files_properties(${PICSORT_TS_FILES} PROPERTIES OUTPUT_LOCATION
                                                             ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
  qt_add_lupdate(picsort_ui TS_FILES ${PICSORT_TS_FILES} OPTIONS -no-obsolete -locations none)
  qt_add_lrelease(picsort_ui TS_FILES ${PICSORT_TS_FILES} QM_FILES_OUTPUT_VARIABLE picsort_qm_files)
  add_custom_target(picsort_translations ALL DEPENDS ${picsort_qm_files})
  add_dependencies(picsort picsort_translations)
  install(FILES ${picsort_qm_files} DESTINATION ${PICSORT_INSTALL_DATA_FOLDER}/translations)
endif()
