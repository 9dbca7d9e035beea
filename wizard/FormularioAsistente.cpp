#include "wizard/FormularioAsistente.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "wizard/FrmBuMun.h"

namespace {

constexpr int NADA_GRABADO = 7001;  // "No se han guardado los cambios..."

// A field shows its whole length, up to the width of a long address.
int Ancho_Campo(const QLineEdit* campo)
{
    const QFontMetrics medidas(campo->font());
    return std::min(medidas.horizontalAdvance(QLatin1Char('W')) * (campo->maxLength() + 1), 420);
}

}  // namespace

QLineEdit* PantallaFormulario::Crear_Campo(int indice, std::string* miembro, int longitud, FiltroCampo filtro)
{
    auto* campo = new QLineEdit(Marco());
    campo->setObjectName(QStringLiteral("Dato_%1").arg(indice));
    campo->setMaxLength(longitud);
    PrepararCampo(campo, filtro);
    Enlazar(campo, miembro);
    return campo;
}

QLabel* PantallaFormulario::Crear_Etiqueta(int indice, int clave)
{
    auto* etiqueta = new QLabel(Texto(clave), Marco());
    etiqueta->setObjectName(QStringLiteral("Etiqueta_%1").arg(indice));
    return etiqueta;
}

QGridLayout* PantallaFormulario::Crear_Rejilla()
{
    auto* rejilla = new QGridLayout(Marco());
    rejilla->setContentsMargins(12, 12, 12, 12);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(8);
    rejilla->setColumnStretch(2, 1);
    return rejilla;
}

void PantallaFormulario::Colocar_Rotulo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo,
                                        bool obligatorio)
{
    if (obligatorio)
        rejilla->addWidget(Crear_Asterisco(Marco(), QStringLiteral("Asterisco_%1").arg(campo->objectName())), fila, 0);
    etiqueta->setBuddy(campo);
    rejilla->addWidget(etiqueta, fila, 1);
    campo->setFixedWidth(Ancho_Campo(campo));
}

void PantallaFormulario::Colocar_Campo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo,
                                       bool obligatorio)
{
    Colocar_Rotulo(rejilla, fila, etiqueta, campo, obligatorio);
    rejilla->addWidget(campo, fila, 2, Qt::AlignLeft);
}

void PantallaFormulario::Colocar_Municipio(QGridLayout* rejilla, int fila, QLabel* etiqueta,
                                           QLabel* etiquetaProvincia, QLineEdit* campo, EnlaceMunicipio* enlace,
                                           bool obligatorio)
{
    Colocar_Rotulo(rejilla, fila, etiqueta, campo, obligatorio);
    auto* linea = new QHBoxLayout;
    linea->setSpacing(6);
    linea->addWidget(campo);
    linea->addWidget(enlace->BotonMun());
    linea->addWidget(enlace->LblMUNICIPIO(), 1);
    rejilla->addLayout(linea, fila, 2);
    rejilla->addWidget(etiquetaProvincia, fila + 1, 1);
    rejilla->addWidget(enlace->LblPROVINCIA(), fila + 1, 2);
}

void PantallaFormulario::Enlazar(QLineEdit* campo, std::string* miembro) { enlaces_.push_back({campo, miembro, {}}); }

void PantallaFormulario::Enlazar_Clave(std::string* fj, std::string* nif, std::string* discriminante)
{
    claveFJ_ = fj;
    claveNIF_ = nif;
    claveDiscriminante_ = discriminante;
}

void PantallaFormulario::Cargar_Datos()
{
    mbLeido = Leer_Registro();
    for (Enlace& enlace : enlaces_) {
        enlace.campo->setText(QString::fromStdString(*enlace.miembro));
        // What the field shows, which its length may have cut.
        enlace.cargado = enlace.campo->text();
    }
    Despues_De_Cargar();
}

bool PantallaFormulario::Hay_Cambios() const
{
    for (const Enlace& enlace : enlaces_)
        if (enlace.campo->text() != enlace.cargado)
            return true;
    return false;
}

bool PantallaFormulario::Grabar_Datos()
{
    if (!Hay_Cambios())
        return true;
    if (!mbLeido) {
        Mensaje(9033, NADA_GRABADO, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // A field left as loaded keeps the member's own value, also one longer
    // than the field can show.
    for (const Enlace& enlace : enlaces_)
        if (enlace.campo->text() != enlace.cargado)
            *enlace.miembro = enlace.campo->text().toStdString();
    if (claveFJ_)
        *claveFJ_ = gsFJ.toStdString();
    if (claveNIF_)
        *claveNIF_ = gsNIF.toStdString();
    if (claveDiscriminante_)
        *claveDiscriminante_ = gsDiscriminante.toStdString();
    if (!Escribir_Registro())
        return false;
    for (Enlace& enlace : enlaces_)
        enlace.cargado = enlace.campo->text();
    return true;
}

QWidget* PantallaFormulario::Primer_Campo() const
{
    for (const Enlace& enlace : enlaces_)
        if (enlace.campo->isEnabled() && !enlace.campo->isReadOnly())
            return enlace.campo;
    return nullptr;
}
