/*
 * Builds the activity item dialog: a three-digit code with a search button, a navy wrapped label
 * for the code's CNAE 93 descriptions, and a description field filtered by
 * FiltroCampo::Mayusculas. The code is checked on leaving it and again on accepting unless it is
 * locked. Each check looks the code up through Leer_CNAE93 and refreshes the descriptions label,
 * as filling in and a choice from FrmBuCNAE also do. The search button is enabled only while
 * adding. Writes go through Escribir_Fila to the library's add, modify or delete of an activity,
 * keyed by the code.
 */
#include "wizard/FrmDax06.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/FrmBuCNAE.h"

namespace {

const DialogoElemento::Textos TEXTOS{705, 706, 707, 5032, 5030};

constexpr int LONGITUD_CODIGO = 3;
constexpr int LONGITUD_DESCRIPCION = 255;
// The descriptions of a code take up to this many lines before the dialog grows.
constexpr int LINEAS_DESCRIPCIONES = 3;

const QColor AZUL_MARINO(0, 0, 128);

// Unlike a test for non-empty digits, empty text passes here; Comprobar_Codigo handles an empty
// code before calling this.
bool Solo_Digitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

FrmDax06::FrmDax06(QWidget* padre) : DialogoElemento(TEXTOS, padre)
{
    setObjectName(QStringLiteral("FrmDax06"));
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("FrameCNAE"));
    marco->setFrameShape(QFrame::StyledPanel);
    // Ninety average characters set one common width for the description field, its caption and
    // the descriptions label, so all three wrap at the same edge.
    const int ancho = fontMetrics().averageCharWidth() * 90;

    OpcionesCampo opciones;
    opciones.enterComoTab = true;
    opciones.seleccionarAlEntrar = true;
    for (int i = 0; i < 2; ++i) {
        dato_[i] = new QLineEdit(marco);
        dato_[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
    }
    dato_[CODIGO]->setMaxLength(LONGITUD_CODIGO);
    // Five digit widths plus 12 pixels: the three digits of the code and two spare.
    dato_[CODIGO]->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (LONGITUD_CODIGO + 2) + 12);
    PrepararCampo(dato_[CODIGO], FiltroCampo::Digitos, opciones);
    dato_[DESCRIPCION]->setMaxLength(LONGITUD_DESCRIPCION);
    dato_[DESCRIPCION]->setFixedWidth(ancho);
    PrepararCampo(dato_[DESCRIPCION], FiltroCampo::Mayusculas, opciones);

