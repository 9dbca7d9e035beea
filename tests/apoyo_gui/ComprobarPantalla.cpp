/*
 * Checks one shown screen for what a user would meet: text drawn as markup, clipped captions,
 * controls cut off by what holds them, overlapping siblings, focusable controls with no accessible
 * name, and text of low contrast. Revision walks the screen and each visible widget below it,
 * running every check on each in turn and gathering one message per fault as "path: what is
 * wrong". Room needed for a caption is measured with the widget's own font and what its style adds
 * around contents, and compared with its present size. Textos_Con_Marcado runs only the markup
 * check; Comprobar_Pantalla runs all of them and needs the screen shown.
 */
#include "ComprobarPantalla.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

#include "controls/Contraste.h"
#include "controls/DataGrid.h"

namespace {

// Wide enough that no style's minimum size comes into play.
constexpr int ANCHO_GRANDE = 1000;

// Unlike the places used for the two-language comparison, each step is just the object name or
// class, with no rank; the walk stops after the screen, or at the top-level widget when the widget
// is not below it.
QString Nombre(const QWidget* pantalla, const QWidget* widget)
{
    QStringList ruta;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        ruta.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        if (w == pantalla)
            break;
    }
    return ruta.join(QLatin1Char('/'));
}

QPalette::ColorGroup Grupo(const QWidget* widget)
{
    // A disabled widget is judged by the colours it shows when disabled.
    return widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
}

// The colour under a widget that paints no background of its own: that of
// the nearest one below it that does (or of its window).
QColor Fondo(const QWidget* widget)
{
    // The colour group is the one of the widget asked about, applied to the background role of the
    // ancestor that paints.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(Grupo(widget), w->backgroundRole());
    return widget->palette().color(Grupo(widget), QPalette::Window);
}

// The width and height the style adds around the contents of a control.
QSize Margenes(const QWidget* widget, QStyle::ContentsType tipo, const QStyleOption& opcion)
{
    // What the style answers for a very large content minus that content: if it answers 1012 by
    // 1008 for 1000 by 1000, the margins are 12 by 8.
    const QSize grande(ANCHO_GRANDE, ANCHO_GRANDE);
    return widget->style()->sizeFromContents(tipo, &opcion, grande, widget) - grande;
}

QString Texto_Visible(const QString& texto)
{
    QString visible = texto;
    // Same reading as a mnemonic caption shows: "&&" kept as one "&", single marks dropped,
    // without trimming.
    return visible.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(
        QLatin1Char('\x01'), QLatin1Char('&'));
}

// Whether a label draws its text as markup: Qt takes text that looks like
// it for markup unless the label is told otherwise.
bool Rica(const QLabel* etiqueta)
{
    return etiqueta->textFormat() == Qt::RichText
           || (etiqueta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiqueta->text()));
}

class Revision {
public:
    // soloMarcado limits the walk to the markup check.
    explicit Revision(QWidget* pantalla, bool soloMarcado = false) : pantalla_(pantalla), soloMarcado_(soloMarcado) {}

    QStringList Hacer()
    {
        QList<QWidget*> widgets = pantalla_->findChildren<QWidget*>();
        widgets.prepend(pantalla_);
        for (QWidget* w : widgets) {
            if (!w->isVisible())
                continue;
            // Markup is checked before anything else so that it is still found when soloMarcado
            // ends the walk for this widget.
            Marcado(w);
            if (soloMarcado_)
                continue;
            Recorte(w);
            A_La_Vista(w);
            Solape(w);
            NombreAccesible(w);
            Legibilidad(w);
        }
        return faltas_;
    }

private:
    // Hacer only appends, so calling it a second time on one Revision repeats every fault.
    void Falta(const QWidget* w, const QString& que) { faltas_ << Nombre(pantalla_, w) + QStringLiteral(": ") + que; }

    void Ancho(const QWidget* w, const QString& texto, int necesario)
    {
        // Only a shortage is reported; a widget wider than it needs passes.
        if (necesario > w->width())
            Falta(w, QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(texto).arg(necesario).arg(w->width()));
    }

    // --- Text drawn as markup -------------------------------------------------

    // What the program shows is plain text: a name in the data such as
    // <img src="/dev/zero"> would be loaded, not shown.
    void Marcado(QWidget* w)
    {
        if (auto* etiqueta = qobject_cast<QLabel*>(w); etiqueta && !etiqueta->text().isEmpty() && Rica(etiqueta))
            Falta(w, QStringLiteral("draws its text as rich text: \"%1\"").arg(etiqueta->text()));
        // Tips are checked on every widget, labels or not; an empty tip never looks like markup.
        if (Qt::mightBeRichText(w->toolTip()))
            Falta(w, QStringLiteral("its tip is rich text: \"%1\"").arg(w->toolTip()));
    }

