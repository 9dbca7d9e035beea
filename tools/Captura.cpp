// tarvo-captura DIR FILE [STEP...]: starts the program on the installation
// in DIR (its TARVO.ini and TARVO.key) without showing it on a screen, takes
// the steps a user would take to reach a screen, and saves a picture of the
// main window, with the dialog open over it if any, to FILE (PNG). Run with
// QT_QPA_PLATFORM=offscreen; messages go to standard error instead of boxes.
//
// Steps, taken in order on the screen in front (the open dialog, else the
// main window):
//   fila:N          make row N (from 1) of the entity list the current one
//   pulsar:TEXT     press the visible button whose caption (without "&") or
//                   object name is TEXT; a dialog it opens stays open
//   escribir:NAME=TEXT  type TEXT into the field of object name NAME and
//                   leave it with Tab, as a user does
//   ficha:N         the creditor form of account N of the list's current
//                   entity in the print preview, as the bank-accounts step
//                   prints it

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmEntid.h"
#include "wizard/FichaAcreedor.h"

namespace {

class MensajeConsola : public MessageDialog {
public:
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16&, qint16&, QString&) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(mensaje));
        return CANCELADO;
    }
};

// Ends at once: a step may have left a dialog's event loop running.
[[noreturn]] void Terminar(int estado)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(estado);
}

[[noreturn]] void Fallar(const QString& texto)
{
    std::fprintf(stderr, "tarvo-captura: %s\n", qPrintable(texto));
    Terminar(1);
}

QWidget* Delante(MDITARVO& ventana)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &ventana;
}

template <class T>
T* Visible(QWidget* pantalla, const std::function<bool(T*)>& es, const QString& que)
{
    T* hallado = nullptr;
    for (T* widget : pantalla->findChildren<T*>()) {
        if (!widget->isVisible() || !es(widget))
            continue;
        if (hallado)
            Fallar(QStringLiteral("more than one %1 on the screen").arg(que));
        hallado = widget;
    }
    if (!hallado)
        Fallar(QStringLiteral("no %1 on the screen").arg(que));
    return hallado;
}

void Dar_Paso(MDITARVO& ventana, const QString& paso)
{
    const QString orden = paso.section(QLatin1Char(':'), 0, 0);
    const QString valor = paso.section(QLatin1Char(':'), 1);
    QWidget* pantalla = Delante(ventana);
    if (orden == QLatin1String("fila")) {
        bool numero = false;
        const int fila = valor.toInt(&numero);
        DataGrid* lista = ventana.Lista() ? ventana.Lista()->Entidades() : nullptr;
        if (!numero || !lista || fila < 1 || fila > lista->ContarFilas())
            Fallar(QStringLiteral("no row %1 on the entity list").arg(valor));
        lista->EstablecerFilaActual(fila);
    } else if (orden == QLatin1String("pulsar")) {
        QAbstractButton* boton = Visible<QAbstractButton>(
            pantalla,
            [&valor](QAbstractButton* b) {
                return b->objectName() == valor || QString(b->text()).remove(QLatin1Char('&')).trimmed() == valor;
            },
            QStringLiteral("button \"%1\"").arg(valor));
        if (!boton->isEnabled())
            Fallar(QStringLiteral("the button \"%1\" is disabled").arg(valor));
        boton->click();
    } else if (orden == QLatin1String("escribir")) {
        const QString nombre = valor.section(QLatin1Char('='), 0, 0);
        QLineEdit* campo = Visible<QLineEdit>(
            pantalla, [&nombre](QLineEdit* c) { return c->objectName() == nombre; },
            QStringLiteral("field \"%1\"").arg(nombre));
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, valor.section(QLatin1Char('='), 1));
        QTest::keyClick(campo, Qt::Key_Tab);
    } else if (orden == QLatin1String("ficha")) {
        bool numero = false;
        const int cuenta = valor.toInt(&numero);
        if (!numero || !ventana.Lista())
            Fallar(QStringLiteral("no account %1").arg(valor));
        ventana.Lista()->Tomar_Entidad_Actual();
        // The preview's loop runs the next steps; a failure was told above.
        if (!Imprimir_Ficha_Acreedor(ventana.Control_Informe(), cuenta, &ventana))
            Fallar(QStringLiteral("no creditor form of account %1").arg(valor));
    } else {
        Fallar(QStringLiteral("no such step: %1").arg(paso));
    }
}

// The main window with the dialog in front drawn where it stands, with a
// title bar as a desktop draws one (there is none headless).
QPixmap Foto(MDITARVO& ventana)
{
    QPixmap foto = ventana.grab();
    QWidget* dialogo = QApplication::activeModalWidget();
    if (!dialogo || dialogo == &ventana)
        return foto;
    const QPixmap contenido = dialogo->grab();
    const int alto = dialogo->fontMetrics().height() + 10;
    // Where it stands over the window, kept within the picture: on a large
    // screen a dialog may be placed beside the window rather than over it.
    QPoint sitio = dialogo->mapToGlobal(QPoint(0, 0)) - ventana.mapToGlobal(QPoint(0, 0));
    sitio.setX(std::clamp(sitio.x(), 0, std::max(0, foto.width() - contenido.width())));
    sitio.setY(std::clamp(sitio.y(), alto, std::max(alto, foto.height() - contenido.height())));
    const QRect barra(sitio.x(), sitio.y() - alto, contenido.width(), alto);
    QPainter pintor(&foto);
    pintor.fillRect(barra, QColor(64, 64, 72));
    pintor.setPen(Qt::white);
    QFont negrita = dialogo->font();
    negrita.setBold(true);
    pintor.setFont(negrita);
    pintor.drawText(barra.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, dialogo->windowTitle());
    pintor.drawPixmap(sitio, contenido);
    pintor.setPen(QColor(64, 64, 72));
    pintor.drawRect(barra.united(QRect(sitio, contenido.size())).adjusted(0, 0, -1, -1));
    return foto;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarvo-captura INSTALLATION_DIR OUTPUT.png [STEP...]\n"
                             "  steps: fila:N  pulsar:CAPTION  escribir:FIELD=TEXT  ficha:N\n");
        return 2;
    }
    MensajeConsola mensaje;
    MDITARVO ventana;
    const QString programa = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("TARVO"));
    if (!ventana.Cargar(programa, &mensaje))
        return 1;
    ventana.show();
    ventana.activateWindow();
    const QString salida = QString::fromLocal8Bit(argv[2]);
    QStringList pasos;
    for (int i = 3; i < argc; ++i)
        pasos << QString::fromLocal8Bit(argv[i]);

    // The next step is due before this one is taken: a step that opens a
    // dialog leaves the dialog's loop running, and the next steps are taken
    // inside it.
    std::function<void()> siguiente = [&] {
        if (pasos.isEmpty()) {
            if (!Foto(ventana).save(salida, "PNG"))
                Fallar(QStringLiteral("cannot write %1").arg(salida));
            Terminar(0);
        }
        const QString paso = pasos.takeFirst();
        QTimer::singleShot(50, siguiente);
        Dar_Paso(ventana, paso);
    };
    QTimer::singleShot(50, siguiente);
    return aplicacion.exec();
}
