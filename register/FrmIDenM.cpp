/*
 * Edits the identification of an entity already in the working database. The legal form,
 * identifier and discriminant come from the application state and are shown locked; the corporate
 * name can be changed, and, depending on the legal form, so can the classification and the
 * department. Disponer_Por_Forma uses gsFJ to decide which fields are enabled,
 * Comprobar_Obligatorios checks the required ones that are enabled, and Grabar_Entidad passes the
 * values to Modificar_Identificacion. The screen returns to the entity list on Cancelar, or after
 * Aceptar's checks and write succeed.
 */
#include "register/FrmIDenM.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "register/FrmIDen2.h"
#include "shell/Anfitrion.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModDNI.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Positions of the fields, in twips.
constexpr int X_CAMPO = 2880;
// Rows 480 twips apart, top to bottom: identifier, classification, corporate name, department.
constexpr int FILAS[4] = {240, 720, 1200, 1680};
constexpr FilaIdentificador IDENTIFICADOR{FILAS[0], X_CAMPO, 3600, 4320};

void Color_Lista(QComboBox* lista)
{
    QPalette paleta = lista->palette();
    paleta.setColor(QPalette::Base, lista->isEnabled() ? ColorNormal() : ColorBloqueado());
    lista->setPalette(paleta);
}

}  // namespace

FrmIDenM::FrmIDenM(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDenM"));

    barraTitulo_ = Crear_Barra(this, "BarraTitulo");
    barraIdentificacion_ = Crear_Barra(this, "BarraIdentificacion");

    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("Identificacion"));
    // Tall enough for the field on the last row plus a 240-twip margin.
    campos->setFixedHeight(Pixeles(FILAS[3] + ALTO_CAMPO + 240));
    for (int i = 0; i < 5; ++i)
        etiqueta_[i] = Crear_Etiqueta(campos, i);
    for (int i = 0; i < 6; ++i)
        dato_[i] = Crear_Dato(campos, i);
    claEnt_ = new QComboBox(campos);
    claEnt_->setObjectName(QStringLiteral("ClaEnt"));
    claEnt_->setEditable(true);
    // The list accepts typing, but typed text is never added as an item. Grabar_Entidad takes the
    // first character of whatever text the list shows.
    claEnt_->setInsertPolicy(QComboBox::NoInsert);

    Preparar_Datos(dato_);
    QPalette marino = dato_[DATO_LETRA]->palette();
    marino.setColor(QPalette::Text, QColor(0, 0, 128));
    dato_[DATO_LETRA]->setPalette(marino);

    Colocar_Identificador(etiqueta_, dato_, IDENTIFICADOR);
    Colocar_Fila(etiqueta_[ETIQUETA_CLASIFICACION], claEnt_, FILAS[1], X_CAMPO);
    Colocar_Fila(etiqueta_[ETIQUETA_TERCERA], dato_[DATO_RAZON_SOCIAL], FILAS[2], X_CAMPO);
    Colocar_Fila(etiqueta_[ETIQUETA_CUARTA], dato_[DATO_DEPARTAMENTO], FILAS[3], X_CAMPO);

    Crear_Botones(this, boton_, 2);
    QVBoxLayout* principal = Crear_Columna(this);
    principal->addWidget(barraTitulo_);
    principal->addWidget(barraIdentificacion_);
    principal->addWidget(campos);
    principal->addStretch();
    principal->addLayout(Crear_Pie({boton_[BOTON_CANCELAR]}, {boton_[BOTON_ACEPTAR]}));

    Encadenar_Tabulacion({dato_[DATO_NIF], dato_[DATO_LETRA], claEnt_, dato_[DATO_RAZON_SOCIAL], dato_[DATO_DEPARTAMENTO], boton_[BOTON_CANCELAR], boton_[BOTON_ACEPTAR]});

    // Every field turns white when the focus leaves it, the locked ones too.
    OpcionesCampo opciones;
    opciones.blancoAlSalirBloqueado = true;
    // The first three fields take any text; the next two and the list's edit line use the
    // identification filter.
    for (int i : {0, 1, 2})
        PrepararCampo(dato_[i], FiltroCampo::Ninguno, opciones);
    for (int i : {3, 4})
        PrepararCampo(dato_[i], FiltroCampo::Identificacion, opciones);
    PrepararCampo(claEnt_->lineEdit(), FiltroCampo::Identificacion, opciones);
    for (int i : {0, 1, 2})
        Bloquear_Campo(dato_[i], true);

    Sin_Comprobacion(boton_[BOTON_CANCELAR]);
    connect(boton_[BOTON_CANCELAR], &QPushButton::clicked, this, &FrmIDenM::Cerrar);
    connect(boton_[BOTON_ACEPTAR], &QPushButton::clicked, this, &FrmIDenM::Aceptar);

    dato_[DATO_FJ]->setText(gsFJ);
    // The field holds the identifier body; Grabar_Entidad rebuilds the stored form from it and the
    // legal form.
    dato_[DATO_NIF]->setText(gsNIF);
    dato_[DATO_RAZON_SOCIAL]->setText(gsRazonSocial);
    dato_[DATO_DEPARTAMENTO]->setText(gsDepartamento);
    dato_[DATO_DISCRIMINANTE]->setText(gsDiscriminante);
    // The classifications must be loaded before Disponer_Por_Forma selects gsFJE among them. If
    // they cannot be read, the list stays empty and nothing is selected.
    Cargar_Clasificaciones(claEnt_, gsFJ);
    // The labels get their texts here, before Disponer_Por_Forma gives them room.
    Poner_Textos();
    Disponer_Por_Forma();
}

void FrmIDenM::Mostrar() { Abrir_Pantalla<FrmIDenM>(); }

