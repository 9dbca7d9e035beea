/*
 * Puts a language in force through the shared language globals, the default locale and two Qt
 * translators, and reads or stores each user's language with a fresh clsTARVO on the working
 * database. Establecer_Idioma drops the translators of any earlier call before it installs new
 * ones, so it can be called again at any time to switch language.
 */
#include "shell/ModIdioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "config/IdiomaSistema.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The translators in force: Qt's own and the program's, which is looked up
// first (the last one installed is).
std::unique_ptr<QTranslator> gTraduccionQt;
std::unique_ptr<QTranslator> gTraduccionPropia;

// When loading fails, the new translator is freed and false is returned, so the holder is left
// empty and later removal skips it; the unique_ptr keeps ownership while Qt uses the pointer.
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
    // Any value but 1 becomes 2, so gsIdioma is always "C" or "E".
    giIdioma = idioma == 1 ? 1 : 2;
    gsIdioma = giIdioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
    // Dates, numbers and the names of file types in Qt's windows follow the
    // language in force, not the system's locale (often C).
    QLocale::setDefault(QLocale(giIdioma == 1 ? QLocale::Spanish : QLocale::Basque, QLocale::Spain));
    // Each translator is taken out of the application before it is freed, so the old language's
    // texts stop being looked up.
    for (auto* traductor : {&gTraduccionQt, &gTraduccionPropia}) {
        if (*traductor)
            QCoreApplication::removeTranslator(traductor->get());
        traductor->reset();
    }
    const QString propias = QStringLiteral(":/traducciones");
    if (giIdioma == 2)
        return Instalar(gTraduccionPropia, QStringLiteral("qt_eu"), propias);
    // Qt's file is loaded first and its result kept, so the program's own file is still tried when
    // it fails; the answer is true only when both load.
    const bool qt = Instalar(gTraduccionQt, QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Instalar(gTraduccionPropia, QStringLiteral("qt_es"), propias) && qt;
}

QString Leer_Idioma_Usuario(const QString& usuario, bool crear)
{
    clsTARVO datos;
    const std::optional<std::string> codigo = datos.Leer_Idioma_Usuario(
        usuario.toStdString(), RutaBaseDatos().toStdString(), crear, gsContrasena.toStdString());
    if (!codigo)
        return {};
    // Any stored code but "C" reads as "2".
    return *codigo == "C" ? QStringLiteral("1") : QStringLiteral("2");
}

void Guardar_Idioma_Usuario(const QString& usuario, int idioma)
{
    clsTARVO datos;
    datos.Guardar_Idioma_Usuario(usuario.toStdString(), idioma == 1 ? "C" : "E", RutaBaseDatos().toStdString(),
                                 gsContrasena.toStdString());
}

int Idioma_Del_Sistema()
{
    std::string locale = Locale_De_Mensajes();
    if (locale.empty())
        locale = QLocale::system().name().toStdString();
    // An empty locale from both sources, or any non-eu one, gives Spanish.
    return Locale_Es(locale, "eu") ? 2 : 1;
}
