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

FrmIDen3::FrmIDen3(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDen3"));

    barraPaso_ = Crear_Barra(this, "BarraPaso");
    barraIdentificacion_ = Crear_Barra(this, "BarraIdentificacion");
    barraRelacion_ = Crear_Barra(this, "BarraRelacion");
    barraDepartamento_ = Crear_Barra(this, "BarraDepartamento");

    QWidget* identificacion = Crear_Franja_Paso(this, etiqueta_);
    for (int i = 0; i < 6; ++i)
        dato_[i] = Crear_Dato(i < 4 ? identificacion : this, i);
    Preparar_Datos(dato_);
    Colocar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    Colocar_Fila(etiqueta_[2], dato_[3], FILA_2_PASO, IDENTIFICADOR_PASO.xCampo);

    gridENT_ = new DataGrid(this);
    gridENT_->setObjectName(QStringLiteral("GridENT"));
    Crear_Botones(this, boton_, 6);

    Disponer_Paso(this, {.barraPaso = barraPaso_,
                         .barraIdentificacion = barraIdentificacion_,
                         .identificacion = identificacion,
                         .barraRelacion = barraRelacion_,
                         .notaRelacion = etiqueta_[3],
                         .relacion = gridENT_,
                         .seleccionar = boton_[3],
                         .nueva = boton_[4],
                         .notaCampo = etiqueta_[4],
                         .barraCampo = barraDepartamento_,
                         .campo = dato_[4],
                         .volver = boton_[5],
                         .pieIzquierda = {boton_[0], boton_[1]},
                         .pieDerecha = {boton_[2]}});

    for (int i : {0, 1, 2, 3})
        Bloquear_Campo(dato_[i], true);
    // The department keeps its yellow when the focus leaves it.
    OpcionesCampo opciones;
    opciones.blancoAlSalir = false;
    PrepararCampo(dato_[4], FiltroCampo::Identificacion, opciones);

    Sin_Comprobacion(boton_[0]);
    Sin_Comprobacion(boton_[1]);
    connect(boton_[0], &QPushButton::clicked, this, &FrmIDen3::Anterior);
    connect(boton_[1], &QPushButton::clicked, this, &FrmIDen3::Cancelar);
    connect(boton_[2], &QPushButton::clicked, this, &FrmIDen3::Aceptar);
    connect(boton_[3], &QPushButton::clicked, this, &FrmIDen3::Seleccionar);
    connect(boton_[4], &QPushButton::clicked, this, &FrmIDen3::Nueva);
    connect(boton_[5], &QPushButton::clicked, this, &FrmIDen3::Volver_A_Relacion);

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
    dato_[4]->setAccessibleName(Texto(1007));
    boton_[3]->setEnabled(false);
    boton_[5]->setVisible(false);

    const bool persona = gsFJ.isEmpty();
    etiqueta_[0]->setVisible(!persona);
    dato_[0]->setVisible(!persona);
    if (persona)
        Acercar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    dato_[2]->setVisible(persona);
    Dar_Sitio_A_Etiquetas(etiqueta_, {{0, dato_[0]}, {1, dato_[1]}, {2, dato_[3]}});

    dato_[0]->setText(gsFJ);
    dato_[1]->setText(gsNIF.right(8));
    dato_[2]->setText(gsLetraNIF);
    dato_[3]->setText(gsRazonSocial);
    dato_[5]->setText(gsDiscriminante);

    if (gbEntidadNueva) {
        boton_[3]->setEnabled(false);
        boton_[4]->setEnabled(false);
        gridENT_->setEnabled(false);
        mbDepartamentoNuevo = true;
        Habilitar_Campo(dato_[4], true);
    } else {
        Buscar_Departamentos_Registro();
        Habilitar_Campo(dato_[4], false);
    }
}

void FrmIDen3::Mostrar() { Abrir_Pantalla<FrmIDen3>(); }

void FrmIDen3::Activar()
{
    // The department to type, else the register's departments to pick from.
    if (gbEntidadNueva)
        dato_[4]->setFocus();
    else if (gridENT_->ContarFilas() > 0)
        gridENT_->setFocus();
    else
        boton_[4]->setFocus();
}

void FrmIDen3::Buscar_Departamentos_Registro()
{
    // The register's departments of one identifier and corporate name.
    gridENT_->Enlazar([nif = gsNIF.toStdString(), razon = gsRazonSocial.toStdString(),
                       base = RutaBaseReef().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return goDatos && goDatos->Leer_Departamentos_Registro(nif, razon, base, lista, contrasena);
    });
    Mostrar_Solo_Columna(gridENT_, QStringLiteral("DEPARTAMENTO"), 213);
    Ajustar_Relacion();
    boton_[3]->setEnabled(gridENT_->ContarFilas() > 0);
}

void FrmIDen3::Ajustar_Relacion() { Ajustar_Columna(gridENT_, QStringLiteral("DEPARTAMENTO")); }

void FrmIDen3::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (layout())
        layout()->activate();
    Ajustar_Relacion();
}

void FrmIDen3::Seleccionar()
{
    if (gridENT_->ContarFilas() == 0)
        return;
    dato_[4]->setText(Valor_Relacion(gridENT_, "DEPARTAMENTO"));
    dato_[5]->setText(Valor_Relacion(gridENT_, "DISCRI"));
}

void FrmIDen3::Nueva()
{
    dato_[4]->clear();
    Habilitar_Campo(dato_[4], true);
    boton_[3]->setEnabled(false);
    boton_[4]->setEnabled(false);
    boton_[5]->setVisible(true);
    mbDepartamentoNuevo = true;
    dato_[4]->setFocus();
}

void FrmIDen3::Volver_A_Relacion()
{
    dato_[4]->clear();
    Habilitar_Campo(dato_[4], false);
    boton_[3]->setEnabled(gridENT_->ContarFilas() > 0);
    boton_[4]->setEnabled(true);
    boton_[5]->setVisible(false);
    mbDepartamentoNuevo = false;
}

void FrmIDen3::Anterior()
{
    dato_[4]->clear();
    dato_[5]->clear();
    close();
    FrmIDen2::Mostrar();
}

void FrmIDen3::Cancelar()
{
    gbEntidadNueva = false;
    gbEntidadSeleccionada = false;
    Cerrar_A_Lista();
}

void FrmIDen3::Cerrar_A_Lista(const std::optional<ClaveEntidad>& nueva)
{
    close();
    if (Anfitrion* ventana = VentanaPrincipal()) {
        if (nueva)
            ventana->VolverALista(*nueva);
        else
            ventana->VolverALista();
    }
}

bool FrmIDen3::Validar_Departamento()
{
    if (!dato_[4]->text().trimmed().isEmpty())
        return true;
    Mensaje(6004, 5011, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    if (dato_[4]->isEnabled())
        dato_[4]->setFocus();
    return false;
}

void FrmIDen3::Aceptar()
{
    if (!Validar_Departamento() || !goDatos)
        return;
    const auto completar = [this] { gsDepartamento = dato_[4]->text().trimmed(); };
    if (Terminar_Alta(dato_[1], mbDepartamentoNuevo, dato_[5]->text(), completar, registro_, contacto_))
        Cerrar_A_Lista(Entidad_Actual());
}
