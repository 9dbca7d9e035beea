/*
 * Decides whether an installation's folders can be written by users outside the installation,
 * builds the `chmod` command that closes such a folder, and tells whether the running user belongs
 * to a group. Duenos_De_Instalacion reads the installation's group from the key file.
 * Carpeta_Abierta takes that result, so a folder writable only by the installation's own group
 * passes. Its result feeds Orden_Para_Cerrar. Grupo_Lector names the group that may read a path,
 * and gets that group's membership from the two Pertenencia_A_Grupo overloads.
 */
#include "config/Carpetas.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

DuenosInstalacion Duenos_De_Instalacion(const std::string& clave)
{
    struct stat st {};
    // A missing key file, one that is not a regular file, or one the group cannot read gives the
    // default, a private installation.
    if (::stat(clave.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IRGRP) == 0)
        return {};
    return {true, st.st_gid};
}

namespace {

bool AbiertaAlGrupo(const struct stat& st, const DuenosInstalacion& duenos)
{
    // For example, mode 0775 with gid 100 is not open when the installation is shared with group
    // 100, but it is open when the installation is private.
    return (st.st_mode & S_IWGRP) && !(duenos.compartida && st.st_gid == duenos.grupo);
}

}  // namespace

std::optional<CarpetaAbierta> Carpeta_Abierta(const std::vector<std::string>& carpetas, const DuenosInstalacion& duenos)
{
    for (const std::string& carpeta : carpetas) {
        struct stat st {};
        // A folder that is a link (a medium as disquete/) is judged by what it names.
        if (carpeta.empty() || ::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // A folder writable by all is reported even when its group is the installation's.
        // porElGrupo is worked out separately, so the command can clear both bits.
        if ((st.st_mode & S_IWOTH) || AbiertaAlGrupo(st, duenos))
            return CarpetaAbierta{carpeta, static_cast<mode_t>(st.st_mode & 07777), AbiertaAlGrupo(st, duenos)};
    }
    return std::nullopt;
}

std::string Orden_Para_Cerrar(const CarpetaAbierta& carpeta)
{
    std::string ruta = carpeta.ruta;
    // A trailing slash is dropped, but "/" alone is kept.
    if (ruta.size() > 1 && ruta.back() == '/')
        ruta.pop_back();
    std::string citada = "'";
    for (char c : ruta)
        citada += c == '\'' ? std::string("'\\''") : std::string(1, c);
    citada += "'";
    const bool otros = carpeta.modo & S_IWOTH;
    return std::string("chmod ") + (carpeta.porElGrupo ? (otros ? "go-w " : "g-w ") : "o-w ") + citada;
}

Pertenencia Pertenencia_A_Grupo(gid_t grupo, const std::vector<gid_t>& enLaBase, const std::vector<gid_t>& enElProceso)
{
    const auto tiene = [grupo](const std::vector<gid_t>& grupos) {
        return std::find(grupos.begin(), grupos.end(), grupo) != grupos.end();
    };
    // The process's groups are checked first, so a group it carries counts as EnSesion even when
    // the database does not list it.
    if (tiene(enElProceso))
        return Pertenencia::EnSesion;
    return tiene(enLaBase) ? Pertenencia::FueraDeSesion : Pertenencia::Ajeno;
}

Pertenencia Pertenencia_A_Grupo(gid_t grupo)
{
    std::vector<gid_t> enElProceso{::getegid()};
    // The first call only counts the groups. The second may return fewer, and only those read are
    // added.
    if (const int n = ::getgroups(0, nullptr); n > 0) {
        std::vector<gid_t> grupos(static_cast<size_t>(n));
        if (const int leidos = ::getgroups(n, grupos.data()); leidos > 0)
            enElProceso.insert(enElProceso.end(), grupos.begin(), grupos.begin() + leidos);
    }
    std::vector<gid_t> enLaBase;
    if (const passwd* usuario = ::getpwuid(::geteuid())) {
        const std::string nombre = usuario->pw_name;
        const gid_t principal = usuario->pw_gid;
        int n = 32;
        // At most four tries, starting with room for 32. If every try fails, enLaBase stays empty
        // and only the session's groups decide.
        for (int intento = 0; intento < 4; ++intento) {
            enLaBase.assign(static_cast<size_t>(n), 0);
            const int pedidos = n;
            if (::getgrouplist(nombre.c_str(), principal, enLaBase.data(), &n) >= 0) {
                enLaBase.resize(static_cast<size_t>(n));
                break;
            }
            // Too few places: n now says how many it needs.
            if (n <= pedidos)
                n = pedidos * 2;
            enLaBase.clear();
        }
    }
    return Pertenencia_A_Grupo(grupo, enLaBase, enElProceso);
}

GrupoLector Grupo_Lector(const std::string& ruta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0 || (st.st_mode & S_IRGRP) == 0)
        return {};
    GrupoLector lector;
    lector.hay = true;
    lector.gid = st.st_gid;
    const group* grupo = ::getgrgid(st.st_gid);
    // A gid with no entry in the group database is shown as its number.
    lector.nombre = grupo ? std::string(grupo->gr_name) : std::to_string(st.st_gid);
    lector.pertenencia = Pertenencia_A_Grupo(st.st_gid);
    return lector;
}
