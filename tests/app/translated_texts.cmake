# Fails when the English interface would still show a Japanese text: a
# Japanese QStringLiteral outside tests, benchmarks and tools bypasses the
# translation (texts go through tr() or QCoreApplication::translate(); the few
# Japanese literals that are data, not interface, are listed below), and a
# message the English translation leaves unfinished shows its source.
# Run as: cmake -DSOURCE_DIR=<tree> -P translated_texts.cmake
cmake_minimum_required(VERSION 3.25)
set(data_texts
    # The editors' default captions in the options dialog: values of the settings file.
    "\"画像編集ソフト１\"" "\"画像編集ソフト２\"" "\"画像編集ソフト３\"" "\"画像編集ソフト４\"")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(tests|bench|tools|fuzz|build[^/]*)/")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${source}" content)
  string(REGEX MATCHALL "QStringLiteral\\([ \t\r\n]*(\"([^\"\\\\]|\\\\.)*\"[ \t\r\n]*)+\\)" literals "${content}")
  foreach(literal IN LISTS literals)
    string(REGEX REPLACE "^QStringLiteral\\([ \t\r\n]*|[ \t\r\n]*\\)$" "" text "${literal}")
    string(REGEX REPLACE "\"[ \t\r\n]+\"" "" text "${text}")
    # Japanese in UTF-8: kana, kanji and CJK punctuation lead with E3..E9, full-width forms with EF BC..EF BF
    # (signs such as × or ▲ are not words and may stay).
    string(HEX "${text}" bytes)
    if(bytes MATCHES "^(..)*(e[3-9]|efb[c-f])" AND NOT text IN_LIST data_texts)
      list(APPEND offenders "${source}: ${text}")
    endif()
  endforeach()
endforeach()
file(READ "${SOURCE_DIR}/resources/translations/picsort_en.ts" translation)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" unfinished "${translation}")
foreach(message IN LISTS unfinished)
  string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
  list(APPEND offenders "resources/translations/picsort_en.ts, no English for: ${source}")
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "These texts bypass the translation; wrap them in tr() or QCoreApplication::translate(),\nand give the English in resources/translations/english.tsv:\n  ${listed}")
endif()
