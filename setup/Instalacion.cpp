#include "setup/Instalacion.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "config/Carpetas.h"
#include "config/ModIni.h"
#include "config/Reemplazo.h"
#include "setup/DatosDemo.h"
#include "setup/PlantillaFicha.h"
#include "setup/Textos.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;
using namespace instalacion;

namespace {

std::string RutaBase(const std::string& carpeta, const char* base)
{
    return (fs::path(carpeta) / (std::string(base) + "." + EXTENSION)).string();
}

std::string Carpeta(const fs::path& ruta)
{
    std::string texto = ruta.lexically_normal().string();
    if (texto.empty() || texto.back() != '/')
        texto += '/';
    return texto;
}

std::string Aleatorio(const std::string& alfabeto, size_t largo)
{
    std::random_device fuente;
    std::uniform_int_distribution<size_t> reparto(0, alfabeto.size() - 1);
    std::string texto;
    for (size_t i = 0; i < largo; ++i)
        texto += alfabeto[reparto(fuente)];
    return texto;
}

std::string Razon(int numero) { return std::strerror(numero); }

// A new file, never written through a link: whatever stands at `ruta`
// already (a file, a planted link) makes it fail.
bool EscribirFichero(const fs::path& ruta, const std::string& contenido, mode_t permisos, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permisos);
    if (fd < 0) {
        error = Texto_Setup(TS::NoSeEscribe, {ruta.string(), Razon(errno)});
        return false;
    }
    // The exact mode, whatever the umask.
    bool ok = ::fchmod(fd, permisos) == 0
              && ::write(fd, contenido.data(), contenido.size()) == static_cast<ssize_t>(contenido.size());
    if (!ok)
        error = Texto_Setup(TS::NoSeEscribe, {ruta.string(), Razon(errno)});
    if (::close(fd) != 0 && ok) {
        error = Texto_Setup(TS::NoSeEscribe, {ruta.string(), Razon(errno)});
        ok = false;
    }
    return ok;
}

bool ContenidoIni(const fs::path& carpeta, const std::string& baspwd, std::string& bytes, std::string& error)
{
    const std::string raiz = Carpeta(carpeta);
    const std::pair<const char*, std::vector<std::pair<const char*, std::string>>> secciones[] = {
        {"Parametros",
         {{"UBICA", raiz + "datos/"},
          {"EXTENBAS", EXTENSION},
          {"BASDG", BASE_TRABAJO},
          {"BASREEF", BASE_REFERENCIA},
          {"BASAX", BASE_AUXILIAR},
          {"BASPWD", baspwd},
          {"UBIRPT", raiz + "informes/"},
          {"FICHA", FICHA},
          {"RESUMEN", RESUMEN}}},
        {"Disk",
         {{"BASDISK", BASE_DISCO},
          {"UBIDISK", raiz + "disco/"},
          {"UBIFICH", raiz + "exportar/"},
          {"UBITMP", raiz + "tmp/"},
          {"DISQUETE", raiz + "disquete/"}}}};
    std::string texto;
    for (const auto& [seccion, claves] : secciones) {
        texto += std::string(texto.empty() ? "" : "\r\n") + "[" + seccion + "]\r\n";
        for (const auto& [clave, valor] : claves) {
            std::string valorBytes;
            if (!Utf8ACp1252(valor, valorBytes)) {
                error = Texto_Setup(TS::CarpetaCaracteres, {raiz});
                return false;
            }
            if (std::any_of(valorBytes.begin(), valorBytes.end(), [](char c) { return c == '\r' || c == '\n'; })) {
                error = Texto_Setup(TS::CarpetaSalto, {raiz});
                return false;
            }
            // The reader cuts longer values: the program would look in another folder.
            if (valorBytes.size() > LARGO_MAXIMO_VALOR_INI) {
                error = Texto_Setup(TS::CarpetaLarga, {raiz, clave, std::to_string(LARGO_MAXIMO_VALOR_INI)});
                return false;
            }
            texto += std::string(clave) + "=" + valor + "\r\n";
        }
    }
    Utf8ACp1252(texto, bytes);
    return true;
}

