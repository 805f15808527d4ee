# `cmake --install` lays the game out in a standard prefix:
#   bin/scrapdays, lib/scrapdays/ (the layers' shared libraries), share/scrapdays/assets,
#   share/scrapdays/fonts (the UI font and its licence), share/applications, share/icons.
# The game looks for its assets in ../share/scrapdays beside its own folder, so the tree can be
# moved as a whole. CPack turns the same layout into a .deb (see the README).
include(GNUInstallDirs)

set(SCRAPDAYS_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/scrapdays)
set_target_properties(scrapdays PROPERTIES INSTALL_RPATH "$ORIGIN/../${SCRAPDAYS_PRIVATE_LIBDIR}")
foreach(lib scrapdays_engine scrapdays_framework scrapdays_game)
  set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()

install(TARGETS scrapdays RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS scrapdays_engine scrapdays_framework scrapdays_game LIBRARY DESTINATION ${SCRAPDAYS_PRIVATE_LIBDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/scrapdays/assets)

# The UI font goes with the game, so an installed tree needs no font package; its licence travels
# with it.
find_file(SCRAPDAYS_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(SCRAPDAYS_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
if(SCRAPDAYS_FONT_FILE)
  install(FILES ${SCRAPDAYS_FONT_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/scrapdays/fonts)
  if(SCRAPDAYS_FONT_LICENCE)
    install(FILES ${SCRAPDAYS_FONT_LICENCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/scrapdays/fonts
            RENAME DejaVuSans.copyright)
  endif()
else()
  message(WARNING "DejaVuSans.ttf not found; the installed game will look for the system font")
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/scrapdays.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/scrapdays.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME scrapdays)
set(CPACK_PACKAGE_VENDOR "Scrapdays team")
set(CPACK_PACKAGE_CONTACT "Scrapdays team <scrapdays@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down survival action game")
set(CPACK_PACKAGE_DESCRIPTION
    "Move a survivor through a map held by zombies, scavenge scrap, pharma and food, turn them into bottle caps at a camp and spend them on weapons.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries (SDL2, SDL2_ttf, Bullet, Recast/Detour, fmt, the C++ runtime) are read from
# what the binaries link, so the list matches the distribution the package is built on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
include(CPack)
