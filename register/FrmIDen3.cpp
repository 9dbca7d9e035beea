/*
 * Runs step 3 of the new-entity wizard, where a public body gets its department. The
 * identification that step 2 left in the application state (gsFJ, gsNIF, gsRazonSocial,
 * gsDiscriminante) is shown locked, and the grid lists the register's departments for that
 * identifier and corporate name. Seleccionar copies a row's department and discriminant into the
 * fields, Nueva unlocks the department for typing, and Volver_A_Relacion undoes Nueva.
 * mbDepartamentoNuevo records which of the two holds, and in Aceptar it tells Terminar_Alta
 * whether to create a new entity or carry over the register's. Anterior goes back to step 2;
 * Cancelar and a finished Aceptar return to the entity list.
 */
#include "register/FrmIDen3.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmIDen2.h"
#include "shell/Anfitrion.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

// Builds the widgets and wires the buttons before Inicializar_Pantalla runs, because that method
// fills and enables fields and buttons that must already exist.
FrmIDen3::FrmIDen3(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDen3"));

    barraPaso_ = Crear_Barra(this, "BarraPaso");
    barraIdentificacion_ = Crear_Barra(this, "BarraIdentificacion");
    barraRelacion_ = Crear_Barra(this, "BarraRelacion");
    barraDepartamento_ = Crear_Barra(this, "BarraDepartamento");

    QWidget* identificacion = Crear_Franja_Paso(this, etiqueta_);
    // The first four fields go into the identification strip. The rest are children of the step,
    // where Disponer_Paso places the department under its own bar.
    for (int i = 0; i < 6; ++i)
        dato_[i] = Crear_Dato(i < 4 ? identificacion : this, i);
    Preparar_Datos(dato_);
    Colocar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    // This step has no classification, so its label's slot captions the corporate name on the
    // strip's second row.
    Colocar_Fila(etiqueta_[ETIQUETA_CLASIFICACION], dato_[DATO_RAZON_SOCIAL], FILA_2_PASO, IDENTIFICADOR_PASO.xCampo);

    gridENT_ = new DataGrid(this);
    gridENT_->setObjectName(QStringLiteral("GridENT"));
    Crear_Botones(this, boton_, 6);

    Disponer_Paso(this, {.barraPaso = barraPaso_,
                         .barraIdentificacion = barraIdentificacion_,
                         .identificacion = identificacion,
                         .barraRelacion = barraRelacion_,
                         .notaRelacion = etiqueta_[ETIQUETA_TERCERA],
                         .relacion = gridENT_,
                         .seleccionar = boton_[BOTON_SELECCIONAR],
                         .nueva = boton_[BOTON_NUEVA],
                         .notaCampo = etiqueta_[ETIQUETA_CUARTA],
                         .barraCampo = barraDepartamento_,
                         .campo = dato_[DATO_DEPARTAMENTO],
                         .volver = boton_[BOTON_VOLVER],
                         .pieIzquierda = {boton_[BOTON_ANTERIOR], boton_[BOTON_CANCELAR]},
                         .pieDerecha = {boton_[BOTON_ACEPTAR]}});

    // The identification is read-only here; it can only change by going back to step 2.
    for (int i : {0, 1, 2, 3})
        Bloquear_Campo(dato_[i], true);
    // The department keeps its yellow when the focus leaves it.
    OpcionesCampo opciones;
    opciones.blancoAlSalir = false;
    PrepararCampo(dato_[DATO_DEPARTAMENTO], FiltroCampo::Identificacion, opciones);

    Sin_Comprobacion(boton_[BOTON_ANTERIOR]);
    Sin_Comprobacion(boton_[BOTON_CANCELAR]);
    connect(boton_[BOTON_ANTERIOR], &QPushButton::clicked, this, &FrmIDen3::Anterior);
    connect(boton_[BOTON_CANCELAR], &QPushButton::clicked, this, &FrmIDen3::Cancelar);
    connect(boton_[BOTON_ACEPTAR], &QPushButton::clicked, this, &FrmIDen3::Aceptar);
    connect(boton_[BOTON_SELECCIONAR], &QPushButton::clicked, this, &FrmIDen3::Seleccionar);
    connect(boton_[BOTON_NUEVA], &QPushButton::clicked, this, &FrmIDen3::Nueva);
    connect(boton_[BOTON_VOLVER], &QPushButton::clicked, this, &FrmIDen3::Volver_A_Relacion);

    Inicializar_Pantalla();
}

