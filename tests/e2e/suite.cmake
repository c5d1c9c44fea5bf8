# End to end: the game played through the desktop runner the way a person plays it.
# - the stroke solver that the automatic player follows (unit tests);
# - the automatic player clearing all the stages from a fresh store, and stopping with a clear
#   message on a stage that does not play;
# - the screenshot tour of every screen, portrait and landscape;
# - a real window under Xvfb, played with the mouse along the automatic player's first touches.
# The checks are Debian's python3 (with PIL) scripts beside this file.
set(E2E_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(E2E_WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/e2e")
set(E2E_PYTHON "/usr/bin/python3")
set(E2E_RUNNER "$<TARGET_FILE:strokelander_runner>")

file(GLOB e2e_unit_sources CONFIGURE_DEPENDS "${E2E_TEST_DIR}/unit/*.cpp")
add_executable(e2e_unit_tests ${e2e_unit_sources})
target_link_libraries(e2e_unit_tests PRIVATE stroke_solver GTest::gtest GTest::gtest_main)
target_compile_options(e2e_unit_tests PRIVATE ${STROKELANDER_WARNINGS})
gtest_discover_tests(e2e_unit_tests DISCOVERY_MODE PRE_TEST)

add_test(NAME e2e.autoplay
         COMMAND "${E2E_PYTHON}" "${E2E_TEST_DIR}/check_autoplay.py" "${E2E_RUNNER}" "${E2E_WORK_DIR}")
# The window check replays the first touches of this run's trace.
set_tests_properties(e2e.autoplay PROPERTIES TIMEOUT 900 FIXTURES_SETUP e2e_autoplay_trace)

# The whole game on a few more shapes of screen: a sideways 19.5:9 phone, an upright 3:4 tablet,
# a square window, the tallest upright phone and the longest sideways one, and a frame far longer,
# shown in that shape between bars (tools/autoplay_frames.py plays them all).
add_test(NAME e2e.autoplay_frames
         COMMAND "${E2E_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/autoplay_frames.py" --runner "${E2E_RUNNER}"
                 2340x1080 768x1024 1000x1000 1080x2640 2640x1080 8192x1000)
set_tests_properties(e2e.autoplay_frames PROPERTIES TIMEOUT 900)

add_test(NAME e2e.autoplay_failures
         COMMAND "${E2E_PYTHON}" "${E2E_TEST_DIR}/check_autoplay_failures.py" "${E2E_RUNNER}"
                 "${STROKELANDER_RESOURCES}" "${E2E_WORK_DIR}")
set_tests_properties(e2e.autoplay_failures PROPERTIES TIMEOUT 300)

add_test(NAME e2e.tour
         COMMAND "${E2E_PYTHON}" "${E2E_TEST_DIR}/check_tour.py" "${E2E_RUNNER}" "${E2E_WORK_DIR}")
set_tests_properties(e2e.tour PROPERTIES TIMEOUT 300)

add_test(NAME e2e.window
         COMMAND "${E2E_PYTHON}" "${E2E_TEST_DIR}/check_window.py" "${E2E_RUNNER}"
                 "${E2E_WORK_DIR}/autoplay_trace.txt" "${E2E_WORK_DIR}")
set_tests_properties(e2e.window PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED e2e_autoplay_trace)
if(STROKELANDER_SANITIZE)
  # Mesa's GL driver keeps allocations that LeakSanitizer cannot attribute: a sanitized runner
  # draws its window in software.
  set_tests_properties(e2e.window PROPERTIES
    ENVIRONMENT "SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0")
endif()