// What an installation is made from, every input checked.
struct Plan {
    fs::path carpeta;
    std::string contrasena;
    std::string clave;  // the scrambling key, single-byte
    std::string ini;    // the configuration file, single-byte
    std::optional<gid_t> grupo;
};

// The group named (or numbered) `nombre`, which this user may give files to:
// root any, others only their own groups.
bool ResolverGrupo(const std::string& nombre, gid_t& grupo, std::string& error)
{
    const bool numero = !nombre.empty() && std::all_of(nombre.begin(), nombre.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numero) {
        errno = 0;
        char* fin = nullptr;
        const unsigned long long valor = std::strtoull(nombre.c_str(), &fin, 10);
        // (gid_t)-1 means "no change" to chown.
        if (errno != 0 || valor >= static_cast<unsigned long long>(static_cast<gid_t>(-1))) {
            error = Texto_Setup(TS::GrupoNumero, {nombre});
            return false;
        }
        grupo = static_cast<gid_t>(valor);
        // A number no group has would give the installation to nobody.
        std::vector<char> memoria(16384);
        group entrada{};
        group* hallado = nullptr;
        if (::getgrgid_r(grupo, &entrada, memoria.data(), memoria.size(), &hallado) != 0 || !hallado) {
            error = Texto_Setup(TS::GrupoNumeroInexistente, {nombre});
            return false;
        }
    } else {
        std::vector<char> memoria(16384);
        group entrada{};
        group* hallado = nullptr;
        if (nombre.empty() || ::getgrnam_r(nombre.c_str(), &entrada, memoria.data(), memoria.size(), &hallado) != 0
            || !hallado) {
            error = Texto_Setup(TS::GrupoNombre, {nombre});
            return false;
        }
        grupo = hallado->gr_gid;
    }
    if (::geteuid() == 0 || ::getegid() == grupo)
        return true;
    std::vector<gid_t> propios(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int cuantos = ::getgroups(static_cast<int>(propios.size()), propios.data());
    if (cuantos >= 0 && std::find(propios.begin(), propios.begin() + cuantos, grupo) != propios.begin() + cuantos)
        return true;
    // Added to the group after this session began: logging in again is the way.
    error = Texto_Setup(Pertenencia_A_Grupo(grupo) == Pertenencia::FueraDeSesion ? TS::NoMiembroEnSesion : TS::NoMiembro,
                        {nombre});
    return false;
}

// Gives the file or folder to the group with the mode, never through a link.
bool DarAlGrupo(const fs::path& ruta, bool carpeta, mode_t permisos, gid_t grupo, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0));
    // Changing the owner first: it may clear the set-group-ID bit.
    bool ok = fd >= 0 && ::fchown(fd, static_cast<uid_t>(-1), grupo) == 0 && ::fchmod(fd, permisos) == 0;
    if (!ok)
        error = Texto_Setup(TS::NoSeDaAlGrupo, {ruta.string(), std::to_string(grupo), Razon(errno)});
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The folder its owner's alone, never through a link.
bool CerrarCarpeta(const fs::path& ruta, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_DIRECTORY);
    const bool ok = fd >= 0 && ::fchmod(fd, 0700) == 0;
    if (!ok)
        error = Texto_Setup(TS::NoPrivado, {ruta.string(), Razon(errno)});
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The mode of a file or folder of a shared installation, by its place in it.
mode_t PermisosCompartidos(const fs::path& relativa, bool carpeta)
{
    const std::string primera = relativa.begin()->string();
    if (carpeta) {
        const bool escrita = primera == "datos" || primera == "tmp" || primera == "exportar" || primera == "disquete";
        return escrita ? 02770 : 02750;
    }
    // The program writes the working and reference databases; the auxiliary
    // one, its lookup tables, it only reads: they are the administrator's
    // (tarvo-setup --municipalities, --cnae, --banks).
    const bool base = primera == "datos" && relativa.extension() == std::string(".") + EXTENSION
                      && relativa.stem() != BASE_AUXILIAR;
    return base ? 0660 : 0640;
}

