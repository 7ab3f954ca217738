# Installs the build into PREFIX and checks the layout: the command, the
# plug-ins, the help file, the launcher entry, the metainfo and the icons.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(failures)
macro(expect_file relative)
  if(NOT EXISTS ${PREFIX}/${relative} OR IS_DIRECTORY ${PREFIX}/${relative})
    list(APPEND failures "missing ${relative}")
  endif()
endmacro()

expect_file(${BINDIR}/picsort)
foreach(plugin ifpng ifgif)
  expect_file(${PLUGIN_FOLDER}/${plugin}.spi)
endforeach()
expect_file(${DATA_FOLDER}/使い方.html)
expect_file(${DATA_FOLDER}/translations/picsort_en.qm)
expect_file(${MANDIR}/man1/picsort.1)
expect_file(${DATA_FOLDER}/help-en.html)
expect_file(${DATADIR}/applications/${APP_ID}.desktop)
expect_file(${DATADIR}/mime/packages/${APP_ID}.xml)
expect_file(${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
expect_file(${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)

# Each PNG is square at its folder's size (the width and height of the IHDR chunk).
foreach(size 16 24 32 48 64 128 256)
  set(png ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  expect_file(${png})
  if(EXISTS ${PREFIX}/${png})
    file(READ ${PREFIX}/${png} width OFFSET 16 LIMIT 4 HEX)
    file(READ ${PREFIX}/${png} height OFFSET 20 LIMIT 4 HEX)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
      list(APPEND failures "${png} is ${width}x${height}")
    endif()
  endif()
endforeach()

# The program is on PATH now, no longer beside the plug-ins.
if(EXISTS ${PREFIX}/${PLUGIN_FOLDER}/picsort)
  list(APPEND failures "picsort still installed in ${PLUGIN_FOLDER}")
endif()

# The installed command runs and knows its version.
execute_process(COMMAND ${PREFIX}/${BINDIR}/picsort --version RESULT_VARIABLE ran OUTPUT_VARIABLE said)
if(NOT ran EQUAL 0 OR NOT said STREQUAL "PICSORT ${VERSION}\n")
  list(APPEND failures "picsort --version gave ${ran}: ${said}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "install layout:\n  ${text}")
endif()
