# The Debian package: `cmake --build build --target package` writes
# kelmiko_<version>_<arch>.deb into the build tree from what `cmake --install`
# lays out under /usr. Its dependencies are read from the binaries by
# dpkg-shlibdeps; what the program loads by name at run time (Qt's platform
# plugins, Qt's own Finnish texts) is added by hand.
set(package_files ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${package_files})
foreach(source IN ITEMS debian/changelog kelmiko.1)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${package_files}/${name}.gz
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/data/${source} ${package_files}/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/data/${source}
    VERBATIM)
endforeach()
add_custom_target(kelmiko_package_files ALL DEPENDS ${package_files}/changelog.gz ${package_files}/kelmiko.1.gz)
add_dependencies(kelmiko_program kelmiko_package_files)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kelmiko)
install(FILES ${package_files}/changelog.gz data/debian/copyright DESTINATION ${doc_dir})
install(FILES ${package_files}/kelmiko.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kelmiko)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmiko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Finnish-language HTML source editor")
set(CPACK_PACKAGE_DESCRIPTION "Kelmiko is an HTML source editor for people who write web pages by hand.
Every open file is a document window; menu commands and small tag dialogs
put markup into the active document at the caret. The program speaks
Finnish.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelmiko developers <kelmiko@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
