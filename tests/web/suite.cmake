# The browser build in Debian's headless Chromium, driven by puppeteer-core (tests/web/*.test.js,
# node:test). ./test makes the web build (tools/web/build) and installs the driver under build/
# (tools/web/install-test-driver) first; without them these tests are skipped with a line saying
# so. They run once, beside the release build (the sanitizers have nothing to see in the page).
if(STROKELANDER_SANITIZE)
  return()
endif()

set(WEB_TEST_ENVIRONMENT
  "STROKELANDER_WEB_BUILD=${CMAKE_SOURCE_DIR}/build/web/site"
  "STROKELANDER_RUNNER=$<TARGET_FILE:strokelander_runner>"
  "NODE_PATH=${CMAKE_SOURCE_DIR}/build/web-node/node_modules"
  "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy")

function(web_test name file)
  add_test(NAME web.${name} COMMAND node "${CMAKE_CURRENT_LIST_DIR}/${file}")
  set_tests_properties(web.${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
                       ENVIRONMENT "${WEB_TEST_ENVIRONMENT}")
endfunction()

web_test(APhoneTurnedMidStrokeKeepsTheStrokeInTheOtherLayout turn.test.js)
web_test(StageOneClearedByTouchOrMouseUnlocksStageTwoAfterAReload stage_one.test.js)
web_test(AHiddenPagePausesTheGameAndItsSoundAndComesBackPaused hidden_page.test.js)
web_test(TheAutomaticPlayerInThePageClearsAllStages autoplay.test.js)
web_test(TheBackKeyAndTheHostsServicesAnswerAsOnAPhone host.test.js)
web_test(TheBrowsersXmlParserGivesTheSameTreesAsPugixml xml.test.js)
web_test(TheTitleStageOneAndTheResultLookAsTheDesktopRunnerDrawsThem same_pixels.test.js)
web_test(ThePageInstallsStartsFastPlaysOfflineAndUpdatesItself app.test.js)
web_test(ThePageShowsItsProgressSaysWhatItCannotDoWaitsForAGestureAndKeepsOutOfTheNotch page.test.js)
web_test(TheDevelopmentServerServesOnlyTheSiteSurvivesBadRequestsAndCompresses server.test.js)
web_test(AStillScreenDrawsNothingUntilItChangesOrTheCanvasLosesItsPicture still_screen.test.js)
