# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of the same files. The programs read nothing of their
# own at run time: the console font is the system's (console-data).
# The manual pages and the changelog go in gzipped, the copyright in
# Debian's machine-readable format (cmake/package/), as Debian's tools
# expect of a package.
include(GNUInstallDirs)

set(krv_packed ${CMAKE_BINARY_DIR}/packed)
configure_file(cmake/package/changelog.in ${krv_packed}/changelog @ONLY)
set(krv_gzipped)
foreach(source IN ITEMS ${CMAKE_SOURCE_DIR}/docs/man/packview.1 ${CMAKE_SOURCE_DIR}/docs/man/appgen.1
                        ${krv_packed}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${krv_packed}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${krv_packed}/${name}.gz
            -P ${CMAKE_SOURCE_DIR}/cmake/package/gzip_file.cmake
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/package/gzip_file.cmake VERBATIM)
  list(APPEND krv_gzipped ${krv_packed}/${name}.gz)
endforeach()
add_custom_target(krv_gzipped_docs ALL DEPENDS ${krv_gzipped})

install(TARGETS packview appgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${krv_packed}/packview.1.gz ${krv_packed}/appgen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB demo_pack CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.KRV)
install(FILES ${demo_pack} ${KRV_DEMO_ZIP} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane/demo)
install(FILES README.md docs/quirks.md cmake/package/copyright ${krv_packed}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Korvane <packages@korvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ANSI art pack viewer and application generator")
set(CPACK_PACKAGE_DESCRIPTION
    "The two text-mode programs the ANSI art group Korvane hands out with its
art packs, behaving as on a DOS PC with a VGA screen, full-screen in a
terminal or in a window: packview, the art pack viewer (title screen with
palette fades, a file picker with the SAUCE record of each file, playback
through its own ANSI emulator), and appgen, the application generator (a
menu and three forms writing plain-text application files).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries the binaries link, as dpkg-shlibdeps finds them, and
# SDL 2, which the window opens by name when it starts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
# The window and the PNG pictures draw in its standard 8 x 16 console font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS console-data)
include(CPack)
