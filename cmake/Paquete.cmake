# What the desktop and the system know of the program (its menu entry and
# icon, its manual pages, its AppStream metainfo) and the Debian package
# (`make package` here or at the top): the program, its library and
# tarvo-setup in /opt/tarvo, the rest in /usr/share. It makes no
# installation, which needs a database password: its description says how.
#
# A plain `cmake --install` keeps within its prefix: the desktop's files go
# to PREFIX/share. Only the package puts them in /usr/share (the component
# `paquete`, which nothing but the package installs).

set(TARVO_MANTENEDOR "TARVO developers <tarvo@example.org>" CACHE STRING
    "Maintainer field of the Debian package: the name and address of whoever publishes it")
set(TARVO_ID_APPSTREAM "org.example.tarvo" CACHE STRING
    "AppStream component id: the publisher's domain name reversed, then tarvo")
set(TARVO_WEB "https://tarvo.example.org/" CACHE STRING
    "The publisher's web address for TARVO, ending in /: the pictures of docs/ are published there")
string(REGEX REPLACE " *<.*" "" TARVO_DESARROLLADOR "${TARVO_MANTENEDOR}")
include(${CMAKE_CURRENT_LIST_DIR}/Versiones.cmake)

# The manual pages, written in man(7) source: the version filled in and
# compressed as Debian wants them.
set(TARVO_MANUALES)
foreach(pagina tarvo-setup.1 TARVO.1)
  configure_file(${CMAKE_SOURCE_DIR}/resources/man/${pagina}.in ${CMAKE_BINARY_DIR}/man/${pagina} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${pagina}.gz
                     COMMAND gzip -9nf -k ${pagina}
                     DEPENDS ${CMAKE_BINARY_DIR}/man/${pagina}
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
                     COMMENT "Compressing the manual page ${pagina}")
  list(APPEND TARVO_MANUALES ${CMAKE_BINARY_DIR}/man/${pagina}.gz)
endforeach()
add_custom_target(tarvo_manuales ALL DEPENDS ${TARVO_MANUALES})

set(TARVO_METAINFO ${CMAKE_BINARY_DIR}/escritorio/${TARVO_ID_APPSTREAM}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/resources/escritorio/tarvo.metainfo.xml.in ${TARVO_METAINFO} @ONLY)

# The desktop's files, under the prefix and (in the package) in /usr/share.
# The menu entry points at the program where it is installed: written at
# install time, when the prefix is known, into a file of this install alone.
foreach(destino "share;escritorio" "/usr/share;paquete")
  list(GET destino 0 compartido)
  list(GET destino 1 componente)
  if(componente STREQUAL "paquete")
    set(solo_paquete EXCLUDE_FROM_ALL)
    set(raiz_entrada "${compartido}")
  else()
    set(solo_paquete)
    set(raiz_entrada "\${CMAKE_INSTALL_PREFIX}/${compartido}")
  endif()
  install(CODE "
    set(TARVO_CARPETA \"\${CMAKE_INSTALL_PREFIX}\")
    string(RANDOM LENGTH 12 unica)
    set(entrada \"${CMAKE_BINARY_DIR}/escritorio/instalar-\${unica}/tarvo.desktop\")
    configure_file(\"${CMAKE_SOURCE_DIR}/resources/escritorio/tarvo.desktop.in\" \"\${entrada}\" @ONLY)
    file(INSTALL DESTINATION \"${raiz_entrada}/applications\" TYPE FILE
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES \"\${entrada}\")
    get_filename_component(carpeta_entrada \"\${entrada}\" DIRECTORY)
    file(REMOVE_RECURSE \"\${carpeta_entrada}\")
  " COMPONENT ${componente} ${solo_paquete})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/hicolor/ DESTINATION ${compartido}/icons/hicolor
          COMPONENT ${componente} ${solo_paquete})
  install(FILES ${TARVO_MANUALES} DESTINATION ${compartido}/man/man1 COMPONENT ${componente} ${solo_paquete})
  install(FILES ${TARVO_METAINFO} DESTINATION ${compartido}/metainfo COMPONENT ${componente} ${solo_paquete})
endforeach()

# What only the package carries: its copyright and change log (an entry
# for each release of resources/escritorio/versiones), and the notes for
# lintian.
set(TARVO_CAMBIOS ${CMAKE_BINARY_DIR}/escritorio/changelog.Debian)
file(WRITE ${TARVO_CAMBIOS} "${TARVO_CHANGELOG_DEBIAN}")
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
# The program (the component without a name) and, on top, the desktop's
# files in /usr/share and what only the package carries.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};TARVO;Unspecified;/;${CMAKE_BINARY_DIR};TARVO;paquete;/")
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
# On purge, the postrm says what stays in /opt/tarvo.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/resources/escritorio/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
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
  sudo /opt/tarvo/tarvo-setup --ask-password --empty --group GROUP /opt/tarvo

Removing the package, even purging it, leaves what tarvo-setup made in
/opt/tarvo (TARVO.ini, TARVO.key, datos/ with the databases, exportar/ and
the rest) as it is: those are the users' data. Remove them by hand once they
are no longer needed.")
include(CPack)
