# Stages played headless by the desktop runner from a fresh store (`--stage N`), each run's timed
# trace checked against its expectations by the front-screen checker (check_runs.py --timed).
if(NOT TARGET strokelander_runner)
  return()
endif()

set(GAMEPLAY_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/../runner/scripts/game")
set(GAMEPLAY_CHECK "${CMAKE_CURRENT_LIST_DIR}/../frontscreens/check_runs.py")

function(gameplay_test name stage run)
  add_test(NAME gameplay.${name}
           COMMAND /usr/bin/python3 "${GAMEPLAY_CHECK}" "$<TARGET_FILE:strokelander_runner>" --timed
                   --stage ${stage} "${GAMEPLAY_SCRIPTS}/${run}.script" "${GAMEPLAY_SCRIPTS}/${run}.expect")
  set_tests_properties(gameplay.${name} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

gameplay_test(StageOneFromTheFirstTapToTheResultScreen 1 stage1_clear)
gameplay_test(StageOneBackgroundedMidStrokeComesBackPaused 1 stage1_background)

# The pictures of a play of stage 1, kept in the build folder for people to look at.
add_test(NAME gameplay.StageOneScreenshotsShowTheFigureTheStrokeAndTheOverlays
         COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_screens.py"
                 "$<TARGET_FILE:strokelander_runner>" "${GAMEPLAY_SCRIPTS}/stage1_screens.script"
                 "${CMAKE_BINARY_DIR}/gameplay-screenshots")
set_tests_properties(gameplay.StageOneScreenshotsShowTheFigureTheStrokeAndTheOverlays PROPERTIES
                     TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The finger bar reaches the finger on the longest segment of the last stage and of the first, on a
# 16:9 phone and on the tallest one.
add_test(NAME gameplay.TheFingerBarReachesTheFingerOnTheLongestSegment
         COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_finger_bar.py"
                 "$<TARGET_FILE:strokelander_runner>" "${STROKELANDER_RESOURCES}/data/maps"
                 540x960 1080x2640)
set_tests_properties(gameplay.TheFingerBarReachesTheFingerOnTheLongestSegment PROPERTIES
                     TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The heads-up column of a sideways game screen reaches the picture's right edge on every
# sideways frame, between bars too.
add_test(NAME gameplay.TheSidewaysColumnReachesThePicturesRightEdge
         COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_column_edge.py"
                 "$<TARGET_FILE:strokelander_runner>")
set_tests_properties(gameplay.TheSidewaysColumnReachesThePicturesRightEdge PROPERTIES
                     TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
