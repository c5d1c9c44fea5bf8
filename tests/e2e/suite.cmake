# End to end: the game played through the desktop runner, the way a person plays it.
# - the stroke solver that the automatic player follows (unit tests);
set(E2E_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

file(GLOB solver_test_sources CONFIGURE_DEPENDS "${E2E_TEST_DIR}/solver/*.cpp")
add_executable(stroke_solver_tests ${solver_test_sources})
target_link_libraries(stroke_solver_tests PRIVATE stroke_solver GTest::gtest GTest::gtest_main)
target_compile_options(stroke_solver_tests PRIVATE ${STROKELANDER_WARNINGS})
gtest_discover_tests(stroke_solver_tests DISCOVERY_MODE PRE_TEST)
