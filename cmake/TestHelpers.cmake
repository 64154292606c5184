# torvane_add_test(NAME name SOURCES ... LIBS ... [OWN_RUN]): a GoogleTest program registered
# with CTest. Window tests run headless; every test starts with a fresh temporary folder of its
# own. An OWN_RUN program is left for its CMakeLists.txt to register, run as it needs.
function(torvane_add_test)
  cmake_parse_arguments(T "OWN_RUN" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    TORVANE_TEST_PROGRAM_DIR="${TORVANE_PROGRAM_DIR}"
    TORVANE_TEST_SUPPLIED_DIR="${TORVANE_SUPPLIED_DIR}"
    TORVANE_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT T_OWN_RUN)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endfunction()
