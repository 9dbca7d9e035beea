#include "shell/Campos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "controls/Contraste.h"
#include "shell/ModUtil.h"

namespace {

constexpr const char* SIN_COMPROBACION = "tarvo_sinComprobacion";

// True while a field's leave check runs: the focus it moves (back to the
// field, to a message box) is no leaving of another field.
bool comprobando = false;

// Program-wide keyboard and mouse rules: Enter presses a focused button; the
// click that tried to leave a field whose check refused does nothing.
class FiltroAplicacion : public QObject {
public:
    static FiltroAplicacion& Instancia()
    {
        static FiltroAplicacion* filtro = [] {
            auto* nuevo = new FiltroAplicacion(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(nuevo);
            return nuevo;
        }();
        return *filtro;
    }

    // The mouse press that is moving the focus right now is dropped (the
    // application gives the focus before it delivers the press).
    void Anular_Pulsacion()
    {
        anularPulsacion_ = true;
        QTimer::singleShot(0, this, [this] { anularPulsacion_ = false; });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (anularPulsacion_ && objeto->isWidgetType()) {
                anularPulsacion_ = false;
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->isAutoRepeat()
                || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            auto* boton = qobject_cast<QAbstractButton*>(objeto);
            if (!boton || (!qobject_cast<QPushButton*>(boton) && !qobject_cast<QToolButton*>(boton))
                || !boton->hasFocus() || !boton->isEnabled())
                return false;
            boton->click();
            return true;
        }
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
    bool anularPulsacion_ = false;
};

// Control characters (Backspace, Enter, Tab, Escape...) are never filtered:
// they edit or move, they are not text.
bool EsControl(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

class ComportamientoCampo : public QObject {
public:
    ComportamientoCampo(QLineEdit* campo, FiltroCampo filtro, OpcionesCampo opciones)
        : QObject(campo), campo_(campo), filtro_(filtro), opciones_(opciones)
    {
    }

    void Configurar(FiltroCampo filtro, OpcionesCampo opciones)
    {
        filtro_ = filtro;
        opciones_ = opciones;
    }

    void Comprobacion(std::function<bool()> comprobacion) { comprobacion_ = std::move(comprobacion); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != campo_)
            return false;
        switch (evento->type()) {
        case QEvent::FocusIn:
            if (campo_->isEnabled() && !campo_->isReadOnly()) {
                Color_Campo(campo_, ColorFoco());
                Seleccionar_Al_Entrar(static_cast<QFocusEvent*>(evento)->reason());
            }
            return false;
        case QEvent::MouseButtonRelease:
            // The click that entered the field has placed the cursor; a
            // selection it dragged stays.
            if (seleccionPendiente_ && !campo_->hasSelectedText())
                campo_->selectAll();
            seleccionPendiente_ = false;
            return false;
        case QEvent::FocusOut: {
            seleccionPendiente_ = false;
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            conservarSeleccion_ = razon == Qt::ActiveWindowFocusReason;
            // The field leaves first (its selection, its cursor), so that a
            // refused check brings the focus back to a field entered afresh.
            static_cast<QObject*>(campo_)->event(evento);
            Salir(razon);
            if (campo_->hasFocus()) {
                Color_Campo(campo_, ColorFoco());
            } else if (campo_->isEnabled()) {
                const bool blanco =
                    campo_->isReadOnly() ? opciones_.blancoAlSalirBloqueado : opciones_.blancoAlSalir;
                if (blanco)
                    Color_Campo(campo_, ColorNormal());
            }
            return true;
        }
        case QEvent::KeyPress:
            return Tecla(static_cast<QKeyEvent*>(evento));
        case QEvent::InputMethod:
            Compuesto(static_cast<QInputMethodEvent*>(evento));
            return false;
        case QEvent::ContextMenu:
            if (filtro_ == FiltroCampo::Ninguno)
                return false;
            Menu(static_cast<QContextMenuEvent*>(evento));
            return true;
        default:
            return false;
        }
    }

private:
    void Seleccionar_Al_Entrar(Qt::FocusReason razon)
    {
        // Back in its window, a field that had the focus when the window was
        // left keeps its selection; one the program gave the focus to
        // meanwhile (after a message) is entered afresh.
        const bool conservar = razon == Qt::PopupFocusReason
                               || (razon == Qt::ActiveWindowFocusReason && conservarSeleccion_);
        conservarSeleccion_ = false;
        if (!opciones_.seleccionarAlEntrar || conservar)
            return;
        if (razon == Qt::MouseFocusReason)
            seleccionPendiente_ = true;
        else
            campo_->selectAll();
    }

    // The field's leave check, when the focus really goes to another control
    // of the visible screen.
    void Salir(Qt::FocusReason razon)
    {
        if (!comprobacion_ || comprobando || !campo_->isEnabled() || campo_->isReadOnly() || !campo_->isVisible())
            return;
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            return;
        // The application names the new focus before it tells the old one.
        QWidget* destino = QApplication::focusWidget();
        if (!destino || destino == campo_ || Es_Sin_Comprobacion(destino))
            return;
        comprobando = true;
        const bool aceptado = comprobacion_();
        comprobando = false;
        if (aceptado)
            return;
        // A check may send the focus to another field of its own (the DNI
        // when its letter is wrong); otherwise it comes back here. Asked of
        // the window, which keeps its focus while a message box is in front
        // and gives it back when the box closes.
        QWidget* ahora = campo_->window()->focusWidget();
        if (ahora != campo_ && (!ahora || ahora == destino))
            campo_->setFocus(Qt::OtherFocusReason);
        if (razon == Qt::MouseFocusReason)
            FiltroAplicacion::Instancia().Anular_Pulsacion();
    }

    bool Tecla(QKeyEvent* tecla)
    {
        if (reenviando_)
            return false;
        if (opciones_.enterComoTab && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QKeyEvent tabulador(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(campo_, &tabulador);
            return true;
        }
        if (filtro_ == FiltroCampo::Ninguno)
            return false;
        if (tecla->matches(QKeySequence::Paste)) {
            Pegar();
            return true;
        }
        // Shortcuts (copy, select all, undo...) are not typed text.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString texto = tecla->text();
        const QString filtrado = Filtrar_Texto(filtro_, texto);
        if (filtrado == texto)
            return false;
        if (filtrado.isEmpty())
            return true;  // refused
        QKeyEvent cambiada(tecla->type(), tecla->key(), tecla->modifiers(), filtrado, tecla->isAutoRepeat(),
                           static_cast<quint16>(tecla->count()));
        reenviando_ = true;
        QCoreApplication::sendEvent(campo_, &cambiada);
        reenviando_ = false;
        return true;
    }

    // Dead keys and other input methods hand over composed text.
    void Compuesto(QInputMethodEvent* evento)
    {
        if (filtro_ == FiltroCampo::Ninguno || evento->commitString().isEmpty())
            return;
        const QString filtrado = Filtrar_Texto(filtro_, evento->commitString());
        if (filtrado != evento->commitString())
            evento->setCommitString(filtrado, evento->replacementStart(), evento->replacementLength());
    }

    void Pegar()
    {
        if (campo_->isReadOnly())
            return;
        QString texto = QGuiApplication::clipboard()->text();
        texto.removeIf(EsControl);
        const QString filtrado = Filtrar_Texto(filtro_, texto);
        if (!filtrado.isEmpty() || campo_->hasSelectedText())
            campo_->insert(filtrado);
    }

    void Menu(QContextMenuEvent* evento)
    {
        QPointer<QMenu> menu = campo_->createStandardContextMenu();
        // The standard Paste entry, by the caption the line edit gives it.
        for (QAction* accion : menu->actions()) {
            if (accion->objectName() == QLatin1String("edit-paste")
                || accion->text().startsWith(QLineEdit::tr("&Paste"))) {
                disconnect(accion, &QAction::triggered, nullptr, nullptr);
                connect(accion, &QAction::triggered, this, [this] { Pegar(); });
            }
        }
        menu->exec(evento->globalPos());
        delete menu;
    }

    QLineEdit* campo_;
    FiltroCampo filtro_;
    OpcionesCampo opciones_;
    std::function<bool()> comprobacion_;
    bool reenviando_ = false;
    bool seleccionPendiente_ = false;  // entered by a click: its release selects
    bool conservarSeleccion_ = false;  // had the focus when its window was left
};

ComportamientoCampo* Comportamiento_De(QLineEdit* campo)
{
    for (QObject* hijo : campo->children())
        if (auto* propio = dynamic_cast<ComportamientoCampo*>(hijo))
            return propio;
    return nullptr;
}

// The character a filter lets through, or none.
std::optional<QChar> FiltrarCaracter(FiltroCampo filtro, QChar c)
{
    if (EsControl(c))
        return c;
    const auto codigo = static_cast<qint16>(c.unicode());
    switch (filtro) {
    case FiltroCampo::Identificacion:
        if (!Caracter_Valido(codigo))
            return std::nullopt;
        return QChar(static_cast<char16_t>(Mayusculas(codigo)));
    case FiltroCampo::Mayusculas:
        return QChar(static_cast<char16_t>(Mayusculas(codigo)));
    case FiltroCampo::Correo:
        return QChar(static_cast<char16_t>(Minusculas(codigo)));
    case FiltroCampo::Digitos:
        if (c < u'0' || c > u'9')
            return std::nullopt;
        return c;
    case FiltroCampo::Ninguno:
        break;
    }
    return c;
}

}  // namespace

QColor ColorFoco() { return QColor(255, 255, 192); }
QColor ColorNormal() { return QColor(Qt::white); }
QColor ColorBloqueado() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

void Color_Campo(QLineEdit* campo, const QColor& color)
{
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, color);
    // What a disabled field shows (a name picked from a list) still reads.
    paleta.setColor(QPalette::Disabled, QPalette::Text, Tono_Legible(paleta.color(QPalette::Disabled, QPalette::Text), color));
    campo->setPalette(paleta);
}

QColor Color_Campo(const QLineEdit* campo) { return campo->palette().color(QPalette::Active, QPalette::Base); }

QString Filtrar_Texto(FiltroCampo filtro, const QString& texto)
{
    QString salida;
    salida.reserve(texto.size());
    for (QChar c : texto)
        if (const auto filtrado = FiltrarCaracter(filtro, c))
            salida += *filtrado;
    return salida;
}

void PrepararCampo(QLineEdit* campo, FiltroCampo filtro, OpcionesCampo opciones)
{
    if (!campo)
        return;
    ComportamientoCampo* comportamiento = Comportamiento_De(campo);
    if (comportamiento) {
        comportamiento->Configurar(filtro, opciones);
    } else {
        comportamiento = new ComportamientoCampo(campo, filtro, opciones);
        campo->installEventFilter(comportamiento);
    }
    // Dropped text would bypass the filter.
    campo->setAcceptDrops(filtro == FiltroCampo::Ninguno);
    if (campo->isReadOnly() || !campo->isEnabled())
        Color_Campo(campo, ColorBloqueado());
    else
        Color_Campo(campo, campo->hasFocus() ? ColorFoco() : ColorNormal());
}

void Bloquear_Campo(QLineEdit* campo, bool bloqueado)
{
    if (!campo)
        return;
    campo->setReadOnly(bloqueado);
    campo->setFocusPolicy(bloqueado ? Qt::ClickFocus : Qt::StrongFocus);
    Color_Campo(campo, bloqueado ? ColorBloqueado() : ColorNormal());
}

bool Campo_Bloqueado(const QLineEdit* campo) { return campo && campo->isReadOnly(); }

void Habilitar_Campo(QLineEdit* campo, bool habilitado)
{
    if (!campo)
        return;
    campo->setEnabled(habilitado);
    Color_Campo(campo, habilitado ? ColorNormal() : ColorBloqueado());
}

void Comprobar_Al_Salir(QLineEdit* campo, std::function<bool()> comprobacion)
{
    if (!campo)
        return;
    if (!Comportamiento_De(campo))
        PrepararCampo(campo);
    Comportamiento_De(campo)->Comprobacion(std::move(comprobacion));
}

void Sin_Comprobacion(QWidget* destino)
{
    if (destino)
        destino->setProperty(SIN_COMPROBACION, true);
}

bool Es_Sin_Comprobacion(const QWidget* destino)
{
    return destino && destino->property(SIN_COMPROBACION).toBool();
}

void Instalar_Teclado_Aplicacion() { FiltroAplicacion::Instancia(); }
