/*
 * Builds the form steps of the wizard and the save logic they share. Each text field is bound to
 * one member of three copies of a record (as read, as to be written, as found stored). Its loaded
 * text is kept in enlaces_, so a change is detected by comparing against that text. Cargar_Datos
 * fills the fields after Leer_Registro. Grabar_Datos writes only the edited fields through
 * Escribir_Registro and loops through Resolver_Cambio_Ajeno when another user changed the same
 * row. The free functions give the entity's read and save through goDatos, and the layout helpers
 * place fields in a three-column grid: marker, label and field.
 */
#include "wizard/FormularioAsistente.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/FrmBuMun.h"

namespace {

constexpr int NADA_GRABADO = 7001;     // "No se han guardado los cambios..."
constexpr int CAMBIO_AJENO = 7011;     // "Otro usuario ha cambiado estos datos..."

// The colour of the hint above each part.
const QColor AZUL(0, 0, 255);

// Labels of the address block: Domicilio, C.P., Municipio, Provincia, then
// E-mail to Fax (the web address, 556, is the registered office's alone).
constexpr int ETIQUETAS_DOMICILIO[BloqueDomicilio::CAMPOS + 1] = {552, 553, 554, 555, 557, 558, 559, 560};

// Whether a field is marked as required, and which keystroke filter it gets.
struct CampoDomicilio {
    bool obligatorio;
    FiltroCampo filtro;
};

// Indexed like BloqueDomicilio::dato. Entry 2 is the municipality.
constexpr CampoDomicilio CAMPOS_DOMICILIO[BloqueDomicilio::CAMPOS] = {
    {true, FiltroCampo::Mayusculas},   // address
    {true, FiltroCampo::Mayusculas},   // postal code
    {true, FiltroCampo::Mayusculas},   // municipality
    {false, FiltroCampo::Correo},      // e-mail
    {true, FiltroCampo::Mayusculas},   // telephone
    {false, FiltroCampo::Mayusculas},  // second telephone
    {false, FiltroCampo::Mayusculas},  // fax
};

// The registered office in the order of the block.
std::string T_clsDG::* const DOMICILIO_SOCIAL[BloqueDomicilio::CAMPOS] = {
    &T_clsDG::DAGEDOMSOCIAL,   &T_clsDG::DAGECPOSSOCIAL,  &T_clsDG::DAGEMUNSOCIAL, &T_clsDG::DAGEEMAILSOCIAL,
    &T_clsDG::DAGETFNOSOCIAL, &T_clsDG::DAGETFNOSOCIAL2, &T_clsDG::DAGEFAXSOCIAL,
};

// Column 0 holds the required marker, column 1 the label and column 2 the field. Only column 2
// stretches.
QGridLayout* Rejilla_Campos(QWidget* padre)
{
    auto* rejilla = new QGridLayout(padre);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(8);
    rejilla->setColumnStretch(2, 1);
    return rejilla;
}

// A field shows its whole length, up to the width of a long address.
int Ancho_Campo(const QLineEdit* campo)
{
    const QFontMetrics medidas(campo->font());
    // With 'W' 10 px wide, a 10-character field gets 10 × 11 = 110 px. A field with no set length
    // keeps QLineEdit's default of 32767 and is capped at 420 px.
    return std::min(medidas.horizontalAdvance(QLatin1Char('W')) * (campo->maxLength() + 1), 420);
}

}  // namespace

bool Recuperar_Entidad_Actual(T_clsDG& registro)
{
    // Without goDatos the library is never called and the result is false.
    return goDatos
           && goDatos->Recuperar_Datos_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                               RutaBaseDatos().toStdString(), registro,
                                               gsContrasena.toStdString(), "");
}

Lectura Leer_Entidad_Actual(T_clsDG& registro)
{
    if (Recuperar_Entidad_Actual(registro))
        return Lectura::Leida;
    if (!goDatos)
        return Lectura::Fallida;
    // No row, or no file: only a file that answers "none" means the entity has gone.
    Silencio silencio;
    // Runs silenced, since the failed read has already been reported. Only an explicit NoExiste
    // gives SinEntidad; any other answer counts as a failed read.
    return goDatos->Existe_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(), RutaBaseDatos().toStdString(),
                                   gsContrasena.toStdString())
                   == Cod_Retorno::NoExiste
               ? Lectura::SinEntidad
               : Lectura::Fallida;
}

