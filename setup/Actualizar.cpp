#include "setup/Actualizar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <filesystem>

#include "config/LecturaAcotada.h"
#include "config/ModIni.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/PlantillaFicha.h"
#include "setup/Textos.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Migracion.h"

namespace fs = std::filesystem;

namespace {

// Takes the permission bits `quitar` away from the file `ruta` (never
// through a link) when it has any of them; a line for the report when it did.
bool QuitarPermisos(const std::string& ruta, mode_t quitar, TS porque, std::vector<std::string>& informe,
                    std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat estado {};
    bool ok = fd >= 0 && ::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode);
    if (ok && (estado.st_mode & quitar)) {
        const mode_t modo = estado.st_mode & 07777 & ~quitar;
        ok = ::fchmod(fd, modo) == 0;
        if (ok) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(modo));
            informe.push_back(Texto_Setup(TS::ModoCambiado, {ruta, octal, Texto_Setup(porque)}));
        }
    }
    if (!ok)
        error = Texto_Setup(TS::NoSeCambiaModo, {ruta, std::strerror(errno)});
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The modes a new installation has, given to one made by an earlier
// version: in a private one the configuration file (it holds the scrambled
// password and the paths) is its owner's alone; in one shared by a group
// (its data folder gives new files the group) the lookup tables are only
// read by the members, whose program never writes them.
bool AjustarModos(const std::string& carpeta, const InstalacionExistente& existente,
                  std::vector<std::string>& informe, std::string& error)
{
    struct stat datos {};
    if (::stat(std::filesystem::path(existente.trabajo).parent_path().c_str(), &datos) != 0) {
        error = Texto_Setup(TS::NoSeLeeDatos, {carpeta, std::strerror(errno)});
        return false;
    }
    if (datos.st_mode & S_ISGID)
        return QuitarPermisos(existente.auxiliar, S_IWGRP | S_IWOTH, TS::SoloLecturaGrupo, informe, error);
    return QuitarPermisos((std::filesystem::path(carpeta) / instalacion::FICHERO_INI).string(), S_IRWXG | S_IRWXO,
                          TS::SoloSuDueno, informe, error);
}

// `contenido` put at `destino` whole or not at all: written into a new file
// beside it (never through a link), with the owner, group and mode given,
// flushed, then renamed over whatever was there.
bool EscribirAlLado(const fs::path& destino, const std::string& contenido, mode_t modo, uid_t dueno, gid_t grupo,
                    std::string& error)
{
    std::string plantilla = destino.string() + ".tarvo-setup-XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        error = Texto_Setup(TS::NoSeEscribeAlLado, {destino.string(), std::strerror(errno)});
        return false;
    }
    // The owner first: changing it may clear mode bits.
    bool ok = ::fchown(fd, dueno, grupo) == 0 && ::fchmod(fd, modo) == 0
         && ::write(fd, contenido.data(), contenido.size()) == static_cast<ssize_t>(contenido.size())
         && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(plantilla.c_str(), destino.c_str()) == 0;
    if (!ok) {
        error = Texto_Setup(TS::NoSeEscribe, {destino.string(), std::strerror(errno)});
        ::unlink(plantilla.c_str());
    }
    return ok;
}

