#include "config/Carpetas.h"

#include <sys/stat.h>

DuenosInstalacion Duenos_De_Instalacion(const std::string& clave)
{
    struct stat st {};
    if (::stat(clave.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IRGRP) == 0)
        return {};
    return {true, st.st_gid};
}

namespace {

bool AbiertaAlGrupo(const struct stat& st, const DuenosInstalacion& duenos)
{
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
        if ((st.st_mode & S_IWOTH) || AbiertaAlGrupo(st, duenos))
            return CarpetaAbierta{carpeta, static_cast<mode_t>(st.st_mode & 07777), AbiertaAlGrupo(st, duenos)};
    }
    return std::nullopt;
}

std::string Orden_Para_Cerrar(const CarpetaAbierta& carpeta)
{
    std::string ruta = carpeta.ruta;
    if (ruta.size() > 1 && ruta.back() == '/')
        ruta.pop_back();
    std::string citada = "'";
    for (char c : ruta)
        citada += c == '\'' ? std::string("'\\''") : std::string(1, c);
    citada += "'";
    const bool otros = carpeta.modo & S_IWOTH;
    return std::string("chmod ") + (carpeta.porElGrupo ? (otros ? "go-w " : "g-w ") : "o-w ") + citada;
}
