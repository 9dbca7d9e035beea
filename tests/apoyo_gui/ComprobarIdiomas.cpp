// The same screen in two languages: what it gives to read, the texts that
// read the same in both, and hints that name what is not there (declared in
// ComprobarPantalla.h).

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

#include "ComprobarPantalla.h"

namespace {

// The widget's place under the screen: its object name, else its class and
// its rank among the unnamed siblings of that class, so that one screen
// opened twice gives its widgets the same places.
QString Lugar(const QWidget* pantalla, const QWidget* widget)
{
    // Builds the path from the widget up to, but not including, the screen, one step per ancestor;
    // an unnamed button that has two unnamed QPushButton siblings before it under a widget named
    // "barra" gives the steps "barra/QPushButton[2]".
    QStringList ruta;
    for (const QWidget* w = widget; w && w != pantalla; w = w->parentWidget()) {
        QString paso = w->objectName();
        if (paso.isEmpty()) {
            const char* clase = w->metaObject()->className();
            int rango = 0;
            // The rank counts only earlier siblings that are unnamed widgets of exactly the same
            // class, so adding a named widget or one of another class does not shift it.
            for (const QObject* hermano : w->parent()->children()) {
                if (hermano == w)
                    break;
                if (hermano->isWidgetType() && hermano->objectName().isEmpty()
                    && qstrcmp(hermano->metaObject()->className(), clase) == 0)
                    ++rango;
            }
            paso = QStringLiteral("%1[%2]").arg(QString::fromLatin1(clase)).arg(rango);
        }
        ruta.prepend(paso);
    }
    // The screen heads every path by its object name, or its class when unnamed; for the screen
    // itself the loop adds nothing and the path is just this step.
    ruta.prepend(pantalla->objectName().isEmpty() ? QString::fromLatin1(pantalla->metaObject()->className())
                                                  : pantalla->objectName());
    return ruta.join(QLatin1Char('/'));
}

// As it reads: markup as its text, no mnemonic marks ("&&" is an "&"),
// blanks trimmed.
QString Como_Se_Lee(const QString& texto, bool rico)
{
    QString plano = rico ? QTextDocumentFragment::fromHtml(texto).toPlainText() : texto;
    // "&&" is parked as \x01 while the single marks are removed, then restored: "Save && &Quit"
    // reads "Save & Quit".
    plano.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plano.simplified();
}

}  // namespace

