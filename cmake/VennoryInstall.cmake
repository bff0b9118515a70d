# Installing and packaging: `cmake --install BUILD [--prefix DIR]` lays the program out in
# the standard folders, `cpack -G DEB` (run in BUILD) wraps the same files into a Debian
# package. The help page goes to the shared data folder: an installed executable sits in a
# folder nobody may write, and the program looks for the installed copy there (the program
# directory's own Help/ still wins, so that a portable copy keeps working).
include(GNUInstallDirs)
# Installing copies what has been built and builds nothing more: the package needs only the
# executable, and the test build's "all" holds every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(VENNORY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(VENNORY_APP_ID org.vennory.Vennory)

install(TARGETS vennory RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vennory/Help)
# The program finds that copy from its own folder, whatever prefix it is installed under.
file(RELATIVE_PATH VENNORY_INSTALLED_HELP ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/vennory/Help/Help.htm)
target_compile_definitions(vennory_home PRIVATE VENNORY_INSTALLED_HELP="${VENNORY_INSTALLED_HELP}")

install(FILES ${VENNORY_PACKAGING_DIR}/${VENNORY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VENNORY_PACKAGING_DIR}/${VENNORY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The shared MIME types of the table files; the package's triggers (shared-mime-info's and
# desktop-file-utils') rebuild the databases that find them.
install(FILES ${VENNORY_PACKAGING_DIR}/${VENNORY_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${VENNORY_PACKAGING_DIR}/vennory.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VENNORY_PACKAGING_DIR}/vennory.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vennory)

# The PNG sizes are rendered from the SVG by resources/tools/draw-resources.sh.
set(VENNORY_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${VENNORY_ICON_SIZES})
  install(FILES ${VENNORY_PACKAGING_DIR}/icons/${size}/vennory.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VENNORY_PACKAGING_DIR}/vennory.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# ---------------------------------------------------------------- Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vennory)
set(CPACK_PACKAGE_VENDOR "The Vennory developers")
set(CPACK_PACKAGE_CONTACT "The Vennory developers <vennory@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make and print sheets of Code 39 barcode labels")
set(CPACK_PACKAGE_DESCRIPTION
    "Vennory fills a data table with serial numbers, renders one Code 39 label picture per copy,\nlays the pictures out on a sheet of labels and previews, prints, saves and exports it.\nIts window is in Chinese; a command line does the same jobs without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from the binary (dpkg-shlibdeps, from dpkg-dev: libzxing2 among them,
# for the label check, with the version the build was linked against); the fonts the labels
# and the window are drawn with, and Qt's own Chinese texts for its dialogs, are read at
# run time and so have to be named. Qt PDF (vennory verify) comes through the binary; it is
# named too, as the one library the program loads for other programs' files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-liberation, qt6-translations-l10n, libqt6pdf6")
# The label-template library (vennory stock, label-stock printing) is data read when found:
# without it the program runs with the operator's own products only, so it is recommended,
# not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "glabels-data")
include(CPack)
