# The program's pictures, drawn at build time into files of finished pixels inside the program's resources: the
# toolbar's 25 pictures from the Breeze icon theme (Debian's breeze-icon-theme, LGPL-3+), and the
# program's own icon (torvane.svg here). The program then looks the same on any desktop and
# needs no SVG library when it runs. Included by shell/CMakeLists.txt for torvane_shell.

find_package(Qt6 REQUIRED COMPONENTS Svg)

set(TORVANE_BREEZE_DIR "/usr/share/icons/breeze/actions/22" CACHE PATH
    "Breeze's 22-pixel action pictures")
# Toolbar button index and the picture that says what the button does. All are drawn in the
# theme's one text colour, so that the toolkit greys every disabled button alike.
set(torvane_toolbar_pictures
  1 document-new                    # Initialise All Current Values
  2 document-open                   # Browse Files
  3 document-save                   # Save File
  5 user-identity                   # Personal Details
  6 office-chart-area               # Dezo-Zuzuzo: projected values
  7 view-statistics                 # Needs Analyses
  8 cross-shape                     # Disability Needs Analysis
  9 view-calendar-time-spent        # Retirement Needs Analysis
  10 document-multiple              # Policies & Investments
  11 view-pim-journal               # Education Needs Analysis
  12 view-financial-account-savings # R/F Advantage
  13 go-home                        # Estate Duty Estimator: the estate
  14 view-currency-list             # Inflation Projections
  15 view-financial-account-loan    # Loans
  16 wallet-open                    # Life of Capital
  17 office-chart-pie               # Income From Shares
  18 view-bank                      # Banking Calculations
  19 office-chart-bar               # Investment Comparison
  20 globe                          # Offshore Investments
  21 view-financial-account-cash    # Draw Down Annuity
  22 format-number-percent          # Real Rate Of Return
  23 document-edit-sign             # ZavazIve: income tax
  25 help-contents                  # Help
  26 media-playback-start           # Video Lectures
  27 link                           # Qorvel: the product's web page
)

set(torvane_icon_args)
set(torvane_icon_sources)
list(LENGTH torvane_toolbar_pictures count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR n "${i} + 1")
  list(GET torvane_toolbar_pictures ${i} index)
  list(GET torvane_toolbar_pictures ${n} name)
  set(svg "${TORVANE_BREEZE_DIR}/${name}.svg")
  if(NOT EXISTS "${svg}")
    message(FATAL_ERROR "${svg} is missing: install the Debian package breeze-icon-theme")
  endif()
  list(APPEND torvane_icon_args "toolbar/${index}.argb:22=${svg}")
  list(APPEND torvane_icon_sources "${svg}")
endforeach()
set(own "${CMAKE_CURRENT_SOURCE_DIR}/resources/torvane.svg")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND torvane_icon_args "program/torvane-${size}.argb:${size}=${own}")
endforeach()
list(APPEND torvane_icon_sources "${own}")

add_executable(torvane_mkicons resources/mkicons.cpp)
target_link_libraries(torvane_mkicons PRIVATE Qt6::Svg Qt6::Gui)
set_target_properties(torvane_mkicons PROPERTIES AUTOMOC OFF)

set(torvane_icons_dir "${CMAKE_CURRENT_BINARY_DIR}/icons")
add_custom_command(
  OUTPUT "${torvane_icons_dir}/icons.qrc" "${torvane_icons_dir}/qrc_torvane_icons.cpp"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${torvane_icons_dir}"
  COMMAND torvane_mkicons "${torvane_icons_dir}" ${torvane_icon_args}
  COMMAND Qt6::rcc -no-compress -name torvane_icons -o "${torvane_icons_dir}/qrc_torvane_icons.cpp"
          "${torvane_icons_dir}/icons.qrc"
  DEPENDS torvane_mkicons ${torvane_icon_sources} "${CMAKE_CURRENT_SOURCE_DIR}/resources/Icons.cmake"
  COMMENT "Drawing the toolbar pictures and the program's icon"
  VERBATIM)
set(TORVANE_ICONS_SOURCE "${torvane_icons_dir}/qrc_torvane_icons.cpp")
set_source_files_properties("${TORVANE_ICONS_SOURCE}" PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
