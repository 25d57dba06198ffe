# `cmake --install build --prefix P`: the programs in P/bin, the shipped data in
# P/share/vornsozluk (copied into each user's data folder on the first start), the desktop
# entry, the icon, the AppStream metainfo and the manual page of vorn.
# `cpack -G DEB` in the build folder packs the same files as a Debian package for /usr.
include(GNUInstallDirs)

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
install(TARGETS vornsozluk vorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vornsozluk
        PATTERN .gitkeep EXCLUDE)
install(FILES ${pkg}/vornsozluk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/org.vornsozluk.VornSozluk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg}/vornsozluk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB icon_pngs RELATIVE ${pkg}/icons ${pkg}/icons/*.png)
foreach(png ${icon_pngs})
  get_filename_component(size ${png} NAME_WE)
  install(FILES ${pkg}/icons/${png} RENAME vornsozluk.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(${pkg}/vorn.1.in ${CMAKE_BINARY_DIR}/vorn.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vorn.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME vornsozluk)
set(CPACK_PACKAGE_VENDOR "Vorn Sözlük")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dictionary and vocabulary trainer that speaks the words you look up")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vorn Sözlük developers <vornsozluk@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The first line of the package description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Vorn Sözlük keeps bilingual word files (English-Turkish and Turkish-English come
with it) and looks words up as you type, select or copy them anywhere; it speaks
them through espeak-ng and keeps a history of what you looked up for review.
The command-line companion vorn reads and writes its files and imports dictd
dictionaries.")
# The libraries come from dpkg-shlibdeps (the X11 platform plugin and the JPEG reader are in
# libqt6gui6, the sound plugins in libqt6multimedia6); the voices are data, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data")
# Without these the program still runs: Qt's own texts stay English, exports and shots are not
# opened by the desktop's program, the report takes another font, native Wayland is not offered.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, fonts-dejavu-core, qt6-wayland")
include(CPack)
