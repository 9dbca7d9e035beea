#pragma once
// Whether users other than an installation's own may write its folders. A
// folder that another user may write lets them put folders or files of their
// own in place of the installation's (another datos/, a link as an export's
// folder), so nothing is written through it. Plain C++ (no Qt), shared by the
// program and the installation tool.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Who may use an installation: its owner alone, or also the members of its
// group (an installation made with --group, whose key file the group may
// read).
struct DuenosInstalacion {
    bool compartida = false;
    gid_t grupo = static_cast<gid_t>(-1);
};

// Read from the installation's key file `clave` (its group, and whether the
// group may read it); private when it cannot be read.
DuenosInstalacion Duenos_De_Instalacion(const std::string& clave);

// A folder that users besides the installation's may write, with its mode.
struct CarpetaAbierta {
    std::string ruta;
    mode_t modo = 0;
    bool porElGrupo = false;  // its group may write it, and is not the installation's
};

// The first of `carpetas` that users other than the installation's may
// write: any folder writable by all, or writable by its group when the
// installation is private or that group is not the installation's. A folder
// that is missing (or cannot be looked at) is left to whoever uses it.
std::optional<CarpetaAbierta> Carpeta_Abierta(const std::vector<std::string>& carpetas, const DuenosInstalacion& duenos);

// The command that closes the folder again ("chmod go-w 'FOLDER'").
std::string Orden_Para_Cerrar(const CarpetaAbierta& carpeta);
