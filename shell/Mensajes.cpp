#include "shell/Mensajes.h"

#include <QApplication>
#include <QMessageBox>

#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"

qint16 Mensaje_Texto(const QString& titulo, const QString& texto, qint16 tipo, qint16 botones)
{
    if (!goMensaje)
        return 0;
    QString tituloMensaje = titulo;
    QString textoMensaje = texto;
    QString idioma = gsIdioma.left(1);
    const qint16 respuesta = goMensaje->Mostrar(tituloMensaje, textoMensaje, tipo, botones, idioma);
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

void Encaminar_Avisos_Libreria()
{
    EstablecerNotificador([](const std::string& titulo, const std::string& mensaje, TipoAviso tipo) {
        QMessageBox caja(tipo == TipoAviso::Critico ? QMessageBox::Critical : QMessageBox::NoIcon,
                         QString::fromStdString(titulo), QString::fromStdString(mensaje), QMessageBox::Ok,
                         QApplication::activeWindow());
        // File names and values in the text are shown as they are, never as markup.
        caja.setTextFormat(Qt::PlainText);
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        caja.exec();
        QApplication::restoreOverrideCursor();
    });
}
