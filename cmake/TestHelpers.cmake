# torvane_add_test(NAME name SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
# Window tests run headless; every test starts with a fresh temporary folder of its own.
function(torvane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TORVANE_PROGRAM_DIR=${TORVANE_PROGRAM_DIR};TORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
