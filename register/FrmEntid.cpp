/*
 * Shows the entities of the working database in a grid, with six buttons under it that act on the
 * selected row. Each change of selection colours the row, enables export and print only for a
 * complete entity, and puts in the selection bar the wizard steps that entity still lacks. Those
 * steps are computed for one entity at a time and cached. The key of the chosen entity is kept in
 * elegida_, so that whenever the list is shown again (Activar) the same entity is found and
 * reselected. The actions copy the selected row into the shared globals, hide the list, and then
 * open a wizard form or emit a request signal.
 */
#include "register/FrmEntid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmIDen1.h"
#include "register/FrmIDen2.h"
#include "register/FrmIDenM.h"
#include "resources/Iconos.h"
#include "shell/Anfitrion.h"
#include "shell/Catalogo.h"
#include "shell/CursorEspera.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The buttons under the list, in pixels; wider when a caption needs it.
constexpr int ANCHO_BOTON = 118;
constexpr int ALTO_BOTON = 62;

// VERDE marks a complete entity, both as its column style and as its selection colour. ROJO_OSCURO
// is the style colour of an incomplete one, and ROJO_CLARO its selection colour.
const QColor VERDE(48, 152, 64);
const QColor ROJO_OSCURO(192, 0, 0);
const QColor ROJO_CLARO(255, 128, 128);

// A button's caption key for Texto and its icon name for Icono.
struct DefBoton {
    int caption;
    const char* icono;
};

// The program's own texts of BarraSeleccion: "Faltan: " and the name of
// each wizard step that an incomplete entity lacks (7211 is step 1).
constexpr int FALTAN = 7201;
// Step names are keyed by NOMBRE_PASO plus the step number, so step 3 is 7213.
constexpr int NOMBRE_PASO = 7210;
// The two questions before a deletion (%1 the entity, %2 its NIF).
constexpr int PREGUNTA_BORRAR = 7031;
constexpr int CONFIRMAR_BORRAR = 7032;

// Indexed like boton_: the first three entries go into the identification box and the rest into
// the management box. Inicializar_Pantalla takes each caption and icon by the same index.
constexpr DefBoton BOTONES[6] = {
    {9011, "NUEVO"}, {9012, "MODIFICAR"}, {9013, "BORRAR"}, {9016, "DATOS"}, {9035, "GENERAR"}, {9015, "IMPRIMIR"},
};

// Does nothing when there is no main window.
void Ocultar_Lista()
{
    if (Anfitrion* ventana = VentanaPrincipal()) {
        ventana->OcultarLista();
        ventana->Estado_Barra(false);
    }
}

}  // namespace

