# The HEIF, WebP, TIFF and camera RAW plug-ins through the host, as the viewer
# and the thumbnails call them; make_format_seeds writes their seeds:
#   build-fuzz/bin/make_format_seeds build-fuzz/seeds   (writes seeds/{heif,webp,tiff,raw})
foreach(format heif webp tiff raw)
  picsort_add_fuzzer(${format}_plugin_fuzzer plugin_fuzzer.cpp)
  add_dependencies(${format}_plugin_fuzzer if${format})
endforeach()
target_compile_definitions(heif_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".heic")
target_compile_definitions(webp_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".webp")
target_compile_definitions(tiff_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".tif")
# LibRaw reads memory it never wrote while it parses some damaged files, so two
# decodes of one such file may differ: the viewer and the thumbnail are not
# held to agree for RAW (each outcome is still checked on its own).
target_compile_definitions(raw_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".dng" PICSORT_FUZZ_DECODES_MAY_DIFFER)

add_executable(make_format_seeds make_format_seeds.cpp ${CMAKE_SOURCE_DIR}/tools/tiff_writer.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/webp_writer.cpp ${CMAKE_SOURCE_DIR}/tools/heif_writer.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/camera_raw_writer.cpp)
target_link_libraries(make_format_seeds PRIVATE picsort_engine TIFF::TIFF PkgConfig::WEBP PkgConfig::HEIF)
target_link_options(make_format_seeds PRIVATE -fsanitize=address,undefined)
