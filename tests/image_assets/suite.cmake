# The committed sprite sheets, read back by the checker beside their generator: every frame the
# game names, in the sheet that is loaded when it is used, at its size. Needs Debian's python3
# with PIL.

add_test(NAME image_assets.sheets
         COMMAND "/usr/bin/python3" "${CMAKE_SOURCE_DIR}/tools/assets/images/check.py")

# Every frame name the game's code asks for, found in some committed sheet.
add_test(NAME image_assets.frame_names
         COMMAND "/usr/bin/python3" "${CMAKE_CURRENT_LIST_DIR}/frame_names.py")

# The application icons the hosts install, drawn again and compared byte for byte (a second).
add_test(NAME image_assets.icons
         COMMAND "/usr/bin/python3" "${CMAKE_SOURCE_DIR}/tools/assets/icons/check_icons.py"
                 --reproducible)