Cod_Grabacion Grabar_Cambios_Entidad_Actual(RegistrosFormulario<T_clsDG>& registro)
{
    if (!goDatos)
        return Cod_Grabacion::Error;
    // All three copies go to the library, which compares leido with nuevo to find the edited
    // fields, and fills actual when the stored row changed.
    return goDatos->Grabar_Cambios_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                           RutaBaseDatos().toStdString(), registro.leido, registro.nuevo,
                                           registro.actual, gsContrasena.toStdString());
}

QLineEdit* PantallaFormulario::Crear_Campo(int indice, MiembroRegistro miembro, FiltroCampo filtro)
{
    auto* campo = new QLineEdit(Marco());
    campo->setObjectName(QStringLiteral("Dato_%1").arg(indice));
    // An ancho of 0 leaves the field's length unlimited.
    if (miembro.ancho > 0)
        campo->setMaxLength(miembro.ancho);
    PrepararCampo(campo, filtro);
    // Binding order is the order of enlaces_, which Primer_Campo and the messages follow.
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
    QGridLayout* rejilla = Rejilla_Campos(Marco());
    rejilla->setContentsMargins(12, 12, 12, 12);
    return rejilla;
}

QGridLayout* PantallaFormulario::Crear_Apartado(QWidget* contenedor, int indiceIndicacion, int claveIndicacion,
                                                QPushButton* recuperar, QWidget* leyenda)
{
    QLabel* indicacion = Crear_Etiqueta(indiceIndicacion, claveIndicacion);
    indicacion->setWordWrap(true);
    indicacion->setAlignment(Qt::AlignCenter);
    QFont negrita = indicacion->font();
    negrita.setBold(true);
    indicacion->setFont(negrita);
    QPalette paleta = indicacion->palette();
    paleta.setColor(QPalette::WindowText, AZUL);
    indicacion->setPalette(paleta);
    recuperar->setText(Texto(9034));

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(indicacion, 1);
    cabecera->addWidget(recuperar, 0, Qt::AlignTop);
    // The grid is created without a parent and is owned once it is added to the column. The
    // stretch before the legend keeps the legend at the bottom.
    QGridLayout* rejilla = Rejilla_Campos(nullptr);
    auto* columna = new QVBoxLayout(contenedor);
    columna->setContentsMargins(12, 8, 12, 8);
    columna->setSpacing(8);
    columna->addLayout(cabecera);
    columna->addLayout(rejilla);
    columna->addStretch(1);
    columna->addWidget(leyenda);
    return rejilla;
}

int PantallaFormulario::Crear_Domicilio(BloqueDomicilio& bloque, QGridLayout* rejilla, int fila, int primerDato,
                                        int primeraEtiqueta,
                                        const MiembroRegistro (&miembros)[BloqueDomicilio::CAMPOS])
{
    // There are eight labels for seven fields, because the province line has a label but no field.
    for (int i = 0; i < BloqueDomicilio::CAMPOS + 1; ++i)
        bloque.etiqueta[i] = Crear_Etiqueta(primeraEtiqueta + i, ETIQUETAS_DOMICILIO[i]);
    for (int i = 0; i < BloqueDomicilio::CAMPOS; ++i)
        bloque.dato[i] = Crear_Campo(primerDato + i, miembros[i], CAMPOS_DOMICILIO[i].filtro);
    constexpr int MUNICIPIO = BloqueDomicilio::MUNICIPIO;
    bloque.municipio = new EnlaceMunicipio(bloque.dato[MUNICIPIO], bloque.dato[MUNICIPIO + 1], Marco());
    for (int i = 0; i < BloqueDomicilio::CAMPOS; ++i) {
        // Labels after the municipality's province label are one further on.
        QLabel* etiqueta = bloque.etiqueta[i <= MUNICIPIO ? i : i + 1];
        if (i == MUNICIPIO) {
            Colocar_Municipio(rejilla, fila, etiqueta, bloque.etiqueta[MUNICIPIO + 1], bloque.dato[i],
                              bloque.municipio, CAMPOS_DOMICILIO[i].obligatorio);
            // The municipality takes two rows, so a block starting at row f returns f + 8.
            fila += 2;
        } else {
            Colocar_Campo(rejilla, fila++, etiqueta, bloque.dato[i], CAMPOS_DOMICILIO[i].obligatorio);
        }
    }
    return fila;
}

