#!/bin/sh
# Builds the Debian package of the build folder BUILD (already built) into a
# temporary folder, unpacks it with dpkg -x and checks it: the files and
# their modes, the menu entry (desktop-file-validate), the manual pages (man
# --warnings), the AppStream metainfo (appstreamcli), the control fields and
# the postrm, the unpacked tool making an installation with the library
# beside it, the version (VERSION, project()'s in CMakeLists.txt) in the
# package, its change log and both programs' --version, and lintian without
# errors.
#
#   tests/paquete/probar-paquete.sh BUILD VERSION
set -eu

build=$1
version=$2
for herramienta in cpack dpkg-deb desktop-file-validate lintian dpkg-shlibdeps readelf man appstreamcli; do
    if ! command -v "$herramienta" >/dev/null; then
        echo "FAIL: $herramienta is missing (scripts/install-deps installs it)"
        exit 1
    fi
done

. "$(dirname "$0")/comun.sh"

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/salida" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
set -- "$tmp"/salida/tarvo_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: no single tarvo_*.deb in $tmp/salida"; exit 1; }
deb=$1
echo "package: $(basename "$deb")"

raiz=$tmp/raiz
dpkg -x "$deb" "$raiz"

# The files, with the modes a package gives them.
while read -r modo ruta; do
    if [ ! -e "$raiz/$ruta" ]; then
        falla "$ruta is not in the package"
    elif [ "$(stat -c %a "$raiz/$ruta")" != "$modo" ]; then
        falla "$ruta has mode $(stat -c %a "$raiz/$ruta"), not $modo"
    fi
done <<LISTA
755 opt/tarvo/TARVO
755 opt/tarvo/tarvo-setup
644 opt/tarvo/libtarvolib.so.$version
644 usr/share/applications/tarvo.desktop
644 usr/share/icons/hicolor/16x16/apps/tarvo.png
644 usr/share/icons/hicolor/48x48/apps/tarvo.png
644 usr/share/icons/hicolor/256x256/apps/tarvo.png
644 usr/share/doc/tarvo/copyright
644 usr/share/doc/tarvo/changelog.Debian.gz
644 usr/share/man/man1/tarvo-setup.1.gz
644 usr/share/man/man1/TARVO.1.gz
644 opt/tarvo/share/tarvo/informes/ficha_acreedor.html
644 opt/tarvo/share/tarvo/informes/resumen_entidad.html
LISTA
[ -L "$raiz/opt/tarvo/libtarvolib.so.1" ] || falla "opt/tarvo/libtarvolib.so.1 is no link to the library"
# Only the program's own files: no installation, no compiler's link, and
# under opt/tarvo/share the report templates alone (the desktop's files go
# to /usr/share).
for sobra in opt/tarvo/TARVO.ini opt/tarvo/TARVO.key opt/tarvo/datos opt/tarvo/informes opt/tarvo/libtarvolib.so; do
    [ ! -e "$raiz/$sobra" ] || falla "$sobra should not be in the package"
done
otros=$(cd "$raiz/opt/tarvo" && find share ! -type d ! -path 'share/tarvo/informes/*' 2>/dev/null || true)
[ -z "$otros" ] || falla "opt/tarvo/share holds more than the report templates: $otros"
for binario in TARVO tarvo-setup libtarvolib.so.$version; do
    if readelf -S "$raiz/opt/tarvo/$binario" | grep -q '\.symtab'; then
        falla "$binario is not stripped"
    fi
done

# One version: the package's, its change log's newest entry, the programs'.
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || falla "the package's version is $(dpkg-deb -f "$deb" Version), not $version-1"
[ "$(basename "$deb")" = "tarvo_${version}-1_$(dpkg-deb -f "$deb" Architecture).deb" ] || falla "the package is named $(basename "$deb")"
cambios=$(zcat "$raiz/usr/share/doc/tarvo/changelog.Debian.gz" 2>/dev/null || true)
[ "$(printf '%s\n' "$cambios" | head -1)" = "tarvo ($version-1) stable; urgency=medium" ] \
    || falla "the change log's newest entry is not $version-1: $(printf '%s\n' "$cambios" | head -1)"
# Every release of the history has its entry, newest first, each signed with a date.
[ "$(printf '%s\n' "$cambios" | grep -c '^tarvo (')" -eq "$(printf '%s\n' "$cambios" | grep -c '^ -- .*  [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]\{4\} ')" ] \
    || falla "a change log entry has no dated signature"
