#!/bin/sh
# Builds the Debian package of the build folder BUILD (already built) into a
# temporary folder, unpacks it with dpkg -x and checks it: the files and
# their modes, the menu entry (desktop-file-validate), the control fields,
# the unpacked tool making an installation with the library beside it, and
# lintian without errors.
#
#   tests/paquete/probar-paquete.sh BUILD
set -eu

build=$1
for herramienta in cpack dpkg-deb desktop-file-validate lintian dpkg-shlibdeps readelf; do
    if ! command -v "$herramienta" >/dev/null; then
        echo "FAIL: $herramienta is missing (scripts/install-deps installs it)"
        exit 1
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}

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
644 opt/tarvo/libtarvolib.so.1.0
644 usr/share/applications/tarvo.desktop
644 usr/share/icons/hicolor/16x16/apps/tarvo.png
644 usr/share/icons/hicolor/48x48/apps/tarvo.png
644 usr/share/icons/hicolor/256x256/apps/tarvo.png
644 usr/share/doc/tarvo/copyright
644 usr/share/doc/tarvo/changelog.Debian.gz
LISTA
[ -L "$raiz/opt/tarvo/libtarvolib.so.1" ] || falla "opt/tarvo/libtarvolib.so.1 is no link to the library"
# Only the program's own files: no installation, no compiler's link.
for sobra in opt/tarvo/TARVO.ini opt/tarvo/TARVO.key opt/tarvo/datos opt/tarvo/libtarvolib.so; do
    [ ! -e "$raiz/$sobra" ] || falla "$sobra should not be in the package"
done
for binario in TARVO tarvo-setup libtarvolib.so.1.0; do
    if readelf -S "$raiz/opt/tarvo/$binario" | grep -q '\.symtab'; then
        falla "$binario is not stripped"
    fi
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

# The control fields: dependencies found in the binaries, the platform
# plugins, Qt's translations, and the way to make an installation.
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = tarvo ] || falla "the package is named $(campo Package)"
for dependencia in libqt6widgets6 libqt6core6 libsqlcipher0 libssl3 libc6 qt6-qpa-plugins qt6-translations-l10n; do
    campo Depends | grep -q "\\b$dependencia\\b" || falla "Depends lacks $dependencia: $(campo Depends)"
done
campo Depends | grep -q tarvolib && falla "Depends names the package's own library"
campo Description | grep -q "tarvo-setup" || falla "the description does not say to run tarvo-setup"

# The unpacked tool runs with the library beside it and makes an installation.
if ! "$raiz/opt/tarvo/tarvo-setup" --empty "$tmp/instalacion" >"$tmp/setup.log" 2>&1; then
    cat "$tmp/setup.log"
    falla "the unpacked tarvo-setup cannot make an installation"
elif [ ! -f "$tmp/instalacion/datos/TARVO.db" ]; then
    falla "the unpacked tarvo-setup made no working database"
fi
if LD_LIBRARY_PATH= ldd "$raiz/opt/tarvo/TARVO" | grep -q "libtarvolib.so.1 => not found"; then
    falla "the unpacked program does not find its library"
fi

# lintian: no errors (its warnings and notes are printed).
if ! lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1; then
    falla "lintian finds errors"
fi
grep -v "^running with root privileges" "$tmp/lintian.log" || true

if [ "$fallos" -ne 0 ]; then
    echo "$fallos checks failed"
    exit 1
fi
echo "the package is sound"
