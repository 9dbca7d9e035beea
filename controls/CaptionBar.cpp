/*
 * Builds a fixed-height strip whose palette paints a navy background behind white text, with a
 * picture label on the left and a title stacked over a subtitle on the right. The setters pass
 * their values straight to the labels. The picture label starts hidden and is shown only while it
 * holds a non-null pixmap.
 */
#include "controls/CaptionBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor FONDO(0, 51, 102);  // navy strip
const QColor TEXTO(Qt::white);

}  // namespace

CaptionBar::CaptionBar(QWidget* padre)
    : QWidget(padre), imagen_(new QLabel(this)), titulo_(new QLabel(this)), subtitulo_(new QLabel(this))
{
    // Without auto-fill the Window colour set below is never painted, and the parent's background
    // would show instead of navy.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, FONDO);
    paleta.setColor(QPalette::WindowText, TEXTO);
    setPalette(paleta);
    // Fixed vertically, so the bar keeps its hinted height while its width follows the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    imagen_->setObjectName("Imagen");
    titulo_->setObjectName("Titulo");
    subtitulo_->setObjectName("Subtitulo");
    QFont grande = titulo_->font();
    grande.setBold(true);
    // Bold and 1.2 times the label's default size, e.g. 10 pt becomes 12 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    titulo_->setFont(grande);
    // The texts are the system's own, never markup.
    titulo_->setTextFormat(Qt::PlainText);
    subtitulo_->setTextFormat(Qt::PlainText);
    imagen_->hide();

    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 0, 0, 0);
    textos->setSpacing(0);
    textos->addWidget(titulo_);
    textos->addWidget(subtitulo_);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(6, 3, 6, 3);
    capa->addWidget(imagen_);
    // Stretch 1 gives the texts all spare width, so the picture keeps its own size at the left.
    capa->addLayout(textos, 1);
}

QString CaptionBar::Titulo() const { return titulo_->text(); }

void CaptionBar::EstablecerTitulo(const QString& titulo)
{
    titulo_->setText(titulo);
}

QString CaptionBar::Subtitulo() const { return subtitulo_->text(); }

void CaptionBar::EstablecerSubtitulo(const QString& subtitulo)
{
    subtitulo_->setText(subtitulo);
}

void CaptionBar::ReservarSubtitulo()
{
    // One line of the subtitle's own font; set once, it holds even after the text is cleared.
    subtitulo_->setMinimumHeight(subtitulo_->fontMetrics().height());
}

void CaptionBar::EstablecerImagen(const QPixmap& imagen)
{
    imagen_->setPixmap(imagen);
    // A null pixmap hides the label, so no empty gap is left before the texts.
    imagen_->setVisible(!imagen.isNull());
}
