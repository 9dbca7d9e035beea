#include "shell/ModIdioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "config/IdiomaSistema.h"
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

// The translators in force: Qt's own and the program's, which is looked up
// first (the last one installed is).
std::unique_ptr<QTranslator> gTraduccionQt;
std::unique_ptr<QTranslator> gTraduccionPropia;

bool Instalar(std::unique_ptr<QTranslator>& traductor, const QString& fichero, const QString& carpeta)
{
    traductor = std::make_unique<QTranslator>();
    if (!traductor->load(fichero, carpeta)) {
        traductor.reset();
        return false;
    }
    return QCoreApplication::installTranslator(traductor.get());
}

}  // namespace

bool Establecer_Idioma(int idioma)
{
    giIdioma = idioma == 1 ? 1 : 2;
    gsIdioma = giIdioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
    for (auto* traductor : {&gTraduccionQt, &gTraduccionPropia}) {
        if (*traductor)
            QCoreApplication::removeTranslator(traductor->get());
        traductor->reset();
    }
    const QString propias = QStringLiteral(":/traducciones");
    if (giIdioma == 2)
        return Instalar(gTraduccionPropia, QStringLiteral("qt_eu"), propias);
    const bool qt = Instalar(gTraduccionQt, QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Instalar(gTraduccionPropia, QStringLiteral("qt_es"), propias) && qt;
}

QString Leer_Idioma_Usuario(const QString& usuario, bool crear)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return {};
    RecordsetADO filas;
    QString idioma;
    if (ado.RsADO(filas, conexion, CONSULTA_USUARIO, {usuario.toStdString()})) {
        if (filas->RecordCount() == 0) {
            if (crear)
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

int Idioma_Del_Sistema()
{
    std::string locale = Locale_De_Mensajes();
    if (locale.empty())
        locale = QLocale::system().name().toStdString();
    return Locale_Es(locale, "eu") ? 2 : 1;
}