    // --- Clipped captions ---------------------------------------------------

    void Recorte(QWidget* w)
    {
        if (auto* etiqueta = qobject_cast<QLabel*>(w))
            Recorte_Etiqueta(etiqueta);
        else if (auto* boton = qobject_cast<QPushButton*>(w))
            Recorte_Boton(boton, QStyle::CT_PushButton);
        else if (auto* herramienta = qobject_cast<QToolButton*>(w))
            Recorte_Herramienta(herramienta);
        else if (auto* opcion = qobject_cast<QRadioButton*>(w))
            Recorte_Boton(opcion, QStyle::CT_RadioButton);
        else if (auto* casilla = qobject_cast<QCheckBox*>(w))
            Recorte_Boton(casilla, QStyle::CT_CheckBox);
        else if (auto* marco = qobject_cast<QGroupBox*>(w))
            Recorte_Marco(marco);
    }

    // A control that its window or a widget around it cuts off (a screen
    // taller than the room it is given).
    void A_La_Vista(QWidget* w)
    {
        const auto* etiqueta = qobject_cast<QLabel*>(w);
        // Labels count only with text; containers and other bare widgets are not checked.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                             || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w)
                             || qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                             || (etiqueta && !etiqueta->text().isEmpty());
        // A window is not cut off by anything around it.
        if (!control || w->isWindow())
            return;
        QWidget* ventana = w->window();
        const QRect zona(w->mapTo(ventana, QPoint(0, 0)), w->size());
        QRect visible = zona;
        // Intersects the widget's rectangle with each ancestor's, in window coordinates, the
        // window included: a 100 by 30 button at y 580 in a window 600 high shows 100x20 of
        // 100x30.
        for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            // Cells and editors of a list scroll within it.
            if (qobject_cast<const QAbstractItemView*>(p))
                return;
            visible &= QRect(p->mapTo(ventana, QPoint(0, 0)), p->size());
        }
        if (visible != zona)
            Falta(w, QStringLiteral("out of sight: %1x%2 of %3x%4 pixels show")
                         .arg(visible.width()).arg(visible.height()).arg(zona.width()).arg(zona.height()));
    }

    // Two shown widgets side by side in one parent do not cover each other
    // (a row of buttons wider than its frame piles them up). The inner parts
    // of a scroll area and of a list are Qt's own.
    void Solape(QWidget* w)
    {
        QWidget* padre = w->parentWidget();
        // Children of a scroll area (its viewport and scroll bars) and widgets of no size are left
        // out.
        if (w->isWindow() || !padre || qobject_cast<QAbstractScrollArea*>(padre) || w->geometry().isEmpty())
            return;
        for (const QWidget* p = padre; p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p))
                return;
        const QObjectList& hermanos = padre->children();
        // Each pair once: with the siblings made after it.
        for (qsizetype i = hermanos.indexOf(w) + 1; i < hermanos.size(); ++i) {
            const auto* otro = qobject_cast<const QWidget*>(hermanos[i]);
            // Hidden siblings do not count.
            if (otro && !otro->isWindow() && otro->isVisible() && w->geometry().intersects(otro->geometry()))
                Falta(w, QStringLiteral("overlaps %1").arg(Nombre(pantalla_, otro)));
        }
    }

    void Recorte_Etiqueta(QLabel* etiqueta)
    {
        const QString texto = etiqueta->text();
        // Rich text is a fault of its own.
        if (texto.isEmpty() || Rica(etiqueta))
            return;
        const int m = etiqueta->margin();
        // The room for text is the contents rectangle minus the margin on every side and the
        // indent once.
        QRect zona = etiqueta->contentsRect().adjusted(m, m, -m, -m);
        if (etiqueta->indent() > 0)
            zona.setWidth(zona.width() - etiqueta->indent());
        const QFontMetrics fm = etiqueta->fontMetrics();
        // The "&" turns into an underline only when the label has a buddy; otherwise it is drawn
        // and measured as it is.
        const int banderas = etiqueta->buddy() ? Qt::TextShowMnemonic : 0;
        const QString visible = etiqueta->buddy() ? Texto_Visible(texto) : texto;
        // A wrapped label fails if a single word is wider than the room, or if the height it asks
        // for at its present width is more than it has.
        if (etiqueta->wordWrap()) {
            // Every word on a line of its own at worst, and all the lines in the height.
            for (const QString& palabra : visible.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(palabra) > zona.width())
                    Falta(etiqueta, QStringLiteral("the word \"%1\" does not fit in %2 pixels").arg(palabra).arg(zona.width()));
            const int alto = etiqueta->heightForWidth(etiqueta->width());
            if (alto > etiqueta->height())
                Falta(etiqueta, QStringLiteral("\"%1\" needs %2 pixels of height, has %3")
                                    .arg(visible).arg(alto).arg(etiqueta->height()));
            return;
        }
        // Measured on the raw text, with the mnemonic flag so that a marking "&" takes no width.
        const QSize tamano = fm.size(banderas, texto);
        if (tamano.width() > zona.width())
            Falta(etiqueta, QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(visible).arg(tamano.width()).arg(zona.width()));
        if (tamano.height() > zona.height())
            Falta(etiqueta, QStringLiteral("\"%1\" needs %2 pixels of height, has %3")
                                .arg(visible).arg(tamano.height()).arg(zona.height()));
    }

    // A push button, an option button or a check box: caption, icon and what the style adds.
    void Recorte_Boton(QAbstractButton* boton, QStyle::ContentsType tipo)
    {
        if (boton->text().isEmpty())
            return;
        QStyleOptionButton opcion;
        opcion.initFrom(boton);
        opcion.text = boton->text();
        opcion.icon = boton->icon();
        opcion.iconSize = boton->iconSize();
        if (auto* pulsador = qobject_cast<QPushButton*>(boton)) {
            // A default or auto-default button is described as such because a style may add room
            // for its frame.
            if (pulsador->autoDefault())
                opcion.features |= QStyleOptionButton::AutoDefaultButton;
            if (pulsador->isDefault())
                opcion.features |= QStyleOptionButton::DefaultButton;
            if (pulsador->isFlat())
                opcion.features |= QStyleOptionButton::Flat;
        }
        const int texto = boton->fontMetrics().size(Qt::TextShowMnemonic, boton->text()).width();
        // An icon adds its width plus 4 pixels between it and the caption.
        const int icono = boton->icon().isNull() ? 0 : boton->iconSize().width() + 4;
        Ancho(boton, Texto_Visible(boton->text()), texto + icono + Margenes(boton, tipo, opcion).width());
    }

    void Recorte_Herramienta(QToolButton* boton)
    {
        // Without an icon, the text shows whatever the style.
        if (boton->text().isEmpty() || (boton->toolButtonStyle() == Qt::ToolButtonIconOnly && !boton->icon().isNull()))
            return;
        QStyleOptionToolButton opcion;
        opcion.initFrom(boton);
        opcion.text = boton->text();
        opcion.icon = boton->icon();
        opcion.iconSize = boton->iconSize();
        opcion.toolButtonStyle = boton->toolButtonStyle();
        const QFontMetrics fm = boton->fontMetrics();
        // The tool button keeps a blank's width on each side of its text.
        const int texto = fm.size(Qt::TextShowMnemonic, boton->text()).width() + 2 * fm.horizontalAdvance(QLatin1Char(' '));
        const int icono = boton->icon().isNull() ? 0 : boton->iconSize().width();
        int contenido = texto;
        if (!boton->icon().isNull()) {
            // Text under the icon needs the wider of the two; text beside it needs both plus 4
            // pixels; any other style is measured by its text.
            if (boton->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                contenido = std::max(texto, icono);
            else if (boton->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                contenido = texto + icono + 4;
        }
        Ancho(boton, Texto_Visible(boton->text()), contenido + Margenes(boton, QStyle::CT_ToolButton, opcion).width());
    }

    void Recorte_Marco(QGroupBox* marco)
    {
        if (marco->title().isEmpty())
            return;
        QStyleOptionGroupBox opcion;
        opcion.initFrom(marco);
        opcion.text = marco->title();
        opcion.lineWidth = 1;
        // The frame and the label are asked for so that the style adds the room around the title.
        opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The title is measured with one blank more.
        const int texto = marco->fontMetrics().horizontalAdvance(Texto_Visible(marco->title()) + QLatin1Char(' '));
        Ancho(marco, Texto_Visible(marco->title()), texto + Margenes(marco, QStyle::CT_GroupBox, opcion).width());
    }

    // --- Accessible names ---------------------------------------------------

    static bool Es_Control(const QWidget* w)
    {
        // Scroll bars are sliders, but not controls that need a name of their own.
        if (qobject_cast<const QScrollBar*>(w))
            return false;
        // A combo box's or spin box's own line edit: the box speaks for it.
        if (qobject_cast<const QLineEdit*>(w)
            && (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(w->parentWidget())))
            return false;
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
               || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
               || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
               || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w);
    }

    void NombreAccesible(QWidget* w)
    {
        // Only enabled controls that can take the focus must have a name.
        if (!Es_Control(w) || w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
            return;
        QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(w);
        // The accessible interface can give a name taken from the caption or a buddy label; with
        // no interface, only an explicit accessibleName counts.
        const QString nombre = interfaz ? interfaz->text(QAccessible::Name) : w->accessibleName();
        if (nombre.trimmed().isEmpty())
            Falta(w, QStringLiteral("takes the focus and has no accessible name (a caption, a buddy label or setAccessibleName)"));
    }

    // --- Contrast -------------------------------------------------------------

    void Comparar(const QWidget* w, const QString& texto, const QColor& tinta, const QColor& fondo)
    {
        const double contraste = Contraste(tinta, fondo);
        // Any ratio below CONTRASTE_MINIMO is reported, shown with two decimals.
        if (contraste < CONTRASTE_MINIMO)
            Falta(w, QStringLiteral("\"%1\" in %2 on %3: contrast %4:1")
                         .arg(texto, tinta.name(), fondo.name())
                         .arg(contraste, 0, 'f', 2));
    }

    void Legibilidad(QWidget* w)
    {
        const QPalette::ColorGroup g = Grupo(w);
        const QPalette& paleta = w->palette();
        if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            if (!etiqueta->text().isEmpty())
                Comparar(w, etiqueta->text(), paleta.color(g, w->foregroundRole()), Fondo(w));
        } else if (auto* boton = qobject_cast<QAbstractButton*>(w)) {
            if (boton->text().isEmpty())
                return;
            // Option buttons, check boxes, flat push buttons and auto-raised tool buttons draw
            // their text straight on the background behind them, so the parent's background is
            // used, not the button face.
            const bool plano = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)
                               || (qobject_cast<QPushButton*>(w) && static_cast<QPushButton*>(w)->isFlat())
                               || (qobject_cast<QToolButton*>(w) && static_cast<QToolButton*>(w)->autoRaise());
            if (plano)
                Comparar(w, boton->text(), paleta.color(g, w->foregroundRole()), Fondo(w->parentWidget()));
            else
                Comparar(w, boton->text(), paleta.color(g, QPalette::ButtonText), paleta.color(g, QPalette::Button));
        } else if (auto* marco = qobject_cast<QGroupBox*>(w)) {
            if (!marco->title().isEmpty())
                Comparar(w, marco->title(), paleta.color(g, QPalette::WindowText), Fondo(w));
        } else if (auto* campo = qobject_cast<QLineEdit*>(w)) {
            if (!campo->text().isEmpty())
                Comparar(w, campo->text(), paleta.color(g, QPalette::Text), paleta.color(g, QPalette::Base));
        } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
            // An editable combo box is left out here; its own line edit is a visible child and is
            // checked as a field.
            if (lista->currentText().isEmpty() || lista->isEditable())
                return;  // the editable one's line edit is checked as a field
            Comparar(w, lista->currentText(), paleta.color(g, QPalette::ButtonText), paleta.color(g, QPalette::Button));
        } else if (auto* grid = qobject_cast<DataGrid*>(w)) {
            // The DataGrid's text and background colours for its current row are compared only
            // when FilaActual returns more than 0.
            const int fila = grid->FilaActual();
            if (fila > 0)
                Comparar(w, QStringLiteral("selected row %1").arg(fila), grid->ColorTexto(fila), grid->ColorFondo(fila));
        }
    }

    QWidget* pantalla_;
    bool soloMarcado_;
    QStringList faltas_;
};

}  // namespace

QStringList Textos_Con_Marcado(QWidget* pantalla)
{
    // A null screen gives one fault, not an empty list that would pass.
    if (!pantalla)
        return {QStringLiteral("no screen")};
    return Revision(pantalla, true).Hacer();
}

QStringList Comprobar_Pantalla(QWidget* pantalla)
{
    if (!pantalla)
        return {QStringLiteral("no screen")};
    // A hidden screen would have every widget skipped and pass with no faults, so it is reported
    // instead.
    if (!pantalla->isVisible())
        return {pantalla->objectName() + QStringLiteral(": not shown")};
    return Revision(pantalla).Hacer();
}