void FrmIDen3::Inicializar_Pantalla()
{
    barraPaso_->EstablecerTitulo(QStringLiteral("3/3"));
    barraPaso_->EstablecerSubtitulo(Texto(1001));
    barraIdentificacion_->EstablecerTitulo(Texto(1003));
    barraRelacion_->EstablecerTitulo(Texto(1006));
    barraDepartamento_->EstablecerTitulo(Texto(1007));
    Rotular(boton_, {9025, 9026, 9028, 9029, 9011, 9031});
    Rotular(etiqueta_, {401, 402, 406, 407, 408});
    gridENT_->Vista()->setAccessibleName(Texto(1006));
    dato_[DATO_DEPARTAMENTO]->setAccessibleName(Texto(1007));
    // Nothing can be picked until the grid has rows, and Volver only shows after Nueva.
    boton_[BOTON_SELECCIONAR]->setEnabled(false);
    boton_[BOTON_VOLVER]->setVisible(false);

    // A person has no legal-form letter, so the form field is hidden and the check letter is shown
    // in its place.
    const bool persona = gsFJ.isEmpty();
    etiqueta_[ETIQUETA_FJ]->setVisible(!persona);
    dato_[DATO_FJ]->setVisible(!persona);
    if (persona)
        Acercar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    dato_[DATO_LETRA]->setVisible(persona);
    Dar_Sitio_A_Etiquetas(etiqueta_, {{0, dato_[DATO_FJ]}, {1, dato_[DATO_NIF]}, {2, dato_[DATO_RAZON_SOCIAL]}});

    dato_[DATO_FJ]->setText(gsFJ);
    // gsNIF may hold the 9-character stored form, and its last 8 characters are the body:
    // "012345678" shows as "12345678".
    dato_[DATO_NIF]->setText(gsNIF.right(8));
    dato_[DATO_LETRA]->setText(gsLetraNIF);
    dato_[DATO_RAZON_SOCIAL]->setText(gsRazonSocial);
    dato_[DATO_DISCRIMINANTE]->setText(gsDiscriminante);

    // An entity declared new in step 2 has no register departments, so the grid stays off and the
    // department must be typed. Otherwise the department stays locked until a row is picked or
    // Nueva unlocks it.
    if (gbEntidadNueva) {
        boton_[BOTON_SELECCIONAR]->setEnabled(false);
        boton_[BOTON_NUEVA]->setEnabled(false);
        gridENT_->setEnabled(false);
        mbDepartamentoNuevo = true;
        Habilitar_Campo(dato_[DATO_DEPARTAMENTO], true);
    } else {
        Buscar_Departamentos_Registro();
        Habilitar_Campo(dato_[DATO_DEPARTAMENTO], false);
    }
}

void FrmIDen3::Mostrar() { Abrir_Pantalla<FrmIDen3>(); }

void FrmIDen3::Activar()
{
    // The department to type, else the register's departments to pick from.
    if (gbEntidadNueva)
        dato_[DATO_DEPARTAMENTO]->setFocus();
    else if (gridENT_->ContarFilas() > 0)
        gridENT_->setFocus();
    else
        boton_[BOTON_NUEVA]->setFocus();
}

void FrmIDen3::Buscar_Departamentos_Registro()
{
    // The register's departments of one identifier and corporate name.
    gridENT_->Enlazar([nif = gsNIF.toStdString(), razon = gsRazonSocial.toStdString(),
                       base = RutaBaseReef().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        // The values are copied into the lambda when the grid is bound, so later changes to the
        // globals do not reach it. With no goDatos it returns false.
        return goDatos && goDatos->Leer_Departamentos_Registro(nif, razon, base, lista, contrasena);
    });
    // Only the department column is shown, headed by text 213. DISCRI stays in the rows because
    // Seleccionar reads it.
    Mostrar_Solo_Columna(gridENT_, QStringLiteral("DEPARTAMENTO"), 213);
    Ajustar_Relacion();
    boton_[BOTON_SELECCIONAR]->setEnabled(gridENT_->ContarFilas() > 0);
}

