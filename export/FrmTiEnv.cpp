/*
 * Builds the modal export dialog: two rows of icon, radio option and wrapping caption (removable
 * medium and folder), a bordered label with the full destination path, and the Aceptar and
 * Cancelar buttons. The constructor lays the widgets out, then Inicializar_Pantalla fills their
 * texts, and only after that is the height fixed, because the wrapped texts decide it. Aceptar
 * runs the export of the checked option under a wait cursor and then accepts the dialog whether
 * the export succeeded or not; Cancelar rejects it.
 */
#include "export/FrmTiEnv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "export/ModDisk.h"
#include "resources/Iconos.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/CursorEspera.h"
#include "shell/ModVar.h"

namespace {

// Indexes of the two option rows, in the same order as the icons and the caption keys 1100 and
// 1101.
constexpr int DISQUETE = 0;
constexpr int CARPETA = 1;

// A click on an option's caption picks the option, as a click on the
// option itself does.
class ClicEnOpcion : public QObject {
public:
    // Parented to the caption, so the filter is destroyed with it and the bare new in the
    // constructor needs no delete.
    ClicEnOpcion(QLabel* texto, QRadioButton* opcion) : QObject(texto), opcion_(opcion)
    {
        texto->installEventFilter(this);
    }

protected:
    // Only a left-button release on an enabled option is taken over; it is consumed so the label
    // does nothing more, and every other event passes on.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && opcion_->isEnabled()) {
            opcion_->setFocus(Qt::MouseFocusReason);
            opcion_->click();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QRadioButton* opcion_;
};

// The destination: a white, bordered label whose path wraps at blanks
// where it can and anywhere else where it must, so that no part of a long
// folder name is cut off.
class EtiquetaRuta : public QLabel {
public:
    explicit EtiquetaRuta(QWidget* padre) : QLabel(padre)
    {
        setFrameShape(QFrame::Box);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setMargin(4);
        setAutoFillBackground(true);
        QPalette blanco = palette();
        blanco.setColor(QPalette::Window, Qt::white);
        blanco.setColor(QPalette::WindowText, Qt::black);
        setPalette(blanco);
    }

    bool hasHeightForWidth() const override { return true; }
    // Uses the same layout as painting, so the height the layout asks for is the height drawn;
    // with a border of 5 and width 529, the text is laid out in 519 pixels and 10 is added.
    int heightForWidth(int ancho) const override
    {
        QTextLayout lineas;
        return Disponer(lineas, ancho - 2 * Borde()) + 2 * Borde();
    }
    QSize sizeHint() const override { return {FrmTiEnv::ANCHO, heightForWidth(FrmTiEnv::ANCHO)}; }
    // Room for about eight average characters; the height is left to heightForWidth.
    QSize minimumSizeHint() const override { return {2 * Borde() + fontMetrics().averageCharWidth() * 8, 0}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        drawFrame(&pintor);
        QTextLayout lineas;
        Disponer(lineas, width() - 2 * Borde());
        pintor.setPen(palette().color(QPalette::WindowText));
        lineas.draw(&pintor, QPointF(Borde(), Borde()));
    }

private:
    int Borde() const { return frameWidth() + margin(); }

    // Lays the text out in lines of `ancho` pixels; answers their height.
    int Disponer(QTextLayout& lineas, int ancho) const
    {
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        lineas.setText(text());
        lineas.setFont(font());
        lineas.setTextOption(opcion);
        qreal alto = 0;
        lineas.beginLayout();
        for (QTextLine linea = lineas.createLine(); linea.isValid(); linea = lineas.createLine()) {
            // Keeps the line at least one pixel wide even when the label is narrower than its
            // borders.
            linea.setLineWidth(qMax(ancho, 1));
            linea.setPosition(QPointF(0, alto));
            alto += linea.height();
        }
        lineas.endLayout();
        // Rounds fractional line heights up so the last line is not clipped.
        return qCeil(alto);
    }
};

}  // namespace

