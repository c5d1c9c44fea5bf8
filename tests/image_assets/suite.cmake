# The committed sprite sheets, read back by the checker beside their generator: every frame the
# game names, in the sheet that is loaded when it is used, at its size. Needs Debian's python3
# with PIL.

add_test(NAME image_assets.sheets
         COMMAND "/usr/bin/python3" "${CMAKE_SOURCE_DIR}/tools/assets/images/check.py")
