// tarvo-setup: makes an installation of TARVO in a folder.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "config/Reemplazo.h"
#include "setup/Actualizar.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/Textos.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Diario.h"
#include "tarvolib/Version.h"

namespace {

// Exit status: 0 done, 1 failed while making it, 2 refused (the command or
// its inputs).
constexpr int HECHO = 0;
constexpr int FALLIDO = 1;
constexpr int RECHAZADO = 2;

void Ayuda()
{
    std::printf("%s%s", Texto_Setup(TS::Sinopsis).c_str(),
                Texto_Setup(TS::Ayuda, {std::to_string(LARGO_MAXIMO_LISTA / (1024 * 1024))}).c_str());
}

void Version()
{
    const std::string sqlcipher = Version_SQLCipher();
    std::printf("tarvo-setup %s\nTARVOLIB %s\nSQLCipher %s (SQLite %s)\n", TARVO_VERSION, Version_Tarvolib().c_str(),
                sqlcipher.empty() ? Texto_Setup(TS::VersionDesconocida).c_str() : sqlcipher.c_str(), Version_SQLite().c_str());
}

int Rechazo(const std::string& error)
{
    std::fprintf(stderr, "tarvo-setup: %s\n", error.c_str());
    return RECHAZADO;
}

// A command that cannot be understood: what is wrong, and how it is written.
int ErrorDeUso(const std::string& error)
{
    std::fprintf(stderr, "tarvo-setup: %s\n%s%s\n", error.c_str(), Texto_Setup(TS::Sinopsis).c_str(),
                 Texto_Setup(TS::MasAyuda).c_str());
    return RECHAZADO;
}

// What the command asks for.
enum class Accion { Instalar, Municipios, Cnae, Bancos, Actualizar, Restaurar, Recuperar, Ayuda, Version };

struct Orden {
    Accion accion = Accion::Instalar;
    std::string opcionAccion;  // the option that chose it, as given
    std::string lista;         // the list an import loads, or the copy --restore puts back
    OpcionesInstalacion instalacion;
    std::string ficheroContrasena;
    bool preguntar = false;
    int fuentesContrasena = 0;
    std::string opcionInstalar;  // an option that only making an installation takes, as given
};

// The options: name (English, as most of them and tarvo-setup's fallback
// language), an earlier name still taken, whether a value follows, and what
// it does. A new option is one more row.
struct Opcion {
    const char* nombre;
    const char* alias;  // an earlier name, or none
    bool conValor;
    bool soloInstalar;  // only for making an installation
    Accion accion;      // the action it chooses; Instalar: none
    void (*aplicar)(Orden& orden, const std::string& valor);
    TS siVacio = TS::Cantidad_;  // what is wrong with an empty value; Cantidad_: nothing
};

void Nada(Orden&, const std::string&) {}
void Lista(Orden& o, const std::string& v) { o.lista = v; }

const Opcion OPCIONES[] = {
    {"--password", nullptr, true, true, Accion::Instalar,
     [](Orden& o, const std::string& v) {
         o.instalacion.contrasena = v;
         ++o.fuentesContrasena;
     }},
    {"--password-file", nullptr, true, true, Accion::Instalar,
     [](Orden& o, const std::string& v) {
         o.ficheroContrasena = v;
         ++o.fuentesContrasena;
     },
     TS::NecesitaFichero},
    {"--ask-password", nullptr, false, true, Accion::Instalar,
     [](Orden& o, const std::string&) {
         o.preguntar = true;
         ++o.fuentesContrasena;
     }},
    {"--force", nullptr, false, true, Accion::Instalar, [](Orden& o, const std::string&) { o.instalacion.forzar = true; }},
    {"--empty", nullptr, false, true, Accion::Instalar,
     [](Orden& o, const std::string&) { o.instalacion.datosDemo = false; }},
    {"--group", nullptr, true, true, Accion::Instalar, [](Orden& o, const std::string& v) { o.instalacion.grupo = v; },
     TS::NecesitaGrupo},
    {"--municipalities", "--municipios", true, false, Accion::Municipios, Lista, TS::NecesitaFichero},
    {"--cnae", nullptr, true, false, Accion::Cnae, Lista, TS::NecesitaFichero},
    {"--banks", "--bancos", true, false, Accion::Bancos, Lista, TS::NecesitaFichero},
    {"--update", "--actualizar", false, false, Accion::Actualizar, Nada},
    {"--restore", "--restaurar", true, false, Accion::Restaurar, Lista, TS::NecesitaCopia},
    {"--recover", nullptr, false, false, Accion::Recuperar, Nada},
    {"--help", "-h", false, false, Accion::Ayuda, Nada},
    {"--version", nullptr, false, false, Accion::Version, Nada},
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
                return Texto_Setup(TS::UnaCarpeta, {orden.instalacion.carpeta, arg});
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
            if (arg == candidata.nombre || (candidata.alias && arg == candidata.alias))
                opcion = &candidata;
        if (!opcion)
            return Texto_Setup(TS::OpcionDesconocida, {arg});
        if (!opcion->conValor && valorPegado)
            return Texto_Setup(TS::SinValor, {arg});
        if (opcion->conValor && !valorPegado) {
            if (i + 1 >= argc)
                return Texto_Setup(TS::NecesitaValor, {arg});
            valor = argv[++i];
        }
        if (opcion->accion != Accion::Instalar) {
            // An option given twice, or under both its names, is one request.
            if (!orden.opcionAccion.empty() && orden.accion != opcion->accion)
                return Texto_Setup(TS::UnaDeDos, {orden.opcionAccion, arg});
            orden.accion = opcion->accion;
            orden.opcionAccion = arg;
        }
        if (opcion->soloInstalar)
            orden.opcionInstalar = arg;
        if (opcion->conValor && valor.empty() && opcion->siVacio != TS::Cantidad_)
            return Texto_Setup(opcion->siVacio, {arg});
        opcion->aplicar(orden, valor);
    }
    if (orden.accion == Accion::Ayuda || orden.accion == Accion::Version)
        return {};
    if (!orden.opcionAccion.empty() && !orden.opcionInstalar.empty())
        return Texto_Setup(TS::SoloInstalar, {orden.opcionInstalar, orden.opcionAccion});
    if (orden.instalacion.carpeta.empty())
        return Texto_Setup(TS::SinCarpeta);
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
        std::printf("tarvo-setup: %s\n", Texto_Setup(TS::QuitadoResto, {quitada}).c_str());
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
                std::printf("tarvo-setup: %s\n", Texto_Setup(TS::CambioDeshecho, {*base}).c_str());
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
            std::printf("tarvo-setup: %s\n", Texto_Setup(TS::QuitadoResto, {quitado}).c_str());
            hecho = true;
        }
    }
    std::fflush(stdout);
    return true;
}

