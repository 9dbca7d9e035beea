/*
 * Runs the data wizard: the PASOS table gives each of its seven steps a screen name, a text
 * number, a required flag, back and next targets, a save rule and a factory. Mostrar_Paso closes
 * the screen held in gPantalla, checks that the current entity still exists, then builds, opens
 * and loads the new screen. PantallaAsistente is the frame every step shares: two caption bars, a
 * frame for the step's own fields, and a row of navigation buttons whose slots save when the
 * step's row says so, then move to the neighbouring step. Target 0 stands for the main screen.
 */
#include "wizard/Asistente.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "resources/Iconos.h"
#include "shell/Anfitrion.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/Mensajes.h"
#include "shell/ModVal.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/FrmDat01.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat03.h"
#include "wizard/FrmDat04.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDat06.h"
#include "wizard/FrmDat07.h"

namespace {

// Message number shown by Entidad_Desaparecida when the current entity has been removed from the
// file.
constexpr int ENTIDAD_BORRADA = 7012;  // "La entidad ya no existe..."

// The order of the steps, what each writes when it is left, and where each
// button leads.
constexpr PasoAsistente PASOS[PASOS_ASISTENTE] = {
    {1, "FrmDat01", 501, true, 0, 2, false, AlVolver::Directo, Crear<FrmDat01>},
    {2, "FrmDat02", 551, false, 1, 3, true, AlVolver::Preguntar, Crear<FrmDat02>},
    {3, "FrmDat03", 567, false, 2, 4, true, AlVolver::Preguntar, Crear<FrmDat03>},
    {4, "FrmDat04", 563, false, 3, 5, true, AlVolver::Preguntar, Crear<FrmDat04>},
    {5, "FrmDat05", 600, true, 4, 6, false, AlVolver::Directo, Crear<FrmDat05>},
    {6, "FrmDat06", 650, true, 5, 7, false, AlVolver::Directo, Crear<FrmDat06>},
    {7, "FrmDat07", 900, false, 6, 0, true, AlVolver::Grabar, Crear<FrmDat07>},
};

// A QPointer becomes null once the screen is deleted, and screens delete themselves on close, so a
// stale screen is never reached through it.
QPointer<PantallaAsistente> gPantalla;

// gPantalla is cleared before close(), so code that runs while the screen closes finds no current
// screen.
void Cerrar_Pantalla()
{
    if (gPantalla) {
        PantallaAsistente* pantalla = gPantalla;
        gPantalla = nullptr;
        pantalla->close();
    }
}

// Only a file that answers "no such entity" means it has gone; one that
// cannot be read opens the step, whose own read says what failed.
bool Entidad_Actual_Borrada()
{
    // With no data object open, nothing counts as deleted and the step opens.
    if (!goDatos)
        return false;
    Silencio silencio;
    return goDatos->Existe_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(), RutaBaseDatos().toStdString(),
                                   gsContrasena.toStdString())
           == Cod_Retorno::NoExiste;
}

// Buttons are named Boton_0, Boton_1 and so on by position, so a step such as "pulsar:Boton_1" can
// press one by object name whatever its caption.
QPushButton* Crear_Boton(QWidget* padre, int indice)
{
    auto* boton = new QPushButton(padre);
    boton->setObjectName(QStringLiteral("Boton_%1").arg(indice));
    boton->setAutoDefault(false);
    boton->setMinimumWidth(110);
    return boton;
}

}  // namespace

const PasoAsistente& Paso_Asistente(int paso)
{
    // Steps run from 1; step N is PASOS[N-1].
    Q_ASSERT(paso >= 1 && paso <= PASOS_ASISTENTE);
    return PASOS[paso - 1];
}

PantallaAsistente* Pantalla_Asistente() { return gPantalla; }

