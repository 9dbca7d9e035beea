/*
 * Builds the bank-account item dialog: four digit-only code fields in a row, the bank's name and a
 * notice spanning the row beneath them, then the footer buttons. Leaving a field runs
 * Comprobar_Campo, which checks the field's format and then the check digits; Comprobar_Campos
 * runs both checks over all four fields again. Any change to the bank code refreshes the name and
 * notice through Mostrar_Banco. Existe_Cuenta and Grabar_Cuenta send the four codes to goDatos
 * with the entity's NIF, discriminator, database path and password. On success, both leave the
 * account's number and validated flag in glCuentaNCU and gbCuentaCGAS, which Borrar_Cuenta then
 * uses.
 */
#include "wizard/FrmDax05.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/FrmBuMun.h"
#include "wizard/ModBanco.h"
#include "wizard/ModCuenta.h"

namespace {

const DialogoElemento::Textos TEXTOS{605, 606, 607, 5029, 5028};

// "No se ha podido grabar la cuenta: otro usuario está grabando..."
constexpr int CUENTA_NO_GRABADA = 7013;

// The notice beside the bank code: dark red, which reads on the dialog's
// background.
const QColor ROJO_OSCURO(139, 0, 0);

// Per field: its full length and the message when it is shorter.
constexpr int LONGITUD[4] = {4, 4, 2, 10};
// Indexed by the Campo enum, as LONGITUD is, so the entity and branch codes share one message. For
// example, typing "123" in the branch field (index 1, length 4) is refused with 5024.
constexpr int CORTO[4] = {5024, 5024, 5023, 5025};

// Empty text does not count as digits here, so Comprobar_Digitos_Control treats an empty field as
// unfilled. Comprobar_Formato tests for emptiness first and accepts it.
bool Solo_Digitos(const QString& texto)
{
    return !texto.isEmpty()
           && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Turns one decimal digit into its character: a check digit of 7 gives '7'. Only values 0 to 9 map
// to a digit character.
QChar Cifra(qint16 digito) { return QChar(u'0' + digito); }

}  // namespace

FrmDax05::FrmDax05(QWidget* padre) : DialogoElemento(TEXTOS, padre)
{
    setObjectName(QStringLiteral("FrmDax05"));
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("FrameRELE"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto* rejilla = new QGridLayout(marco);
    rejilla->setContentsMargins(12, 12, 12, 12);
    rejilla->setHorizontalSpacing(12);
    const int cifra = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    OpcionesCampo opciones;
    opciones.enterComoTab = true;
    opciones.seleccionarAlEntrar = true;
    for (int i = 0; i < 4; ++i) {
        dato_[i] = new QLineEdit(marco);
        dato_[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
        dato_[i]->setMaxLength(LONGITUD[i]);
        // Each field is as wide as its maximum length plus two spare digit widths and 12 pixels.
        // For example, the 10-digit account field gets 12 digit widths plus 12.
        dato_[i]->setFixedWidth(cifra * (LONGITUD[i] + 2) + 12);
        PrepararCampo(dato_[i], FiltroCampo::Digitos, opciones);
        etiqueta_[i] = new QLabel(Texto(601 + i), marco);
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
        etiqueta_[i]->setBuddy(dato_[i]);
        rejilla->addWidget(etiqueta_[i], 0, i);
        rejilla->addWidget(dato_[i], 1, i);
        Registrar_Campo(dato_[i], true);
        Registrar_Obligatorio(dato_[i], 5027);
        // Each lambda captures its own index, so leaving the branch field checks it against
        // LONGITUD[1] before the check digits are compared.
        Comprobar_Al_Salir(dato_[i], [this, i] { return Comprobar_Campo(i); });
    }
    // The bank's name and the notice take the width of the codes and wrap
    // (a name has up to 105 characters): they never widen the dialog.
    banco_ = Etiqueta_Municipio(marco, "LblBANCO");
    avisoBanco_ = new QLabel(marco);
    avisoBanco_->setObjectName(QStringLiteral("LblAVISOBANCO"));
    avisoBanco_->setTextFormat(Qt::PlainText);
    QPalette paleta = avisoBanco_->palette();
    paleta.setColor(QPalette::WindowText, ROJO_OSCURO);
    avisoBanco_->setPalette(paleta);
    for (QLabel* etiqueta : {banco_, avisoBanco_}) {
        etiqueta->setWordWrap(true);
        etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        etiqueta->hide();
    }
    rejilla->addWidget(banco_, 2, 0, 1, 4);
    rejilla->addWidget(avisoBanco_, 3, 0, 1, 4);
    // textChanged fires for text set in code as well as typed text, so filling in the stored
    // account also runs the register look-up.
    connect(dato_[ENTIDAD], &QLineEdit::textChanged, this, &FrmDax05::Mostrar_Banco);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(marco);
    columna->addLayout(Crear_Pie({}, {Boton(0), Boton(1)}));
    Encadenar_Tabulacion({dato_[ENTIDAD], dato_[SUCURSAL], dato_[DC], dato_[CUENTA], Boton(0), Boton(1)});
    Preparar_Dialogo(this);
    // Once the operation is prepared, adding puts the focus in the bank code and any other
    // operation puts it on the first footer button.
    Preparar_Operacion();
    (Anadiendo() ? static_cast<QWidget*>(dato_[ENTIDAD]) : Boton(0))->setFocus(Qt::OtherFocusReason);
}

void FrmDax05::Rellenar_Campos()
{
    // Setting the bank code here fires Mostrar_Banco, so the bank's name shows as soon as the
    // stored account appears.
    dato_[ENTIDAD]->setText(gsCuentaCEF);
    dato_[SUCURSAL]->setText(gsCuentaCS);
    dato_[DC]->setText(gsCuentaDIGC);
    dato_[CUENTA]->setText(gsCuentaNCB);
}

void FrmDax05::Mostrar_Banco()
{
    const QString codigo = dato_[ENTIDAD]->text();
    BancoRegistrado banco;
    // Only a full four-digit code is looked up. While typing "008", the result is SinRegistro with
    // no query, banco stays as default-constructed, and Aviso_Banco decides what the notice says.
    const ConsultaBanco consulta = codigo.size() == LONGITUD[ENTIDAD] && Solo_Digitos(codigo)
                                       ? Buscar_Banco(codigo, banco)
                                       : ConsultaBanco::SinRegistro;
    const QString aviso = Aviso_Banco(consulta, banco);
    banco_->setText(banco.nombre);
    avisoBanco_->setText(aviso);
    // Each label shows only when it has text, so an empty result hides both and frees their rows.
    banco_->setVisible(!banco.nombre.isEmpty());
    avisoBanco_->setVisible(!aviso.isEmpty());
    // A screen reader says them in the bank code's field.
    QStringList dichos;
    // Only the non-empty texts are joined with ". ". A name alone gives just the name, name and
    // notice give "name. notice", and neither gives an empty description.
    for (const QString& texto : {banco.nombre, aviso})
        if (!texto.isEmpty())
            dichos << texto;
    dato_[ENTIDAD]->setAccessibleDescription(dichos.join(QStringLiteral(". ")));
}

// --- Checks -----------------------------------------------------------------

bool FrmDax05::Comprobar_Formato(int campo)
{
    const QString texto = dato_[campo]->text();
    // Empty passes this check. The constructor registered every field with Registrar_Obligatorio
    // and 5027, and that handles a missing value.
    if (texto.isEmpty())
        return true;
    if (!Solo_Digitos(texto)) {
        Mensaje(6006, 5021, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // Digits are checked before length, so "12a" gets 5021 rather than the field's short-length
    // message from CORTO.
    if (texto.size() < LONGITUD[campo]) {
        Mensaje(6006, CORTO[campo], MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    return true;
}

bool FrmDax05::Comprobar_Digitos_Control()
{
    // Until all four fields hold digits there is nothing to compare, so the check passes. For
    // example, leaving the entity code while the account is still empty returns true.
    for (const QLineEdit* dato : dato_)
        if (!Solo_Digitos(dato->text()))
            return true;
    // The first check digit comes from the entity and branch codes, the second from the account
    // number. Ten digits can exceed a 32-bit int (9999999999 > 2147483647), and a double holds
    // that value exactly.
    const qint16 entidad = Digito_Control_Entidad(dato_[ENTIDAD]->text().toShort(), dato_[SUCURSAL]->text().toShort());
    const qint16 cuenta = Digito_Control_Cuenta(dato_[CUENTA]->text().toDouble());
    const QString dc = dato_[DC]->text();
    // The D.C.'s first character must match the entity/branch digit and its last character the
    // account digit. With computed digits 4 and 7, "47" passes and "74" is refused.
    if (dc.front() == Cifra(entidad) && dc.back() == Cifra(cuenta))
        return true;
    Mensaje(6006, 5026, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    // While the D.C. is empty, later passes of this check return true early until a new D.C. is
    // typed.
    dato_[DC]->clear();
    return false;
}

bool FrmDax05::Comprobar_Campo(int campo) { return Comprobar_Formato(campo) && Comprobar_Digitos_Control(); }

bool FrmDax05::Comprobar_Campos()
{
    // What was typed without leaving the field is checked here.
    for (int i = 0; i < 4; ++i) {
        // Fields are checked in order and the focus goes to the first one refused, so a single
        // accept shows at most one message.
        if (!Comprobar_Formato(i)) {
            dato_[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!Comprobar_Digitos_Control()) {
        // The focus goes to the D.C., which Comprobar_Digitos_Control has already emptied.
        dato_[DC]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// --- The database -----------------------------------------------------------

std::optional<bool> FrmDax05::Existe_Cuenta()
{
    // Without a connection the result is nullopt, which Existe_Elemento reports as Fallo.
    if (!goDatos)
        return std::nullopt;
    T_clsCUBA cuenta;
    cuenta.CUBACEF = dato_[ENTIDAD]->text().toStdString();
    cuenta.CUBACS = dato_[SUCURSAL]->text().toStdString();
    cuenta.CUBADIGC = dato_[DC]->text().toStdString();
    cuenta.CUBANCB = dato_[CUENTA]->text().toStdString();
    const std::optional<bool> existe =
        goDatos->Buscar_Cuenta_Bancaria(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                        RutaBaseDatos().toStdString(), cuenta, gsContrasena.toStdString());
    // A failed or empty look-up leaves glCuentaNCU and gbCuentaCGAS untouched. A found account's
    // number and flag are kept for Borrar_Cuenta and the existence decision.
    if (existe.value_or(false)) {
        glCuentaNCU = cuenta.CUBANCU;
        gbCuentaCGAS = cuenta.CUBACGAS;
    }
    return existe;
}

DialogoElemento::Busqueda FrmDax05::Existe_Elemento()
{
    const std::optional<bool> existe = Existe_Cuenta();
    // Cases: look-up failed gives Fallo; not found gives NoExiste; found but not validated gives
    // Existe, which refuses the add; found and validated gives NoExiste, so the write goes ahead.
    if (!existe)
        return Busqueda::Fallo;
    // A validated account typed again is restored rather than refused.
    return *existe && !gbCuentaCGAS ? Busqueda::Existe : Busqueda::NoExiste;
}

DialogoElemento::Escritura FrmDax05::Grabar_Elemento() { return Grabar_Cuenta(); }

void FrmDax05::Informar_Fallo(const ErrorMotor& error)
{
    // Another user's save in the way is said as this dialog's own message;
    // any other refusal with the program's text for its kind.
    if (error.Bloqueo() || error.Restriccion())
        Mensaje(605, CUENTA_NO_GRABADA, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    else
        NotificarFallo(error);
}

DialogoElemento::Escritura FrmDax05::Grabar_Cuenta()
{
    // Without a connection the write is rejected and no message is shown.
    if (!goDatos)
        return Escritura::Rechazada;
    T_clsCUBA cuenta;
    cuenta.CUBACEF = dato_[ENTIDAD]->text().toStdString();
    cuenta.CUBACS = dato_[SUCURSAL]->text().toStdString();
    cuenta.CUBADIGC = dato_[DC]->text().toStdString();
    cuenta.CUBANCB = dato_[CUENTA]->text().toStdString();
    ErrorMotor error;
    const Cod_Grabacion resultado =
        goDatos->Grabar_Cuenta_Bancaria(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                        RutaBaseDatos().toStdString(), cuenta, gsContrasena.toStdString(), &error);
    // Any engine error is reported first, whatever the result code, so that message can appear
    // before the 5028 notice below.
    if (error.Hay())
        Informar_Fallo(error);
    // Both a fresh save and Cambiado copy the stored account's number and flag into the globals,
    // so a later Borrar_Cuenta targets that row.
    if (resultado == Cod_Grabacion::Grabado || resultado == Cod_Grabacion::Cambiado) {
        glCuentaNCU = cuenta.CUBANCU;
        gbCuentaCGAS = cuenta.CUBACGAS;
    }
    // Another user recorded the same account meanwhile.
    if (resultado == Cod_Grabacion::Cambiado)
        Mensaje(605, 5028, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    // Resultado_Escritura turns the library's code into the base dialog's outcome.
    return Resultado_Escritura(resultado);
}

DialogoElemento::Escritura FrmDax05::Borrar_Cuenta()
{
    // Only glCuentaNCU identifies the row; the four code fields are not read. The global must
    // therefore already hold the account's number, from the handover, a look-up or a save.
    return Escribir_Fila(&clsTARVO::Retirar_Cuenta_Bancaria, glCuentaNCU);
}
