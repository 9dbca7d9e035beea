#include "register/FrmIDenM.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "controls/Twips.h"
#include "register/FrmIDen2.h"
#include "register/ModDNI.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/MDITARVO.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Positions of the fields, in twips.
constexpr int ALTO_CAMPO = 315;
constexpr int X_IZQUIERDA = 120;
constexpr int X_CAMPO = 2880;
constexpr int X_ETIQUETA_NIF = 3600;
constexpr int X_CAMPO_NIF = 4320;
constexpr int SEPARACION_LETRA = 15;
constexpr int FILAS[4] = {240, 720, 1200, 1680};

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

    barraTitulo_ = new CaptionBar(this);
    barraTitulo_->setObjectName(QStringLiteral("BarraTitulo"));
    barraIdentificacion_ = new CaptionBar(this);
    barraIdentificacion_->setObjectName(QStringLiteral("BarraIdentificacion"));

    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("Identificacion"));
    campos->setFixedHeight(Pixeles(FILAS[3] + ALTO_CAMPO + 240));
    for (int i = 0; i < 5; ++i) {
        etiqueta_[i] = new QLabel(campos);
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        dato_[i] = new QLineEdit(campos);
        dato_[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
    }
    claEnt_ = new QComboBox(campos);
    claEnt_->setObjectName(QStringLiteral("ClaEnt"));
    claEnt_->setEditable(true);
    claEnt_->setInsertPolicy(QComboBox::NoInsert);

    QFont negrita = dato_[0]->font();
    negrita.setBold(true);
    const int longitudes[6] = {1, 8, 1, 60, 60, 50};
    for (int i = 0; i < 6; ++i) {
        dato_[i]->setMaxLength(longitudes[i]);
        dato_[i]->setFont(negrita);
    }
    for (int i : {0, 1, 2})
        dato_[i]->setAlignment(Qt::AlignCenter);
    QPalette marino = dato_[2]->palette();
    marino.setColor(QPalette::Text, QColor(0, 0, 128));
    dato_[2]->setPalette(marino);
    dato_[5]->setVisible(false);

    etiqueta_[0]->setGeometry(Rectangulo(X_IZQUIERDA, FILAS[0], X_CAMPO - X_IZQUIERDA - 60, ALTO_CAMPO));
    dato_[0]->setGeometry(Rectangulo(X_CAMPO, FILAS[0], 375, ALTO_CAMPO));
    etiqueta_[1]->setGeometry(Rectangulo(X_ETIQUETA_NIF, FILAS[0], 660, ALTO_CAMPO));
    dato_[1]->setGeometry(Rectangulo(X_CAMPO_NIF, FILAS[0], 1500, ALTO_CAMPO));
    dato_[2]->setGeometry(Rectangulo(X_CAMPO_NIF + 1500 + SEPARACION_LETRA, FILAS[0], 375, ALTO_CAMPO));
    etiqueta_[2]->setGeometry(Rectangulo(X_IZQUIERDA, FILAS[1], X_CAMPO - X_IZQUIERDA - 60, ALTO_CAMPO));
    claEnt_->setGeometry(Rectangulo(X_CAMPO, FILAS[1], 7500, ALTO_CAMPO));
    etiqueta_[3]->setGeometry(Rectangulo(X_IZQUIERDA, FILAS[2], X_CAMPO - X_IZQUIERDA - 60, ALTO_CAMPO));
    dato_[3]->setGeometry(Rectangulo(X_CAMPO, FILAS[2], 7500, ALTO_CAMPO));
    etiqueta_[4]->setGeometry(Rectangulo(X_IZQUIERDA, FILAS[3], X_CAMPO - X_IZQUIERDA - 60, ALTO_CAMPO));
    dato_[4]->setGeometry(Rectangulo(X_CAMPO, FILAS[3], 7500, ALTO_CAMPO));

    for (int i = 0; i < 2; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setAutoDefault(false);
        boton_[i]->setMinimumWidth(100);
    }
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(8, 0, 8, 0);
    pie->addWidget(boton_[0]);
    pie->addStretch();
    pie->addWidget(boton_[1]);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 8);
    principal->setSpacing(4);
    principal->addWidget(barraTitulo_);
    principal->addWidget(barraIdentificacion_);
    principal->addWidget(campos);
    principal->addStretch();
    principal->addLayout(pie);

    setTabOrder(dato_[1], dato_[2]);
    setTabOrder(dato_[2], claEnt_);
    setTabOrder(claEnt_, dato_[3]);
    setTabOrder(dato_[3], dato_[4]);
    setTabOrder(dato_[4], boton_[0]);
    setTabOrder(boton_[0], boton_[1]);

    // Every field turns white when the focus leaves it, the locked ones too.
    OpcionesCampo opciones;
    opciones.blancoAlSalirBloqueado = true;
    for (int i : {0, 1, 2})
        PrepararCampo(dato_[i], FiltroCampo::Ninguno, opciones);
    for (int i : {3, 4})
        PrepararCampo(dato_[i], FiltroCampo::Identificacion, opciones);
    PrepararCampo(claEnt_->lineEdit(), FiltroCampo::Identificacion, opciones);
    for (int i : {0, 1, 2})
        Bloquear_Campo(dato_[i], true);

    connect(boton_[0], &QPushButton::clicked, this, &FrmIDenM::Cerrar);
    connect(boton_[1], &QPushButton::clicked, this, &FrmIDenM::Aceptar);

    dato_[0]->setText(gsFJ);
    dato_[1]->setText(gsNIF);
    dato_[3]->setText(gsRazonSocial);
    dato_[4]->setText(gsDepartamento);
    dato_[5]->setText(gsDiscriminante);
    Cargar_Clasificaciones();
    Poner_Textos();
    Disponer_Por_Forma();
}

