#!/bin/sh
# What the README tells a reader to type holds for this tree: `make clean`
# removes every build folder the README makes (cmake -B DIR), and every
# package it installs is named where `make package` puts it.
#
#   tests/paquete/probar-readme.sh SOURCE
set -eu

fuente=$1
. "$(dirname "$0")/comun.sh"

carpetas=$(grep -o -- '-B [A-Za-z0-9._-]*' "$fuente/README.md" | cut -c4- | sort -u)
[ -n "$carpetas" ] || falla "the README makes no build folder (cmake -B DIR)"
cp "$fuente/Makefile" "$tmp/Makefile"
for carpeta in $carpetas build; do
    mkdir -p "$tmp/$carpeta/sub"
done
make -s -C "$tmp" clean >/dev/null
for carpeta in $carpetas build; do
    [ ! -e "$tmp/$carpeta" ] || falla "make clean leaves $carpeta/"
done

paquete=$(sed -n 's/^PAQUETE *:= *//p' "$fuente/Makefile")
paquetes=$(grep -o -- 'apt install [^ `]*\.deb' "$fuente/README.md" | cut -c13- | sort -u)
[ -n "$paquetes" ] || falla "the README installs no package"
for deb in $paquetes; do
    case $deb in
        ./"$paquete"/tarvo_*.deb) ;;
        *) falla "the README installs $deb, but make package puts it in $paquete/" ;;
    esac
done

terminar "the README's commands fit the tree"