std::vector<QWidget*> BloqueDomicilio::Orden() const
{
    // Order: address, postal code, municipality, the search button, then e-mail to fax.
    std::vector<QWidget*> orden(dato, dato + MUNICIPIO + 1);
    orden.push_back(municipio->BotonMun());
    orden.insert(orden.end(), dato + MUNICIPIO + 1, dato + CAMPOS);
    return orden;
}

void BloqueDomicilio::Volcar_Domicilio_Social(const T_clsDG& origen)
{
    for (int i = 0; i < CAMPOS; ++i)
        dato[i]->setText(QString::fromStdString(origen.*DOMICILIO_SOCIAL[i]));
    // Looks up the name and province for the copied code.
    municipio->Buscar_Municipio(dato[MUNICIPIO]->text(), false);
}

void PantallaFormulario::Colocar_Rotulo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo,
                                        bool obligatorio)
{
    if (obligatorio)
        rejilla->addWidget(Crear_Asterisco(Marco(), QStringLiteral("Asterisco_%1").arg(campo->objectName())), fila, 0);
    // The buddy lets the label's mnemonic focus the field, and lets Nombre_Campo find the label.
    etiqueta->setBuddy(campo);
    rejilla->addWidget(etiqueta, fila, 1);
    campo->setFixedWidth(Ancho_Campo(campo));
}

void PantallaFormulario::Colocar_Campo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo,
                                       bool obligatorio, QLineEdit* junto)
{
    Colocar_Rotulo(rejilla, fila, etiqueta, campo, obligatorio);
    if (!junto) {
        rejilla->addWidget(campo, fila, 2, Qt::AlignLeft);
        return;
    }
    junto->setFixedWidth(Ancho_Campo(junto));
    auto* linea = new QHBoxLayout;
    linea->setSpacing(2);
    linea->addWidget(campo);
    linea->addWidget(junto);
    // The stretch keeps the field and its companion together at the left.
    linea->addStretch();
    rejilla->addLayout(linea, fila, 2);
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
    // The province row is fila + 1, so the caller must skip two rows.
    rejilla->addWidget(enlace->LblPROVINCIA(), fila + 1, 2);
}

void PantallaFormulario::Enlazar(QLineEdit* campo, MiembroRegistro miembro)
{
    // cargado stays empty until Cargar_Datos fills it.
    enlaces_.push_back({campo, miembro, {}});
}

bool PantallaFormulario::Cambiado(const QLineEdit* campo) const
{
    for (const Enlace& enlace : enlaces_)
        if (enlace.campo == campo)
            return enlace.campo->text() != enlace.cargado;
    // A field that is not bound never counts as changed.
    return false;
}