void Mostrar_Paso(int paso)
{
    // The old screen is closed first, so it is gone even when this call ends on the main screen
    // instead of a new step.
    Cerrar_Pantalla();
    Anfitrion* ventana = VentanaPrincipal();
    const PasoAsistente& fila = Paso_Asistente(paso);
    // With no main window or no factory for the step, the wizard is left for the main screen.
    if (!ventana || !fila.crear) {
        Volver_Pantalla_Principal();
        return;
    }
    if (Entidad_Actual_Borrada()) {
        Entidad_Desaparecida();
        return;
    }
    PantallaAsistente* pantalla = fila.crear();
    gPantalla = pantalla;
    ventana->AbrirPantalla(pantalla);
    // Cargar may find the entity gone and return to the main screen, which clears gPantalla; the
    // check below then skips focusing a screen that is closing.
    pantalla->Cargar();
    // Loading may have left the wizard (the entity has gone).
    if (gPantalla != pantalla)
        return;
    if (QWidget* primero = pantalla->Primer_Campo())
        primero->setFocus(Qt::OtherFocusReason);
}

void Entidad_Desaparecida()
{
    Mensaje(9033, ENTIDAD_BORRADA, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    Volver_Pantalla_Principal();
}

void Volver_Pantalla_Principal()
{
    Cerrar_Pantalla();
    Validar_Datos_Entidad();
    if (Anfitrion* ventana = VentanaPrincipal()) {
        ventana->VolverALista();
        ventana->Establecer_Panel_Estado(QString());
    }
}

// --- The frame --------------------------------------------------------------

PantallaAsistente::PantallaAsistente(int paso, int botonesPropios, QWidget* padre) : QWidget(padre), paso_(paso)
{
    const PasoAsistente& fila = Paso();
    setObjectName(QString::fromLatin1(fila.pantalla));

    barraEntidad_ = new CaptionBar(this);
    barraEntidad_->setObjectName(QStringLiteral("BarraEntidad"));
    barraEntidad_->EstablecerImagen(Icono(QStringLiteral("DATOS")).pixmap(32, 32));
    barraEntidad_->EstablecerTitulo((gsFJ + QLatin1Char(' ') + gsNIF).trimmed());
    barraEntidad_->EstablecerSubtitulo((gsRazonSocial + QLatin1Char(' ') + gsDepartamento).trimmed());

    barraPaso_ = new CaptionBar(this);
    barraPaso_->setObjectName(QStringLiteral("BarraPaso"));
    // Step 3 reads " 3 / 7 ".
    barraPaso_->EstablecerTitulo(QStringLiteral(" %1 / %2 ").arg(paso).arg(PASOS_ASISTENTE));
    // A required step shows " * " after its name.
    barraPaso_->EstablecerSubtitulo(Texto(fila.nombre) + (fila.obligatorio ? QStringLiteral(" * ") : QString()));

    marco_ = new QFrame(this);
    marco_->setObjectName(QStringLiteral("Marco"));
    marco_->setFrameShape(QFrame::StyledPanel);

    // Back and main-screen buttons are always made, and Next only when the step has a next target;
    // the step's own buttons follow them in boton_.
    const int navegacion = fila.siguiente ? 3 : 2;
    for (int i = 0; i < navegacion + botonesPropios; ++i)
        boton_.push_back(Crear_Boton(this, i));
    QPushButton* anterior = BotonAnterior();
    QPushButton* siguiente = BotonSiguiente();
    QPushButton* principal = BotonPantallaPrincipal();
    anterior->setText(QStringLiteral("<< ") + Texto(9025));
    principal->setText(Texto(9036));
    // Nothing typed is checked on the way back: it is written as it stands.
    Sin_Comprobacion(anterior);
    connect(anterior, &QPushButton::clicked, this, &PantallaAsistente::Anterior);
    connect(principal, &QPushButton::clicked, this, &PantallaAsistente::Pantalla_Principal);

    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(8, 0, 8, 0);
    pie->addWidget(anterior);
    pie->addStretch();
    pie->addWidget(principal);
    // A step whose next target is 0 has no Next button, so its footer holds only Back and the
    // main-screen button.
    if (siguiente) {
        siguiente->setText(Texto(9027) + QStringLiteral(" >>"));
        connect(siguiente, &QPushButton::clicked, this, &PantallaAsistente::Siguiente);
        pie->addStretch();
        pie->addWidget(siguiente);
    }

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->setSpacing(6);
    columna->addWidget(barraEntidad_);
    columna->addWidget(barraPaso_);
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(8, 0, 8, 0);
    centro->addWidget(marco_);
    columna->addLayout(centro, 1);
    columna->addLayout(pie);

    // Screens are left only through their buttons.
    setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton* PantallaAsistente::BotonSiguiente() const { return Paso().siguiente ? boton_[1] : nullptr; }

QPushButton* PantallaAsistente::BotonPropio(int n) const
{
    // With a Next button, BotonPropio(1) is boton_[3]; without one it is boton_[2].
    const int primero = Paso().siguiente ? 2 : 1;
    return boton_.at(static_cast<size_t>(primero + n));
}

void PantallaAsistente::Ir_A(int paso)
{
    // Target 0 leaves the wizard for the main screen.
    if (paso == 0)
        Volver_Pantalla_Principal();
    else
        Mostrar_Paso(paso);
}

void PantallaAsistente::Anterior()
{
    // When the step writes on navigation, a failed Grabar_Datos keeps the user on this screen.
    if (Paso().grabaAlNavegar && !Grabar_Datos())
        return;
    Ir_A(Paso().anterior);
}

void PantallaAsistente::Siguiente()
{
    if (Paso().grabaAlNavegar && !Grabar_Datos())
        return;
    Ir_A(Paso().siguiente);
}

void PantallaAsistente::Pantalla_Principal()
{
    // Directo leaves without writing; Grabar leaves only after a good write; Preguntar asks only
    // when something changed, where Yes writes first, No leaves without writing, and any other
    // answer stays.
    switch (Paso().alVolver) {
    case AlVolver::Directo:
        break;
    case AlVolver::Grabar:
        if (!Grabar_Datos())
            return;
        break;
    case AlVolver::Preguntar:
        if (Hay_Cambios()) {
            const qint16 respuesta =
                Mensaje(9036, 5045, MessageDialog::PREGUNTA, MessageDialog::SI_NO_CANCELAR);
            if (respuesta == MessageDialog::SI) {
                if (!Grabar_Datos())
                    return;
            } else if (respuesta != MessageDialog::NO) {
                return;
            }
        }
        break;
    }
    Volver_Pantalla_Principal();
}

// --- Required-field markers -------------------------------------------------

QLabel* Crear_Asterisco(QWidget* padre, const QString& nombre)
{
    // A bold 12-point "*" aligned right, placed beside a required field.
    auto* asterisco = new QLabel(QStringLiteral("*"), padre);
    asterisco->setObjectName(nombre);
    QFont fuente = asterisco->font();
    fuente.setBold(true);
    fuente.setPointSize(12);
    asterisco->setFont(fuente);
    asterisco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return asterisco;
}

QWidget* Crear_Leyenda(QWidget* padre, int indiceEtiqueta, int indiceAsterisco)
{
    // The legend is one row holding an asterisk and the bold text 6007; the two indices give the
    // object names Leyenda_N, Etiqueta_N and Asterisco_M.
    auto* leyenda = new QWidget(padre);
    leyenda->setObjectName(QStringLiteral("Leyenda_%1").arg(indiceEtiqueta));
    auto* fila = new QHBoxLayout(leyenda);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    fila->addWidget(Crear_Asterisco(leyenda, QStringLiteral("Asterisco_%1").arg(indiceAsterisco)));
    auto* texto = new QLabel(Texto(6007), leyenda);
    texto->setObjectName(QStringLiteral("Etiqueta_%1").arg(indiceEtiqueta));
    QFont negrita = texto->font();
    negrita.setBold(true);
    texto->setFont(negrita);
    fila->addWidget(texto);
    fila->addStretch();
    return leyenda;
}
