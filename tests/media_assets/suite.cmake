# The committed sounds, bitmap fonts and particle definitions, read back by the checkers that sit
# beside their generators in tools/assets/. They need Debian's python3 with PIL; the sound checker
# also needs sox and lame (the suite's install list has them; by hand without them it reports
# itself skipped).

set(media_python "/usr/bin/python3")
set(media_tools "${CMAKE_SOURCE_DIR}/tools/assets")

add_test(NAME media_assets.fonts COMMAND "${media_python}" "${media_tools}/fonts/check_fonts.py")
add_test(NAME media_assets.particles
         COMMAND "${media_python}" "${media_tools}/particles/check_particles.py")
add_test(NAME media_assets.sounds COMMAND "${media_python}" "${media_tools}/sounds/check_sounds.py")
set_tests_properties(media_assets.sounds PROPERTIES SKIP_RETURN_CODE 77)
