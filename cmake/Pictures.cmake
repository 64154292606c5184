# Pictures drawn at build time: SVG pictures become files of finished pixels inside a Qt resource,
# so that the program looks the same on any desktop and needs no SVG library when it runs. The
# toolkit reads them back with ui::builtPicture (platform/ui/BuiltPicture.h) once the resource is
# initialised with Q_INIT_RESOURCE(<name>).
#
# torvane_draw_pictures(<var> NAME <name> PICTURES <alias:size=picture.svg>...) draws the pictures
# into the resource <name> and sets <var> to the source file to compile into the library.

include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Gui Svg)

set(TORVANE_BREEZE_DIR "/usr/share/icons/breeze/actions/22" CACHE PATH
    "Breeze's 22-pixel action pictures")

add_executable(torvane_mkicons ${CMAKE_CURRENT_LIST_DIR}/DrawPictures.cpp)
target_link_libraries(torvane_mkicons PRIVATE Qt6::Svg Qt6::Gui)
set_target_properties(torvane_mkicons PROPERTIES AUTOMOC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

function(torvane_draw_pictures out_var)
  cmake_parse_arguments(P "" "NAME" "PICTURES" ${ARGN})
  set(sources)
  foreach(picture IN LISTS P_PICTURES)
    string(FIND "${picture}" "=" equals)
    math(EXPR from "${equals} + 1")
    string(SUBSTRING "${picture}" ${from} -1 svg)
    if(NOT EXISTS "${svg}")
      message(FATAL_ERROR "${svg} is missing: install the Debian package breeze-icon-theme")
    endif()
    list(APPEND sources "${svg}")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}")
  add_custom_command(
    OUTPUT "${dir}/icons.qrc" "${dir}/qrc_${P_NAME}.cpp"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND torvane_mkicons "${dir}" ${P_PICTURES}
    COMMAND Qt6::rcc -no-compress -name ${P_NAME} -o "${dir}/qrc_${P_NAME}.cpp" "${dir}/icons.qrc"
    DEPENDS torvane_mkicons ${sources} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Drawing the pictures of ${P_NAME}"
    VERBATIM)
  set_source_files_properties("${dir}/qrc_${P_NAME}.cpp" PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  set(${out_var} "${dir}/qrc_${P_NAME}.cpp" PARENT_SCOPE)
endfunction()
