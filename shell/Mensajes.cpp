/*
 * Carries messages to the user. Catalogue-text boxes go through goMensaje: Mensaje builds on
 * Mensaje_Texto, which hands the box a language code and stores what comes back in gsIdioma. The
 * library's notices go through a notifier installed once. A pending-journal notice is shown
 * through goMensaje, and anything else in a QMessageBox. Database failures become catalogue texts
 * in a chosen language, and a translator hook hands them to the library.
 */
#include "shell/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/ModVar.h"
#include "tarvolib/Diario.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Notificador.h"

qint16 Mensaje_Texto(const QString& titulo, const QString& texto, qint16 tipo, qint16 botones)
{
    // Without a box nothing is shown and 0 is answered.
    if (!goMensaje)
        return 0;
    QString tituloMensaje = titulo;
    QString textoMensaje = texto;
    QString idioma = gsIdioma.left(1);
    const qint16 respuesta = goMensaje->Mostrar(tituloMensaje, textoMensaje, tipo, botones, idioma);
    // The box may change the language code. Only its first character is kept, and an empty answer
    // becomes a blank.
    gsIdioma = idioma.isEmpty() ? QStringLiteral(" ") : idioma.left(1);
    return respuesta;
}

qint16 Mensaje(int claveTitulo, int claveTexto, qint16 tipo, qint16 botones, const QString& anadido)
{
    return Mensaje_Texto(Texto(claveTitulo), Texto(claveTexto) + anadido, tipo, botones);
}

void Mensaje_Plano(const QString& titulo, const QString& texto)
{
    Notificar(titulo.toStdString(), texto.toStdString(), TipoAviso::Simple);
}

QString Texto_Diario_Pendiente(const QString& base)
{
    // The installation's folder holds its configuration file and tarvo-setup.
    const QString carpeta = QFileInfo(gsFicheroIni).absolutePath();
    // Text 7311 receives, in order, the database, the user, the path of tarvo-setup and the
    // installation folder.
    return Texto(7311).arg(base, gsUsuario, carpeta + QStringLiteral("/tarvo-setup"), carpeta);
}

void Encaminar_Avisos_Libreria()
{
    EstablecerNotificador([](const std::string& titulo, const std::string& mensaje, TipoAviso tipo) {
        // Said in the user's language: what happened and whom to ask.
        if (titulo == TITULO_DIARIO_PENDIENTE && goMensaje) {
            Mensaje_Texto(Texto(1), Texto_Diario_Pendiente(QString::fromStdString(mensaje)), MessageDialog::AVISO,
                          MessageDialog::ACEPTAR);
            return;
        }
        QMessageBox caja(tipo == TipoAviso::Critico ? QMessageBox::Critical : QMessageBox::NoIcon,
                         QString::fromStdString(titulo), QString::fromStdString(mensaje), QMessageBox::Ok,
                         QApplication::activeWindow());
        // File names and values in the text are shown as they are, never as markup.
        caja.setTextFormat(Qt::PlainText);
        // The arrow replaces any wait cursor while the box is open, and the previous cursor comes
        // back after exec.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        caja.exec();
        QApplication::restoreOverrideCursor();
    });
}

QString Texto_Fallo_Base(ClaseFallo clase, const QString& fichero, int idioma)
{
    // Only 1 or 2 select a language, and any other value falls back to giIdioma. Keys are lengua *
    // 10000 + clave, so text 7601 in language 2 is entry 27601.
    const int lengua = idioma == 1 || idioma == 2 ? idioma : giIdioma;
    const auto texto = [lengua](int clave) { return TextoCatalogo(lengua * 10000 + clave); };
    // With no file name the folder is gsUbicacion; otherwise it is the file's own folder, written
    // with native separators. The backups folder is taken inside it.
    const QString carpeta = QDir::toNativeSeparators(
        fichero.isEmpty() ? QDir::cleanPath(gsUbicacion) : QFileInfo(fichero).absolutePath());
    const QString copias = carpeta + QDir::separator() + QString::fromUtf8(copias::CARPETA);
    switch (clase) {
    case ClaseFallo::Danada:
        return texto(7601).arg(fichero, copias);
    case ClaseFallo::ClaveErronea:
        return texto(7602).arg(fichero, copias);
    case ClaseFallo::DiscoLleno:
        return texto(7603).arg(fichero, carpeta);
    case ClaseFallo::SoloLectura:
        return texto(7604).arg(fichero, carpeta, gsUsuario);
    case ClaseFallo::Ocupada:
        return texto(7605).arg(fichero);
    case ClaseFallo::FaltaTabla:
        return texto(7606).arg(fichero, copias);
    case ClaseFallo::ErrorES:
        return texto(7607).arg(fichero, carpeta);
    case ClaseFallo::Otro:
        break;
    }
    // ClaseFallo::Otro, and any value outside the cases above, gets the generic text 7608.
    return texto(7608).arg(fichero);
}

TraductorFallos Traducir_Fallos_Libreria()
{
    return EstablecerTraductorFallos([](ClaseFallo clase, const std::string& fichero) {
        // The file name is decoded from the local 8-bit encoding before it goes into the text. The
        // translator this replaces is answered.
        return Texto_Fallo_Base(clase, QFile::decodeName(fichero.c_str())).toStdString();
    });
}
