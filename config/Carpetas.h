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

// Whether this user is in a group: in this login session (the process
// carries it), listed as a member in the group database but not yet carried
// (added after logging in: logging in again, or `newgrp`, brings it), or not
// a member at all.
enum class Pertenencia { EnSesion, FueraDeSesion, Ajeno };

// The decision itself, from the groups the group database gives the user
// (getgrouplist) and those this process carries (getgroups, getegid).
Pertenencia Pertenencia_A_Grupo(gid_t grupo, const std::vector<gid_t>& enLaBase, const std::vector<gid_t>& enElProceso);

// The same for the user this process runs as.
Pertenencia Pertenencia_A_Grupo(gid_t grupo);

// The group that may read a file or enter a folder of an installation that
// this user was refused, for telling them whom to ask.
struct GrupoLector {
    bool hay = false;  // the file's group may read it
    gid_t gid = static_cast<gid_t>(-1);
    std::string nombre;  // its name, or its number when it has none
    Pertenencia pertenencia = Pertenencia::Ajeno;
};
GrupoLector Grupo_Lector(const std::string& ruta);