// The report templates of this release offered to an installation made by
// an earlier one. A missing template is written; one that differs from this
// release's (customised, or an earlier release's) is kept as it is, and
// this release's is written beside it (SUFIJO_PLANTILLA_NUEVA) for the
// administrator to compare and put in place. The folder is the one the
// program reads them from (UBIRPT), when it lies in the installation.
bool OfrecerPlantillas(const std::string& carpeta, std::vector<std::string>& informe, std::string& error)
{
    const std::string ini = (fs::path(carpeta) / instalacion::FICHERO_INI).string();
    std::string informes = Cp1252AUtf8(Leer_Ini("Parametros", "UBIRPT", ini));
    if (informes.empty())
        informes = (fs::path(carpeta) / "informes").string() + "/";
    if (!Dentro_De_Carpeta(informes, carpeta)) {
        informe.push_back(Texto_Setup(TS::InformesFuera, {ini, informes, carpeta}));
        return true;
    }
    struct stat estadoCarpeta {};
    if (::lstat(informes.c_str(), &estadoCarpeta) != 0) {
        error = Texto_Setup(TS::NoSeLeeInformes, {informes, std::strerror(errno)});
        return false;
    }
    if (!S_ISDIR(estadoCarpeta.st_mode)) {
        error = Texto_Setup(TS::InformesNoCarpeta, {informes});
        return false;
    }
    // As a new installation has them: the folder's owner's and group's (root
    // runs this on an installation it may not own), and a shared one's
    // (its folder gives new files the group) readable by the group alone.
    const bool compartida = estadoCarpeta.st_mode & S_ISGID;
    const mode_t modo = compartida ? 0640 : 0644;
    const uid_t dueno = estadoCarpeta.st_uid;
    const gid_t grupo = estadoCarpeta.st_gid;
    const struct {
        const char* clave;
        const char* nombre;
        const char* texto;
    } plantillas[] = {{"FICHA", instalacion::FICHA, PLANTILLA_FICHA_ACREEDOR},
                      {"RESUMEN", instalacion::RESUMEN, PLANTILLA_RESUMEN_ENTIDAD}};
    for (const auto& plantilla : plantillas) {
        // The file the program reads, when the configuration names a plain one.
        std::string nombre = Cp1252AUtf8(Leer_Ini("Parametros", plantilla.clave, ini));
        if (nombre.empty() || nombre.find_first_of("/\\") != std::string::npos || nombre == "." || nombre == "..")
            nombre = plantilla.nombre;
        const fs::path ruta = fs::path(informes) / nombre;
        const std::string texto = plantilla.texto;
        const LecturaAcotada actual = Leer_Fichero_Acotado(ruta.string(), texto.size(), false);
        if (actual.fallo == FalloLectura::Ninguno && actual.contenido == texto) {
            informe.push_back(Texto_Setup(TS::PlantillaYaEsta, {ruta.string()}));
            continue;
        }
        if (actual.fallo == FalloLectura::NoExiste) {
            if (!EscribirAlLado(ruta, texto, modo, dueno, grupo, error))
                return false;
            informe.push_back(Texto_Setup(TS::PlantillaEscrita, {ruta.string()}));
            continue;
        }
        const fs::path nueva = ruta.string() + SUFIJO_PLANTILLA_NUEVA;
        const LecturaAcotada ofrecida = Leer_Fichero_Acotado(nueva.string(), texto.size(), false);
        if (!(ofrecida.fallo == FalloLectura::Ninguno && ofrecida.contenido == texto)
            && !EscribirAlLado(nueva, texto, modo, dueno, grupo, error))
            return false;
        informe.push_back(Texto_Setup(TS::PlantillaDistinta, {ruta.string(), nueva.string()}));
    }
    return true;
}

// The configuration key an earlier version's TARVO.ini may lack: RESUMEN,
// the entity summary's template, added at the end of section
// "Parametros". The file is rewritten beside it, with its owner, group and
// mode, and moved into place whole.
bool AnadirClaveResumen(const std::string& carpeta, std::vector<std::string>& informe, std::string& error)
{
    const fs::path ini = fs::path(carpeta) / instalacion::FICHERO_INI;
    if (!Leer_Ini("Parametros", "RESUMEN", ini.string()).empty())
        return true;
    const LecturaAcotada lectura = Leer_Fichero_Acotado(ini.string(), 64 * 1024, false);
    struct stat estado {};
    if (lectura.fallo != FalloLectura::Ninguno || ::lstat(ini.c_str(), &estado) != 0) {
        error = Texto_Setup(TS::NoSeLee, {ini.string(), Razon_Lectura_Setup(lectura, 64 * 1024)});
        return false;
    }
    // Where the section's last line that is not blank ends (its header's
    // end, when it has none).
    const std::string& texto = lectura.contenido;
    size_t donde = std::string::npos;
    bool dentro = false;
    for (size_t inicio = 0; inicio < texto.size();) {
        const size_t salto = texto.find('\n', inicio);
        const size_t fin = salto == std::string::npos ? texto.size() : salto + 1;
        const size_t primero = texto.find_first_not_of(" \t\r\n", inicio);
        const size_t ultimo = texto.find_last_not_of(" \t\r\n", fin - 1);
        const bool blanca = primero == std::string::npos || primero >= fin;
        if (!blanca && texto[primero] == '[') {
            dentro = strncasecmp(texto.c_str() + primero, "[Parametros]", 12) == 0 && ultimo == primero + 11;
            if (dentro)
                donde = fin;
        } else if (dentro && !blanca) {
            donde = fin;
            // A key there with an empty value: the reader takes the first, so
            // one added after it would never be read.
            const size_t igual = texto.find('=', primero);
            if (igual < fin && strncasecmp(texto.c_str() + primero, "RESUMEN", 7) == 0
                && texto.find_first_not_of(" \t", primero + 7) == igual) {
                informe.push_back(Texto_Setup(TS::ResumenVacia, {ini.string(), instalacion::RESUMEN}));
                return true;
            }
        }
        inicio = fin;
    }
    if (donde == std::string::npos) {
        error = Texto_Setup(TS::SinSeccionParametros, {ini.string()});
        return false;
    }
    std::string nuevo = texto.substr(0, donde);
    if (!nuevo.empty() && nuevo.back() != '\n')
        nuevo += "\r\n";
    nuevo += std::string("RESUMEN=") + instalacion::RESUMEN + "\r\n" + texto.substr(donde);
    if (!EscribirAlLado(ini, nuevo, estado.st_mode & 07777, estado.st_uid, estado.st_gid, error))
        return false;
    informe.push_back(Texto_Setup(TS::ResumenAnadida, {ini.string(), instalacion::RESUMEN}));
    return true;
}

