#include "shell/Consultas.h"

#include "controls/DataGrid.h"

#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

bool Con_Conexion(const QString& base, const std::function<bool(ConexionADO&)>& usar)
{
    if (!goAdo)
        return false;
    ConexionADO conexion;
    if (!goAdo->ConectaADO(conexion, base.toStdString(), gsContrasena.toStdString()))
        return false;
    const bool resultado = usar(conexion);
    goAdo->DesConectaADO(conexion);
    return resultado;
}

std::optional<bool> Hay_Filas(ConexionADO& conexion, const std::string& sql, const std::vector<Valor>& valores)
{
    RecordsetADO filas;
    if (!goAdo || !goAdo->RsADO(filas, conexion, sql, valores))
        return std::nullopt;
    const bool hay = filas->RecordCount() > 0;
    filas->Close();
    return hay;
}

std::optional<bool> Hay_Filas(const QString& base, const std::string& sql, const std::vector<Valor>& valores)
{
    std::optional<bool> hay;
    Con_Conexion(base, [&](ConexionADO& conexion) {
        hay = Hay_Filas(conexion, sql, valores);
        return hay.has_value();
    });
    return hay;
}

bool Enlazar_Entidad(DataGrid* lista, const QString& consulta)
{
    const std::string conexion = clsAdo05::TextoConexion(RutaBaseDatos().toStdString(), gsContrasena.toStdString());
    return lista->Enlazar(QString::fromStdString(conexion), consulta,
                          {gsNIF.toStdString(), gsDiscriminante.toStdString()});
}

LectorFilas Lector_Entidad(LecturaEntidad lectura)
{
    return [lectura, nif = gsNIF.toStdString(), discriminante = gsDiscriminante.toStdString(),
            base = RutaBaseDatos().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return goDatos && (goDatos->*lectura)(nif, discriminante, base, lista, contrasena);
    };
}