void FrmIDenM::Mostrar()
{
    if (MDITARVO* ventana = VentanaPrincipal())
        ventana->AbrirPantalla(new FrmIDenM);
}

void FrmIDenM::Poner_Textos()
{
    barraTitulo_->EstablecerSubtitulo(Texto(1008));
    barraIdentificacion_->EstablecerTitulo(Texto(1003));
    const int etiquetas[5] = {401, 402, 403, 406, 409};
    for (int i = 0; i < 5; ++i)
        etiqueta_[i]->setText(Texto(etiquetas[i]));
    boton_[0]->setText(Texto(9026));
    boton_[1]->setText(Texto(9028));
}

void FrmIDenM::Cargar_Clasificaciones()
{
    claEnt_->clear();
    if (!goAdo)
        return;
    ConexionADO conexion;
    if (!goAdo->ConectaADO(conexion, RutaBaseAux().toStdString(), gsContrasena.toStdString()))
        return;
    RecordsetADO filas;
    if (goAdo->RsADO(filas, conexion,
                     "SELECT ID_SUBT, DESC_C, DESC_E FROM TBBSFJES WHERE ID_LETRA = ? AND ifnull(ID_SUBT, '') <> '' "
                     "ORDER BY COD_FJ",
                     {gsFJ.toStdString()})) {
        const char* descripcion = gsIdioma == QLatin1String("C") ? "DESC_C" : "DESC_E";
        for (filas->MoveFirst(); !filas->Eof(); filas->MoveNext())
            claEnt_->addItem(QString::fromStdString(filas->Campo("ID_SUBT").Texto() + ".-"
                                                    + filas->Campo(descripcion).Texto()));
        filas->Close();
    }
    goAdo->DesConectaADO(conexion);
}

void FrmIDenM::Disponer_Por_Forma()
{
    const bool persona = gsFJ.isEmpty();
    const bool clasificacion =
        gsFJ == QLatin1String("G") || gsFJ == QLatin1String("S") || gsFJ == QLatin1String("Q");
    const bool departamento = Forma_Con_Departamento(gsFJ);

    etiqueta_[0]->setVisible(!persona);
    dato_[0]->setVisible(!persona);
    dato_[2]->setVisible(persona);
    if (persona) {
        etiqueta_[1]->move(Pixeles(X_IZQUIERDA), etiqueta_[1]->y());
        dato_[1]->move(Pixeles(X_CAMPO), dato_[1]->y());
        dato_[2]->move(dato_[1]->geometry().right() + 1 + Pixeles(SEPARACION_LETRA), dato_[1]->y());
        dato_[2]->setText(Calcular_Letra(0, gsFJ, QStringLiteral("0") + gsNIF));
        dato_[2]->setFocusPolicy(Qt::StrongFocus);
    }

    claEnt_->setCurrentIndex(-1);
    claEnt_->clearEditText();
    if (clasificacion) {
        for (int i = 0; i < claEnt_->count(); ++i)
            if (claEnt_->itemText(i).left(1) == gsFJE) {
                claEnt_->setCurrentIndex(i);
                break;
            }
    }
    claEnt_->setEnabled(clasificacion);
    Color_Lista(claEnt_);
    etiqueta_[2]->setEnabled(clasificacion);

    Habilitar_Campo(dato_[4], departamento);
    etiqueta_[4]->setEnabled(!persona);
}

bool FrmIDenM::Comprobar_Obligatorios()
{
    if (dato_[3]->text().trimmed().isEmpty()) {
        Mensaje(6001, 5027, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        dato_[3]->setFocus();
        return false;
    }
    if (dato_[4]->isEnabled() && dato_[4]->text().trimmed().isEmpty()) {
        Mensaje(6001, 5027, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        dato_[4]->setFocus();
        return false;
    }
    return true;
}

bool FrmIDenM::Grabar_Entidad()
{
    if (!goAdo)
        return false;
    ConexionADO conexion;
    // A connection that cannot be opened has been reported; nothing is changed.
    if (!goAdo->ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return true;
    std::string sql = "UPDATE TBBSDAGE SET DAGEFJE = ?, DAGERAZSOCIAL = ?";
    std::vector<Valor> valores{claEnt_->currentText().left(1).toStdString(),
                               dato_[3]->text().trimmed().toStdString()};
    if (dato_[4]->isEnabled()) {
        sql += ", DAGEDEPARTAMENTO = ?";
        valores.emplace_back(dato_[4]->text().trimmed().toStdString());
    }
    sql += " WHERE DAGENIF = ? AND DAGEDISCRI = ?";
    valores.emplace_back(NIF_Almacenado(dato_[0]->text(), dato_[1]->text()).toStdString());
    valores.emplace_back(dato_[5]->text().toStdString());
    const bool grabado = conexion->Ejecutar(sql, valores);
    if (!grabado)
        Notificar(conexion->UltimoError().Texto());
    goAdo->DesConectaADO(conexion);
    return grabado;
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

void FrmIDenM::Cerrar()
{
    close();
    if (MDITARVO* ventana = VentanaPrincipal())
        ventana->VolverALista();
}