// The tables and columns (and triggers and views) this release has and a
// database made by an earlier one lacks: each database completed in one
// transaction of its own.
bool CompletarEsquemas(const InstalacionExistente& existente, std::vector<std::string>& informe, std::string& error)
{
    struct Base {
        TipoBase tipo;
        std::string ruta;
    };
    const Base bases[] = {{TipoBase::Trabajo, existente.trabajo},
                          {TipoBase::Referencia, existente.referencia},
                          {TipoBase::Auxiliar, existente.auxiliar}};
    for (const Base& base : bases) {
        const ResultadoEsquema hecho = CompletarEsquema(base.tipo, base.ruta, existente.contrasena);
        if (!hecho.hecho) {
            error = Texto_Setup(TS::EsquemaComoEstaba, {hecho.error});
            return false;
        }
        std::string anadidas;
        for (const std::string& nombre : hecho.anadidas)
            anadidas += (anadidas.empty() ? "" : ", ") + nombre;
        if (!anadidas.empty())
            informe.push_back(Texto_Setup(TS::EsquemaCompletado, {base.ruta, anadidas}));
    }
    return true;
}

}  // namespace

ResultadoActualizacion ActualizarInstalacion(const std::string& carpeta, std::vector<std::string>& informe,
                                             std::string& error)
{
    InstalacionExistente existente;
    if (!LeerInstalacion(carpeta, existente, error))
        return ResultadoActualizacion::Rechazada;
    const std::string paginas = std::to_string(claves::PAGINA_CIFRADA);
    // Earlier releases cannot open a database in the new pages: each old file
    // is kept beside it, so that an administrator can go back.
    char sello[32];
    const std::time_t ahora = std::time(nullptr);
    std::tm local {};
    std::strftime(sello, sizeof sello, "%Y%m%d-%H%M%S", localtime_r(&ahora, &local));
    for (const std::string* base : {&existente.trabajo, &existente.referencia, &existente.auxiliar}) {
        const ResultadoMigracion resultado =
            MigrarPaginas(*base, existente.contrasena, *base + SUFIJO_ANTES_DE_ACTUALIZAR + sello);
        switch (resultado.estado) {
        case ResultadoMigracion::YaEstaba:
            informe.push_back(Texto_Setup(TS::YaEnPaginas, {*base, paginas}));
            break;
        case ResultadoMigracion::Migrada:
            informe.push_back(Texto_Setup(TS::ReescritaEnPaginas,
                                          {*base, paginas, std::to_string(resultado.filas), resultado.apartada}));
            break;
        case ResultadoMigracion::Fallida:
            error = Texto_Setup(TS::QuedaComoEstaba, {resultado.error});
            return ResultadoActualizacion::Fallida;
        }
    }
    // What a new installation has and an earlier version's lacks: the table
    // of banks first, filled (completing the schema would make it empty).
    ResumenImportacion bancos;
    if (AnadirBancosSiFaltan(existente, bancos) != ResultadoImportacion::Hecha) {
        error = Texto_Setup(TS::BancosComoEstaban, {bancos.error});
        return ResultadoActualizacion::Fallida;
    }
    if (bancos.cargadas > 0)
        informe.push_back(Texto_Setup(TS::BancosAnadidos, {existente.auxiliar, std::to_string(bancos.cargadas)}));
    if (!CompletarEsquemas(existente, informe, error))
        return ResultadoActualizacion::Fallida;
    if (!AnadirClaveResumen(carpeta, informe, error) || !OfrecerPlantillas(carpeta, informe, error))
        return ResultadoActualizacion::Fallida;
    if (!AjustarModos(carpeta, existente, informe, error))
        return ResultadoActualizacion::Fallida;
    return ResultadoActualizacion::Hecha;
}
