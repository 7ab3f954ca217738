# Fails when resources/translations/picsort_en.ts is not what lupdate makes of
# the sources: a text added without its English, a text that is gone, or a
# message kept under a context no class has (its translation is then never used).
# Run as: cmake -DLUPDATE=<lupdate> -DSOURCES_LIST=<list> -DTS_FILE=<ts> -DWORK_DIR=<dir> -P translation_current.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(updated "${WORK_DIR}/picsort_en.ts")
file(COPY_FILE "${TS_FILE}" "${updated}")
execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none "@${SOURCES_LIST}" -ts "${updated}"
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${ran}")
endif()

# lupdate writes ' and " as entities where the fill script writes them plain.
function(read_normalised path variable)
  file(READ "${path}" text)
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
read_normalised("${TS_FILE}" committed)
read_normalised("${updated}" expected)
if(NOT committed STREQUAL expected)
  execute_process(COMMAND diff "${TS_FILE}" "${updated}" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "picsort_en.ts does not follow the sources; run `cmake --build <dir> --target update_translations`, "
                      "then tools/fill_translations.py with the English in english.tsv:\n${difference}")
endif()
