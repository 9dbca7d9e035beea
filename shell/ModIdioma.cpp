#include "shell/ModIdioma.h"

#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace {

constexpr const char* CONSULTA_USUARIO = "SELECT * FROM CONFIGURA WHERE USUARIO = ?";

// Appends the user's row; a failed store leaves the table as it was.
void Crear_Fila(Recordset& filas, const std::string& usuario, const std::string& codigo)
{
    filas.AddNew();
    filas.AsignarCampo("USUARIO", usuario);
    filas.AsignarCampo("IDIOMA", codigo);
    filas.AsignarCampo("NEGRITA", true);
    filas.Update();
}

}  // namespace

QString Leer_Idioma_Usuario(const QString& usuario)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return {};
    RecordsetADO filas;
    QString idioma;
    if (ado.RsADO(filas, conexion, CONSULTA_USUARIO, {usuario.toStdString()})) {
        if (filas->RecordCount() == 0) {
            Crear_Fila(*filas, usuario.toStdString(), "C");
            idioma = QStringLiteral("1");
        } else {
            filas->MoveFirst();
            idioma = filas->Campo("IDIOMA").Texto() == "C" ? QStringLiteral("1") : QStringLiteral("2");
        }
        filas->Close();
    }
    ado.DesConectaADO(conexion);
    return idioma;
}

void Guardar_Idioma_Usuario(const QString& usuario, int idioma)
{
    if (!goAdo)
        return;
    ConexionADO conexion;
    if (!goAdo->ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return;
    const std::string codigo = idioma == 1 ? "C" : "E";
    RecordsetADO filas;
    if (goAdo->RsADO(filas, conexion, CONSULTA_USUARIO, {usuario.toStdString()})) {
        if (filas->RecordCount() == 0) {
            Crear_Fila(*filas, usuario.toStdString(), codigo);
        } else {
            filas->MoveFirst();
            filas->AsignarCampo("IDIOMA", codigo);
            filas->Update();
        }
        filas->Close();
    }
    goAdo->DesConectaADO(conexion);
}