printf '%s\n' "$cambios" | grep -q '^tarvo (1\.0-1) ' || falla "the change log has no entry for the earlier release 1.0"
for programa in tarvo-setup TARVO; do
    primera=$(LD_LIBRARY_PATH= QT_QPA_PLATFORM=offscreen "$raiz/opt/tarvo/$programa" --version 2>&1 | head -1 || true)
    [ "$primera" = "$programa $version" ] || falla "$programa --version says \"$primera\", not \"$programa $version\""
done

# The menu entry.
entrada=$raiz/usr/share/applications/tarvo.desktop
if ! desktop-file-validate "$entrada"; then
    falla "desktop-file-validate refuses tarvo.desktop"
fi
for linea in 'Type=Application' 'Exec=/opt/tarvo/TARVO' 'Icon=tarvo' 'Terminal=false' \
             'Name[es]=ZELTIRA 2005 - Datos generales' 'Name[eu]=ZELTIRA 2005 - Datu orokorrak'; do
    grep -qxF "$linea" "$entrada" || falla "tarvo.desktop lacks the line $linea"
done
for idioma in es eu; do
    grep -q "^Comment\\[$idioma\\]=." "$entrada" || falla "tarvo.desktop has no Comment[$idioma]"
done

# The manual pages: groff finds nothing to warn about, and the page of
# tarvo-setup names every option its --help lists.
for pagina in "$raiz"/usr/share/man/man1/*.1.gz; do
    [ -f "$pagina" ] || continue
    if ! avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pagina" 2>&1 >/dev/null) \
        || [ -n "$avisos" ]; then
        falla "man --warnings: $(basename "$pagina"): $avisos"
    fi
done
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$raiz/usr/share/man/man1/tarvo-setup.1.gz" 2>/dev/null || true)
for opcion in $(LC_ALL=C "$raiz/opt/tarvo/tarvo-setup" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$manual" | grep -q -- "$opcion" || falla "tarvo-setup(1) does not name $opcion"
done
printf '%s\n' "$(LC_ALL=C.UTF-8 man -l "$raiz/usr/share/man/man1/TARVO.1.gz" 2>/dev/null)" | grep -q ENVIRONMENT \
    || falla "TARVO(1) has no ENVIRONMENT section"

# The AppStream metainfo: valid, naming the menu entry of the package, its
# name, summary and every screenshot's caption in Spanish and in Basque.
set -- "$raiz"/usr/share/metainfo/*.metainfo.xml
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    falla "no single metainfo file in usr/share/metainfo"
else
    metainfo=$1
    [ "$(stat -c %a "$metainfo")" = 644 ] || falla "$(basename "$metainfo") has mode $(stat -c %a "$metainfo")"
    if ! appstreamcli validate --no-net "$metainfo"; then
        falla "appstreamcli refuses $(basename "$metainfo")"
    fi
    if ! appstreamcli validate-tree --no-net "$raiz"; then
        falla "appstreamcli refuses the package's tree"
    fi
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || falla "$(basename "$metainfo") is not named after its id $id"
    escritorio=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ -n "$escritorio" ] && [ -f "$raiz/usr/share/applications/$escritorio" ] \
        || falla "the metainfo's desktop id \"$escritorio\" is not a menu entry of the package"
    grep -q '<project_license>.' "$metainfo" || falla "the metainfo has no licence"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" || falla "the metainfo has no release $version"
    capturas=$(grep -c '<screenshot[ >]' "$metainfo")
    [ "$capturas" -gt 0 ] || falla "the metainfo shows no screenshot"
    for idioma in es eu; do
        for elemento in name summary; do
            grep -q "<$elemento xml:lang=\"$idioma\">." "$metainfo" || falla "the metainfo has no $elemento in $idioma"
        done
        [ "$(grep -c "<caption xml:lang=\"$idioma\">." "$metainfo")" -eq "$capturas" ] \
            || falla "not every screenshot has a caption in $idioma"
    done
fi

# The control fields: dependencies found in the binaries, the platform
# plugins, Qt's translations, and the way to make an installation.
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = tarvo ] || falla "the package is named $(campo Package)"
for dependencia in libqt6widgets6 libqt6core6 libsqlcipher0 libssl3 libc6 qt6-qpa-plugins qt6-translations-l10n; do
    campo Depends | grep -q "\\b$dependencia\\b" || falla "Depends lacks $dependencia: $(campo Depends)"
done
campo Depends | grep -q tarvolib && falla "Depends names the package's own library"
campo Description | grep -q "tarvo-setup" || falla "the description does not say to run tarvo-setup"
campo Description | tr '\n' ' ' | grep -q "purging it, leaves what tarvo-setup made in  */opt/tarvo" \
    || falla "the description does not say what stays in /opt/tarvo after a purge"