void FrmIDenM::Activar()
{
    // The first value that can be changed.
    if (claEnt_->isEnabled())
        claEnt_->setFocus();
    else
        dato_[DATO_RAZON_SOCIAL]->setFocus();
}

void FrmIDenM::Poner_Textos()
{
    barraTitulo_->EstablecerSubtitulo(Texto(1008));
    barraIdentificacion_->EstablecerTitulo(Texto(1003));
    Rotular(etiqueta_, {401, 402, 403, 406, 409});
    boton_[BOTON_CANCELAR]->setText(Texto(9026));
    boton_[BOTON_ACEPTAR]->setText(Texto(9028));
}

// Worked cases: gsFJ "Q" shows the legal form and enables both the classification and the
// department. "B" enables neither, but its fourth label stays enabled. An empty gsFJ (a person)
// shows the check letter and enables neither.
void FrmIDenM::Disponer_Por_Forma()
{
    const bool persona = gsFJ.isEmpty();
    const bool clasificacion = Forma_Con_Clasificacion(gsFJ);
    const bool departamento = Forma_Con_Departamento(gsFJ);

    etiqueta_[ETIQUETA_FJ]->setVisible(!persona);
    dato_[DATO_FJ]->setVisible(!persona);
    dato_[DATO_LETRA]->setVisible(persona);
    if (persona) {
        // A person's letter is computed here, not read from storage; the identifier is prefixed
        // with "0", the stored form for an entity without a legal-form letter.
        Acercar_Identificador(etiqueta_, dato_, IDENTIFICADOR);
        // A foreigner's identifier (X, T, W) has its letter worked out as one.
        dato_[DATO_LETRA]->setText(Calcular_Letra(Bandera_Extranjero(gsNIF), gsFJ, QStringLiteral("0") + gsNIF));
        dato_[DATO_LETRA]->setFocusPolicy(Qt::StrongFocus);
    }

    // The list is emptied first, so a form without classification shows none and Grabar_Entidad
    // writes an empty classification.
    claEnt_->setCurrentIndex(-1);
    claEnt_->clearEditText();
    if (clasificacion)
        Seleccionar_Clasificacion(claEnt_, gsFJE);
    claEnt_->setEnabled(clasificacion);
    // Called after setEnabled, because the colour follows the enabled state.
    Color_Lista(claEnt_);
    etiqueta_[ETIQUETA_CLASIFICACION]->setEnabled(clasificacion);

    // Only the public bodies P, Q and S have an editable department.
    Habilitar_Campo(dato_[DATO_DEPARTAMENTO], departamento);
    etiqueta_[ETIQUETA_CUARTA]->setEnabled(!persona);
    Dar_Sitio_A_Etiquetas(etiqueta_, {{0, dato_[DATO_FJ]}, {1, dato_[DATO_NIF]}, {2, claEnt_}, {3, dato_[DATO_RAZON_SOCIAL]}, {4, dato_[DATO_DEPARTAMENTO]}});
}

// Both checks show the same 5027 message and move the focus to the empty field. A disabled
// department is never required.
bool FrmIDenM::Comprobar_Obligatorios()
{
    if (dato_[DATO_RAZON_SOCIAL]->text().trimmed().isEmpty()) {
        Mensaje(6001, 5027, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        dato_[DATO_RAZON_SOCIAL]->setFocus();
        return false;
    }
    if (dato_[DATO_DEPARTAMENTO]->isEnabled() && dato_[DATO_DEPARTAMENTO]->text().trimmed().isEmpty()) {
        Mensaje(6001, 5027, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        dato_[DATO_DEPARTAMENTO]->setFocus();
        return false;
    }
    return true;
}

bool FrmIDenM::Grabar_Entidad()
{
    // Without a data object nothing is written and the screen stays open.
    if (!goDatos)
        return false;
    // A locked department is passed as absent, not as an empty string.
    std::optional<std::string> departamento;
    if (dato_[DATO_DEPARTAMENTO]->isEnabled())
        departamento = dato_[DATO_DEPARTAMENTO]->text().trimmed().toStdString();
    // The stored identifier is rebuilt from the legal form and the body: no legal form with
    // "12345678" gives "012345678". The classification is sent as its letter, the first character
    // of "letter.-description".
    const std::optional<Cod_Grabacion> grabacion = goDatos->Modificar_Identificacion(
        NIF_Almacenado(dato_[DATO_FJ]->text(), dato_[DATO_NIF]->text()).toStdString(), dato_[DATO_DISCRIMINANTE]->text().toStdString(),
        RutaBaseDatos().toStdString(), claEnt_->currentText().left(1).toStdString(),
        dato_[DATO_RAZON_SOCIAL]->text().trimmed().toStdString(), departamento, gsContrasena.toStdString());
    // A database that cannot be opened has been reported; nothing is changed.
    if (!grabacion)
        return true;
    // The row has gone meanwhile: the edits would be lost without a word.
    if (*grabacion == Cod_Grabacion::NoExiste)
        Mensaje(6004, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    // Any code other than Grabado, NoExiste included, returns false and keeps the screen open.
    return *grabacion == Cod_Grabacion::Grabado;
}

void FrmIDenM::Aceptar()
{
    if (!Comprobar_Obligatorios())
        return;
    // A statement the engine refuses leaves the screen open with the edits.
    if (!Grabar_Entidad())
        return;
    Cerrar();
}

// Returns to the list without naming an entity, unlike FrmIDen3, which hands over the key it
// wrote.
void FrmIDenM::Cerrar()
{
    close();
    if (Anfitrion* ventana = VentanaPrincipal())
        ventana->VolverALista();
}
