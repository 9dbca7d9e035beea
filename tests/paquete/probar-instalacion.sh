#!/bin/sh
# `cmake --install` of the build folder BUILD (already built) with a prefix,
# into a staging folder (DESTDIR): every file lands under the prefix, the
# desktop's files under PREFIX/share, and the menu entry starts the program
# where it was installed. Nothing goes to /usr/share: that is the package's.
#
#   tests/paquete/probar-instalacion.sh BUILD
set -eu

build=$1
. "$(dirname "$0")/comun.sh"

prefijo=/opt/tarvo-prueba-$$
destino=$tmp/destino
if ! DESTDIR=$destino cmake --install "$build" --prefix "$prefijo" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

# Everything under the prefix.
fuera=$(cd "$destino" && find . \( -type f -o -type l \) ! -path ".$prefijo/*")
[ -z "$fuera" ] || falla "installed outside the prefix $prefijo: $fuera"

for fichero in TARVO tarvo-setup libtarvolib.so.1 share/applications/tarvo.desktop \
               share/icons/hicolor/48x48/apps/tarvo.png share/man/man1/tarvo-setup.1.gz share/man/man1/TARVO.1.gz \
               share/tarvo/informes/ficha_acreedor.html share/tarvo/informes/resumen_entidad.html; do
    [ -e "$destino$prefijo/$fichero" ] || falla "$prefijo/$fichero was not installed"
done
set -- "$destino$prefijo"/share/metainfo/*.metainfo.xml
[ $# -eq 1 ] && [ -f "$1" ] || falla "no single metainfo file in $prefijo/share/metainfo"

# The menu entry starts this install's program, named without the staging folder.
entrada=$destino$prefijo/share/applications/tarvo.desktop
if [ -f "$entrada" ]; then
    grep -qxF "Exec=$prefijo/TARVO" "$entrada" || falla "tarvo.desktop starts $(grep '^Exec=' "$entrada")"
fi

# Nothing of this install is left in the build folder for the next one.
[ -z "$(find "$build/escritorio" -name 'instalar-*' 2>/dev/null)" ] || falla "install left its menu entry in $build/escritorio"

terminar "the install keeps within its prefix"