// Every file and folder under `raiz` (which mirrors the installation folder)
// given to the group.
bool CompartirFicheros(const fs::path& raiz, gid_t grupo, std::string& error)
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(raiz, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const bool carpeta = it->is_directory();
        if (!DarAlGrupo(it->path(), carpeta, PermisosCompartidos(fs::relative(it->path(), raiz), carpeta), grupo, error))
            return false;
    }
    if (ec)
        error = Texto_Setup(TS::NoSeLee, {raiz.string(), ec.message()});
    return !ec;
}

// The folder, an installation already there and the group: everything but
// the password.
bool PlanearCarpeta(const OpcionesInstalacion& opciones, Plan& plan, std::string& error)
{
    std::error_code ec;
    if (opciones.carpeta.empty()) {
        error = Texto_Setup(TS::SinCarpeta);
        return false;
    }
    plan.carpeta = fs::absolute(opciones.carpeta, ec).lexically_normal();
    if (ec) {
        error = Texto_Setup(TS::SinCarpeta);
        return false;
    }
    if (!plan.carpeta.has_filename())
        plan.carpeta = plan.carpeta.parent_path();
    std::string ini;
    if (!ContenidoIni(plan.carpeta, "", ini, error))
        return false;

    const fs::path iniExistente = plan.carpeta / FICHERO_INI;
    const fs::path trabajoExistente = RutaBase((plan.carpeta / "datos").string(), BASE_TRABAJO);
    for (const fs::path& ruta : {iniExistente, trabajoExistente})
        if (Es_Enlace(ruta.string())) {
            error = Error_Enlace(ruta.string());
            return false;
        }
    if (!opciones.grupo.empty()) {
        gid_t grupo = 0;
        if (!ResolverGrupo(opciones.grupo, grupo, error))
            return false;
        plan.grupo = grupo;
    }
    if (!opciones.forzar && (fs::exists(iniExistente, ec) || fs::exists(trabajoExistente, ec))) {
        error = Texto_Setup(TS::YaInstalada, {plan.carpeta.string()});
        return false;
    }
    return true;
}

bool Planear(const OpcionesInstalacion& opciones, Plan& plan, std::string& error)
{
    if (!PlanearCarpeta(opciones, plan, error))
        return false;
    const bool dada = opciones.contrasenaDada || !opciones.contrasena.empty();
    plan.contrasena = dada ? opciones.contrasena : ContrasenaAleatoria();
    if (const std::string problema = ProblemaContrasena(plan.contrasena); !problema.empty()) {
        error = problema;
        return false;
    }

    // A key whose scrambled password survives the configuration file.
    std::string baspwd;
    for (int intento = 0; intento < 1000 && baspwd.empty(); ++intento) {
        plan.clave = ClaveAleatoria();
        if (!ContrasenaParaIni(plan.clave, plan.contrasena, baspwd))
            baspwd.clear();
    }
    if (baspwd.empty()) {
        error = Texto_Setup(TS::SinClaveParaContrasena);
        return false;
    }
    std::string claveBytes;
    Utf8ACp1252(plan.clave, claveBytes);
    plan.clave = claveBytes;
    return ContenidoIni(plan.carpeta, baspwd, plan.ini, error);
}

