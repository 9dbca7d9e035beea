#include "register/FrmIDen3.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "controls/Twips.h"
#include "register/FrmIDen2.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/MDITARVO.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Positions in the identification strip, in twips.
constexpr int FILA_1 = 120;
constexpr int FILA_2 = 600;
constexpr int ALTO_CAMPO = 315;
constexpr int X_IZQUIERDA = 120;
constexpr int X_CAMPO_IZQUIERDA = 1920;
constexpr int X_ETIQUETA_NIF = 2640;
constexpr int X_CAMPO_NIF = 3840;
constexpr int SEPARACION_LETRA = 15;

// The register's departments of one identifier and corporate name.
constexpr const char* CONSULTA_DEPARTAMENTOS =
    "SELECT REEFFJ AS FJ, substr(REEFNIF, -8) AS NIF, REEFRAZSOCIAL AS RAZSOCIAL, "
    "REEFDEPARTAMENTO AS DEPARTAMENTO, REEFDISCRI AS DISCRI FROM TBBSREEF "
    "WHERE substr(REEFNIF, -8) = ? AND REEFRAZSOCIAL = ? ORDER BY REEFDISCRI COLLATE NOCASE_ES";

}  // namespace

FrmIDen3::FrmIDen3(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDen3"));

    barraPaso_ = new CaptionBar(this);
    barraPaso_->setObjectName(QStringLiteral("BarraPaso"));
    barraIdentificacion_ = new CaptionBar(this);
    barraIdentificacion_->setObjectName(QStringLiteral("BarraIdentificacion"));
    barraRelacion_ = new CaptionBar(this);
    barraRelacion_->setObjectName(QStringLiteral("BarraRelacion"));
    barraDepartamento_ = new CaptionBar(this);
    barraDepartamento_->setObjectName(QStringLiteral("BarraDepartamento"));

    auto* identificacion = new QWidget(this);
    identificacion->setObjectName(QStringLiteral("Identificacion"));
    identificacion->setFixedHeight(Pixeles(FILA_2 + ALTO_CAMPO + FILA_1));
    for (int i = 0; i < 5; ++i) {
        etiqueta_[i] = new QLabel(i < 3 ? identificacion : this);
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        dato_[i] = new QLineEdit(i < 4 ? identificacion : this);
        dato_[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
    }
    QFont negrita = dato_[0]->font();
    negrita.setBold(true);
    const int longitudes[6] = {1, 8, 1, 60, 60, 50};
    for (int i = 0; i < 6; ++i) {
        dato_[i]->setMaxLength(longitudes[i]);
        dato_[i]->setFont(negrita);
    }
    for (int i : {0, 1, 2})
        dato_[i]->setAlignment(Qt::AlignCenter);
    dato_[5]->setVisible(false);

    etiqueta_[0]->setGeometry(Rectangulo(X_IZQUIERDA, FILA_1, X_CAMPO_IZQUIERDA - X_IZQUIERDA - 60, ALTO_CAMPO));
    dato_[0]->setGeometry(Rectangulo(X_CAMPO_IZQUIERDA, FILA_1, 375, ALTO_CAMPO));
    etiqueta_[1]->setGeometry(Rectangulo(X_ETIQUETA_NIF, FILA_1, 1140, ALTO_CAMPO));
    dato_[1]->setGeometry(Rectangulo(X_CAMPO_NIF, FILA_1, 1500, ALTO_CAMPO));
    dato_[2]->setGeometry(Rectangulo(X_CAMPO_NIF + 1500 + SEPARACION_LETRA, FILA_1, 375, ALTO_CAMPO));
    etiqueta_[2]->setGeometry(Rectangulo(X_IZQUIERDA, FILA_2, X_CAMPO_IZQUIERDA - X_IZQUIERDA - 60, ALTO_CAMPO));
    dato_[3]->setGeometry(Rectangulo(X_CAMPO_IZQUIERDA, FILA_2, 7500, ALTO_CAMPO));
    etiqueta_[3]->setWordWrap(true);
    etiqueta_[4]->setWordWrap(true);

    gridENT_ = new DataGrid(this);
    gridENT_->setObjectName(QStringLiteral("GridENT"));

    for (int i = 0; i < 6; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setAutoDefault(false);
        boton_[i]->setMinimumWidth(100);
    }

    auto* relacion = new QHBoxLayout;
    relacion->setContentsMargins(8, 0, 8, 0);
    relacion->addWidget(gridENT_, 1);
    auto* eleccion = new QVBoxLayout;
    eleccion->addWidget(boton_[3]);
    eleccion->addWidget(boton_[4]);
    eleccion->addStretch();
    relacion->addLayout(eleccion);

    auto* departamento = new QHBoxLayout;
    departamento->setContentsMargins(8, 0, 8, 0);
    departamento->addWidget(dato_[4], 1);
    departamento->addWidget(boton_[5]);

    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(8, 0, 8, 0);
    pie->addWidget(boton_[0]);
    pie->addWidget(boton_[1]);
    pie->addStretch();
    pie->addWidget(boton_[2]);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 8);
    principal->setSpacing(4);
    principal->addWidget(barraPaso_);
    principal->addWidget(barraIdentificacion_);
    principal->addWidget(identificacion);
    principal->addWidget(barraRelacion_);
    principal->addWidget(etiqueta_[3]);
    principal->addLayout(relacion, 1);
    principal->addWidget(etiqueta_[4]);
    principal->addWidget(barraDepartamento_);
    principal->addLayout(departamento);
    principal->addLayout(pie);

    setTabOrder(gridENT_, boton_[3]);
    setTabOrder(boton_[3], boton_[4]);
    setTabOrder(boton_[4], dato_[4]);
    setTabOrder(dato_[4], boton_[5]);
    setTabOrder(boton_[5], boton_[0]);
    setTabOrder(boton_[0], boton_[1]);
    setTabOrder(boton_[1], boton_[2]);

    for (int i : {0, 1, 2, 3})
        Bloquear_Campo(dato_[i], true);
    // The department keeps its yellow when the focus leaves it.
    OpcionesCampo opciones;
    opciones.blancoAlSalir = false;
    PrepararCampo(dato_[4], FiltroCampo::Identificacion, opciones);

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
    const int captions[6] = {9025, 9026, 9028, 9029, 9011, 9031};
    for (int i = 0; i < 6; ++i)
        boton_[i]->setText(Texto(captions[i]));
    const int etiquetas[5] = {401, 402, 406, 407, 408};
    for (int i = 0; i < 5; ++i)
        etiqueta_[i]->setText(Texto(etiquetas[i]));
    boton_[3]->setEnabled(false);
    boton_[5]->setVisible(false);

    const bool persona = gsFJ.isEmpty();
    etiqueta_[0]->setVisible(!persona);
    dato_[0]->setVisible(!persona);
    if (persona) {
        etiqueta_[1]->move(Pixeles(X_IZQUIERDA), etiqueta_[1]->y());
        dato_[1]->move(Pixeles(X_CAMPO_IZQUIERDA), dato_[1]->y());
    }
    dato_[2]->move(dato_[1]->geometry().right() + 1 + Pixeles(SEPARACION_LETRA), dato_[1]->y());
    dato_[2]->setVisible(persona);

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

void FrmIDen3::Mostrar()
{
    MDITARVO* ventana = VentanaPrincipal();
    if (!ventana)
        return;
    auto* pantalla = new FrmIDen3;
    ventana->AbrirPantalla(pantalla);
    pantalla->Activar();
}

void FrmIDen3::Activar()
{
    if (gbEntidadNueva)
        dato_[4]->setFocus();
}

void FrmIDen3::Buscar_Departamentos_Registro()
{
    gridENT_->Enlazar(Texto_Conexion(RutaBaseReef()), QString::fromLatin1(CONSULTA_DEPARTAMENTOS),
                      {gsNIF.toStdString(), gsRazonSocial.toStdString()});
    for (int c = 1; c <= gridENT_->ContarColumnas(); ++c)
        gridENT_->EstablecerVisible(c, gridENT_->NombreColumna(c) == QLatin1String("DEPARTAMENTO"));
    Ajustar_Relacion();
    boton_[3]->setEnabled(gridENT_->ContarFilas() > 0);
}

void FrmIDen3::Ajustar_Relacion()
{
    const int columna = gridENT_->ColumnaPorNombre(QStringLiteral("DEPARTAMENTO"));
    if (columna > 0)
        gridENT_->EstablecerAnchoTwips(columna, std::max(0, Twips(gridENT_->width()) - 300));
}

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
    const auto valor = [this](const char* columna) {
        return QString::fromStdString(
            gridENT_->ValorColumna(gridENT_->ColumnaPorNombre(QString::fromLatin1(columna))).Texto());
    };
    dato_[4]->setText(valor("DEPARTAMENTO"));
    dato_[5]->setText(valor("DISCRI"));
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

void FrmIDen3::Cerrar_A_Lista()
{
    close();
    if (MDITARVO* ventana = VentanaPrincipal())
        ventana->VolverALista();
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
    dato_[1]->setText(Rellenar_Ceros(dato_[1]->text()));
    gsNIF = NIF_Almacenado(gsFJ, dato_[1]->text());
    // Staying on the wizard, the state goes back to the bare body.
    const auto quedarse = [this] { gsNIF = dato_[1]->text(); };
    if (mbDepartamentoNuevo) {
        gsDiscriminante = QString::fromStdString(goDatos->Averigua_Discriminante(
            gsNIF.toStdString(), RutaBaseDatos().toStdString(), gsContrasena.toStdString()));
        // No discriminant could be worked out (the library has said why).
        if (gsDiscriminante.isEmpty())
            return quedarse();
    } else {
        gsDiscriminante = dato_[5]->text();
    }
    gsDepartamento = dato_[4]->text().trimmed();

    const Cod_Retorno existe = goDatos->Existe_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                                      RutaBaseDatos().toStdString(), gsContrasena.toStdString());
    if (existe == Cod_Retorno::Existe) {
        Mensaje(6004, 5012, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return quedarse();
    }
    // Without knowing whether it exists, writing could overwrite it.
    if (existe == Cod_Retorno::Error)
        return quedarse();
    Crear_Entidad(mbDepartamentoNuevo, registro_, contacto_);
    Cerrar_A_Lista();
}
