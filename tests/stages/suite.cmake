# The stage tool: its rules and commands on small stage files written by the tests, and the tool
# itself proving every committed stage.
file(GLOB stages_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_executable(stages_tests ${stages_test_sources})
target_link_libraries(stages_tests PRIVATE stage_checks GTest::gtest GTest::gtest_main)
target_include_directories(stages_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
target_compile_options(stages_tests PRIVATE ${STROKELANDER_WARNINGS})
target_compile_definitions(stages_tests PRIVATE STROKELANDER_RESOURCES="${STROKELANDER_RESOURCES}")
gtest_discover_tests(stages_tests DISCOVERY_MODE PRE_TEST)

add_test(NAME stages.check_committed
         COMMAND stages_tool check "${STROKELANDER_RESOURCES}/data/maps")

# Tiled itself opens every committed stage and reads both of its figures.
add_test(NAME stages.tiled_opens
         COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_tiled_opens.py"
                 "${STROKELANDER_RESOURCES}/data/maps")