// Inicializar_Pantalla comes last because it measures the buttons, which must already sit in their
// boxes.
FrmEntid::FrmEntid(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmEntid"));
    setFixedSize(ANCHO, ALTO);

    barraTitulo_ = new CaptionBar(this);
    barraTitulo_->setObjectName(QStringLiteral("BarraTitulo"));
    entidades_ = new DataGrid(this);
    entidades_->setObjectName(QStringLiteral("Entidades"));
    barraSeleccion_ = new CaptionBar(this);
    barraSeleccion_->setObjectName(QStringLiteral("BarraSeleccion"));
    barraSeleccion_->ReservarSubtitulo();

    identificacion_ = new QGroupBox(this);
    identificacion_->setObjectName(QStringLiteral("IDENTIFICACION"));
    gestion_ = new QGroupBox(this);
    gestion_->setObjectName(QStringLiteral("GESTION"));
    auto* filaIdentificacion = new QHBoxLayout(identificacion_);
    auto* filaGestion = new QHBoxLayout(gestion_);
    for (int i = 0; i < NUMERO_BOTONES; ++i) {
        // Buttons 0 to 2 go into the identification box and buttons 3 to 5 into the management
        // box.
        boton_[i] = new QToolButton(i < 3 ? identificacion_ : gestion_);
        boton_[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton_[i]->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton_[i]->setIconSize(QSize(32, 32));
        (i < 3 ? filaIdentificacion : filaGestion)->addWidget(boton_[i]);
    }
    filaGestion->addStretch();

    filaBotones_ = new QHBoxLayout;
    filaBotones_->addWidget(identificacion_);
    // Only the management box takes spare width; its trailing stretch keeps its buttons packed to
    // the left.
    filaBotones_->addWidget(gestion_, 1);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(4);
    principal->addWidget(barraTitulo_);
    principal->addWidget(entidades_, 1);
    principal->addWidget(barraSeleccion_);
    principal->addLayout(filaBotones_);

    connect(boton_[BOTON_NUEVA], &QToolButton::clicked, this, &FrmEntid::Nueva);
    connect(boton_[BOTON_MODIFICAR], &QToolButton::clicked, this, &FrmEntid::Modificar_Entidad);
    connect(boton_[BOTON_BORRAR], &QToolButton::clicked, this, &FrmEntid::Borrar_Entidad);
    connect(boton_[BOTON_DATOS], &QToolButton::clicked, this, &FrmEntid::Abrir_Datos_Entidad);
    connect(boton_[BOTON_EXPORTAR], &QToolButton::clicked, this, &FrmEntid::Exportar);
    connect(boton_[BOTON_IMPRIMIR], &QToolButton::clicked, this, &FrmEntid::Imprimir);
    connect(entidades_, &DataGrid::SeleccionCambiada, this, &FrmEntid::Actualizar_Seleccion);
    // Arrow keys and Enter also re-evaluate the selection when they are released, besides the
    // grid's own selection signal.
    connect(entidades_, &DataGrid::TeclaSoltada, this, [this](int tecla) {
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            Actualizar_Seleccion();
    });

    Inicializar_Pantalla();
}

// Clearing faltanDe_ makes the missing-steps text be rebuilt with the current texts.
void FrmEntid::Inicializar_Pantalla()
{
    barraTitulo_->EstablecerTitulo(Texto(201));
    barraSeleccion_->EstablecerTitulo(Texto(214));
    faltanDe_.clear();
    identificacion_->setTitle(Texto(215));
    gestion_->setTitle(Texto(216));
    entidades_->Vista()->setAccessibleName(Texto(208));
    for (int i = 0; i < NUMERO_BOTONES; ++i) {
        boton_[i]->setText(Texto(BOTONES[i].caption));
        boton_[i]->setIcon(Icono(QString::fromLatin1(BOTONES[i].icono)));
    }
    // Each button wide enough for its caption in the language, and all of
    // them at least the usual width as far as the row has room for it: with
    // the longest Basque caption six buttons of the usual width would not
    // fit the window, and would be piled on each other.
    for (int minimo = ANCHO_BOTON;; --minimo) {
        for (QToolButton* boton : boton_)
            boton->setFixedSize(std::max(minimo, boton->sizeHint().width()), ALTO_BOTON);
        // Each pass lowers the floor by one pixel. For example, if six 118-pixel buttons measure
        // 20 pixels too wide for ANCHO, the floor drops until the buttons below it have shed those
        // 20 pixels. A button whose caption needs more than the floor keeps its hint width.
        // Stopping at zero ends the loop even when the captions alone cannot fit.
        if (minimo == 0 || Ancho_Botones() <= ANCHO)
            break;
    }
}

// The width the button row needs: both boxes at their minimum plus the spacing between them. The
// main layout has no margins to add.
int FrmEntid::Ancho_Botones() const
{
    return identificacion_->minimumSizeHint().width() + gestion_->minimumSizeHint().width() + filaBotones_->spacing();
}

void FrmEntid::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A restored main window shows its children again; that is no return.
    if (!evento->spontaneous())
        Activar();
}

// Builds the key in stored form: an empty FJ prefixes "0", any other FJ a blank. FJ "" and NIF
// "12345678" give "012345678". It uses the same rule as NIF_Almacenado, so keys compare equal to
// elegida_.
ClaveEntidad FrmEntid::Clave_De_La_Fila(int fila) const
{
    const auto valor = [&](int columna) { return QString::fromStdString(entidades_->ValorColumna(fila, columna).Texto()); };
    return {(valor(COL_FJ).isEmpty() ? QStringLiteral("0") : QStringLiteral(" ")) + valor(COL_NIF),
            valor(COL_DISCRIMINANTE)};
}

std::optional<ClaveEntidad> FrmEntid::Entidad_De_La_Fila() const
{
    const int fila = entidades_->FilaActual();
    // Rows are numbered from 1; 0 means no current row.
    if (fila == 0)
        return std::nullopt;
    return Clave_De_La_Fila(fila);
}

