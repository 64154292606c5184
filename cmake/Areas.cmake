# Adds each named sub-folder that holds a CMakeLists.txt, in the order given.
function(torvane_add_areas)
  foreach(area IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# torvane_add_module(NAME name SOURCES ... LIBS ...): a module (see platform/module/Module.h),
# built as lib<name>.so into the program folder. Every symbol it uses must be linked into it.
function(torvane_add_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${M_NAME} MODULE ${M_SOURCES})
  target_include_directories(${M_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
  target_link_options(${M_NAME} PRIVATE LINKER:-z,defs)
  set_target_properties(${M_NAME} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${TORVANE_PROGRAM_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
