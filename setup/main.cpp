// tarvo-setup: makes an installation of TARVO in a folder.

#include <cstdio>
#include <cstring>
#include <string>

#include "setup/Importar.h"
#include "setup/Instalacion.h"

namespace {

int Uso()
{
    std::fprintf(stderr,
                 "usage: tarvo-setup [--password PW] [--force] [--empty] DIR\n"
                 "       tarvo-setup --municipios FILE DIR\n"
                 "  Makes an installation in DIR: TARVO.ini, TARVO.key (the scrambling key,\n"
                 "  readable only by its owner), datos/ with the three encrypted databases and\n"
                 "  System.mdw, disco/ with the export template, informes/, exportar/, tmp/ and\n"
                 "  disquete/.\n"
                 "  --password PW  the database password (default: a random one)\n"
                 "  --force        replace an existing installation in DIR (its data are lost)\n"
                 "  --empty        no sample entities (the lookup tables are filled all the same)\n"
                 "  --municipios FILE  replace the municipalities of the installation in DIR with\n"
                 "                 the official INE list in FILE (tab-separated, with a header line\n"
                 "                 naming municipio_id, nombre and provincia_nombre)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    OpcionesInstalacion opciones;
    std::string municipios;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--password" && i + 1 < argc)
            opciones.contrasena = argv[++i];
        else if (arg == "--force")
            opciones.forzar = true;
        else if (arg == "--municipios" && i + 1 < argc)
            municipios = argv[++i];
        else if (arg == "--empty")
            opciones.datosDemo = false;
        else if (arg == "-h" || arg == "--help")
            return Uso();
        else if (!arg.empty() && arg[0] != '-' && opciones.carpeta.empty())
            opciones.carpeta = arg;
        else
            return Uso();
    }
    if (opciones.carpeta.empty())
        return Uso();
    std::string error;
    if (!municipios.empty()) {
        long filas = 0;
        if (!ImportarMunicipios(opciones.carpeta, municipios, filas, error)) {
            std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
            return 1;
        }
        std::printf("%ld municipalities loaded into %s\n", filas, opciones.carpeta.c_str());
        return 0;
    }
    if (!CrearInstalacion(opciones, error)) {
        std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
        return 1;
    }
    std::printf("TARVO installed in %s\n", opciones.carpeta.c_str());
    return 0;
}
