# cmake --install <build> --prefix P: the two programs, the game's assets, and what a desktop
# needs to offer the game (launcher, icon, AppStream metadata, manual pages, licence).

include(GNUInstallDirs)

set(TESSELLE_APP_ID com.tesselle.game)
# AppStream takes screenshots only by web address: give the https address docs/game-page.png is
# published at to list it. Without one the metadata has no screenshot; the picture itself is
# installed beside the documentation either way.
set(TESSELLE_SCREENSHOT_URL "" CACHE STRING "https address of the published docs/game-page.png (optional)")
if(TESSELLE_SCREENSHOT_URL)
  if(NOT TESSELLE_SCREENSHOT_URL MATCHES "^https://")
    message(FATAL_ERROR "TESSELLE_SCREENSHOT_URL must be an https address")
  endif()
  set(TESSELLE_METAINFO_SCREENSHOTS
      "  <screenshots>\n    <screenshot type=\"default\">\n      <caption>The game page in the middle of a level</caption>\n      <image>${TESSELLE_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
else()
  set(TESSELLE_METAINFO_SCREENSHOTS "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/desktop/${TESSELLE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${TESSELLE_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the changelog are installed compressed, as Debian wants them.
set(tesselle_compressed)
foreach(source docs/man/tesselle.6 docs/man/tesselle-server.1 desktop/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${PROJECT_BINARY_DIR}/desktop/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${source} > ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND tesselle_compressed ${output})
endforeach()
add_custom_target(tesselle_install_files ALL DEPENDS ${tesselle_compressed})

if(NOT TESSELLE_TEST_LABEL_FILTER)
  install(TARGETS tesselle tesselle-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The contents of assets/ make the asset folder (engine/assets/AssetRoot.h); the sources and the
# tests' own files stay behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tesselle
  PATTERN src EXCLUDE
  PATTERN Tests EXCLUDE
  PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/server/config/default.json DESTINATION ${CMAKE_INSTALL_DATADIR}/tesselle-server)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/${TESSELLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${TESSELLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/icons/${size}x${size}/${TESSELLE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/src/icon/${TESSELLE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${PROJECT_BINARY_DIR}/desktop/tesselle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/desktop/tesselle-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(tesselle_docdir ${CMAKE_INSTALL_DATADIR}/doc/tesselle)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${tesselle_docdir} RENAME copyright)
install(FILES ${PROJECT_BINARY_DIR}/desktop/changelog.gz ${PROJECT_SOURCE_DIR}/docs/game-page.png
        DESTINATION ${tesselle_docdir})
