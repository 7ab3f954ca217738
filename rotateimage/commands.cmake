# The main window's rotate and effect commands.
if(TARGET picsort_ui)
  target_sources(picsort_ui PRIVATE rotate_commands.cpp rotate_commands.h)
endif()
