/*
 * Implements the shared item-dialog flow and Preparar_Dialogo. The operation is copied from
 * gsOperacion when the dialog is built; Preparar_Operacion then clears, fills and locks the fields
 * the subclass has registered. Aceptar runs the required-field check, the field checks and, when
 * adding, the duplicate look-up before the subclass's write or delete. Terminar turns the write's
 * result into accept, staying open, or done(SIN_ENTIDAD).
 */
#include "wizard/DialogoElemento.h"

#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/MessageDialog.h"
#include "resources/Iconos.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"

const QString OPERACION_ANADIR = QStringLiteral("AÑADIR");
const QString OPERACION_MODIFICAR = QStringLiteral("MODIFICAR");
const QString OPERACION_BORRAR = QStringLiteral("BORRAR");

namespace {

// Only the dialog's buttons close it, not the window system.
class SinCierreExterno : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Only a spontaneous Close, one that comes from the window system, is swallowed; a close
        // requested by code is not spontaneous and passes.
        if (evento->type() == QEvent::Close && evento->spontaneous()) {
            evento->ignore();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void Preparar_Dialogo(QDialog* dialogo)
{
    dialogo->installEventFilter(new SinCierreExterno(dialogo));
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops its close,
    // minimise and maximise boxes.
    dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialogo->setModal(true);
    // Its layout decides the size, which then stays.
    if (dialogo->layout())
        dialogo->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

DialogoElemento::DialogoElemento(const Textos& textos, QWidget* padre)
    : QDialog(padre), textos_(textos), operacion_(gsOperacion)
{
    for (int i = 0; i < 2; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setAutoDefault(false);
        boton_[i]->setMinimumWidth(110);
    }
    boton_[1]->setText(Texto(9026));
    Sin_Comprobacion(boton_[1]);
    connect(boton_[0], &QPushButton::clicked, this, &DialogoElemento::Aceptar);
    connect(boton_[1], &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoElemento::Registrar_Campo(QLineEdit* campo, bool identifica) { campos_.push_back({campo, identifica}); }

void DialogoElemento::Registrar_Obligatorio(QLineEdit* campo, int mensaje, bool blancosVacios)
{
    obligatorios_.push_back({campo, mensaje, blancosVacios});
}

void DialogoElemento::Preparar_Operacion()
{
    int caption = textos_.nuevo;
    if (Modificando())
        caption = textos_.modificar;
    else if (Borrando())
        caption = textos_.borrar;
    setWindowTitle(Texto(caption));
    boton_[0]->setText(Texto(Borrando() ? 9013 : 9033));
    boton_[0]->setIcon(Icono(Borrando() ? QStringLiteral("BORRAR") : QStringLiteral("GENERAR")));

    // Everything is emptied first, so adding starts blank and Rellenar_Campos only has to set
    // values.
    for (const Campo& c : campos_)
        c.campo->clear();
    if (!Anadiendo())
        Rellenar_Campos();
    for (const Campo& c : campos_)
        Bloquear_Campo(c.campo, Borrando() || (Modificando() && c.identifica));
    Bloquear_Otros(Borrando());
}

bool DialogoElemento::Comprobar_Obligatorios()
{
    for (const Obligatorio& o : obligatorios_) {
        const QString texto = o.campo->text();
        // Without blancosVacios, "   " counts as filled; with it, as empty.
        if (texto.isEmpty() || (o.blancosVacios && texto.trimmed().isEmpty())) {
            Mensaje(9033, o.mensaje, MessageDialog::AVISO, MessageDialog::ACEPTAR);
            o.campo->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void DialogoElemento::Aceptar()
{
    // Deleting skips the required-field and field checks: the fields are locked and only confirm
    // what is deleted.
    if (Borrando()) {
        if (Mensaje(textos_.borrar, textos_.preguntaBorrar, MessageDialog::PREGUNTA, MessageDialog::SI_NO)
            != MessageDialog::SI)
            return;
        Terminar(Borrar_Elemento());
        return;
    }
    if (!Comprobar_Obligatorios() || !Comprobar_Campos())
        return;
    // Only adding looks for a duplicate; modifying goes straight to the write.
    if (Anadiendo()) {
        switch (Existe_Elemento()) {
        case Busqueda::NoExiste:
            break;
        case Busqueda::Existe:
            Mensaje(textos_.nuevo, textos_.yaExiste, MessageDialog::AVISO, MessageDialog::ACEPTAR);
            return;
        case Busqueda::Fallo:
            // Whether it is recorded is unknown: nothing is written.
            return;
        }
    }
    Terminar(Grabar_Elemento());
}

void DialogoElemento::Terminar(Escritura escritura)
{
    switch (escritura) {
    case Escritura::Hecha:
        accept();
        break;
    case Escritura::Rechazada:
        break;
    case Escritura::SinEntidad:
        // SIN_ENTIDAD (2) differs from Accepted (1) and Rejected (0), so the list can tell this
        // close apart from the others.
        done(SIN_ENTIDAD);
        break;
    }
}

DialogoElemento::Escritura DialogoElemento::Resultado_Escritura(Cod_Grabacion resultado)
{
    switch (resultado) {
    case Cod_Grabacion::Grabado:
        return Escritura::Hecha;
    // NoExiste means the entity has gone; Cambiado and Error fall through to Rechazada.
    case Cod_Grabacion::NoExiste:
        return Escritura::SinEntidad;
    case Cod_Grabacion::Cambiado:
    case Cod_Grabacion::Error:
        break;
    }
    return Escritura::Rechazada;
}
