# The Debian package (`make package` here or at the top): the program, its
# library and tarvo-setup in /opt/tarvo, the menu entry with the program's
# icon. It makes no installation, which needs a database password: its
# description says how.

set(TARVO_MANTENEDOR "TARVO developers <tarvo@example.org>" CACHE STRING
    "Maintainer field of the Debian package: the name and address of whoever publishes it")

# The menu entry points at the program where it is installed: written at
# install time, when the prefix is known.
install(CODE "
  set(TARVO_CARPETA \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/resources/escritorio/tarvo.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/escritorio/tarvo.desktop\" @ONLY)
  file(INSTALL DESTINATION \"/usr/share/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/escritorio/tarvo.desktop\")
")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/hicolor/ DESTINATION /usr/share/icons/hicolor)

# What only the package carries: its copyright and change log, and the
# notes for lintian.
set(TARVO_CAMBIOS ${CMAKE_BINARY_DIR}/escritorio/changelog.Debian)
string(TIMESTAMP TARVO_FECHA "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${TARVO_CAMBIOS}
     "tarvo (${PROJECT_VERSION}-1) stable; urgency=medium\n\n"
     "  * TARVO ${PROJECT_VERSION}.\n\n"
     " -- ${TARVO_MANTENEDOR}  ${TARVO_FECHA}\n")
execute_process(COMMAND gzip -9nf ${TARVO_CAMBIOS} RESULT_VARIABLE TARVO_GZIP)
if(NOT TARVO_GZIP EQUAL 0)
  message(FATAL_ERROR "cannot compress ${TARVO_CAMBIOS}")
endif()
install(FILES ${TARVO_CAMBIOS}.gz ${CMAKE_SOURCE_DIR}/resources/escritorio/copyright
        DESTINATION /usr/share/doc/tarvo COMPONENT paquete EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/resources/escritorio/lintian-overrides DESTINATION /usr/share/lintian/overrides
        RENAME tarvo COMPONENT paquete EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/tarvo)
set(CPACK_INSTALL_PREFIX /opt/tarvo)
# Files installed to absolute places (the menu entry, the icons) go into
# the package too.
set(CPACK_SET_DESTDIR ON)
# The whole program and, on top, what only the package carries.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};TARVO;ALL;/;${CMAKE_BINARY_DIR};TARVO;paquete;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVO_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries load; Qt's platform plugins are not among
# them, and without them the program shows no window; nor is Qt's Spanish
# translation, without which Qt's own windows (print preview, file dialog)
# speak English.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS opt/tarvo)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "general data of an organisation for the ZELTIRA 2005 programme")
set(CPACK_PACKAGE_DESCRIPTION
    "TARVO records an organisation's general data for the ZELTIRA employment-subsidy
programme (identification, legal representatives, addresses, notification
contact, bank accounts, activities and delivered documents), checks them for
completeness, prints a creditor form for each new bank account and exports them
to a file that the programme's application forms load. Its screens are in
Spanish and in Basque.

The package installs the program in /opt/tarvo, but no installation: that
needs a database password. Make one, for the members of a group, with
  sudo /opt/tarvo/tarvo-setup --ask-password --empty --group GROUP /opt/tarvo")
include(CPack)
