# The desktop runner's suite: its parts (options, scripts, the scene tools, the writers) and the
# program itself, replaying committed scripts headless and playing in a real window under Xvfb.
set(runner_tests_dir "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB runner_test_sources CONFIGURE_DEPENDS "${runner_tests_dir}/*.cpp")
add_executable(runner_tests ${runner_test_sources})
target_link_libraries(runner_tests PRIVATE runner_core GTest::gtest GTest::gtest_main)
target_include_directories(runner_tests PRIVATE "${runner_tests_dir}")
target_compile_options(runner_tests PRIVATE ${STROKELANDER_WARNINGS})
target_compile_definitions(runner_tests PRIVATE
  STROKELANDER_RUNNER="$<TARGET_FILE:strokelander_runner>"
  RUNNER_TESTS="${runner_tests_dir}"
  RUNNER_SCRIPTS="${runner_tests_dir}/scripts"
  WINDOW_ICON_SIZE=${STROKELANDER_WINDOW_ICON_SIZE}
  STROKELANDER_RESOURCES="${STROKELANDER_RESOURCES}")
add_dependencies(runner_tests strokelander_runner)
# No sound device is wanted anywhere in the suite; the window tests bring their own X server.
gtest_discover_tests(runner_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
