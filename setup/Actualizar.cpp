#include "setup/Actualizar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/Textos.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Migracion.h"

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
    // What a new installation has and an earlier version's lacks.
    ResumenImportacion bancos;
    if (AnadirBancosSiFaltan(existente, bancos) != ResultadoImportacion::Hecha) {
        error = Texto_Setup(TS::BancosComoEstaban, {bancos.error});
        return ResultadoActualizacion::Fallida;
    }
    if (bancos.cargadas > 0)
        informe.push_back(Texto_Setup(TS::BancosAnadidos, {existente.auxiliar, std::to_string(bancos.cargadas)}));
    if (!AjustarModos(carpeta, existente, informe, error))
        return ResultadoActualizacion::Fallida;
    return ResultadoActualizacion::Hecha;
}
