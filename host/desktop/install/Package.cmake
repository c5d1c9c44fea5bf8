# The Debian package of the installed game: `cpack -G DEB` in the build folder (tools/package/
# check-deb builds it, installs it with dpkg and removes it again). Its dependencies are the shared
# libraries the runner links, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME strokelander)
set(CPACK_PACKAGE_VENDOR "Strokelander")
set(CPACK_PACKAGE_CONTACT "Strokelander developers <strokelander@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-stroke drawing puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Each of the 100 stages is a figure of numbered points joined by \
lines: trace every line exactly once, in one stroke, to open the next.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug information for the developers; the package is the game.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