void FrmEntid::Recordar_Elegida()
{
    // With no current row the earlier choice is kept.
    if (const auto clave = Entidad_De_La_Fila())
        elegida_ = clave;
}

// A linear search over the reloaded rows. It returns false, leaving the current row untouched,
// when nothing is remembered or that entity is no longer listed.
bool FrmEntid::Ir_A_Elegida()
{
    if (!elegida_)
        return false;
    for (int fila = 1; fila <= entidades_->ContarFilas(); ++fila)
        if (Clave_De_La_Fila(fila) == *elegida_) {
            entidades_->EstablecerFilaActual(fila);
            return true;
        }
    return false;
}

void FrmEntid::Activar()
{
    CursorEspera espera;
    // The data may have changed while the list was hidden.
    faltanDe_.clear();
    Cargar_Entidades();
    // Export and print enabled here are narrowed to complete entities by Actualizar_Seleccion
    // below, which must run after the selection is restored.
    const bool hayFilas = entidades_->ContarFilas() > 0;
    boton_[BOTON_NUEVA]->setEnabled(true);
    for (int i = BOTON_MODIFICAR; i < NUMERO_BOTONES; ++i)
        boton_[i]->setEnabled(hayFilas);
    Ir_A_Elegida();
    Actualizar_Seleccion();
    // Back on the list the user picks a row (or, with none, makes one).
    if (hayFilas)
        entidades_->setFocus();
    else
        boton_[BOTON_NUEVA]->setFocus();
}

void FrmEntid::Cargar_Entidades()
{
    // The lambda fixes the database path and password at binding time. Loading fails when goDatos
    // is null.
    entidades_->Enlazar([base = RutaBaseDatos().toStdString(), contrasena = gsContrasena.toStdString()](
                            FilasLista& lista) { return goDatos && goDatos->Leer_Entidades(base, lista, contrasena); });

    entidades_->EstablecerTitulo(COL_FJ, Texto(209));
    entidades_->EstablecerTitulo(COL_NIF, Texto(210));
    entidades_->EstablecerTitulo(COL_DISCRIMINANTE, Texto(212));
    entidades_->EstablecerTitulo(COL_RAZON_SOCIAL, Texto(211));
    entidades_->EstablecerTitulo(COL_DEPARTAMENTO, Texto(213));
    entidades_->EstablecerVisible(COL_DISCRIMINANTE, false);
    entidades_->EstablecerVisible(COL_FJE, false);
    entidades_->EstablecerVisible(COL_COMPLETA, false);
    entidades_->AjustarAlContenido(COL_FJ);
    entidades_->AjustarAlContenido(COL_NIF);
    // Geometry is brought up to date first so that AnchoUtil is current.
    if (layout())
        layout()->activate();
    // Corporate name and department share what FJ and NIF leave, with the department 20 pixels
    // narrower. For example, a useful width of 700 with FJ 40 and NIF 100 gives 280 and 260.
    const int razon =
        (entidades_->AnchoUtil() - entidades_->Ancho(COL_FJ) - entidades_->Ancho(COL_NIF)) / 2;
    entidades_->EstablecerAncho(COL_RAZON_SOCIAL, razon);
    entidades_->EstablecerAncho(COL_DEPARTAMENTO, razon - 20);
    entidades_->EstablecerEstilos(COL_COMPLETA, VERDE, ROJO_OSCURO);
}

void FrmEntid::Actualizar_Seleccion()
{
    // Completeness comes from the hidden column of the current row. With no row, Texto_Faltan
    // returns nullopt and the subtitle is emptied.
    const bool completa = entidades_->ValorColumna(COL_COMPLETA).Booleano();
    std::optional<QString> faltan;
    if (!completa) {
        faltan = Texto_Faltan();
        // Shown incomplete but lacking nothing (taken over complete, or
        // completed by somebody else): marked complete at once.
        if (faltan && faltan->isEmpty() && Corregir_Completa())
            return;
    }
    entidades_->EstablecerColorSeleccion(completa ? VERDE : ROJO_CLARO);
    boton_[BOTON_EXPORTAR]->setEnabled(completa);
    boton_[BOTON_IMPRIMIR]->setEnabled(completa);
    barraSeleccion_->EstablecerSubtitulo(faltan.value_or(QString()));
}

