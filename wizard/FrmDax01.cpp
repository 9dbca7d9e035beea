/*
 * A dialog that adds, modifies or deletes one representative of the entity: DNI, its letter, name
 * and type. The base DialogoElemento runs the operation by calling Existe_Elemento,
 * Grabar_Elemento or Borrar_Elemento, which work through Escribir_Fila keyed by the DNI. The type
 * is chosen from a list read from the auxiliary database and stored as its one-based position in
 * two digits, so the order of the rows read fixes each code. The DNI check runs when either DNI
 * field is left, and again in Comprobar_Campos.
 */
#include "wizard/FrmDax01.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/ComprobarDNI.h"

namespace {

enum { DNI = 0, LETRA = 1, NOMBRE = 2 };

// The type a representative gets when none is chosen: the second of the list.
constexpr int TIPO_POR_DEFECTO = 2;

const DialogoElemento::Textos TEXTOS{505, 506, 507, 5013, 5018};

}  // namespace

FrmDax01::FrmDax01(QWidget* padre) : DialogoElemento(TEXTOS, padre)
{
    setObjectName(QStringLiteral("FrmDax01"));
    // As wide as the representative's columns: DNI, its letter, the name.
    const int longitudes[3] = {AnchoColumna("REPRDNI"), AnchoColumna("REPRLETRA"), AnchoColumna("REPRNOMBRE")};
    for (int i = 0; i < 3; ++i) {
        dato_[i] = new QLineEdit(this);
        dato_[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
        dato_[i]->setMaxLength(longitudes[i]);
        PrepararCampo(dato_[i], FiltroCampo::Mayusculas);
        etiqueta_[i] = new QLabel(Texto(502 + i), this);
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    // Widths are counted in advances of the letter W in the dialog's font: 9 for the DNI, 2 for
    // the letter and at least 30 for the name.
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    dato_[DNI]->setFixedWidth(ancho * 9);
    dato_[LETRA]->setFixedWidth(ancho * 2);
    dato_[LETRA]->setAlignment(Qt::AlignCenter);
    dato_[NOMBRE]->setMinimumWidth(ancho * 30);
    etiqueta_[0]->setBuddy(dato_[DNI]);
    etiqueta_[1]->setBuddy(dato_[NOMBRE]);
    // The letter stands beside the DNI without a label of its own.
    dato_[LETRA]->setAccessibleName(Texto(508));
    tipRepr_ = new QComboBox(this);
    tipRepr_->setObjectName(QStringLiteral("TipRepr"));
    etiqueta_[2]->setBuddy(tipRepr_);

    auto* dni = new QHBoxLayout;
    dni->setSpacing(2);
    dni->addWidget(dato_[DNI]);
    dni->addWidget(dato_[LETRA]);
    dni->addStretch();
    auto* rejilla = new QGridLayout;
    rejilla->setContentsMargins(12, 12, 12, 0);
    rejilla->addWidget(etiqueta_[0], 0, 0);
    rejilla->addLayout(dni, 0, 1);
    rejilla->addWidget(etiqueta_[1], 1, 0);
    rejilla->addWidget(dato_[NOMBRE], 1, 1);
    rejilla->addWidget(etiqueta_[2], 2, 0);
    rejilla->addWidget(tipRepr_, 2, 1);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(rejilla);
    columna->addLayout(Crear_Pie({}, {Boton(0), Boton(1)}));
    Encadenar_Tabulacion({dato_[DNI], dato_[LETRA], dato_[NOMBRE], tipRepr_, Boton(0), Boton(1)});
    Preparar_Dialogo(this);

    for (int i : {DNI, LETRA})
        Registrar_Campo(dato_[i], true);
    Registrar_Campo(dato_[NOMBRE], false);
    // A DNI or letter of blanks only is no DNI or letter at all.
    Registrar_Obligatorio(dato_[DNI], 5014, true);
    Registrar_Obligatorio(dato_[LETRA], 5015, true);
    Registrar_Obligatorio(dato_[NOMBRE], 5016);
    for (int i : {DNI, LETRA})
        Comprobar_Al_Salir(dato_[i], [this] { return Comprobar_DNI(); });

    // The list is filled before Preparar_Operacion and the default choice, because Elegir_Tipo
    // selects by position in it and an empty list selects nothing.
    Cargar_Tipos_Representante();
    Preparar_Operacion();
    if (Anadiendo())
        Elegir_Tipo({});

    // Focus goes to the first field that is not locked; when deleting it then moves on to
    // Boton(0).
    for (int i : {DNI, LETRA, NOMBRE}) {
        if (!Campo_Bloqueado(dato_[i])) {
            dato_[i]->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    if (Borrando())
        Boton(0)->setFocus(Qt::OtherFocusReason);
}

// Only the language code "C" gives the castellano text; any other code gives the euskera one.
QString TipoRepresentante::Texto() const { return gsIdioma == QLatin1String("C") ? castellano : euskera; }

std::optional<std::vector<TipoRepresentante>> Tipos_Representante()
{
    std::vector<T_clsTIPRE> filas;
    // A failed read gives nullopt, which Cargar_Tipos_Representante turns into an empty list. The
    // rows keep their order, and that order is what the stored codes refer to.
    if (!clsTARVO().Leer_Tipos_Representante(RutaBaseAux().toStdString(), filas, gsContrasena.toStdString()))
        return std::nullopt;
    std::vector<TipoRepresentante> tipos;
    for (const T_clsTIPRE& fila : filas)
        tipos.push_back({QString::fromStdString(fila.DESC_C), QString::fromStdString(fila.DESC_E)});
    return tipos;
}

void FrmDax01::Cargar_Tipos_Representante()
{
    // When the types cannot be read the list stays empty.
    for (const TipoRepresentante& tipo : Tipos_Representante().value_or(std::vector<TipoRepresentante>{}))
        tipRepr_->addItem(tipo.Texto());
}

void FrmDax01::Elegir_Tipo(const QString& codigo)
{
    // An empty code stands for the default. A code of "03" gives 3 and selects index 2. A code
    // that toInt cannot read gives 0, which is out of range and selects nothing.
    const int posicion = codigo.isEmpty() ? TIPO_POR_DEFECTO : codigo.toInt();
    // A stored code outside the list selects nothing: the row keeps it.
    tipRepr_->setCurrentIndex(posicion >= 1 && posicion <= tipRepr_->count() ? posicion - 1 : -1);
}

QString FrmDax01::Tipo_Elegido() const
{
    const int indice = tipRepr_->currentIndex();
    if (indice >= 0)
        return QStringLiteral("%1").arg(indice + 1, 2, 10, QLatin1Char('0'));
    // With nothing selected, a row being modified keeps its stored code, so saving does not change
    // it. For example, "07" is kept even when only five types exist. Otherwise the default "02" is
    // written.
    if (Modificando() && !gsReprTipo.isEmpty())
        return gsReprTipo;
    return QStringLiteral("%1").arg(TIPO_POR_DEFECTO, 2, 10, QLatin1Char('0'));
}

void FrmDax01::Rellenar_Campos()
{
    dato_[DNI]->setText(gsReprDNI);
    dato_[LETRA]->setText(gsReprLetra);
    dato_[NOMBRE]->setText(gsReprNombre);
    Elegir_Tipo(gsReprTipo);
}

void FrmDax01::Bloquear_Otros(bool bloqueado) { tipRepr_->setEnabled(!bloqueado); }

bool FrmDax01::Comprobar_DNI()
{
    // A locked DNI is not checked; only an editable one goes through Comprobar_Letra_DNI.
    return Campo_Bloqueado(dato_[DNI]) || Comprobar_Letra_DNI(dato_[DNI], dato_[LETRA]);
}

// Only the DNI check runs here; the required fields are registered separately with
// Registrar_Obligatorio.
bool FrmDax01::Comprobar_Campos() { return Comprobar_DNI(); }

DialogoElemento::Busqueda FrmDax01::Existe_Elemento()
{
    if (!goDatos)
        return Busqueda::Fallo;
    // The representative is looked up by DNI alone, within the entity given by the NIF and
    // discriminante globals.
    return Resultado_Busqueda(goDatos->Existe_Representante(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                                            RutaBaseDatos().toStdString(),
                                                            dato_[DNI]->text().toStdString(),
                                                            gsContrasena.toStdString()));
}

DialogoElemento::Escritura FrmDax01::Grabar_Elemento()
{
    T_clsREPR representante;
    representante.REPRDNI = dato_[DNI]->text().toStdString();
    representante.REPRLETRA = dato_[LETRA]->text().toStdString();
    representante.REPRNOMBRE = dato_[NOMBRE]->text().toStdString();
    representante.REPRTIRE = Tipo_Elegido().toStdString();
    // One row serves both adding and modifying. The DNI is the key and the type comes from
    // Tipo_Elegido.
    return Escribir_Fila(Anadiendo() ? &clsTARVO::Anadir_Representante : &clsTARVO::Modificar_Representante,
                         representante);
}

DialogoElemento::Escritura FrmDax01::Borrar_Elemento()
{
    // Deletion needs only the DNI.
    return Escribir_Fila(&clsTARVO::Borrar_Representante, dato_[DNI]->text().toStdString());
}
