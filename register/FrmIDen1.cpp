/*
 * Builds the first wizard step from thirteen exclusive radio options and the Cancelar and
 * Siguiente buttons, each option captioned first from the program's texts and then, where
 * CONFORJUR yields a row, from that row. The choice is kept in two places: clicks set
 * miTipoElegido, while Validar_Tipo reads the button group's checked id. Siguiente writes the
 * choice into the shared state (gsFJ, giTipoEntidad), clears the identification typed for another
 * type, closes this screen and opens FrmIDen2. Cancelar clears the new and selected flags and
 * returns to the entity list.
 */
#include "register/FrmIDen1.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "register/FrmIDen2.h"
#include "shell/Anfitrion.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The captions the options carry until CONFORJUR replaces them (the
// program's own texts 7101-7113, in the language in force); the last one
// stays when the table has no row for it.
constexpr int PRIMER_TIPO = 7101;

// The caption as a button shows it: an "&" of a description is no mnemonic.
QString Rotulo(const QString& texto)
{
    // Example: a description "A&B" becomes "A&&B", which the button shows as "A&B" with no
    // underlined letter.
    QString rotulo = texto;
    return rotulo.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

FrmIDen1::FrmIDen1(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDen1"));

    barraPaso_ = new CaptionBar(this);
    barraPaso_->setObjectName(QStringLiteral("BarraPaso"));
    barraTipo_ = new CaptionBar(this);
    barraTipo_->setObjectName(QStringLiteral("BarraTipo"));

    grupo_ = new QButtonGroup(this);
    // Only one option can be checked at a time; checkedId() stays -1 until one is.
    grupo_->setExclusive(true);
    auto* opciones = new QVBoxLayout;
    opciones->setContentsMargins(24, 8, 8, 8);
    opciones->setSpacing(4);
    for (int i = 0; i < OPCIONES; ++i) {
        tipent_[i] = new QRadioButton(this);
        tipent_[i]->setObjectName(QStringLiteral("TIPENT_%1").arg(i));
        // The id equals the index, so checkedId(), tipent_ and giTipoEntidad all count options the
        // same way.
        grupo_->addButton(tipent_[i], i);
        opciones->addWidget(tipent_[i]);
    }

    auto* botones = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setMinimumWidth(110);
        boton_[i]->setAutoDefault(false);
    }
    botones->addWidget(boton_[BOTON_CANCELAR]);
    botones->addStretch();
    botones->addWidget(boton_[BOTON_SIGUIENTE]);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 8);
    principal->addWidget(barraPaso_);
    principal->addWidget(barraTipo_);
    principal->addLayout(opciones);
    principal->addStretch();
    principal->addLayout(botones);

    // Only clicks reach miTipoElegido; an option checked from code in Inicializar_Pantalla sets it
    // there directly.
    connect(grupo_, &QButtonGroup::idClicked, this, [this](int indice) { miTipoElegido = indice; });
    Sin_Comprobacion(boton_[BOTON_CANCELAR]);
    connect(boton_[BOTON_CANCELAR], &QPushButton::clicked, this, &FrmIDen1::Cancelar);
    connect(boton_[BOTON_SIGUIENTE], &QPushButton::clicked, this, &FrmIDen1::Siguiente);

    Inicializar_Pantalla();
}

void FrmIDen1::Inicializar_Pantalla()
{
    // Reset so that ErrorCarga reports only the outcome of this load.
    mbErrorCarga = false;
    barraPaso_->EstablecerTitulo(QStringLiteral("1.-"));
    barraPaso_->EstablecerSubtitulo(Texto(1001));
    barraTipo_->EstablecerTitulo(Texto(1002));
    boton_[BOTON_CANCELAR]->setText(Texto(9022));
    boton_[BOTON_SIGUIENTE]->setText(Texto(9024));
    for (int i = 0; i < OPCIONES; ++i)
        tipent_[i]->setText(Rotulo(Texto(PRIMER_TIPO + i)));
    // On failure every option keeps its default caption from the program's texts.
    if (!Cargar_Tipos())
        mbErrorCarga = true;
    // Restores the type chosen earlier, for example when coming back from step 2; -1 or an
    // out-of-range value leaves nothing checked.
    if (giTipoEntidad >= 0 && giTipoEntidad < OPCIONES) {
        tipent_[giTipoEntidad]->setChecked(true);
        miTipoElegido = giTipoEntidad;
    }
}

bool FrmIDen1::Cargar_Tipos()
{
    std::vector<clsTARVO::Opcion> tipos;
    if (!goDatos
        || !goDatos->Leer_Formas_Juridicas(RutaBaseAux().toStdString(), gsIdioma.toStdString(), tipos,
                                           gsContrasena.toStdString()))
        return false;
    // More rows than options have no option to go to.
    for (size_t k = 0; k < tipos.size() && k < static_cast<size_t>(OPCIONES); ++k) {
        // Validar_Tipo takes the legal-form letter from the caption's first character, not from
        // the code stored in Tag.
        tipent_[k]->setText(Rotulo(QString::fromStdString(tipos[k].texto)));
        tipent_[k]->setProperty("Tag", QString::fromStdString(tipos[k].codigo));
    }
    return true;
}

void FrmIDen1::Mostrar()
{
    // CONFORJUR unreadable: the helper has already told the user what failed.
    Abrir_Pantalla<FrmIDen1>();
}

void FrmIDen1::Activar()
{
    // The type chosen before, or the first one.
    QAbstractButton* elegida = grupo_->checkedButton();
    (elegida ? elegida : tipent_[0])->setFocus();
}

bool FrmIDen1::Validar_Tipo()
{
    const int elegido = grupo_->checkedId();
    if (elegido < 0) {
        Mensaje(6001, 5001, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // Example: a caption starting with "S" gives gsFJ "S"; the AUTONOMOS option (index 12) gives
    // an empty gsFJ, which FrmIDen2 treats as a person.
    gsFJ = elegido == AUTONOMOS ? QString() : tipent_[elegido]->text().left(1);
    return true;
}

void FrmIDen1::Cancelar()
{
    // Both flags are cleared so that the next wizard run starts with neither a pick nor a new
    // entity.
    gbEntidadNueva = false;
    gbEntidadSeleccionada = false;
    close();
    if (Anfitrion* ventana = VentanaPrincipal())
        ventana->VolverALista();
}

void FrmIDen1::Siguiente()
{
    if (!Validar_Tipo())
        return;
    // Identification typed for another type no longer fits it; keeping the same type keeps it, so
    // stepping back and forward loses nothing.
    if (giTipoEntidad != miTipoElegido) {
        gsNIF.clear();
        gsDiscriminante.clear();
        gsRazonSocial.clear();
        gsDepartamento.clear();
    }
    // Written only after the comparison above, which needs the previous value.
    giTipoEntidad = static_cast<qint16>(miTipoElegido);
    close();
    FrmIDen2::Mostrar();
}
