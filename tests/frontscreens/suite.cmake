# The front screens played headless by the desktop runner from a fresh (or seeded) store: each test
# runs one or more scripts of tests/runner/scripts/front on the same store, as restarts of the game,
# and checks every run's trace (check_runs.py).
if(NOT TARGET strokelander_runner)
  return()
endif()

set(FRONT_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/../runner/scripts/front")
set(FRONT_CHECK "${CMAKE_CURRENT_LIST_DIR}/check_runs.py")

function(front_screen_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEED" "RUNS")
  set(command /usr/bin/python3 "${FRONT_CHECK}" "$<TARGET_FILE:strokelander_runner>")
  if(arg_SEED)
    list(APPEND command --seed "${FRONT_SCRIPTS}/${arg_SEED}")
  endif()
  foreach(run ${arg_RUNS})
    list(APPEND command "${FRONT_SCRIPTS}/${run}.script" "${FRONT_SCRIPTS}/${run}.expect")
  endforeach()
  add_test(NAME front.${name} COMMAND ${command})
  set_tests_properties(front.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

front_screen_test(TitleToStageSelectAndBack RUNS title_select_back)
front_screen_test(HelpOpensAndCloses RUNS help_open_close)
front_screen_test(SoundSwitchSurvivesARestart RUNS sound_off sound_off_restart)
front_screen_test(SecondPageAfterTwentyOneUnlocks SEED unlock21.store RUNS unlock21)
