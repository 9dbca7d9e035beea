#pragma once
// The frame of the data wizard's seven steps, written once.
//
// A step is a class derived from PantallaAsistente (a list screen from
// PantallaLista, a form screen from PantallaFormulario) and a row of the
// navigation table in Asistente.cpp, whose `crear` names the class:
//     {3, "FrmDat03", 567, false, 2, 4, true, AlVolver::Preguntar, Crear<FrmDat03>},
// A step whose `crear` is still null sends the user back to the entity list.
//
// The frame gives every step, top to bottom: BarraEntidad (entity and
// department), BarraPaso (" n / 7 " and the step's name, " * " on the steps
// that need at least one row), Marco() for the screen's own content, and the
// navigation buttons "<< Anterior", "Pantalla principal", "Siguiente >>".
// The buttons are the array Boton: 0 Anterior, 1 Siguiente (when the step has
// one), then the screen's own buttons (`botonesPropios`, e.g. Recuperar,
// which the screen lays out itself), and Pantalla principal last.
//
// What a step provides (all optional):
//   Cargar()        reads its data once the screen shows (form: Cargar_Datos;
//                   list: the list's load)
//   Hay_Cambios()   unsaved edits, asked about on Pantalla principal
//   Grabar_Datos()  writes the edits; false keeps the user on the screen (or
//                   has left the wizard: the entity has gone)
//   Primer_Campo()  where the focus goes when the screen opens
// The navigation itself (when to write, when to ask question 5045, where to
// go) follows the table; a step never closes itself in another way.
//
// Elsewhere:
//   Mostrar_Paso(n)               opens step n as the one wizard screen
//   Volver_Pantalla_Principal()   closes it, runs the completeness check and
//                                 shows the entity list on the entity chosen
//   Crear_Asterisco / Crear_Leyenda   the required-field marker and legend
//
// The other shared parts of the wizard:
//   FormularioAsistente.h  form steps: fields bound to record members
//   ListaAsistente.h       list steps: the list side of the item dialogs
//   DialogoElemento.h      add / modify / delete dialogs
//   DialogoBusqueda.h      lookups on a searchable list
//   FrmBuMun.h             the municipality search and EnlaceMunicipio, the
//                          municipality field with its button and labels
//   Consultas.h            a step's list bound to the library operation
//                          that reads it (Lector_Entidad)
//   ModVal.h               the completeness check

#include <QWidget>

#include <vector>

class CaptionBar;
class QFrame;
class QLabel;
class QPushButton;
class PantallaAsistente;

// What "Pantalla principal" does before leaving the wizard.
enum class AlVolver {
    Directo,    // nothing pending (list screens)
    Preguntar,  // unsaved-changes question 5045 when Hay_Cambios
    Grabar,     // Grabar_Datos without asking (the documents' grid)
};

struct PasoAsistente {
    int paso;                 // 1 to 7
    const char* pantalla;     // the screen's class
    int nombre;               // catalogue key of the step's name
    bool obligatorio;         // " * " after the name: the step needs at least one row
    int anterior;             // the step "Anterior" opens; 0 leaves the wizard
    int siguiente;            // the step "Siguiente" opens; 0: the step has no Siguiente
    bool grabaAlNavegar;      // Anterior and Siguiente run Grabar_Datos first
    AlVolver alVolver;
    PantallaAsistente* (*crear)();  // null while the screen does not exist
};

inline constexpr int PASOS_ASISTENTE = 7;

template <class T>
PantallaAsistente* Crear()
{
    return new T;
}

// The row of step `paso` (1 to 7).
const PasoAsistente& Paso_Asistente(int paso);

// Closes the wizard screen that is open, if any, and opens step `paso` in the
// main window; a step that does not exist yet leaves the wizard instead, and
// so does an entity that has gone (deleted by another user, also before the
// wizard was entered from a list not yet refreshed): the user is told, and
// no step shows that could then write for it.
void Mostrar_Paso(int paso);

// The wizard screen that is open (null when none).
PantallaAsistente* Pantalla_Asistente();

// The way back to the entity list, from any step: closes the wizard screen,
// runs the completeness check (ModVal), shows the list on the entity the user
// chose there, enables the toolbar and clears the status panel.
void Volver_Pantalla_Principal();

// The entity has gone (somebody deleted it meanwhile): says so, and the
// wizard goes back to the entity list.
void Entidad_Desaparecida();

class PantallaAsistente : public QWidget {
    Q_OBJECT
public:
    // Builds the frame of step `paso` with `botonesPropios` buttons of the
    // screen's own between the navigation buttons of the array.
    explicit PantallaAsistente(int paso, int botonesPropios = 0, QWidget* padre = nullptr);

    int Numero_Paso() const { return paso_; }
    const PasoAsistente& Paso() const { return Paso_Asistente(paso_); }

    CaptionBar* BarraEntidad() const { return barraEntidad_; }
    CaptionBar* BarraPaso() const { return barraPaso_; }
    QFrame* Marco() const { return marco_; }
    QPushButton* Boton(int indice) const { return boton_.at(static_cast<size_t>(indice)); }
    int Botones() const { return static_cast<int>(boton_.size()); }
    QPushButton* BotonAnterior() const { return boton_.front(); }
    QPushButton* BotonSiguiente() const;  // null on a step without one
    QPushButton* BotonPantallaPrincipal() const { return boton_.back(); }
    // The screen's own button `n` (0-based), as numbered in Boton.
    QPushButton* BotonPropio(int n) const;

    virtual void Cargar() {}
    virtual bool Hay_Cambios() const { return false; }
    virtual bool Grabar_Datos() { return true; }
    virtual QWidget* Primer_Campo() const { return nullptr; }

    // The navigation buttons' actions.
    void Anterior();
    void Siguiente();
    void Pantalla_Principal();

private:
    void Ir_A(int paso);

    int paso_;
    CaptionBar* barraEntidad_;
    CaptionBar* barraPaso_;
    QFrame* marco_;
    std::vector<QPushButton*> boton_;
};

// The required-field marker: a bold 12-point "*" named `nombre`.
QLabel* Crear_Asterisco(QWidget* padre, const QString& nombre);

// The legend "* Dato obligatorio" as one row: Asterisco_<indiceAsterisco> and
// Etiqueta_<indiceEtiqueta> (bold, catalogue text 6007).
QWidget* Crear_Leyenda(QWidget* padre, int indiceEtiqueta, int indiceAsterisco = 0);
