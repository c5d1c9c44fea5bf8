# What `cmake --install` (and ./play --install PREFIX, and the Debian package) puts under the
# prefix: the runner, the resources with the build's font among them, the desktop entry and the
# icons. The runner finds the resources and its window icon from its own folder
# (host/common/GameFolders.h), so the prefix may be anywhere.
install(TARGETS strokelander_runner RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${STROKELANDER_RESOURCES}/" DESTINATION "${STROKELANDER_INSTALL_RESOURCES}")
# The font is a copy the build took from fonts-comfortaa; the install keeps the file, not a link.
install(FILES "${STROKELANDER_BUILT_RESOURCES}/fonts/Quorin_Basic.ttf"
        DESTINATION "${STROKELANDER_INSTALL_RESOURCES}/fonts")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/strokelander.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 48 128 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/host/icons/strokelander-${size}.png"
          DESTINATION "${STROKELANDER_INSTALL_ICONS}/${size}x${size}/apps" RENAME strokelander.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/host/icons/strokelander.svg"
        DESTINATION "${STROKELANDER_INSTALL_ICONS}/scalable/apps")