// Loads a list with a line before and a summary after.
int Importar(TS cargando, const std::string& fichero, const std::string& carpeta,
             ResultadoImportacion (*importar)(const std::string&, const std::string&, ResumenImportacion&))
{
    std::printf("%s\n", Texto_Setup(cargando, {fichero, carpeta}).c_str());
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
        std::printf("%s\n", Texto_Setup(resultado.apartadaHecha ? TS::Restaurada : TS::RestauradaSinApartar,
                                         {existente.trabajo, copia, std::to_string(resultado.filas), resultado.apartada})
                                 .c_str());
        return HECHO;
    case ResultadoRestauracion::Rechazada:
        return Rechazo(Texto_Setup(TS::NadaCambiado, {resultado.error}));
    case ResultadoRestauracion::Fallida:
        break;
    }
    std::fprintf(stderr, "tarvo-setup: %s\n", Texto_Setup(TS::NadaCambiado, {resultado.error}).c_str());
    return FALLIDO;
}

int Instalar(Orden& orden)
{
    OpcionesInstalacion& opciones = orden.instalacion;
    std::string error;
    if (orden.fuentesContrasena > 1)
        return Rechazo(Texto_Setup(TS::ContrasenaUnaVez));
    // The folder is checked before a password is read or asked for.
    if (!ComprobarCarpeta(opciones, error))
        return Rechazo(error);
    opciones.contrasenaDada = orden.fuentesContrasena == 1;
    if (!orden.ficheroContrasena.empty() && !LeerContrasenaDeFichero(orden.ficheroContrasena, opciones.contrasena, error))
        return Rechazo(error);
    if (orden.preguntar) {
        const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0)
            return Rechazo(Texto_Setup(TS::NecesitaTerminal));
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
        std::printf("%s\n", Texto_Setup(TS::Instalada, {opciones.carpeta}).c_str());
    else
        std::printf("%s\n", Texto_Setup(TS::InstaladaGrupo, {opciones.carpeta, opciones.grupo}).c_str());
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
        std::fprintf(stderr, "tarvo-setup: %s\n", Texto_Setup(TS::SalidaFallida, {std::strerror(errorSalida)}).c_str());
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
    // done only in an installation nobody else can tamper with, and by a
    // user who may read it (one who may not is told what to do about it).
    if (orden.accion != Accion::Instalar) {
        if (const std::string problema = ProblemaPermiso(carpeta); !problema.empty())
            return Rechazo(problema);
        if (const std::string problema = ProblemaCarpetasAbiertas(carpeta); !problema.empty())
            return Rechazo(problema);
    }
    int estado = HECHO;
    bool recuperado = false;
    if (!Recuperar(carpeta, estado, recuperado))
        return estado;
    switch (orden.accion) {
    case Accion::Municipios:
        return Importar(TS::CargandoMunicipios, orden.lista, carpeta, ImportarMunicipios);
    case Accion::Cnae:
        return Importar(TS::CargandoCnae, orden.lista, carpeta, ImportarCnae);
    case Accion::Bancos:
        return Importar(TS::CargandoBancos, orden.lista, carpeta, ImportarBancos);
    case Accion::Actualizar:
        return Actualizar(carpeta);
    case Accion::Restaurar:
        return Restaurar(orden.lista, carpeta);
    case Accion::Recuperar:
        if (!recuperado)
            std::printf("tarvo-setup: %s\n", Texto_Setup(TS::NadaQueArreglar, {carpeta}).c_str());
        return HECHO;
    default:
        return Instalar(orden);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The system's own reasons (strerror) in the language of the rest.
    std::setlocale(LC_MESSAGES, "");
    return ComprobarSalida(Ejecutar(argc, argv));
}