void FrmIDen3::Ajustar_Relacion() { Ajustar_Columna(gridENT_, QStringLiteral("DEPARTAMENTO")); }

void FrmIDen3::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The layout is activated first so that the grid has its new width when the column is fitted.
    if (layout())
        layout()->activate();
    Ajustar_Relacion();
}

// An empty grid leaves the fields as they are. The Seleccionar button is off in new mode, so
// mbDepartamentoNuevo is false here and Aceptar carries over the picked entity with its register
// discriminant.
void FrmIDen3::Seleccionar()
{
    if (gridENT_->ContarFilas() == 0)
        return;
    dato_[DATO_DEPARTAMENTO]->setText(Valor_Relacion(gridENT_, "DEPARTAMENTO"));
    dato_[DATO_DISCRIMINANTE]->setText(Valor_Relacion(gridENT_, "DISCRI"));
}

// With mbDepartamentoNuevo set, Terminar_Alta works out a new discriminant and ignores any
// discriminant an earlier pick left in the field.
void FrmIDen3::Nueva()
{
    dato_[DATO_DEPARTAMENTO]->clear();
    Habilitar_Campo(dato_[DATO_DEPARTAMENTO], true);
    boton_[BOTON_SELECCIONAR]->setEnabled(false);
    boton_[BOTON_NUEVA]->setEnabled(false);
    boton_[BOTON_VOLVER]->setVisible(true);
    mbDepartamentoNuevo = true;
    dato_[DATO_DEPARTAMENTO]->setFocus();
}

// Drops any typed department and returns the step to picking from the grid.
void FrmIDen3::Volver_A_Relacion()
{
    dato_[DATO_DEPARTAMENTO]->clear();
    Habilitar_Campo(dato_[DATO_DEPARTAMENTO], false);
    boton_[BOTON_SELECCIONAR]->setEnabled(gridENT_->ContarFilas() > 0);
    boton_[BOTON_NUEVA]->setEnabled(true);
    boton_[BOTON_VOLVER]->setVisible(false);
    mbDepartamentoNuevo = false;
}

// Empties this step's department and discriminant, then opens step 2 in its place.
void FrmIDen3::Anterior()
{
    dato_[DATO_DEPARTAMENTO]->clear();
    dato_[DATO_DISCRIMINANTE]->clear();
    close();
    FrmIDen2::Mostrar();
}

// Clearing both mode flags makes the next wizard run start in searching mode.
void FrmIDen3::Cancelar()
{
    gbEntidadNueva = false;
    gbEntidadSeleccionada = false;
    Cerrar_A_Lista();
}

void FrmIDen3::Cerrar_A_Lista(const std::optional<ClaveEntidad>& nueva)
{
    close();
    // Without a main window the step only closes.
    if (Anfitrion* ventana = VentanaPrincipal()) {
        if (nueva)
            ventana->VolverALista(*nueva);
        else
            ventana->VolverALista();
    }
}

// A department of only blanks counts as empty. In picking mode the field is locked, so the focus
// stays where it is and the user must pick a row or press Nueva.
bool FrmIDen3::Validar_Departamento()
{
    if (!dato_[DATO_DEPARTAMENTO]->text().trimmed().isEmpty())
        return true;
    Mensaje(6004, 5011, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    if (dato_[DATO_DEPARTAMENTO]->isEnabled())
        dato_[DATO_DEPARTAMENTO]->setFocus();
    return false;
}

void FrmIDen3::Aceptar()
{
    // Without a data object nothing happens and the step stays open.
    if (!Validar_Departamento() || !goDatos)
        return;
    // Terminar_Alta runs this after it sets the identifier and discriminant and before it writes
    // the entity.
    const auto completar = [this] { gsDepartamento = dato_[DATO_DEPARTAMENTO]->text().trimmed(); };
    // On true the list opens on the entity just written (Entidad_Actual); on false the step stays
    // open.
    if (Terminar_Alta(dato_[DATO_NIF], mbDepartamentoNuevo, dato_[DATO_DISCRIMINANTE]->text(), completar, registro_, contacto_))
        Cerrar_A_Lista(Entidad_Actual());
}