// Refrescar re-enters Actualizar_Seleccion. If the row still reads incomplete, corrigiendo_ makes
// the inner call return false instead of marking again, so the recursion ends. That inner pass
// then shows the row as incomplete with an empty subtitle, which is also the result when the
// marking fails.
bool FrmEntid::Corregir_Completa()
{
    if (corrigiendo_)
        return false;
    const ClaveEntidad clave{NIF_Almacenado(), Columna(COL_DISCRIMINANTE)};
    if (!Marcar_Datos_Correctos(true, clave))
        return false;
    // The list as now stored, the selection evaluated again.
    corrigiendo_ = true;
    entidades_->Refrescar();
    faltanDe_.clear();
    Actualizar_Seleccion();
    corrigiendo_ = false;
    return true;
}

std::optional<QString> FrmEntid::Texto_Faltan()
{
    if (Columna(COL_DISCRIMINANTE).isEmpty() || Columna(COL_NIF).isEmpty())
        return std::nullopt;
    // Only the selected entity is checked, so the list loads as fast as ever.
    const ClaveEntidad clave{NIF_Almacenado(), Columna(COL_DISCRIMINANTE)};
    // The cache key combines NIF, discriminant and language, so a change of any of them recomputes
    // the text. Activar, Inicializar_Pantalla and Corregir_Completa clear the key.
    const QString de = clave.nif + QLatin1Char('\n') + clave.discriminante + QLatin1Char('\n') + QString::number(giIdioma);
    if (de != faltanDe_) {
        QStringList pasos;
        for (int paso : Pasos_Incompletos(clave))
            pasos << QString::number(paso) + QLatin1Char(' ') + Texto(NOMBRE_PASO + paso);
        // An empty string means nothing is missing. Steps 2 and 4 give Texto(FALTAN), then "2 "
        // with the name of 7212, " · ", and "4 " with the name of 7214.
        faltan_ = pasos.isEmpty() ? QString() : Texto(FALTAN) + pasos.join(QStringLiteral(" · "));
        faltanDe_ = de;
    }
    return faltan_;
}

QString FrmEntid::Columna(int columna) const
{
    return QString::fromStdString(entidades_->ValorColumna(columna).Texto());
}