// Every file of an installation is made here, under `nueva`, which mirrors
// the installation folder; MoverAlSitio then moves whatever is there into
// place. A new file of the installation is added here.
bool HacerFicheros(const fs::path& nueva, const Plan& plan, bool datosDemo, std::string& error)
{
    std::error_code ec;
    for (const char* sub : {"datos", "disco", "informes", "exportar", "tmp", "disquete"})
        if (!fs::create_directories(nueva / sub, ec)) {
            error = Texto_Setup(TS::NoSeHaceCarpeta, {(nueva / sub).string(), ec.message()});
            return false;
        }
    return EscribirFichero(nueva / FICHERO_CLAVE, plan.clave + "\n", 0600, error)
           && EscribirFichero(nueva / FICHERO_INI, plan.ini, 0600, error)
           && CrearBasesDatos((nueva / "datos").string(), plan.contrasena,
                              datosDemo ? ContenidoBases::Demo : ContenidoBases::Tablas, error)
           && CrearPlantillaExportacion((nueva / "disco").string(), error)
           && EscribirFichero(nueva / "informes" / FICHA, PLANTILLA_FICHA_ACREEDOR, 0644, error)
           && EscribirFichero(nueva / "informes" / RESUMEN, PLANTILLA_RESUMEN_ENTIDAD, 0644, error)
           && (!plan.grupo || CompartirFicheros(nueva, *plan.grupo, error));
}

}  // namespace

std::string ClaveAleatoria()
{
    // Printable, and free of the characters the configuration syntax uses.
    return Aleatorio("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:<>?@^_{|}~",
                     LONGITUD_CLAVE_INSTALACION);
}

