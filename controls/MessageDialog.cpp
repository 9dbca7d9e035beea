#include "controls/MessageDialog.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

QMessageBox::Icon IconoDe(qint16 tipo)
{
    switch (tipo) {
    case MessageDialog::AVISO:
        return QMessageBox::Warning;
    case MessageDialog::IDENTIFICADOR:
        return QMessageBox::Critical;
    case MessageDialog::PREGUNTA:
        return QMessageBox::Question;
    case MessageDialog::FINALIZADO:
    default:
        return QMessageBox::Information;
    }
}

struct Boton {
    const char* nombre;
    const char* castellano;
    const char* euskera;
    QMessageBox::ButtonRole rol;
    qint16 resultado;
};

const Boton BOTON_ACEPTAR{"BotonAceptar", "Aceptar", "Onartu", QMessageBox::AcceptRole, MessageDialog::ENTERADO};
const Boton BOTON_SI{"BotonSi", "Sí", "Bai", QMessageBox::YesRole, MessageDialog::SI};
const Boton BOTON_NO{"BotonNo", "No", "Ez", QMessageBox::NoRole, MessageDialog::NO};
const Boton BOTON_CANCELAR{"BotonCancelar", "Cancelar", "Ezeztatu", QMessageBox::RejectRole, MessageDialog::CANCELADO};

}  // namespace

qint16 CuadroMensaje::Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma)
{
    // Modal over whatever window is in front, so that it shows centred over a dialog too.
    QWidget* padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    if (!padre)
        padre = padre_;

    QMessageBox caja(padre);
    caja.setWindowTitle(titulo);
    caja.setTextFormat(Qt::PlainText);
    caja.setText(mensaje);
    caja.setIcon(IconoDe(tipo));

    // As everywhere in the program, exactly "C" is Spanish and anything else Basque.
    const bool castellano = idioma == QLatin1String("C");
    std::vector<Boton> juego;
    if (botones == SI_NO)
        juego = {BOTON_SI, BOTON_NO};
    else if (botones == SI_NO_CANCELAR)
        juego = {BOTON_SI, BOTON_NO, BOTON_CANCELAR};
    else
        juego = {BOTON_ACEPTAR};
    QHash<QAbstractButton*, qint16> resultados;
    for (const Boton& b : juego) {
        QPushButton* boton = caja.addButton(QString::fromUtf8(castellano ? b.castellano : b.euskera), b.rol);
        boton->setObjectName(QLatin1String(b.nombre));
        resultados.insert(boton, b.resultado);
        if (resultados.size() == 1)
            caja.setDefaultButton(boton);
    }
    // Escape (or closing the box) answers the last button: acknowledge, no or cancel.
    caja.setEscapeButton(caja.buttons().isEmpty() ? nullptr : resultados.key(juego.back().resultado));

    // The arrow over the box, even while the screen behind shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    caja.exec();
    QApplication::restoreOverrideCursor();
    return resultados.value(caja.clickedButton(), CANCELADO);
}
