# Adds each named sub-folder that holds a CMakeLists.txt, in the order given.
function(torvane_add_areas)
  foreach(area IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
