#include "controls/MessageDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>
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

int Ancho_Titulo(const QWidget& ventana)
{
    // Title bars mostly draw their text in bold.
    QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    fuente.setBold(true);
    const int texto = QFontMetrics(fuente).horizontalAdvance(ventana.windowTitle());
    // What a bar of some width leaves for its text, as the style lays one out.
    constexpr int ANCHO_BARRA = 1000;
    QStyleOptionTitleBar barra;
    barra.initFrom(&ventana);
    barra.text = ventana.windowTitle();
    barra.titleBarFlags = ventana.windowFlags();
    barra.subControls = QStyle::SC_All;
    barra.rect = QRect(0, 0, ANCHO_BARRA, ventana.style()->pixelMetric(QStyle::PM_TitleBarHeight, &barra, &ventana));
    const QRect rotulo = ventana.style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarLabel, &ventana);
    return texto + ANCHO_BARRA - rotulo.width();
}

qint16 MessageDialog::Respuesta_Por_Defecto(qint16 botones)
{
    const auto juego = static_cast<qint16>(botones & ~DEFECTO_NO);
    if (juego != SI_NO && juego != SI_NO_CANCELAR)
        return ENTERADO;
    return (botones & DEFECTO_NO) ? NO : SI;
}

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
    const auto conjunto = static_cast<qint16>(botones & ~DEFECTO_NO);
    if (conjunto == SI_NO)
        juego = {BOTON_SI, BOTON_NO};
    else if (conjunto == SI_NO_CANCELAR)
        juego = {BOTON_SI, BOTON_NO, BOTON_CANCELAR};
    else
        juego = {BOTON_ACEPTAR};
    QHash<QAbstractButton*, qint16> resultados;
    for (const Boton& b : juego) {
        QPushButton* boton = caja.addButton(QString::fromUtf8(castellano ? b.castellano : b.euskera), b.rol);
        boton->setObjectName(QLatin1String(b.nombre));
        resultados.insert(boton, b.resultado);
        if (b.resultado == Respuesta_Por_Defecto(botones))
            caja.setDefaultButton(boton);
    }
    // Escape (or closing the box) answers the last button: acknowledge, no or cancel.
    caja.setEscapeButton(caja.buttons().isEmpty() ? nullptr : resultados.key(juego.back().resultado));

    // As wide as its title needs, so that the title bar does not cut it
    // (within the screen's width).
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout())) {
        int ancho = Ancho_Titulo(caja);
        if (const QScreen* pantalla = padre ? padre->screen() : QGuiApplication::primaryScreen())
            ancho = std::min(ancho, pantalla->availableGeometry().width() * 9 / 10);
        rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), rejilla->rowCount(), 0,
                         1, rejilla->columnCount());
    }

    // The arrow over the box, even while the screen behind shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    caja.exec();
    QApplication::restoreOverrideCursor();
    return resultados.value(caja.clickedButton(), CANCELADO);
}