FrmTiEnv::FrmTiEnv(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmTiEnv"));
    setModal(true);

    auto* opciones = new QGridLayout;
    opciones->setColumnStretch(2, 1);
    opciones->setHorizontalSpacing(8);
    // Icon names in DISQUETE, CARPETA order, so row i matches the indexes above.
    const char* dibujos[2] = {"DISQUETE", "CARPETA"};
    for (int i = 0; i < 2; ++i) {
        auto* dibujo = new QLabel(this);
        dibujo->setObjectName(QStringLiteral("Dibujo_%1").arg(i));
        dibujo->setPixmap(Icono(QString::fromLatin1(dibujos[i])).pixmap(32, 32));
        tipoGen_[i] = new QRadioButton(this);
        tipoGen_[i]->setObjectName(QStringLiteral("TipoGen_%1").arg(i));
        // The caption wraps in a label of its own, which names the option.
        textoOpcion_[i] = new QLabel(this);
        textoOpcion_[i]->setObjectName(QStringLiteral("TextoTipoGen_%1").arg(i));
        textoOpcion_[i]->setWordWrap(true);
        // A mnemonic in the caption moves the focus to its option.
        textoOpcion_[i]->setBuddy(tipoGen_[i]);
        new ClicEnOpcion(textoOpcion_[i], tipoGen_[i]);
        opciones->addWidget(dibujo, i, 0, Qt::AlignVCenter);
        opciones->addWidget(tipoGen_[i], i, 1, Qt::AlignVCenter);
        opciones->addWidget(textoOpcion_[i], i, 2);
    }

    etiqueta_[0] = new EtiquetaRuta(this);
    etiqueta_[0]->setObjectName(QStringLiteral("Etiqueta_0"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const char* iconos[2] = {"ACEPTAR", "CANCELAR"};
    for (int i = 0; i < 2; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setIcon(Icono(QString::fromLatin1(iconos[i])));
        boton_[i]->setMinimumWidth(110);
        botones->addWidget(boton_[i]);
    }
    boton_[0]->setDefault(true);
    Sin_Comprobacion(boton_[1]);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(opciones);
    principal->addWidget(etiqueta_[0]);
    principal->addStretch();
    principal->addLayout(botones);

    // Options first, then Aceptar, then Cancelar.
    setTabOrder(tipoGen_[DISQUETE], tipoGen_[CARPETA]);
    setTabOrder(tipoGen_[CARPETA], boton_[0]);
    setTabOrder(boton_[0], boton_[1]);

    connect(boton_[0], &QPushButton::clicked, this, &FrmTiEnv::Aceptar);
    connect(boton_[1], &QPushButton::clicked, this, &QDialog::reject);

    {
        // The wait cursor lasts only for this block.
        CursorEspera espera;
        Inicializar_Pantalla();
    }
    setFixedWidth(ANCHO);
    // ALTO unless the wrapped captions and path need more at width ANCHO; valid only after
    // Inicializar_Pantalla has set the texts.
    setFixedHeight(qMax(ALTO, principal->totalHeightForWidth(ANCHO)));
    // Within the option group the focus starts on the option in force.
    tipoGen_[CARPETA]->setFocus(Qt::OtherFocusReason);
}

void FrmTiEnv::Inicializar_Pantalla()
{
    // The entity is the current one (the row selected on the list).
    Preparar_Nombres_Exportacion();

    setWindowTitle(Texto(9035));
    for (int i = 0; i < 2; ++i) {
        textoOpcion_[i]->setText(Texto(1100 + i));
        tipoGen_[i]->setAccessibleName(Texto(1100 + i));
    }
    // The folder option starts checked, matching the focus given at the end of the constructor.
    tipoGen_[CARPETA]->setChecked(true);
    etiqueta_[0]->setText(gsCarpetaExportacion + gsFicheroExportacion);
    boton_[0]->setText(Texto(9028));
    boton_[1]->setText(Texto(9026));
}

void FrmTiEnv::Aceptar()
{
    {
        CursorEspera espera;
        // The medium only when it is checked; any other state exports to the folder. The export's
        // result is not used: its own messages tell the user.
        if (tipoGen_[DISQUETE]->isChecked())
            Exportar_Disquete();
        else
            Exportar_Carpeta();
    }
    accept();
}
