#pragma once
// How the identification screens are put together, so that each screen only
// says what is its own. The two wizard steps share their whole skeleton: the
// caption bars, the identification strip (legal-form letter, identifier and
// its letter on the first row, one more field on the second), the register
// list GridENT with its Seleccionar and Nueva buttons beside it, the row of
// the field typed instead of picking from the list with its button back to
// the list, and the footer of buttons. The modification screen shares the
// pieces: bars, fields, buttons, the first row and the footer.
//
// Positions are in twips (controls/Twips.h).

#include <initializer_list>
#include <utility>
#include <vector>

#include "controls/Twips.h"
#include "shell/Anfitrion.h"
#include "shell/Catalogo.h"

class CaptionBar;
class DataGrid;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

constexpr int ALTO_CAMPO = 315;  // every field and label, in twips

// The fields of every identification screen, by the same index (Dato_N):
// the legal-form letter, the identifier and its letter, the corporate name,
// the department and the discriminant (never shown).
enum DatoIdentificacion {
    DATO_FJ = 0,
    DATO_NIF,
    DATO_LETRA,
    DATO_RAZON_SOCIAL,
    DATO_DEPARTAMENTO,
    DATO_DISCRIMINANTE,
    DATOS_IDENTIFICACION
};

// Their labels (Etiqueta_N): the legal form's, the identifier's and the
// classification's, then two more: the wizard steps' notes above the list
// and above the field typed instead, or the modification screen's labels of
// the corporate name and the department.
enum EtiquetaIdentificacion {
    ETIQUETA_FJ = 0,
    ETIQUETA_NIF,
    ETIQUETA_CLASIFICACION,
    ETIQUETA_TERCERA,
    ETIQUETA_CUARTA,
    ETIQUETAS_IDENTIFICACION
};

// Where the first row of a strip stands: the legal-form letter's field, the
// identifier's label and the identifier.
struct FilaIdentificador {
    int fila;
    int xCampo;
    int xEtiquetaNif;
    int xCampoNif;
};

// The strip of the wizard steps.
constexpr FilaIdentificador IDENTIFICADOR_PASO{120, 1920, 2640, 3840};
constexpr int FILA_2_PASO = 600;

// Children of `padre` named as the screens' tests and code find them.
CaptionBar* Crear_Barra(QWidget* padre, const char* nombre);
QLabel* Crear_Etiqueta(QWidget* padre, int indice);  // Etiqueta_N
QLineEdit* Crear_Dato(QWidget* padre, int indice);   // Dato_N
// Boton_0 to Boton_N-1: never the default button, 100 pixels wide at least.
void Crear_Botones(QWidget* padre, QPushButton** botones, int cuantos);

// The strip of a wizard step, two rows high, with Etiqueta_0 to Etiqueta_4:
// the first three in the strip, the last two on the screen, wrapping (they
// stand over and under the list).
QWidget* Crear_Franja_Paso(QWidget* pantalla, QLabel** etiquetas);

// The fields Dato_0 to Dato_5 as the identification screens show them: the
// letters and the identifier centred, every one in bold, the discriminant
// (Dato_5) hidden, the letter named for what it is. A field a screen does not
// have is null.
void Preparar_Datos(QLineEdit** datos);

// The first row: the legal-form letter and its label from the left edge, the
// identifier with its label, and the identifier's letter right after it.
void Colocar_Identificador(QLabel** etiquetas, QLineEdit** datos, const FilaIdentificador& posiciones);
// Without a legal-form letter (a self-employed person) the identifier and its
// letter take the place of the letter's field.
void Acercar_Identificador(QLabel** etiquetas, QLineEdit** datos, const FilaIdentificador& posiciones);
// A label from the left edge and its field, 7500 wide, at `xCampo`.
void Colocar_Fila(QLabel* etiqueta, QWidget* campo, int fila, int xCampo);
// The labels placed above name their fields (QLabel::setBuddy), so that the
// field is announced by its label's text.
//
// Once the captions are in (in either language, any font): each shown label
// that would run into its field gets the room it needs, and everything at or
// right of that field in the strip moves right with it, keeping the columns.
void Dar_Sitio_A_Etiquetas(QLabel* const* etiquetas, std::initializer_list<std::pair<int, QWidget*>> campos);

// The screen's column: flush with the edges but 8 pixels at the bottom.
QVBoxLayout* Crear_Columna(QWidget* pantalla);
// The footer: buttons at the left, room, buttons at the right.
QHBoxLayout* Crear_Pie(const std::vector<QPushButton*>& izquierda, const std::vector<QPushButton*>& derecha);
// Tab moves through the widgets in this order.
void Encadenar_Tabulacion(const std::vector<QWidget*>& orden);

// The widgets of a wizard step, top to bottom.
struct PiezasPaso {
    CaptionBar* barraPaso;
    CaptionBar* barraIdentificacion;
    QWidget* identificacion;  // the strip
    CaptionBar* barraRelacion;
    QLabel* notaRelacion;     // over the list
    DataGrid* relacion;       // GridENT
    QPushButton* seleccionar;
    QPushButton* nueva;
    QLabel* notaCampo;        // under the list
    CaptionBar* barraCampo;
    QLineEdit* campo;         // typed instead of picked from the list
    QPushButton* volver;      // back to the list
    std::vector<QPushButton*> pieIzquierda;
    std::vector<QPushButton*> pieDerecha;
};

// Lays the step out on `pantalla`. Tab goes through `primeros` (the fields of
// the strip that take part), the list, Seleccionar, Nueva, the typed field,
// the way back to the list and the footer from left to right.
void Disponer_Paso(QWidget* pantalla, const PiezasPaso& piezas, const std::vector<QWidget*>& primeros = {});

// Opens a screen of this subsystem inside the main window with the focus
// where typing goes (its Activar). A screen that could not be loaded
// (ErrorCarga) is dropped and the entity list comes back, after `avisar`
// where the screen itself must say why.
template <class Pantalla>
void Abrir_Pantalla(void (*avisar)() = nullptr)
{
    Anfitrion* ventana = VentanaPrincipal();
    if (!ventana)
        return;
    auto* pantalla = new Pantalla;
    if constexpr (requires { pantalla->ErrorCarga(); }) {
        if (pantalla->ErrorCarga()) {
            delete pantalla;
            if (avisar)
                avisar();
            ventana->VolverALista();
            return;
        }
    }
    ventana->AbrirPantalla(pantalla);
    pantalla->Activar();
}

// Catalogue texts on a row of widgets (labels or buttons), in order.
template <class T>
void Rotular(T* const* widgets, std::initializer_list<int> claves)
{
    int i = 0;
    for (int clave : claves)
        widgets[i++]->setText(Texto(clave));
}

// The register list shows one column only, as wide as the list allows,
// under the catalogue text `titulo` in the language in force.
void Mostrar_Solo_Columna(DataGrid* relacion, const QString& columna, int titulo);
void Ajustar_Columna(DataGrid* relacion, const QString& columna);
// The current row's value of a column of the list, as text.
QString Valor_Relacion(DataGrid* relacion, const char* columna);
