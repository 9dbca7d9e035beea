// tarvo-setup: makes an installation of TARVO in a folder.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "config/Reemplazo.h"
#include "setup/Actualizar.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Diario.h"
#include "tarvolib/Version.h"

namespace {

// Exit status: 0 done, 1 failed while making it, 2 refused (the command or
// its inputs).
constexpr int HECHO = 0;
constexpr int FALLIDO = 1;
constexpr int RECHAZADO = 2;

constexpr const char* SINOPSIS =
    "usage: tarvo-setup [--password-file FILE | --ask-password | --password PW] [--force] [--empty]\n"
    "                   [--group GROUP] DIR\n"
    "       tarvo-setup --municipios FILE DIR\n"
    "       tarvo-setup --cnae FILE DIR\n"
    "       tarvo-setup --bancos FILE DIR\n"
    "       tarvo-setup --actualizar DIR\n"
    "       tarvo-setup --recover DIR\n"
    "       tarvo-setup --restaurar COPY DIR\n"
    "       tarvo-setup --help | --version\n";

void Ayuda()
{
    std::printf("%s", SINOPSIS);
    std::printf(
        "  Makes an installation in DIR: TARVO.ini and TARVO.key (the scrambling key),\n"
        "  readable only by their owner (with --group, by the group's members too),\n"
        "  datos/ with the three encrypted databases and\n"
        "  System.mdw, disco/ with the export template, informes/ with the creditor-form\n"
        "  and entity-summary templates, exportar/, tmp/ and disquete/.\n"
        "  --password-file FILE  the database password: the first line of FILE\n"
        "  --ask-password  ask for the database password on the terminal (twice, not shown)\n"
        "  --password PW   the database password on the command line (other users can\n"
        "                 see it in the process list; prefer the two above)\n"
        "                 Without any of the three, a random password.\n"
        "  --force        replace an existing installation in DIR (its data and its\n"
        "                 daily copies are lost);\n"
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
        "  --bancos FILE  replace the banks of the installation in DIR with the Bank of\n"
        "                 Spain's register of entities in FILE (tab-separated, with its\n"
        "                 header line: COD_BE, COD_TIPO, NOMBRE105, NOMBRE35, SIGLAVIA,\n"
        "                 NOMBREVIA, NUMEROVIA, RESTODOM, CODPOSTAL, POBLACION, FECHAALTA,\n"
        "                 FCHBAJA and CODENTSUC, other columns ignored); an installation\n"
        "                 without the table of banks gets it\n"
        "                 A list is loaded whole or not at all; it must be a regular\n"
        "                 file of at most %zu MB, and a value longer than its column\n"
        "                 refuses its row.\n"
        "  --actualizar   bring the installation in DIR up to date: its databases made\n"
        "                 by an earlier version rewritten in 4 KB pages (faster); each\n"
        "                 is replaced only once its new copy is complete and checked;\n"
        "                 what it lacks added (the table of banks, the key RESUMEN)\n"
        "                 and this release's report templates offered: a missing one\n"
        "                 written, one that differs kept and the new one written\n"
        "                 beside it as NAME.nuevo\n"
        "  --restaurar COPY  put the copy COPY (such as DIR/datos/copias/TARVO-YYYYMMDD.db,\n"
        "                 which the program makes every day) in the place of the working\n"
        "                 database of the installation in DIR; the copy must open with\n"
        "                 the installation's password and be sound, and the file it\n"
        "                 replaces is kept beside it as TARVO.db.antes-YYYYMMDD-HHMMSS\n"
        "                 (a copy of it)\n"
        "  --recover      finish (or undo) a replacement of the installation in DIR that\n"
        "                 was interrupted, roll back a change an interrupted run left\n"
        "                 half made in a database (an import killed, say), and remove\n"
        "                 what interrupted runs left; every other use of DIR does this\n"
        "                 first too\n"
        "  --help         this text\n"
        "  --version      the versions of tarvo-setup, its library and SQLCipher\n"
        "  Exit status: 0 done, 1 failed (or this output could not be written), 2\n"
        "  refused (bad arguments, password, folder or list).\n",
        LARGO_MAXIMO_LISTA / (1024 * 1024));
}

void Version()
{
    const std::string sqlcipher = Version_SQLCipher();
    std::printf("tarvo-setup %s\nTARVOLIB %s\nSQLCipher %s (SQLite %s)\n", TARVO_VERSION, Version_Tarvolib().c_str(),
                sqlcipher.empty() ? "unknown" : sqlcipher.c_str(), Version_SQLite().c_str());
}

int Rechazo(const std::string& error)
{
    std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
    return RECHAZADO;
}

// A command that cannot be understood: what is wrong, and how it is written.
int ErrorDeUso(const std::string& error)
{
    std::fprintf(stderr, "tarvo-setup: %s\n%s(tarvo-setup --help says more)\n", error.c_str(), SINOPSIS);
    return RECHAZADO;
}

// What the command asks for.
enum class Accion { Instalar, Municipios, Cnae, Bancos, Actualizar, Restaurar, Recuperar, Ayuda, Version };

struct Orden {
    Accion accion = Accion::Instalar;
    const char* opcionAccion = nullptr;  // the option that chose it
    std::string lista;                   // the list an import loads, or the copy --restaurar puts back
    OpcionesInstalacion instalacion;
    std::string ficheroContrasena;
    bool preguntar = false;
    int fuentesContrasena = 0;
    const char* opcionInstalar = nullptr;  // an option that only making an installation takes
};

// The options: name, whether a value follows, and what it does (an error
// text when it cannot be taken). A new option is one more row.
struct Opcion {
    const char* nombre;
    bool conValor;
    bool soloInstalar;  // only for making an installation
    Accion accion;      // the action it chooses; Instalar: none
    std::string (*aplicar)(Orden& orden, const std::string& valor);
};

std::string Nada(Orden&, const std::string&) { return {}; }

const Opcion OPCIONES[] = {
    {"--password", true, true, Accion::Instalar,
     [](Orden& o, const std::string& v) {
         o.instalacion.contrasena = v;
         ++o.fuentesContrasena;
         return std::string();
     }},
    {"--password-file", true, true, Accion::Instalar,
     [](Orden& o, const std::string& v) {
         o.ficheroContrasena = v;
         ++o.fuentesContrasena;
         return v.empty() ? std::string("--password-file needs the name of a file") : std::string();
     }},
    {"--ask-password", false, true, Accion::Instalar,
     [](Orden& o, const std::string&) {
         o.preguntar = true;
         ++o.fuentesContrasena;
         return std::string();
     }},
    {"--force", false, true, Accion::Instalar,
     [](Orden& o, const std::string&) {
         o.instalacion.forzar = true;
         return std::string();
     }},
    {"--empty", false, true, Accion::Instalar,
     [](Orden& o, const std::string&) {
         o.instalacion.datosDemo = false;
         return std::string();
     }},
    {"--group", true, true, Accion::Instalar,
     [](Orden& o, const std::string& v) {
         o.instalacion.grupo = v;
         return v.empty() ? std::string("--group needs the name or the number of a group") : std::string();
     }},
    {"--municipios", true, false, Accion::Municipios,
     [](Orden& o, const std::string& v) {
         o.lista = v;
         return v.empty() ? std::string("--municipios needs the name of a file") : std::string();
     }},
    {"--cnae", true, false, Accion::Cnae,
     [](Orden& o, const std::string& v) {
         o.lista = v;
         return v.empty() ? std::string("--cnae needs the name of a file") : std::string();
     }},
    {"--bancos", true, false, Accion::Bancos,
     [](Orden& o, const std::string& v) {
         o.lista = v;
         return v.empty() ? std::string("--bancos needs the name of a file") : std::string();
     }},
    {"--actualizar", false, false, Accion::Actualizar, Nada},
    {"--restaurar", true, false, Accion::Restaurar,
     [](Orden& o, const std::string& v) {
         o.lista = v;
         return v.empty() ? std::string("--restaurar needs the name of a copy") : std::string();
     }},
    {"--recover", false, false, Accion::Recuperar, Nada},
    {"--help", false, false, Accion::Ayuda, Nada},
    {"-h", false, false, Accion::Ayuda, Nada},
    {"--version", false, false, Accion::Version, Nada},
};

// Reads the command line into `orden`; an error text when it cannot.
std::string Analizar(int argc, char** argv, Orden& orden)
{
    bool soloCarpetas = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!soloCarpetas && arg == "--") {
            soloCarpetas = true;
            continue;
        }
        if (soloCarpetas || arg.size() < 2 || arg[0] != '-') {
            if (!orden.instalacion.carpeta.empty())
                return "one installation folder only (" + orden.instalacion.carpeta + " and " + arg + " given)";
            orden.instalacion.carpeta = arg;
            continue;
        }
        // --name=value as well as --name value.
        std::string valor;
        bool valorPegado = false;
        if (const size_t igual = arg.find('='); arg.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = arg.substr(igual + 1);
            arg.resize(igual);
            valorPegado = true;
        }
        const Opcion* opcion = nullptr;
        for (const Opcion& candidata : OPCIONES)
            if (arg == candidata.nombre)
                opcion = &candidata;
        if (!opcion)
            return "unknown option " + arg;
        if (!opcion->conValor && valorPegado)
            return "option " + arg + " takes no value";
        if (opcion->conValor && !valorPegado) {
            if (i + 1 >= argc)
                return "option " + arg + " needs a value";
            valor = argv[++i];
        }
        if (opcion->accion != Accion::Instalar) {
            if (orden.opcionAccion && std::strcmp(orden.opcionAccion, opcion->nombre) != 0)
                return std::string("give one of ") + orden.opcionAccion + " and " + opcion->nombre + ", not both";
            orden.accion = opcion->accion;
            orden.opcionAccion = opcion->nombre;
        }
        if (opcion->soloInstalar)
            orden.opcionInstalar = opcion->nombre;
        if (std::string error = opcion->aplicar(orden, valor); !error.empty())
            return error;
    }
    if (orden.accion == Accion::Ayuda || orden.accion == Accion::Version)
        return {};
    if (orden.opcionAccion && orden.opcionInstalar)
        return std::string(orden.opcionInstalar) + " is for making an installation, not for " + orden.opcionAccion;
    if (orden.instalacion.carpeta.empty())
        return "no installation folder given";
    return {};
}

