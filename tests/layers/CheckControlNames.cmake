# Fails when a source file spells a control-array member's name, such as "Label1(2)", by hand
# rather than building it with ui::indexed (platform/ui/ControlNames.h).
# Run as: cmake -DSOURCE_DIR=<top> -P CheckControlNames.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)

# The menu table is plain C++, without the QString that ui::indexed builds; its pop-up menu's
# items keep their names as written.
set(allowed "shell/Commands.cpp:mnuSubNeedsAnalyses")

set(faults "")
include("${CMAKE_CURRENT_LIST_DIR}/ProgramSources.cmake")
set(name_pattern "\"[A-Za-z_][A-Za-z0-9_]*\\([0-9]+\\)\"")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "${name_pattern}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*" "" code "${line}")  # a comment may quote a name
    string(REGEX MATCHALL "${name_pattern}" names "${code}")
    foreach(name IN LISTS names)
      string(REGEX REPLACE "^\"([A-Za-z0-9_]*)\\(.*" "\\1" array "${name}")
      if(NOT "${source}:${array}" IN_LIST allowed)
        string(APPEND faults "\n  ${source}: ${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Control-array names spelled by hand (build them with ui::indexed):${faults}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files checked; every control-array name is built by ui::indexed")
