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

# torvane_add_calculator(NAME name [CALC sources... [CALC_LIBS libs...]] WINDOW sources...
#                        [WINDOW_LIBS libs...]): a calculator's calculation on values, plain C++
# without Qt (torvane_<name>_calc, when CALC names sources), and its window (torvane_<name>),
# which links the calculation and the shared calculator window.
function(torvane_add_calculator)
  cmake_parse_arguments(C "" "NAME" "CALC;CALC_LIBS;WINDOW;WINDOW_LIBS" ${ARGN})
  set(window_libs)
  if(C_CALC)
    add_library(torvane_${C_NAME}_calc STATIC ${C_CALC})
    target_include_directories(torvane_${C_NAME}_calc PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(torvane_${C_NAME}_calc PROPERTIES AUTOMOC OFF)
    target_link_libraries(torvane_${C_NAME}_calc PUBLIC ${C_CALC_LIBS})
    list(APPEND window_libs torvane_${C_NAME}_calc)
  endif()
  add_library(torvane_${C_NAME} STATIC ${C_WINDOW})
  target_include_directories(torvane_${C_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(torvane_${C_NAME} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  target_link_libraries(torvane_${C_NAME} PUBLIC ${window_libs} ${C_WINDOW_LIBS} torvane_calcwindow)
endfunction()