// What an interrupted run left in the folder is put right first, whatever
// the command. False when it cannot be: nothing else is done then.
bool Recuperar(const std::string& carpeta, int& estado, bool& hecho)
{
    std::string detalle;
    hecho = false;
    switch (Recuperar_Reemplazo(carpeta, detalle, 5000)) {
    case Recuperacion::Nada:
        break;
    case Recuperacion::Terminada:
    case Recuperacion::Deshecha:
        std::printf("tarvo-setup: %s\n", detalle.c_str());
        hecho = true;
        break;
    case Recuperacion::EnCurso:
        estado = Rechazo(detalle);
        return false;
    case Recuperacion::SinPermiso:
    case Recuperacion::Fallida:
        std::fprintf(stderr, "tarvo-setup: %s\n", detalle.c_str());
        estado = FALLIDO;
        return false;
    }
    for (const std::string& quitada : Limpiar_Trabajos_Abandonados(carpeta)) {
        std::printf("tarvo-setup: removed %s, left by an interrupted run\n", quitada.c_str());
        hecho = true;
    }
    InstalacionExistente existente;
    std::string error;
    if (LeerInstalacion(carpeta, existente, error)) {
        // A change a killed run (an import, say) left half made in a database:
        // the users who may only read it cannot read it until it is rolled back.
        for (const std::string* base : {&existente.trabajo, &existente.referencia, &existente.auxiliar})
            switch (Deshacer_Cambio_Interrumpido(*base, existente.contrasena, error)) {
            case Reversion::Nada:
                break;
            case Reversion::Deshecha:
                std::printf("tarvo-setup: %s: rolled back the change an interrupted run had left half made\n",
                            base->c_str());
                hecho = true;
                break;
            case Reversion::Fallida:
                std::fflush(stdout);
                std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
                estado = FALLIDO;
                return false;
            }
        // And what a killed --restaurar (or daily copy) left beside the working
        // database.
        for (const std::string& quitado : LimpiarRestos(existente.trabajo)) {
            std::printf("tarvo-setup: removed %s, left by an interrupted run\n", quitado.c_str());
            hecho = true;
        }
    }
    std::fflush(stdout);
    return true;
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

// Brings an installation made by an earlier version up to date.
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

// Puts a copy of the working database back, the current file kept aside.
int Restaurar(const std::string& copia, const std::string& carpeta)
{
    InstalacionExistente existente;
    std::string error;
    if (!LeerInstalacion(carpeta, existente, error))
        return Rechazo(error);
    char sello[32];
    const std::time_t ahora = std::time(nullptr);
    std::tm local {};
    std::strftime(sello, sizeof sello, "%Y%m%d-%H%M%S", localtime_r(&ahora, &local));
    const std::string apartada = existente.trabajo + ".antes-" + sello;
    const ResultadoRestauracion resultado = RestaurarCopia(copia, existente.trabajo, existente.contrasena, apartada);
    switch (resultado.estado) {
    case ResultadoRestauracion::Hecha:
        std::printf("%s: restored from %s, %ld rows; %s\n", existente.trabajo.c_str(), copia.c_str(), resultado.filas,
                    resultado.apartadaHecha ? ("the file it replaced is kept as " + resultado.apartada).c_str()
                                            : "there was no file to keep");
        return HECHO;
    case ResultadoRestauracion::Rechazada:
        return Rechazo(resultado.error + "; nothing was changed");
    case ResultadoRestauracion::Fallida:
        break;
    }
    std::fprintf(stderr, "tarvo-setup: %s; nothing was changed\n", resultado.error.c_str());
    return FALLIDO;
}

int Instalar(Orden& orden)
{
    OpcionesInstalacion& opciones = orden.instalacion;
    std::string error;
    if (orden.fuentesContrasena > 1)
        return Rechazo("give the password one way only: --password-file, --ask-password or --password");
    // The folder is checked before a password is read or asked for.
    if (!ComprobarCarpeta(opciones, error))
        return Rechazo(error);
    opciones.contrasenaDada = orden.fuentesContrasena == 1;
    if (!orden.ficheroContrasena.empty() && !LeerContrasenaDeFichero(orden.ficheroContrasena, opciones.contrasena, error))
        return Rechazo(error);
    if (orden.preguntar) {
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

// What a run printed must have reached its reader: output that could not be
// written (a full disk, a closed pipe, /dev/full) turns a success into a
// failure, so that a script never takes a lost summary for a done job.
int ComprobarSalida(int estado)
{
    const bool salidaFallida = std::fflush(stdout) == EOF || std::ferror(stdout);
    const int errorSalida = errno;
    if (salidaFallida)
        std::fprintf(stderr, "tarvo-setup: cannot write to the standard output: %s\n", std::strerror(errorSalida));
    const bool errorFallido = std::fflush(stderr) == EOF || std::ferror(stderr);
    if ((salidaFallida || errorFallido) && estado == HECHO)
        return FALLIDO;
    return estado;
}

int Ejecutar(int argc, char** argv)
{
    Orden orden;
    if (const std::string error = Analizar(argc, argv, orden); !error.empty())
        return ErrorDeUso(error);
    if (orden.accion == Accion::Ayuda) {
        Ayuda();
        return HECHO;
    }
    if (orden.accion == Accion::Version) {
        Version();
        return HECHO;
    }
    const std::string& carpeta = orden.instalacion.carpeta;
    // Making an installation closes its folder itself; anything else is
    // done only in an installation nobody else can tamper with.
    if (orden.accion != Accion::Instalar)
        if (const std::string problema = ProblemaCarpetasAbiertas(carpeta); !problema.empty())
            return Rechazo(problema);
    int estado = HECHO;
    bool recuperado = false;
    if (!Recuperar(carpeta, estado, recuperado))
        return estado;
    switch (orden.accion) {
    case Accion::Municipios:
        return Importar("municipalities", orden.lista, carpeta, ImportarMunicipios);
    case Accion::Cnae:
        return Importar("CNAE 93 codes", orden.lista, carpeta, ImportarCnae);
    case Accion::Bancos:
        return Importar("banks", orden.lista, carpeta, ImportarBancos);
    case Accion::Actualizar:
        return Actualizar(carpeta);
    case Accion::Restaurar:
        return Restaurar(orden.lista, carpeta);
    case Accion::Recuperar:
        if (!recuperado)
            std::printf("tarvo-setup: nothing to put right in %s\n", carpeta.c_str());
        return HECHO;
    default:
        return Instalar(orden);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return ComprobarSalida(Ejecutar(argc, argv));
}
