/*
 * Provides the municipality search dialog and the link that ties a screen's five-digit
 * municipality code field to that search and to two labels showing the name and province. FrmBuMun
 * builds its query from its two filter fields. On a choice, it leaves the chosen row in
 * gbMunElegido, gsMunCodigo, gsMunNombre and gsMunProvincia. EnlaceMunicipio creates the button
 * and labels and checks the field when it is left. Its button opens FrmBuMun modally and then
 * reads those globals back, so gbMunElegido has to be reset before each search.
 */
#include "wizard/FrmBuMun.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

const DefinicionBusqueda MUNICIPIOS{
    "FrmBuMun",
    "GridMun",
    {"Búsqueda de Municipio", "Udalerriaren bilaketa"},
    {"Resultado de la búsqueda", "Bilaketaren emaitza"},
    {{"TxtMunicipio", {"Municipio", "Udalerria"}, 50}, {"TxtProvincia", {"Provincia", "Probintzia"}, 50}},
    {{{"MUNICIPIO", "UDALERRIA"}, 4500}, {{"PROVINCIA", "PROBINTZIA"}, 3000}, {{"CÓDIGO", "KODEA"}, 1000}},
    false,
    true,
};

// Result columns, counted from 1 in the order the query returns them; Elegir reads the chosen row
// through them.
enum Columna { COL_NOMBRE = 1, COL_PROVINCIA = 2, COL_CODIGO = 3 };

const TextoFijo SIN_ELEGIR_TITULO{"Datos incompletos.", "Datuak ez daude osorik."};
const TextoFijo SIN_ELEGIR_TEXTO{"Debe seleccionar un municipio.", "Udalerri bat hautatu behar duzu."};

bool Solo_Digitos(const QString& texto)
{
    // True when every character is an ASCII digit, and also for an empty text, which
    // Comprobar_Municipio rules out beforehand.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QLabel* Etiqueta_Municipio(QWidget* pantalla, const char* nombre)
{
    const QColor AZUL_OSCURO(0, 0, 128);
    auto* etiqueta = new QLabel(pantalla);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    // Plain text, so a name with markup characters shows exactly as stored.
    etiqueta->setTextFormat(Qt::PlainText);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, AZUL_OSCURO);
    etiqueta->setPalette(paleta);
    return etiqueta;
}

// --- The search -------------------------------------------------------------

FrmBuMun::FrmBuMun(QWidget* padre) : DialogoBusqueda(MUNICIPIOS, padre) {}

LectorFilas FrmBuMun::Lector() const
{
    // The texts as typed; their own % and _ keep their meaning. One of
    // blanks only asks nothing.
    const auto filtro = [](const QLineEdit* campo) {
        return campo->text().trimmed().isEmpty() ? std::string() : campo->text().toStdString();
    };
    // The lambda keeps its own copies of the filters, the database path and the password, so it
    // does not reach back into the dialog's widgets when it runs.
    return [municipio = filtro(TxtMunicipio()), provincia = filtro(TxtProvincia()),
            base = RutaBaseAux().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return clsTARVO().Buscar_Municipios(municipio, provincia, base, lista, contrasena);
    };
}

bool FrmBuMun::Elegir()
{
    const QString codigo = Valor_Actual(COL_CODIGO);
    // No current row, or a row without a code: the choice is refused and the globals are left
    // untouched.
    if (codigo.isEmpty()) {
        Mensaje_Texto(SIN_ELEGIR_TITULO.Texto(), SIN_ELEGIR_TEXTO.Texto(), MessageDialog::AVISO,
                      MessageDialog::ACEPTAR);
        return false;
    }
    gsMunCodigo = codigo;
    gsMunNombre = Valor_Actual(COL_NOMBRE);
    gsMunProvincia = Valor_Actual(COL_PROVINCIA);
    // Set last, after the three values, so whoever sees it true finds them all filled.
    gbMunElegido = true;
    return true;
}

// --- The municipality field of a screen -------------------------------------

EnlaceMunicipio::EnlaceMunicipio(QLineEdit* campo, QWidget* siguiente, QWidget* pantalla)
    : QObject(pantalla), campo_(campo), siguiente_(siguiente)
{
    boton_ = Crear_Boton_Busqueda(pantalla, campo_, MUNICIPIOS.titulo.Texto(), [this] { return Comprobar_Municipio(); });
    boton_->setObjectName(QStringLiteral("BotonMun"));
    municipio_ = Etiqueta_Municipio(pantalla, "LblMUNICIPIO");
    provincia_ = Etiqueta_Municipio(pantalla, "LblPROVINCIA");

    // Five is the length Comprobar_Municipio demands, so a longer code cannot be typed.
    campo_->setMaxLength(5);
    Comprobar_Al_Salir(campo_, [this] { return Comprobar_Municipio(); });
    connect(boton_, &QToolButton::clicked, this, &EnlaceMunicipio::Elegir_Municipio);
}

void EnlaceMunicipio::Mostrar(const QString& municipio, const QString& provincia)
{
    municipio_->setText(municipio);
    provincia_->setText(provincia);
}

bool EnlaceMunicipio::Buscar_Municipio(const QString& codigo, bool mensajes)
{
    // A failed read has been reported and finds nothing.
    T_clsMUNI municipio;
    // value_or(false) treats a read that returned no value the same as a code that is not there.
    const bool encontrado = clsTARVO()
                                .Recuperar_Municipio(codigo.toStdString(), RutaBaseAux().toStdString(), municipio,
                                                     gsContrasena.toStdString())
                                .value_or(false);
    if (encontrado) {
        Mostrar(QString::fromStdString(municipio.MUNIMUNI), QString::fromStdString(municipio.MUNIPROV));
    } else {
        // Clearing keeps an old name from standing beside a code that no longer matches it.
        Mostrar({}, {});
        if (mensajes) {
            Mensaje(6002, 5020, MessageDialog::AVISO, MessageDialog::ACEPTAR);
            campo_->setFocus(Qt::OtherFocusReason);
        }
    }
    return encontrado;
}

bool EnlaceMunicipio::Comprobar_Municipio()
{
    const QString codigo = campo_->text();
    if (codigo.isEmpty()) {
        Mostrar({}, {});
        return true;
    }
    // Checked before the length, so "12a45" gets 5021 and leaves the labels as they were.
    if (!Solo_Digitos(codigo)) {
        Mensaje(6006, 5021, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // Example: "123" passes the digit check, has size 3, clears the labels and gets 5022.
    if (codigo.size() != 5) {
        Mostrar({}, {});
        Mensaje(6002, 5022, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    return Buscar_Municipio(codigo, true);
}

void EnlaceMunicipio::Elegir_Municipio()
{
    // The dialog sets this only on a choice; without the reset, a cancelled search would take the
    // previous choice.
    gbMunElegido = false;
    {
        // The dialog is local to its own block, so it is destroyed before the field and labels are
        // updated.
        FrmBuMun busqueda(campo_->window());
        busqueda.exec();
    }
    if (!gbMunElegido)
        return;
    campo_->setText(gsMunCodigo);
    Mostrar(gsMunNombre, gsMunProvincia);
    // With no following widget, no focus is moved.
    if (siguiente_)
        siguiente_->setFocus(Qt::OtherFocusReason);
}
