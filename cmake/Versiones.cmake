# The release history (resources/escritorio/versiones) read into what the
# package says of each release: the AppStream metainfo's <releases>
# (TARVO_RELEASES_XML) and the Debian changelog (TARVO_CHANGELOG_DEBIAN), and
# the date of this release (TARVO_FECHA_VERSION, YYYY-MM-DD) for the manual
# pages. The newest release must be the version of project().

set(TARVO_FICHERO_VERSIONES ${CMAKE_SOURCE_DIR}/resources/escritorio/versiones)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARVO_FICHERO_VERSIONES})
file(STRINGS ${TARVO_FICHERO_VERSIONES} tarvo_lineas_versiones ENCODING UTF-8)

# The day of the week of a date, as RFC 5322 names it (Zeller's congruence).
function(tarvo_dia_semana anio mes dia salida)
  if(mes LESS 3)
    math(EXPR mes "${mes} + 12")
    math(EXPR anio "${anio} - 1")
  endif()
  math(EXPR siglo "${anio} / 100")
  math(EXPR resto "${anio} % 100")
  math(EXPR h "(${dia} + (13 * (${mes} + 1)) / 5 + ${resto} + ${resto} / 4 + ${siglo} / 4 + 5 * ${siglo}) % 7")
  set(nombres Sat Sun Mon Tue Wed Thu Fri)
  list(GET nombres ${h} nombre)
  set(${salida} ${nombre} PARENT_SCOPE)
endfunction()

set(TARVO_RELEASES_XML "")
set(TARVO_CHANGELOG_DEBIAN "")
set(tarvo_version_anterior "")
set(tarvo_fecha_anterior "")
foreach(linea IN LISTS tarvo_lineas_versiones)
  if(linea MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT linea MATCHES "^([0-9]+(\\.[0-9]+)+) ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]) ([^ ].*)$")
    message(FATAL_ERROR "${TARVO_FICHERO_VERSIONES}: not \"VERSION YYYY-MM-DD what changed\": ${linea}")
  endif()
  set(version ${CMAKE_MATCH_1})
  set(anio ${CMAKE_MATCH_3})
  set(mes ${CMAKE_MATCH_4})
  set(dia ${CMAKE_MATCH_5})
  set(cambio "${CMAKE_MATCH_6}")
  set(fecha "${anio}-${mes}-${dia}")
  string(LENGTH "${cambio}" largo)
  if(largo GREATER 76)
    message(FATAL_ERROR "${TARVO_FICHERO_VERSIONES}: what changed in ${version} is longer than 76 characters")
  endif()
  if(tarvo_version_anterior STREQUAL "")
    if(NOT version VERSION_EQUAL PROJECT_VERSION)
      message(FATAL_ERROR "${TARVO_FICHERO_VERSIONES}: the newest release is ${version}, "
                          "but project() in CMakeLists.txt says ${PROJECT_VERSION}; give the release a line there")
    endif()
    set(TARVO_FECHA_VERSION ${fecha})
  elseif(NOT version VERSION_LESS tarvo_version_anterior OR fecha STRGREATER tarvo_fecha_anterior)
    message(FATAL_ERROR "${TARVO_FICHERO_VERSIONES}: ${version} (${fecha}) is not older than the line above it")
  endif()
  set(tarvo_version_anterior ${version})
  set(tarvo_fecha_anterior ${fecha})

  # The text as XML reads it.
  set(cambio_xml "${cambio}")
  string(REPLACE "&" "&amp;" cambio_xml "${cambio_xml}")
  string(REPLACE "<" "&lt;" cambio_xml "${cambio_xml}")
  string(REPLACE ">" "&gt;" cambio_xml "${cambio_xml}")
  string(APPEND TARVO_RELEASES_XML
         "    <release version=\"${version}\" date=\"${fecha}\">\n"
         "      <description>\n        <p>${cambio_xml}</p>\n      </description>\n    </release>\n")

  math(EXPR numero_mes "${mes} + 0")
  math(EXPR numero_dia "${dia} + 0")
  tarvo_dia_semana(${anio} ${numero_mes} ${numero_dia} semana)
  set(meses Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR indice_mes "${numero_mes} - 1")
  list(GET meses ${indice_mes} nombre_mes)
  string(APPEND TARVO_CHANGELOG_DEBIAN
         "tarvo (${version}-1) stable; urgency=medium\n\n  * ${cambio}\n\n"
         " -- ${TARVO_MANTENEDOR}  ${semana}, ${dia} ${nombre_mes} ${anio} 00:00:00 +0000\n\n")
endforeach()
if(NOT DEFINED TARVO_FECHA_VERSION)
  message(FATAL_ERROR "${TARVO_FICHERO_VERSIONES} names no release")
endif()
string(REGEX REPLACE "\n\n$" "\n" TARVO_CHANGELOG_DEBIAN "${TARVO_CHANGELOG_DEBIAN}")
# As a manual page's source writes it.
string(REPLACE "-" "\\-" TARVO_FECHA_MANUAL "${TARVO_FECHA_VERSION}")