bool PantallaFormulario::Comprobar_Municipio_Cambiado(QLineEdit* campo, EnlaceMunicipio* enlace)
{
    // An unchanged code passes without a check, so a stored code that is no longer valid does not
    // block saving other fields.
    if (!Cambiado(campo) || enlace->Comprobar_Municipio())
        return true;
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

void PantallaFormulario::Cargar_Datos()
{
    // The fields are filled even when the read failed, and mbLeido then blocks any save.
    const Lectura lectura = Leer_Registro();
    mbLeido = lectura == Lectura::Leida;
    for (Enlace& enlace : enlaces_) {
        enlace.campo->setText(QString::fromStdString(*enlace.miembro.leido));
        // What the field shows, which its length may have cut.
        enlace.cargado = enlace.campo->text();
    }
    Despues_De_Cargar();
    // The fields and Despues_De_Cargar come first, so the screen is consistent before the wizard
    // leaves it.
    if (lectura == Lectura::SinEntidad)
        Entidad_Desaparecida();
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
    // Edits on a record that was never read are refused, so a blank record is never written over
    // stored data.
    if (!mbLeido) {
        Mensaje(9033, NADA_GRABADO, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    if (!Comprobar_Campos())
        return false;
    // Each pass rebuilds nuevo. After a Cambiado the user may choose to overwrite, and the loop
    // saves again with leido moved to what is stored.
    for (;;) {
        // A field left as loaded keeps the member's own value, also one
        // longer than the field can show.
        for (const Enlace& enlace : enlaces_)
            *enlace.miembro.nuevo =
                enlace.campo->text() != enlace.cargado ? enlace.campo->text().toStdString() : *enlace.miembro.leido;
        switch (Escribir_Registro()) {
        case Cod_Grabacion::Grabado:
            for (Enlace& enlace : enlaces_) {
                *enlace.miembro.leido = *enlace.miembro.nuevo;
                enlace.cargado = enlace.campo->text();
            }
            return true;
        case Cod_Grabacion::Cambiado:
            if (!Resolver_Cambio_Ajeno())
                return false;
            break;
        case Cod_Grabacion::NoExiste:
            Entidad_Desaparecida();
            return false;
        case Cod_Grabacion::Error:
            return false;
        }
    }
}

bool PantallaFormulario::Resolver_Cambio_Ajeno()
{
    // The fields this screen changed that somebody else changed otherwise.
    std::vector<Enlace*> cambiados, ajenos;
    for (Enlace& enlace : enlaces_) {
        if (enlace.campo->text() == enlace.cargado)
            continue;
        cambiados.push_back(&enlace);
        const MiembroRegistro& m = enlace.miembro;
        // A member counts as someone else's change only when the stored value differs both from
        // what was read and from what this screen writes. For example, read "A", written "B",
        // stored "C" counts; stored "B" does not.
        if (*m.actual != *m.leido && *m.actual != *m.nuevo)
            ajenos.push_back(&enlace);
    }
    // A difference the fields cannot show (a value stored in another form)
    // is asked about on every changed field, rather than tried again unseen.
    if (ajenos.empty())
        ajenos = cambiados;
    QStringList cambios;
    for (const Enlace* enlace : ajenos)
        cambios << Nombre_Campo(enlace->campo) + QStringLiteral(": «")
                       + QString::fromStdString(*enlace->miembro.actual) + QStringLiteral("»");
    const bool sobrescribir = Mensaje_Texto(Texto(9033), Texto(CAMBIO_AJENO).arg(cambios.join(QLatin1Char('\n'))),
                                            MessageDialog::PREGUNTA, MessageDialog::SI_NO)
                              == MessageDialog::SI;
    if (sobrescribir) {
        // Saved again over what is stored now.
        for (Enlace* enlace : cambiados)
            *enlace->miembro.leido = *enlace->miembro.actual;
        return true;
    }
    // The other user's values, shown as if just loaded; the user's other
    // edits stay for the next save.
    for (Enlace* enlace : ajenos) {
        *enlace->miembro.leido = *enlace->miembro.actual;
        enlace->campo->setText(QString::fromStdString(*enlace->miembro.actual));
        enlace->cargado = enlace->campo->text();
    }
    Despues_De_Cargar();
    if (!ajenos.empty())
        ajenos.front()->campo->setFocus(Qt::OtherFocusReason);
    return false;
}

QString PantallaFormulario::Nombre_Campo(const QLineEdit* campo) const
{
    // The loop keeps the last label whose buddy is the field.
    QString nombre = campo->accessibleName();
    if (nombre.isEmpty())
        for (const QLabel* etiqueta : findChildren<QLabel*>())
            if (etiqueta->buddy() == campo)
                nombre = etiqueta->text();
    // "&Domicilio: " becomes "Domicilio".
    nombre.remove(QLatin1Char('&'));
    while (nombre.endsWith(QLatin1Char(':')) || nombre.endsWith(QLatin1Char(' ')))
        nombre.chop(1);
    return nombre;
}

QWidget* PantallaFormulario::Primer_Campo() const
{
    // The first bound field in binding order that can be edited, or null when there is none.
    for (const Enlace& enlace : enlaces_)
        if (enlace.campo->isEnabled() && !enlace.campo->isReadOnly())
            return enlace.campo;
    return nullptr;
}
