# The installed game: `cmake --install` of this build into a temporary prefix gives a program that
# plays from the prefix's own files, a desktop entry that desktop-file-validate passes and the
# icons at their sizes (check_install.py). A fresh clone installed and then deleted, and the Debian
# package installed and removed with dpkg, are tools/package/check-install and check-deb.
add_test(NAME install.prefix
         COMMAND "/usr/bin/python3" "${CMAKE_CURRENT_LIST_DIR}/check_install.py" "${CMAKE_BINARY_DIR}")
set_tests_properties(install.prefix PROPERTIES TIMEOUT 300)