# The postrm: on purge, and only then, it names what stays and where; it
# never fails. Run on a folder of its own in place of /opt/tarvo.
control=$tmp/control
dpkg-deb -e "$deb" "$control"
if [ ! -f "$control/postrm" ]; then
    falla "the package has no postrm"
else
    [ "$(stat -c %a "$control/postrm")" = 755 ] || falla "postrm has mode $(stat -c %a "$control/postrm")"
    grep -qx 'carpeta=/opt/tarvo' "$control/postrm" || falla "postrm does not name /opt/tarvo"
    quedan=$tmp/quedan
    mkdir -p "$quedan/datos" "$quedan/exportar"
    : >"$quedan/TARVO.ini"
    : >"$quedan/TARVO.key"
    sed "s|^carpeta=/opt/tarvo\$|carpeta=$quedan|" "$control/postrm" >"$tmp/postrm"
    if ! salida=$(sh "$tmp/postrm" purge 2>&1); then
        falla "postrm purge fails: $salida"
    fi
    for nombre in "$quedan" TARVO.ini TARVO.key datos exportar; do
        printf '%s\n' "$salida" | grep -qF -- "$nombre" || falla "postrm purge does not name $nombre: $salida"
    done
    for argumentos in remove upgrade "purge-vacio"; do
        if [ "$argumentos" = purge-vacio ]; then
            rm -rf "$quedan"
            argumentos=purge
        fi
        if ! salida=$(sh "$tmp/postrm" $argumentos 2>&1) || [ -n "$salida" ]; then
            falla "postrm $argumentos says something or fails: $salida"
        fi
    done
fi

# The unpacked tool runs with the library beside it and makes an installation.
if ! LC_ALL=C "$raiz/opt/tarvo/tarvo-setup" --empty "$tmp/instalacion" >"$tmp/setup.log" 2>&1; then
    cat "$tmp/setup.log"
    falla "the unpacked tarvo-setup cannot make an installation"
elif [ ! -f "$tmp/instalacion/datos/TARVO.db" ]; then
    falla "the unpacked tarvo-setup made no working database"
fi
if LD_LIBRARY_PATH= ldd "$raiz/opt/tarvo/TARVO" | grep -q "libtarvolib.so.1 => not found"; then
    falla "the unpacked program does not find its library"
fi
# The templates it wrote are the ones the package ships.
plantillas=$raiz/opt/tarvo/share/tarvo/informes
for plantilla in ficha_acreedor.html resumen_entidad.html; do
    cmp -s "$plantillas/$plantilla" "$tmp/instalacion/informes/$plantilla" \
        || falla "the installation's $plantilla is not the one the package ships"
done

# An installation of the previous release (its templates, no RESUMEN key)
# brought forward by the unpacked tool: the key added, the shipped
# templates offered beside the installation's, which are kept.
anteriores=$(dirname "$0")/../setup/datos
if [ -f "$tmp/instalacion/TARVO.ini" ]; then
    cp "$anteriores/ficha_acreedor-1.0.html" "$tmp/instalacion/informes/ficha_acreedor.html"
    rm -f "$tmp/instalacion/informes/resumen_entidad.html"
    sed -i '/^RESUMEN=/d' "$tmp/instalacion/TARVO.ini"
    if ! "$raiz/opt/tarvo/tarvo-setup" --actualizar "$tmp/instalacion" >"$tmp/actualizar.log" 2>&1; then
        cat "$tmp/actualizar.log"
        falla "the unpacked tarvo-setup cannot bring an older installation forward"
    fi
    grep -q '^RESUMEN=resumen_entidad.html' "$tmp/instalacion/TARVO.ini" || falla "--actualizar added no RESUMEN key"
    cmp -s "$anteriores/ficha_acreedor-1.0.html" "$tmp/instalacion/informes/ficha_acreedor.html" \
        || falla "--actualizar changed the installation's own creditor form"
    cmp -s "$plantillas/ficha_acreedor.html" "$tmp/instalacion/informes/ficha_acreedor.html.nuevo" \
        || falla "--actualizar did not offer the shipped creditor form beside the installation's"
    cmp -s "$plantillas/resumen_entidad.html" "$tmp/instalacion/informes/resumen_entidad.html" \
        || falla "--actualizar did not write the shipped summary where there was none"
    grep -q 'ficha_acreedor.html.nuevo' "$tmp/actualizar.log" || falla "--actualizar does not say where the new template is"
fi

# lintian: no errors (its warnings and notes are printed).
if ! lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1; then
    falla "lintian finds errors"
fi
grep -v "^running with root privileges" "$tmp/lintian.log" || true

terminar "the package is sound"