    // Caption keys by index. Index 1 has no key and starts empty because it holds the code's
    // descriptions, not a caption.
    const int claves[3] = {701, 0, 702};
    for (int i = 0; i < 3; ++i) {
        etiqueta_[i] = new QLabel(claves[i] ? Texto(claves[i]) : QString(), marco);
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    etiqueta_[0]->setBuddy(dato_[CODIGO]);
    etiqueta_[2]->setBuddy(dato_[DESCRIPCION]);
    etiqueta_[2]->setWordWrap(true);
    etiqueta_[2]->setFixedWidth(ancho);
    // The caption's minimum height is its wrapped height at the fixed width, so it never shrinks
    // below its full text.
    etiqueta_[2]->setMinimumHeight(etiqueta_[2]->heightForWidth(ancho));
    // The code's descriptions: text of the table, never markup.
    QLabel* descripciones = etiqueta_[1];
    descripciones->setTextFormat(Qt::PlainText);
    descripciones->setWordWrap(true);
    descripciones->setFixedWidth(ancho);
    descripciones->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette paleta = descripciones->palette();
    paleta.setColor(QPalette::WindowText, AZUL_MARINO);
    descripciones->setPalette(paleta);

    buscar_ = Crear_Boton_Busqueda(marco, dato_[CODIGO], FrmBuCNAE::Titulo(), [this] { return Comprobar_Codigo(); });
    buscar_->setObjectName(QStringLiteral("Boton_2"));
    // Clicking opens the search modally through Buscar_Actividades.
    connect(buscar_, &QToolButton::clicked, this, &FrmDax06::Buscar_Actividades);

    auto* rejilla = new QGridLayout(marco);
    rejilla->setContentsMargins(12, 12, 12, 12);
    rejilla->addWidget(etiqueta_[0], 0, 0);
    rejilla->addWidget(dato_[CODIGO], 0, 1);
    rejilla->addWidget(buscar_, 0, 2);
    // Column 3 takes all extra width, so the code and its button stay at the left.
    rejilla->setColumnStretch(3, 1);
    rejilla->addWidget(descripciones, 1, 0, 1, 4);
    rejilla->addWidget(etiqueta_[2], 2, 0, 1, 4);
    rejilla->addWidget(dato_[DESCRIPCION], 3, 0, 1, 4);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(marco);
    columna->addLayout(Crear_Pie({}, {Boton(0), Boton(1)}));
    // Enter and Tab go from the code to the description (the code is
    // checked on the way); the search button sits just before the code.
    Encadenar_Tabulacion({buscar_, dato_[CODIGO], dato_[DESCRIPCION], Boton(0), Boton(1)});
    Preparar_Dialogo(this);
    // Starting with no text, this still sets the label's three-line minimum height, so the layout
    // does not jump when the first descriptions arrive.
    Mostrar_Descripciones({});

    Registrar_Campo(dato_[CODIGO], true);
    Registrar_Campo(dato_[DESCRIPCION], false);
    Registrar_Obligatorio(dato_[CODIGO], 5027);
    // A description of blanks describes nothing.
    Registrar_Obligatorio(dato_[DESCRIPCION], 5027, true);
    Comprobar_Al_Salir(dato_[CODIGO], [this] { return Comprobar_Codigo(); });
    Preparar_Operacion();
    // The search only writes into the code, so it is offered just when adding. The focus then goes
    // to the code when adding, the description when modifying, and the first footer button
    // otherwise.
    buscar_->setEnabled(Anadiendo());

    if (Anadiendo())
        dato_[CODIGO]->setFocus(Qt::OtherFocusReason);
    else if (Modificando())
        dato_[DESCRIPCION]->setFocus(Qt::OtherFocusReason);
    else
        Boton(0)->setFocus(Qt::OtherFocusReason);
}

void FrmDax06::Mostrar_Descripciones(const QString& texto)
{
    QLabel* descripciones = etiqueta_[1];
    // The minimum height is the larger of three lines and the wrapped height at the current width.
    // With 15-pixel line spacing, a text wrapping to five lines raises it from 45 to 75.
    descripciones->setText(texto);
    // Long descriptions make the dialog taller rather than lose their end.
    descripciones->setMinimumHeight(std::max(descripciones->fontMetrics().lineSpacing() * LINEAS_DESCRIPCIONES,
                                             descripciones->heightForWidth(descripciones->width())));
}

void FrmDax06::Rellenar_Campos()
{
    dato_[CODIGO]->setText(gsCnaeCodigo);
    dato_[DESCRIPCION]->setText(gsCnaeDescripcion);
    // Passing false means a stored code that is not in the table just leaves the descriptions
    // empty, with no warning while filling in.
    Buscar_CNAE(gsCnaeCodigo, false);
}

bool FrmDax06::Buscar_CNAE(const QString& codigo, bool mensaje)
{
    // When the code is not found, the label is cleared and the result is false.
    const std::optional<DescripcionCNAE> descripcion = Leer_CNAE93(codigo);
    Mostrar_Descripciones(descripcion ? descripcion->Texto() : QString());
    if (!descripcion && mensaje)
        Mensaje(6002, 5020, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    return descripcion.has_value();
}

bool FrmDax06::Comprobar_Codigo()
{
    const QString codigo = dato_[CODIGO]->text();
    // An empty code passes and clears the descriptions; the 5027 requirement registered in the
    // constructor handles the missing value.
    if (codigo.isEmpty()) {
        Mostrar_Descripciones({});
        return true;
    }
    // A non-digit is refused with 5021 but leaves the descriptions as they were.
    if (!Solo_Digitos(codigo)) {
        Mensaje(6006, 5021, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // A code of two digits, such as "45", clears the descriptions and is refused with 5033.
    if (codigo.size() != LONGITUD_CODIGO) {
        Mostrar_Descripciones({});
        Mensaje(6006, 5033, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // Only three digits reach the table look-up, which warns with 5020 when the code is not there.
    return Buscar_CNAE(codigo);
}

bool FrmDax06::Comprobar_Campos()
{
    // A code typed without leaving the field is checked here; a locked one
    // is the activity's own.
    if (Campo_Bloqueado(dato_[CODIGO]) || Comprobar_Codigo())
        return true;
    // The focus goes back to the code so the refused value can be corrected.
    dato_[CODIGO]->setFocus(Qt::OtherFocusReason);
    return false;
}

void FrmDax06::Buscar_Actividades()
{
    // The flag is reset first so that a choice from an earlier search is not taken again when this
    // one is cancelled.
    gbCnaeElegido = false;
    {
        // The search dialog is destroyed at the end of this block, before its choice is read from
        // the globals.
        FrmBuCNAE busqueda(this);
        busqueda.exec();
    }
    if (!gbCnaeElegido)
        return;
    dato_[CODIGO]->setText(gsCnaeCodigo);
    // The descriptions come from the globals of the chosen row rather than from a new table read.
    Mostrar_Descripciones(DescripcionCNAE{gsCnae93DG, gsCnae93DE}.Texto());
    dato_[DESCRIPCION]->setFocus(Qt::OtherFocusReason);
}

DialogoElemento::Busqueda FrmDax06::Existe_Elemento()
{
    // Without a connection the look-up fails, and the base dialog receives Fallo.
    if (!goDatos)
        return Busqueda::Fallo;
    // Existence is keyed by the code alone within the entity, so any activity already holding that
    // code counts.
    return Resultado_Busqueda(goDatos->Existe_Actividad(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                                        RutaBaseDatos().toStdString(),
                                                        dato_[CODIGO]->text().toStdString(),
                                                        gsContrasena.toStdString()));
}

DialogoElemento::Escritura FrmDax06::Grabar_Elemento()
{
    // Only the description changes: the code of an activity never does.
    T_clsCNAE actividad;
    actividad.CNAECOD = dato_[CODIGO]->text().toStdString();
    actividad.CNAEDESC = dato_[DESCRIPCION]->text().toStdString();
    return Escribir_Fila(Anadiendo() ? &clsTARVO::Anadir_Actividad : &clsTARVO::Modificar_Actividad, actividad);
}

DialogoElemento::Escritura FrmDax06::Borrar_Elemento()
{
    // Deletion is keyed by the code text alone, so the description field plays no part.
    return Escribir_Fila(&clsTARVO::Borrar_Actividad, dato_[CODIGO]->text().toStdString());
}