bool FrmEntid::Comprobar_Seleccion()
{
    // Either key column empty means no entity row is selected; the user is warned and nothing is
    // done.
    if (Columna(COL_DISCRIMINANTE).isEmpty() || Columna(COL_NIF).isEmpty()) {
        Mensaje(6003, 5002, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    return true;
}

void FrmEntid::Nueva()
{
    // Cancelled, the list comes back where it was.
    Recordar_Elegida();
    // The list is hidden and the first wizard step opens with every entity global cleared.
    giTipoEntidad = 99;
    gsFJ.clear();
    gsFJE.clear();
    gsNIF.clear();
    gsLetraNIF.clear();
    gsDiscriminante.clear();
    gsDepartamento.clear();
    gbEntidadNueva = false;
    gbEntidadSeleccionada = false;
    Ocultar_Lista();
    FrmIDen1::Mostrar();
}

void FrmEntid::Modificar_Entidad()
{
    if (!Comprobar_Seleccion())
        return;
    Recordar_Elegida();
    gsFJ = Columna(COL_FJ);
    // Here gsNIF gets the NIF as displayed, without the stored prefix, unlike
    // Tomar_Entidad_Actual.
    gsNIF = Columna(COL_NIF);
    gsDiscriminante = Columna(COL_DISCRIMINANTE);
    gsRazonSocial = Columna(COL_RAZON_SOCIAL);
    gsDepartamento = Columna(COL_DEPARTAMENTO);
    gsFJE = Columna(COL_FJE);
    Ocultar_Lista();
    FrmIDenM::Mostrar();
}

bool FrmEntid::Confirmar_Borrado()
{
    // Named as the user knows it: two entities may share a name and differ
    // in department alone.
    QString entidad = Columna(COL_RAZON_SOCIAL).trimmed();
    if (const QString departamento = Columna(COL_DEPARTAMENTO).trimmed(); !departamento.isEmpty())
        entidad += QStringLiteral(" – ") + departamento;
    const QString nif = Columna(COL_FJ) + Columna(COL_NIF);
    // What cannot be undone is never the default answer.
    constexpr qint16 BOTONES = MessageDialog::SI_NO | MessageDialog::DEFECTO_NO;
    // Both questions must be answered yes; any other answer to either one cancels.
    for (int clave : {PREGUNTA_BORRAR, CONFIRMAR_BORRAR})
        if (Mensaje_Texto(Texto(6003), Texto(clave).arg(entidad, nif), MessageDialog::PREGUNTA, BOTONES)
            != MessageDialog::SI)
            return false;
    return true;
}

void FrmEntid::Borrar_Entidad()
{
    if (!Comprobar_Seleccion())
        return;
    Recordar_Elegida();
    if (!Confirmar_Borrado())
        return;
    const int fila = entidades_->FilaActual();
    // Once it has gone: the entity that takes its place on the list, or the
    // one before it when it was the last.
    const int vecina = fila < entidades_->ContarFilas() ? fila + 1 : fila - 1;
    const std::optional<ClaveEntidad> siguiente = vecina > 0 ? std::optional(Clave_De_La_Fila(vecina)) : std::nullopt;
    bool borrada;
    {
        CursorEspera espera;
        // The key columns are read before Activar reloads the list.
        borrada = Eliminar_Entidad(Columna(COL_NIF), Columna(COL_FJ), Columna(COL_DISCRIMINANTE));
    }
    if (borrada && siguiente)
        elegida_ = siguiente;
    Activar();
    // That one gone as well (another user): whatever row is now in the deleted one's place, or the last.
    if (borrada && Entidad_De_La_Fila() != elegida_ && entidades_->ContarFilas() > 0) {
        entidades_->EstablecerFilaActual(std::min(fila, entidades_->ContarFilas()));
        Recordar_Elegida();
        Actualizar_Seleccion();
    }
}

bool FrmEntid::Eliminar_Entidad(const QString& nif8, const QString& fj, const QString& discriminante)
{
    // Fails without goDatos. Deletion goes by the stored NIF and needs both database paths.
    return goDatos
           && goDatos->Borrar_Entidad(::NIF_Almacenado(fj, nif8).toStdString(), discriminante.toStdString(),
                                      RutaBaseDatos().toStdString(), RutaBaseReef().toStdString(),
                                      gsContrasena.toStdString());
}

void FrmEntid::Abrir_Datos_Entidad()
{
    if (!Comprobar_Seleccion())
        return;
    Recordar_Elegida();
    Tomar_Entidad_Actual();
    Ocultar_Lista();
    if (Anfitrion* ventana = VentanaPrincipal())
        ventana->Establecer_Panel_Estado((gsRazonSocial + QLatin1Char(' ') + gsDepartamento).trimmed());
    emit Pide_Datos_Entidad();
}

QString FrmEntid::NIF_Almacenado() const
{
    return (Columna(COL_FJ).isEmpty() ? QStringLiteral("0") : QStringLiteral(" ")) + Columna(COL_NIF);
}

void FrmEntid::Tomar_Entidad_Actual()
{
    gsFJ = Columna(COL_FJ);
    // Tomar_Entidad_Actual stores gsNIF with its prefix, as the databases keep it.
    gsNIF = NIF_Almacenado();
    gsDiscriminante = Columna(COL_DISCRIMINANTE);
    gsRazonSocial = Columna(COL_RAZON_SOCIAL);
    gsDepartamento = Columna(COL_DEPARTAMENTO);
    gsFJE = Columna(COL_FJE);
}

void FrmEntid::Exportar()
{
    // No Comprobar_Seleccion here; the button is enabled only while a complete entity is selected.
    Recordar_Elegida();
    Tomar_Entidad_Actual();
    emit Pide_Exportacion();
    // Returns the selection to the remembered entity if handling the request moved it.
    Ir_A_Elegida();
}

void FrmEntid::Imprimir()
{
    if (!Comprobar_Seleccion())
        return;
    Recordar_Elegida();
    // The summary is requested by the stored key, not through the globals.
    emit Pide_Resumen(ClaveEntidad{NIF_Almacenado(), Columna(COL_DISCRIMINANTE)});
    Ir_A_Elegida();
}