std::string ContrasenaAleatoria()
{
    return Aleatorio("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 20);
}

std::string ProblemaContrasena(const std::string& contrasena)
{
    if (contrasena.empty())
        return Texto_Setup(TS::ContrasenaVacia);
    std::string bytes;
    if (!Utf8ACp1252(contrasena, bytes))
        return Texto_Setup(TS::ContrasenaCaracteres);
    if (bytes.size() > LARGO_MAXIMO_VALOR_INI)
        return Texto_Setup(TS::ContrasenaLarga, {std::to_string(LARGO_MAXIMO_VALOR_INI)});
    // Scrambling takes code 255 to a code that unscrambles to 0.
    if (bytes.find('\xFF') != std::string::npos)
        return Texto_Setup(TS::ContrasenaYDieresis);
    return {};
}

bool ContrasenaParaIni(const std::string& clave, const std::string& contrasena, std::string& baspwd)
{
    std::string bytes;
    if (!Utf8ACp1252(contrasena, bytes))
        return false;
    baspwd = Codificar_Clave(clave, contrasena, 1);
    std::string cifrada;
    Utf8ACp1252(baspwd, cifrada);
    if (cifrada.empty() || cifrada.size() > LARGO_MAXIMO_VALOR_INI)
        return false;
    if (cifrada.find_first_of(std::string("\0\r\n", 3)) != std::string::npos)
        return false;
    if (cifrada.front() == ' ' || cifrada.front() == '\t' || cifrada.back() == ' ' || cifrada.back() == '\t')
        return false;
    if (cifrada.size() >= 2 && (cifrada.front() == '"' || cifrada.front() == '\'') && cifrada.front() == cifrada.back())
        return false;
    return Codificar_Clave(clave, baspwd, 2) == contrasena;
}

bool CrearBasesDatos(const std::string& carpetaDatos, const std::string& contrasena, ContenidoBases contenido,
                     std::string& error)
{
    if (!EscribirFichero(fs::path(carpetaDatos) / clsAdo05::FICHERO_GRUPO_TRABAJO,
                         "TARVO workgroup information\n", 0644, error))
        return false;
    const std::pair<TipoBase, const char*> bases[] = {
        {TipoBase::Trabajo, BASE_TRABAJO}, {TipoBase::Referencia, BASE_REFERENCIA}, {TipoBase::Auxiliar, BASE_AUXILIAR}};
    for (const auto& [tipo, nombre] : bases) {
        ErrorMotor motor;
        if (!CrearBaseDatos(tipo, RutaBase(carpetaDatos, nombre), contrasena, motor)) {
            error = Texto_Setup(TS::NoSeHace, {RutaBase(carpetaDatos, nombre), motor.Texto()});
            return false;
        }
    }
    if (contenido == ContenidoBases::Vacias)
        return true;
    return CargarTablasAuxiliares(carpetaDatos, contrasena, error)
           && (contenido != ContenidoBases::Demo || CargarDatosDemo(carpetaDatos, contrasena, error));
}

bool CrearPlantillaExportacion(const std::string& carpetaDisco, std::string& error)
{
    ErrorMotor motor;
    if (!CrearBaseDatos(TipoBase::Exportacion, RutaBase(carpetaDisco, BASE_DISCO), "", motor)) {
        error = Texto_Setup(TS::NoSeHace, {RutaBase(carpetaDisco, BASE_DISCO), motor.Texto()});
        return false;
    }
    return true;
}

bool ComprobarInstalacion(const OpcionesInstalacion& opciones, std::string& error)
{
    Plan plan;
    return Planear(opciones, plan, error);
}

bool ComprobarCarpeta(const OpcionesInstalacion& opciones, std::string& error)
{
    Plan plan;
    return PlanearCarpeta(opciones, plan, error);
}

bool CrearInstalacion(const OpcionesInstalacion& opciones, std::string& error)
{
    Plan plan;
    if (!Planear(opciones, plan, error))
        return false;
    std::error_code ec;
    // Folders made above it are writable by their owner alone, whatever the
    // umask: whoever else could write one could move the installation away.
    const mode_t mascara = ::umask(0);
    ::umask(mascara | 022);
    fs::create_directories(plan.carpeta, ec);
    ::umask(mascara);
    if (ec) {
        error = Texto_Setup(TS::NoSeHaceCarpeta, {plan.carpeta.string(), ec.message()});
        return false;
    }
    // The folder itself is closed before anything is made in it, whatever
    // the umask: nobody else may put a folder of their own in place of
    // datos/ or exportar/. The members of a group only read in it. A
    // failure leaves it as it was.
    struct stat antes {};
    if (::lstat(plan.carpeta.c_str(), &antes) != 0) {
        error = Texto_Setup(TS::NoSeMiraCarpeta, {plan.carpeta.string(), Razon(errno)});
        return false;
    }
    if (plan.grupo ? !DarAlGrupo(plan.carpeta, true, 02750, *plan.grupo, error)
                   : !CerrarCarpeta(plan.carpeta, error))
        return false;
    const auto devolver = [&] {
        std::string ignorado;
        DarAlGrupo(plan.carpeta, true, antes.st_mode & 07777, antes.st_gid, ignorado);
    };
    // The work folder lies inside the installation folder, so that moving
    // the files into place is a rename on the same file system. With the
    // new installation in place, what it replaced goes with it.
    CarpetaTrabajo trabajo;
    if (!trabajo.Crear(plan.carpeta.string(), error)) {
        devolver();
        return false;
    }
    const fs::path ruta = trabajo.Ruta();
    if (HacerFicheros(ruta / "nueva", plan, opciones.datosDemo, error)
        && MoverAlSitio((ruta / "nueva").string(), plan.carpeta.string(), (ruta / "anterior").string(), error,
                        plan.grupo))
        return true;
    devolver();
    return false;
}

bool MoverAlSitio(const std::string& nueva, const std::string& carpeta, const std::string& anterior,
                  std::string& error, std::optional<gid_t> grupo)
{
    const fs::path raiz = fs::absolute(carpeta).lexically_normal();
    const fs::path desde = fs::absolute(nueva).lexically_normal(), aparte = fs::absolute(anterior).lexically_normal();
    const fs::path trabajo = desde.parent_path();
    if (trabajo.parent_path() != raiz || aparte.parent_path() != trabajo) {
        error = nueva + " and " + anterior + " must lie in one work folder in " + carpeta;
        return false;
    }
    std::error_code ec;
    std::vector<fs::path> carpetas, ficheros;
    for (auto it = fs::recursive_directory_iterator(desde, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory())
            carpetas.push_back(fs::relative(it->path(), desde));
        else if (it->is_regular_file())
            ficheros.push_back(fs::relative(it->path(), desde));
    }
    if (ec) {
        error = Texto_Setup(TS::NoSeLee, {nueva, ec.message()});
        return false;
    }
    std::sort(carpetas.begin(), carpetas.end());
    std::sort(ficheros.begin(), ficheros.end());

    Reemplazo reemplazo;
    reemplazo.trabajo = trabajo.filename().string();
    reemplazo.nueva = desde.filename().string();
    reemplazo.anterior = aparte.filename().string();
    for (const fs::path& relativa : carpetas) {
        if (fs::symlink_status(raiz / relativa, ec).type() == fs::file_type::not_found)
            reemplazo.carpetas.push_back(relativa.string());
        // Kept folders too: given to the group, or without one made their
        // owner's alone.
        reemplazo.ajustes.push_back({relativa.string(), grupo ? PermisosCompartidos(relativa, true) : mode_t{0700},
                                     grupo ? *grupo : Reemplazo::MISMO_GRUPO});
    }
    for (const fs::path& relativa : ficheros) {
        // A database goes with the journal files the engine keeps beside it:
        // an old journal must not be played into the new file.
        for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
            const std::string vieja = relativa.string() + sufijo;
            if (fs::symlink_status(raiz / vieja, ec).type() != fs::file_type::not_found)
                reemplazo.movimientos.push_back({true, vieja});
        }
        reemplazo.movimientos.push_back({false, relativa.string()});
    }
    // A working database replaced takes its daily copies with it: they are
    // the old installation's (its password opens them), and the new one
    // makes its own copy the day it starts.
    // (A copies' folder that is a link is left alone, as any link.)
    const fs::path trabajoNuevo = RutaBase("datos", BASE_TRABAJO);
    const fs::path carpetaCopias = trabajoNuevo.parent_path() / copias::CARPETA;
    if (std::find(ficheros.begin(), ficheros.end(), trabajoNuevo) != ficheros.end()
        && fs::symlink_status(raiz / carpetaCopias, ec).type() == fs::file_type::directory)
        for (const std::string& copia : CopiasGuardadas((raiz / trabajoNuevo).string()))
            reemplazo.movimientos.push_back({true, (carpetaCopias / copia).string()});
    // Whoever may use the installation sees that a replacement is under way.
    if (grupo) {
        reemplazo.modoDiario = 0640;
        reemplazo.grupoDiario = *grupo;
    }
    return Reemplazar(raiz.string(), reemplazo, error);
}

