# Fails when a source file includes a header from a layer above its own.
# Run as: cmake -DSOURCE_DIR=<top> -P CheckLayers.cmake
#
# Layers, lowest first. A folder is in the layer of the longest prefix that names it.
set(layer_0 core/value)
set(layer_1 platform/db platform/services platform/module)
set(layer_2 core/schema core/settings core/record core/projection)
set(layer_3 platform/report platform/chart platform/ui)
set(layer_4 details clientfile output calculators analyses quotes)
set(layer_5 shell)
set(layer_count 6)

function(layer_of path out)
  set(best -1)
  set(best_len 0)
  math(EXPR last "${layer_count} - 1")
  foreach(i RANGE ${last})
    foreach(prefix IN LISTS layer_${i})
      string(LENGTH "${prefix}" len)
      string(FIND "${path}/" "${prefix}/" at)
      if(at EQUAL 0 AND len GREATER best_len)
        set(best ${i})
        set(best_len ${len})
      endif()
    endforeach()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/details/*.h" "${SOURCE_DIR}/details/*.cpp"
     "${SOURCE_DIR}/clientfile/*.h" "${SOURCE_DIR}/clientfile/*.cpp"
     "${SOURCE_DIR}/output/*.h" "${SOURCE_DIR}/output/*.cpp"
     "${SOURCE_DIR}/calculators/*.h" "${SOURCE_DIR}/calculators/*.cpp"
     "${SOURCE_DIR}/analyses/*.h" "${SOURCE_DIR}/analyses/*.cpp"
     "${SOURCE_DIR}/quotes/*.h" "${SOURCE_DIR}/quotes/*.cpp"
     "${SOURCE_DIR}/shell/*.h" "${SOURCE_DIR}/shell/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(folder "${source}" DIRECTORY)
  layer_of("${folder}" own)
  if(own LESS 0)
    string(APPEND faults "\n  ${source}: its folder is in no layer")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a header beside the file
    endif()
    get_filename_component(header_folder "${header}" DIRECTORY)
    layer_of("${header_folder}" theirs)
    if(theirs GREATER own)
      string(APPEND faults "\n  ${source} includes ${header}, a layer above its own")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that reach up a layer:${faults}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files checked; every include is of its own layer or one below")