TextosPantalla Textos_Pantalla(QWidget* pantalla)
{
    TextosPantalla textos;
    // Keys look like "Screen/ok:text"; empty readings are dropped, so a text absent in both
    // languages is never taken for one left untranslated.
    auto anotar = [&textos, pantalla](const QWidget* w, const QString& que, const QString& texto, bool rico = false) {
        const QString leido = Como_Se_Lee(texto, rico);
        if (!leido.isEmpty())
            textos.insert(Lugar(pantalla, w) + QLatin1Char(':') + que, leido);
    };
    QList<QWidget*> widgets = pantalla->findChildren<QWidget*>();
    widgets.prepend(pantalla);
    for (const QWidget* w : widgets) {
        // isVisible is false also when an ancestor is hidden, so only what could be read on the
        // screen as shown is taken.
        if (!w->isVisible())
            continue;
        if (w->isWindow())
            anotar(w, QStringLiteral("title"), w->windowTitle());
        anotar(w, QStringLiteral("tip"), w->toolTip(), Qt::mightBeRichText(w->toolTip()));
        anotar(w, QStringLiteral("name"), w->accessibleName());
        anotar(w, QStringLiteral("description"), w->accessibleDescription());
        if (auto* etiqueta = qobject_cast<const QLabel*>(w)) {
            const bool rico = etiqueta->textFormat() == Qt::RichText
                              || (etiqueta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etiqueta->text()));
            anotar(w, QStringLiteral("text"), etiqueta->text(), rico);
        } else if (auto* boton = qobject_cast<const QAbstractButton*>(w)) {
            anotar(w, QStringLiteral("text"), boton->text());
        } else if (auto* marco = qobject_cast<const QGroupBox*>(w)) {
            anotar(w, QStringLiteral("title"), marco->title());
        } else if (auto* lista = qobject_cast<const QComboBox*>(w)) {
            // An editable combo box holds what the user typed, not a text of the screen.
            if (!lista->isEditable())
                anotar(w, QStringLiteral("choice"), lista->currentText());
        } else if (auto* campo = qobject_cast<const QLineEdit*>(w)) {
            // The placeholder reads only while the field is empty.
            if (campo->text().isEmpty())
                anotar(w, QStringLiteral("placeholder"), campo->placeholderText());
        } else if (auto* pestanas = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < pestanas->count(); ++i)
                anotar(w, QStringLiteral("tab %1").arg(i + 1), pestanas->tabText(i));
        } else if (auto* barra = qobject_cast<const QToolBar*>(w)) {
            // Also those that do not fit and wait in its extension menu.
            const QList<QAction*> acciones = barra->actions();
            // Actions are numbered by their place among all of them, hidden ones and separators
            // included, so the keys of the two languages stay aligned.
            for (int i = 0; i < acciones.size(); ++i)
                if (acciones[i]->isVisible() && !acciones[i]->isSeparator())
                    anotar(w, QStringLiteral("action %1").arg(i + 1), acciones[i]->text());
        } else if (auto* vista = qobject_cast<const QAbstractItemView*>(w)) {
            const auto* tabla = qobject_cast<const QTableView*>(w);
            const auto* arbol = qobject_cast<const QTreeView*>(w);
            // Only tables and trees have their header read; other item views give no texts.
            const QHeaderView* cabecera = tabla ? tabla->horizontalHeader() : arbol ? arbol->header() : nullptr;
            if (cabecera && cabecera->isVisible() && vista->model())
                for (int c = 0; c < vista->model()->columnCount(); ++c)
                    if (!cabecera->isSectionHidden(c))
                        anotar(w, QStringLiteral("header %1").arg(c + 1),
                               vista->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return textos;
}

QStringList Textos_Sin_Traducir(const TextosPantalla& una, const TextosPantalla& otra, const QStringList& iguales)
{
    // The longest first, so that a name is taken out before a part of it.
    QStringList quitar = iguales;
    // A name such as "NIF" would otherwise take its letters out of a longer allowed name such as
    // "NIF-IVA" before that one is matched, leaving a letter behind.
    std::sort(quitar.begin(), quitar.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    auto letra = [](const QString& texto) {
        return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetter(); });
    };
    // Removes each allowed text where it stands as a word: with "NIF" allowed, "NIF:" becomes ":",
    // but in "NIFES" it stays.
    auto sin_iguales = [&quitar](QString texto) {
        for (const QString& igual : quitar) {
            if (igual.isEmpty())
                continue;
            // Where no letter adjoins it: not a part of another word.
            for (qsizetype i = texto.indexOf(igual); i >= 0; i = texto.indexOf(igual, i)) {
                const qsizetype fin = i + igual.size();
                if ((i > 0 && texto[i - 1].isLetter()) || (fin < texto.size() && texto[fin].isLetter()))
                    i = fin;
                else
                    texto.remove(i, igual.size());
            }
        }
        return texto;
    };
    QStringList faltas;
    for (auto it = una.cbegin(); it != una.cend(); ++it) {
        const QString& texto = it.value();
        // A key missing from the other screen reads as an empty string, which never equals a
        // stored text; a match is reported only if a letter is left once the allowed texts are
        // taken out, so numbers and punctuation pass.
        if (otra.value(it.key()) == texto && letra(sin_iguales(texto)))
            faltas << QStringLiteral("%1: \"%2\" reads the same in both languages").arg(it.key(), texto);
    }
    return faltas;
}

QStringList Nombres_Que_No_Se_Ven(QWidget* pantalla)
{
    const TextosPantalla textos = Textos_Pantalla(pantalla);
    QStringList vistos;
    // Every reading of the screen, tips, titles and headers as well as captions, can answer a
    // quotation.
    for (const QString& texto : textos) {
        vistos << texto.toCaseFolded();
        // A caption such as "Name:" also answers a quotation of 'Name'.
        if (texto.endsWith(QLatin1Char(':')))
            vistos << texto.chopped(1).toCaseFolded();
    }
    // A quotation opens at the start or after a blank, so the apostrophe inside "don't" does not
    // open one; it runs to the next apostrophe.
    static const QRegularExpression CITA(QStringLiteral("(?:^|\\s)'([^']+)'"));
    QStringList faltas;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        // Only captions of labels and buttons are searched for quotations.
        if (!it.key().endsWith(QLatin1String(":text")))
            continue;
        for (const QRegularExpressionMatch& cita : CITA.globalMatch(it.value()))
            if (!vistos.contains(cita.captured(1).toCaseFolded()))
                faltas << QStringLiteral("%1: names '%2', which nothing on the screen reads").arg(it.key(), cita.captured(1));
    }
    return faltas;
}
