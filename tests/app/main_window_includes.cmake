# Fails when a source outside app/ (tests, benchmarks and tools aside) includes
# the main window's header: the command classes see the window only through
# app/window_context.h, so no folder depends back on the window.
# Run as: cmake -DSOURCE_DIR=<tree> -P main_window_includes.cmake
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(app|tests|bench|tools|build[^/]*)/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]app/main_window\\.h[>\"]")
  if(lines)
    list(APPEND offenders "${source}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "These files include app/main_window.h; use app/window_context.h instead:\n  ${listed}")
endif()
