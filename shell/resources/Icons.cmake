# The program's pictures, drawn at build time (cmake/Pictures.cmake): the toolbar's 25 pictures
# from the Breeze icon theme (Debian's breeze-icon-theme, LGPL-3+), and the program's own icon
# (torvane.svg here). Included by shell/CMakeLists.txt for torvane_shell.

include(${CMAKE_SOURCE_DIR}/cmake/Pictures.cmake)

# Toolbar button index and the picture that says what the button does. All are drawn in the
# theme's one text colour, so that the toolkit greys every disabled button alike. No two buttons
# share a picture, and no two pictures of the bar look alike; the report preview's export button
# has the briefcase (view-financial-account-loan) of its titles' "suitcase button".
set(torvane_toolbar_pictures
  1 document-new                    # Initialise All Current Values
  2 document-open                   # Browse Files
  3 document-save                   # Save File
  5 user-identity                   # Personal Details
  6 office-chart-line-forecast      # Dezo-Zuzuzo: values projected on to maturity, dashed
  7 mail-task                       # Needs Analyses: a list of needs, ticked off one by one
  8 cross-shape                     # Disability Needs Analysis
  9 view-calendar-time-spent        # Retirement Needs Analysis
  10 view-certificate               # Policies & Investments: a policy's certificate
  11 view-pim-journal               # Education Needs Analysis
  12 view-financial-account-savings # R/F Advantage
  13 go-home                        # Estate Duty Estimator: the estate
  14 office-chart-line-percentage   # Inflation Projections: a price index rising from 100
  15 view-financial-account-loan    # Loans
  16 wallet-open                    # Life of Capital
  17 office-chart-pie               # Income From Shares
  18 view-bank                      # Banking Calculations
  19 office-chart-bar               # Investment Comparison: two investments side by side
  20 globe                          # Offshore Investments
  21 view-financial-account-cash    # Draw Down Annuity
  22 format-number-percent          # Real Rate Of Return
  23 view-time-schedule-calculus    # ZavazIve: a tax year's sum (a calendar with a calculator)
  25 help-contents                  # Help
  26 media-playback-start           # Video Lectures
  27 link                           # Qorvel: the product's web page
)

set(torvane_icon_pictures)
set(torvane_icon_sources)
list(LENGTH torvane_toolbar_pictures count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR n "${i} + 1")
  list(GET torvane_toolbar_pictures ${i} index)
  list(GET torvane_toolbar_pictures ${n} name)
  list(APPEND torvane_icon_pictures "toolbar/${index}.argb:22=${TORVANE_BREEZE_DIR}/${name}.svg")
endforeach()
foreach(size 16 24 32 48 64 128 256)
  list(APPEND torvane_icon_pictures
       "program/torvane-${size}.argb:${size}=${CMAKE_CURRENT_SOURCE_DIR}/resources/torvane.svg")
endforeach()
torvane_draw_pictures(TORVANE_ICONS_SOURCE NAME torvane_icons PICTURES ${torvane_icon_pictures})
