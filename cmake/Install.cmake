# What `cmake --install` puts where, under any prefix: the two programs, their manual pages, the
# desktop entry with its icon and AppStream metadata, the bash completions and the README. The
# Debian package (debian/) is this install, so tests/packaging/expected-files.txt lists it.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)

# The desktop entry and the AppStream metadata are named after the application's id.
set(TAMBRI_APP_ID org.tambri.tambri)
# The sizes of the hicolor theme's bitmap icons.
set(TAMBRI_ICON_SIZES 16 32 48 64 128 256)

tambri_icon_pngs(tambri_icons
  NAME tambri
  IMAGE ${PROJECT_SOURCE_DIR}/icon/ICON.IMG
  OUTPUT_DIR ${CMAKE_BINARY_DIR}/icons
  SIZES ${TAMBRI_ICON_SIZES})

install(TARGETS tambri tambri-img RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/tambri.1 man/tambri-img.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES dist/${TAMBRI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${TAMBRI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS TAMBRI_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/tambri-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tambri.png)
endforeach()
install(FILES dist/completion/tambri dist/completion/tambri-img
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
