// tarvo-setup: makes an installation of TARVO in a folder.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/Actualizar.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"

namespace {

// Exit status: 0 done, 1 failed while making it, 2 refused (the command or
// its inputs).
constexpr int HECHO = 0;
constexpr int FALLIDO = 1;
constexpr int RECHAZADO = 2;

int Uso()
{
    std::fprintf(stderr,
                 "usage: tarvo-setup [--password-file FILE | --ask-password | --password PW] [--force] [--empty]\n"
                 "                   [--group GROUP] DIR\n"
                 "       tarvo-setup --municipios FILE DIR\n"
                 "       tarvo-setup --cnae FILE DIR\n"
                 "       tarvo-setup --actualizar DIR\n"
                 "  Makes an installation in DIR: TARVO.ini, TARVO.key (the scrambling key,\n"
                 "  readable only by its owner), datos/ with the three encrypted databases and\n"
                 "  System.mdw, disco/ with the export template, informes/ with the creditor-form\n"
                 "  and entity-summary templates, exportar/, tmp/ and disquete/.\n"
                 "  --password-file FILE  the database password: the first line of FILE\n"
                 "  --ask-password  ask for the database password on the terminal (twice, not shown)\n"
                 "  --password PW   the database password on the command line (other users can\n"
                 "                 see it in the process list; prefer the two above)\n"
                 "                 Without any of the three, a random password.\n"
                 "  --force        replace an existing installation in DIR (its data are lost);\n"
                 "                 nothing is replaced until the new installation is complete\n"
                 "  --empty        no sample entities (the lookup tables are filled all the same)\n"
                 "  --group GROUP  an installation that every member of GROUP (a name or a number)\n"
                 "                 can use and nobody else can read\n"
                 "  --municipios FILE  replace the municipalities of the installation in DIR with\n"
                 "                 the official INE list in FILE (tab-separated, with a header line\n"
                 "                 naming municipio_id, nombre and provincia_nombre)\n"
                 "  --cnae FILE    replace the CNAE 93 codes of the installation in DIR with the\n"
                 "                 list in FILE (tab-separated, with a header line naming codigo,\n"
                 "                 descripcion_es, descripcion_eu and, if wanted, seccion)\n"
                 "                 A list is loaded whole or not at all.\n"
                 "  --actualizar   bring the installation in DIR up to date: its databases made\n"
                 "                 by an earlier version rewritten in 4 KB pages (faster); each\n"
                 "                 is replaced only once its new copy is complete and checked\n"
                 "  Exit status: 0 done, 1 failed, 2 refused (bad arguments, password, folder\n"
                 "  or list).\n");
    return RECHAZADO;
}

int Rechazo(const std::string& error)
{
    std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
    return RECHAZADO;
}

// Loads a list with a line before and a summary after.
int Importar(const char* que, const std::string& fichero, const std::string& carpeta,
             ResultadoImportacion (*importar)(const std::string&, const std::string&, ResumenImportacion&))
{
    std::printf("Loading the %s of %s into the installation in %s ...\n", que, fichero.c_str(), carpeta.c_str());
    std::fflush(stdout);
    ResumenImportacion resumen;
    const ResultadoImportacion resultado = importar(carpeta, fichero, resumen);
    if (resultado == ResultadoImportacion::Hecha) {
        std::printf("%s", TextoResumen(fichero, resumen).c_str());
        return HECHO;
    }
    if (!resumen.error.empty())
        std::fprintf(stderr, "tarvo-setup: %s\n", resumen.error.c_str());
    std::fprintf(stderr, "%s", TextoResumen(fichero, resumen).c_str());
    return resultado == ResultadoImportacion::Rechazada ? RECHAZADO : FALLIDO;
}

// Rewrites the databases of an installation made by an earlier version.
int Actualizar(const std::string& carpeta)
{
    std::vector<std::string> informe;
    std::string error;
    const ResultadoActualizacion resultado = ActualizarInstalacion(carpeta, informe, error);
    for (const std::string& linea : informe)
        std::printf("%s\n", linea.c_str());
    if (resultado == ResultadoActualizacion::Hecha)
        return HECHO;
    std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
    return resultado == ResultadoActualizacion::Rechazada ? RECHAZADO : FALLIDO;
}

}  // namespace

int main(int argc, char** argv)
{
    OpcionesInstalacion opciones;
    std::string municipios, cnae, ficheroContrasena;
    bool preguntar = false, actualizar = false;
    int fuentesContrasena = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--password" && i + 1 < argc) {
            opciones.contrasena = argv[++i];
            ++fuentesContrasena;
        } else if (arg == "--password-file" && i + 1 < argc) {
            ficheroContrasena = argv[++i];
            ++fuentesContrasena;
        } else if (arg == "--ask-password") {
            preguntar = true;
            ++fuentesContrasena;
        } else if (arg == "--force") {
            opciones.forzar = true;
        } else if (arg == "--municipios" && i + 1 < argc && cnae.empty()) {
            municipios = argv[++i];
        } else if (arg == "--cnae" && i + 1 < argc && municipios.empty()) {
            cnae = argv[++i];
        } else if (arg == "--group" && i + 1 < argc) {
            opciones.grupo = argv[++i];
        } else if (arg == "--actualizar") {
            actualizar = true;
        } else if (arg == "--empty") {
            opciones.datosDemo = false;
        } else if (arg == "-h" || arg == "--help") {
            return Uso();
        } else if (!arg.empty() && arg[0] != '-' && opciones.carpeta.empty()) {
            opciones.carpeta = arg;
        } else {
            return Uso();
        }
    }
    if (opciones.carpeta.empty())
        return Uso();
    if (actualizar)  // with nothing else: it makes nothing and takes no password
        return municipios.empty() && cnae.empty() && fuentesContrasena == 0 && !opciones.forzar
                       && opciones.grupo.empty() && opciones.datosDemo
                   ? Actualizar(opciones.carpeta)
                   : Uso();
    if (!municipios.empty())
        return Importar("municipalities", municipios, opciones.carpeta, ImportarMunicipios);
    if (!cnae.empty())
        return Importar("CNAE 93 codes", cnae, opciones.carpeta, ImportarCnae);

    std::string error;
    if (fuentesContrasena > 1)
        return Rechazo("give the password one way only: --password-file, --ask-password or --password");
    opciones.contrasenaDada = fuentesContrasena == 1;
    if (!ficheroContrasena.empty() && !LeerContrasenaDeFichero(ficheroContrasena, opciones.contrasena, error))
        return Rechazo(error);
    if (preguntar) {
        const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0)
            return Rechazo("--ask-password needs a terminal");
        const bool leida = PreguntarContrasena(terminal, opciones.contrasena, error);
        ::close(terminal);
        if (!leida)
            return Rechazo(error);
    }
    // Every input is checked before anything is made or replaced.
    if (!ComprobarInstalacion(opciones, error))
        return Rechazo(error);
    if (!CrearInstalacion(opciones, error)) {
        std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
        return FALLIDO;
    }
    if (opciones.grupo.empty())
        std::printf("TARVO installed in %s\n", opciones.carpeta.c_str());
    else
        std::printf("TARVO installed in %s for the members of the group %s\n", opciones.carpeta.c_str(),
                    opciones.grupo.c_str());
    return HECHO;
}
