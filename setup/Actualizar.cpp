#include "setup/Actualizar.h"

#include "setup/Instalacion.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Migracion.h"

ResultadoActualizacion ActualizarInstalacion(const std::string& carpeta, std::vector<std::string>& informe,
                                             std::string& error)
{
    InstalacionExistente existente;
    if (!LeerInstalacion(carpeta, existente, error))
        return ResultadoActualizacion::Rechazada;
    const std::string paginas = std::to_string(claves::PAGINA_CIFRADA) + "-byte pages";
    for (const std::string* base : {&existente.trabajo, &existente.referencia, &existente.auxiliar}) {
        const ResultadoMigracion resultado = MigrarPaginas(*base, existente.contrasena);
        switch (resultado.estado) {
        case ResultadoMigracion::YaEstaba:
            informe.push_back(*base + ": already in " + paginas);
            break;
        case ResultadoMigracion::Migrada:
            informe.push_back(*base + ": rewritten in " + paginas + ", " + std::to_string(resultado.filas)
                              + " rows kept");
            break;
        case ResultadoMigracion::Fallida:
            error = resultado.error + "; it is left as it was";
            return ResultadoActualizacion::Fallida;
        }
    }
    return ResultadoActualizacion::Hecha;
}