namespace {

// The installation's key refused to this user (at `denegada`, the key file or
// a folder on its way): the group that may read it, and what to do.
std::string TextoPermiso(const std::string& clave, const std::string& denegada)
{
    std::string texto = Texto_Setup(TS::PermisoDenegado, {clave, Obtener_Usuario(), denegada});
    struct stat st {};
    if (::stat(denegada.c_str(), &st) != 0)
        return texto;
    const GrupoLector lector = Grupo_Lector(denegada);
    if (!lector.hay)
        return texto + Texto_Setup(TS::SoloDueno);
    // Refused although this session carries the group: nothing to ask for.
    if (lector.pertenencia == Pertenencia::EnSesion)
        return texto;
    return texto + Texto_Setup(lector.pertenencia == Pertenencia::FueraDeSesion ? TS::VolverAEntrar : TS::PedirGrupo,
                               {lector.nombre});
}

}  // namespace

std::string ProblemaPermiso(const std::string& carpeta)
{
    const std::string clave = (fs::path(carpeta) / FICHERO_CLAVE).string();
    if (::faccessat(AT_FDCWD, carpeta.c_str(), X_OK, AT_EACCESS) != 0)
        return errno == EACCES ? TextoPermiso(clave, carpeta) : std::string();
    // O_NONBLOCK: a pipe in the key's place must not hold the run.
    const int fd = ::open(clave.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return errno == EACCES || errno == EPERM ? TextoPermiso(clave, clave) : std::string();
}

bool LeerInstalacion(const std::string& carpeta, InstalacionExistente& existente, std::string& error)
{
    const std::string ini = (fs::path(carpeta) / FICHERO_INI).string();
    // Both read only as regular files, within their bounds (a device or a
    // pipe in their place is refused, not read).
    if (const LecturaAcotada lectura = Comprobar_Ini(ini); lectura.fallo != FalloLectura::Ninguno) {
        error = lectura.fallo == FalloLectura::NoExiste
                    ? Texto_Setup(TS::SinInstalacion, {carpeta, FICHERO_INI})
                    : Texto_Setup(TS::NoSeLeeIni, {ini, Razon_Lectura_Setup(lectura, LARGO_MAXIMO_INI)});
        return false;
    }
    const std::string ficheroClave = (fs::path(carpeta) / FICHERO_CLAVE).string();
    std::string clave;
    const LecturaAcotada lectura = Leer_Fichero_Clave(ficheroClave, clave);
    if (lectura.fallo == FalloLectura::Grande) {
        error = Texto_Setup(TS::ClaveLarga, {ficheroClave, std::to_string(LONGITUD_CLAVE_INSTALACION)});
        return false;
    }
    if (lectura.fallo == FalloLectura::Ilegible && (lectura.numeroError == EACCES || lectura.numeroError == EPERM)) {
        error = TextoPermiso(ficheroClave, ficheroClave);
        return false;
    }
    if (lectura.fallo != FalloLectura::Ninguno || clave.empty()) {
        error = lectura.fallo == FalloLectura::Ninguno
                    ? Texto_Setup(TS::ClaveVacia, {ficheroClave})
                    : Texto_Setup(TS::NoSeLeeClave,
                                  {ficheroClave, Razon_Lectura_Setup(lectura, LARGO_MAXIMO_FICHERO_CLAVE)});
        return false;
    }
    existente.contrasena = Codificar_Clave(clave, Leer_Ini("Parametros", "BASPWD", ini), 2);
    const std::string ubicacion = Leer_Ini("Parametros", "UBICA", ini);
    // A copied installation still names the databases of the one it was
    // copied from: those are not this folder's to change.
    if (!Dentro_De_Carpeta(ubicacion, carpeta)) {
        error = Texto_Setup(TS::BasesFuera, {ini, ubicacion, carpeta});
        return false;
    }
    const auto base = [&](const char* nombre) {
        return ubicacion + Leer_Ini("Parametros", nombre, ini) + "." + Leer_Ini("Parametros", "EXTENBAS", ini);
    };
    existente.trabajo = base("BASDG");
    existente.referencia = base("BASREEF");
    existente.auxiliar = base("BASAX");
    return true;
}

bool LeerContrasenaDeFichero(const std::string& fichero, std::string& contrasena, std::string& error)
{
    // A pipe (a password handed over by another program) is read as a file.
    const int fd = ::open(fichero.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = Texto_Setup(TS::FicheroContrasenaIlegible, {fichero, Razon(errno)});
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = Texto_Setup(TS::FicheroContrasenaCarpeta, {fichero});
        return false;
    }
    // Only the first line, and never more than a password file can hold.
    std::string leido;
    char trozo[512];
    bool fin = false, leer = true;
    while (leer && leido.find('\n') == std::string::npos && leido.size() <= LARGO_MAXIMO_FICHERO_CONTRASENA) {
        const size_t falta = LARGO_MAXIMO_FICHERO_CONTRASENA + 1 - leido.size();
        const ssize_t n = ::read(fd, trozo, std::min(sizeof trozo, falta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Texto_Setup(TS::FicheroContrasenaIlegible, {fichero, Razon(errno)});
            ::close(fd);
            return false;
        }
        fin = n == 0;
        leer = !fin;
        leido.append(trozo, static_cast<size_t>(n));
    }
    ::close(fd);
    const size_t salto = leido.find('\n');
    if (salto == std::string::npos && !fin) {
        std::fill(leido.begin(), leido.end(), '\0');
        error = Texto_Setup(TS::FicheroContrasenaSinFin, {fichero, std::to_string(LARGO_MAXIMO_FICHERO_CONTRASENA)});
        return false;
    }
    contrasena = leido.substr(0, salto);
    std::fill(leido.begin(), leido.end(), '\0');
    if (!contrasena.empty() && contrasena.back() == '\r')
        contrasena.pop_back();
    return true;
}

namespace {

// The terminal's settings while echo is off, put back if a signal ends the
// program meanwhile.
int gTerminalSinEco = -1;
termios gTerminalAntes{};

extern "C" void DevolverTerminal(int senal)
{
    if (gTerminalSinEco >= 0)
        ::tcsetattr(gTerminalSinEco, TCSANOW, &gTerminalAntes);
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

bool LeerLinea(int terminal, std::string& linea)
{
    linea.clear();
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(terminal, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !linea.empty();
        if (c == '\n')
            break;
        linea += c;
    }
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return true;
}

void Escribir(int terminal, const char* texto) { [[maybe_unused]] auto n = ::write(terminal, texto, std::strlen(texto)); }

}  // namespace

bool PreguntarContrasena(int terminal, std::string& contrasena, std::string& error)
{
    termios antes{};
    if (!::isatty(terminal) || ::tcgetattr(terminal, &antes) != 0) {
        error = Texto_Setup(TS::NecesitaTerminal);
        return false;
    }
    termios sinEco = antes;
    sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    sinEco.c_lflag |= ECHONL | ICANON;
    gTerminalAntes = antes;
    gTerminalSinEco = terminal;
    constexpr int SENALES[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction accion {}, previas[std::size(SENALES)];
    accion.sa_handler = DevolverTerminal;
    for (size_t i = 0; i < std::size(SENALES); ++i)
        ::sigaction(SENALES[i], &accion, &previas[i]);
    // Whatever was typed ahead is thrown away with the echo.
    ::tcsetattr(terminal, TCSAFLUSH, &sinEco);

    std::string primera, segunda;
    Escribir(terminal, Texto_Setup(TS::PreguntaContrasena).c_str());
    bool leidas = LeerLinea(terminal, primera);
    if (leidas) {
        Escribir(terminal, Texto_Setup(TS::PreguntaOtraVez).c_str());
        leidas = LeerLinea(terminal, segunda);
    }

    ::tcsetattr(terminal, TCSANOW, &antes);
    gTerminalSinEco = -1;
    for (size_t i = 0; i < std::size(SENALES); ++i)
        ::sigaction(SENALES[i], &previas[i], nullptr);

    const bool iguales = leidas && primera == segunda;
    if (!leidas)
        error = Texto_Setup(TS::SinContrasena);
    else if (!iguales)
        error = Texto_Setup(TS::ContrasenasDistintas);
    else
        contrasena = primera;
    std::fill(primera.begin(), primera.end(), '\0');
    std::fill(segunda.begin(), segunda.end(), '\0');
    return iguales;
}

std::string ProblemaCarpetasAbiertas(const std::string& carpeta)
{
    const fs::path raiz = fs::path(carpeta);
    const std::string ini = (raiz / FICHERO_INI).string();
    std::vector<std::string> carpetas{raiz.string()};
    // The folders the installation writes in, where its configuration puts them.
    for (const auto& [seccion, clave] : {std::pair<const char*, const char*>{"Parametros", "UBICA"},
                                         {"Disk", "UBIFICH"}, {"Disk", "UBITMP"}})
        if (const std::string valor = Leer_Ini(seccion, clave, ini); !valor.empty())
            carpetas.push_back(valor);
    const DuenosInstalacion duenos = Duenos_De_Instalacion((raiz / FICHERO_CLAVE).string());
    const std::optional<CarpetaAbierta> abierta = Carpeta_Abierta(carpetas, duenos);
    if (!abierta)
        return {};
    char modo[8];
    std::snprintf(modo, sizeof modo, "%04o", static_cast<unsigned>(abierta->modo));
    return Texto_Setup(TS::CarpetaAbierta, {abierta->ruta,
                                            Texto_Setup(duenos.compartida ? TS::SuDuenoYSuGrupo : TS::SuDueno), modo,
                                            Orden_Para_Cerrar(*abierta)});
}
