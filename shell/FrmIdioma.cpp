/*
 * Shows a modal language dialog with two radio options and two buttons, all captioned from the
 * catalogue. Accepting stores the choice for gsUsuario and puts it in force. It then asks the main
 * window, if there is one, to reload its list.
 */
#include "shell/FrmIdioma.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/Anfitrion.h"
#include "shell/Catalogo.h"
#include "shell/ModIdioma.h"
#include "shell/ModVar.h"

FrmIdioma::FrmIdioma(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmIdioma"));
    setModal(true);

    frameID_ = new QGroupBox(this);
    frameID_->setObjectName(QStringLiteral("FrameID"));
    auto* opciones = new QVBoxLayout(frameID_);
    for (int i = 0; i < 2; ++i) {
        idioma_[i] = new QRadioButton(frameID_);
        idioma_[i]->setObjectName(QStringLiteral("Idioma_%1").arg(i));
        opciones->addWidget(idioma_[i]);
    }

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (int i = 0; i < 2; ++i) {
        boton_[i] = new QPushButton(this);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setMinimumWidth(100);
        botones->addWidget(boton_[i]);
    }
    // The first button is the default, so Enter accepts.
    boton_[0]->setDefault(true);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(frameID_);
    principal->addLayout(botones);

    connect(boton_[0], &QPushButton::clicked, this, &FrmIdioma::Aceptar);
    connect(boton_[1], &QPushButton::clicked, this, &QDialog::reject);

    Inicializar_Pantalla();
    // The height comes from sizeHint after Inicializar_Pantalla has set the texts, so the captions
    // fit; the width is fixed at 320.
    setFixedSize(320, sizeHint().height());
}

// A giIdioma of 1 checks the first option and any other value checks the second.
void FrmIdioma::Inicializar_Pantalla()
{
    (giIdioma == 1 ? idioma_[0] : idioma_[1])->setChecked(true);
    setWindowTitle(Texto(304));
    frameID_->setTitle(Texto(303));
    idioma_[0]->setText(Texto(301));
    idioma_[1]->setText(Texto(302));
    boton_[0]->setText(Texto(9021));
    boton_[1]->setText(Texto(9022));
}

void FrmIdioma::Aceptar()
{
    // The first option stands for language 1 and the second for language 2.
    const qint16 elegido = idioma_[0]->isChecked() ? 1 : 2;
    Guardar_Idioma_Usuario(gsUsuario, elegido);
    Establecer_Idioma(elegido);
    accept();
    // Loaded afresh, the list takes its captions in the new language.
    if (Anfitrion* ventana = VentanaPrincipal())
        ventana->Recargar_Lista();
}
