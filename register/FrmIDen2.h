#pragma once
// Step 2 of the new-entity wizard: the tax identifier and, for the legal
// forms that have one, the classification. The identifier is looked up in
// the register of earlier years; the user either picks the entity found
// there (its earlier data are carried over) or declares a new entity by
// typing its corporate name. Public bodies (P, Q, S) go on to the
// department step; every other legal form is written here.
//
// Modes: searching (identifier editable, corporate name empty), picked
// (gbEntidadSeleccionada: the register's name shown) and new
// (gbEntidadNueva: identifier locked, corporate name editable).

#include <QWidget>

#include <functional>
#include <optional>

#include "shell/DisposicionIDen.h"
#include "shell/ModVal.h"
#include "tarvolib/Registros.h"

class CaptionBar;
class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the identification steps share.

// The body padded on the left with zeros to 8 characters when it is a
// number; any other body unchanged.
QString Rellenar_Ceros(const QString& cuerpo);

// The stored 9-character form: "0" and the body for an entity without
// legal-form letter, a blank and the body otherwise.
QString NIF_Almacenado(const QString& fj, const QString& cuerpo);

// True for the public bodies, which choose a department (P, Q, S).
bool Forma_Con_Departamento(const QString& fj);

// True for the legal forms that have a classification (G, Q, S).
bool Forma_Con_Clasificacion(const QString& fj);

// Fills the list with the classifications of the legal form, as
// "letter.-description" in the language in force. False when they could not
// be read (the library has said why).
bool Cargar_Clasificaciones(QComboBox* lista, const QString& fj);

// Chooses the classification whose letter is `fje`; none found, the choice
// stays as it is.
void Seleccionar_Clasificacion(QComboBox* lista, const QString& fje);

// Writes the entity of the application state to the working database:
// as new (general data, an empty contact, the documents of its legal form,
// its row in the register) or carried over from the register (its register
// data, contact, representatives, activities, bank accounts, and the
// documents of its legal form). True when the general data were written.
bool Crear_Entidad(bool nueva, T_clsDG& registro, T_clsPC& contacto);

// How the wizard finishes: the identifier of `nif` padded with zeros (the
// field shows it too) goes to the application state in its stored form, with
// the discriminant (worked out for a new entity, `discriminante` otherwise);
// `completar` sets the rest of the state; then the entity is written
// (Crear_Entidad) unless the working database holds it already (5012) or
// cannot say. When the entity could not be written, says so (5040). A
// written entity has its completeness checked (one taken over may be
// complete at once); the caller hands its key (Entidad_Actual) to the list,
// which selects it. False when the wizard stays, with gsNIF back on the bare
// body.
bool Terminar_Alta(QLineEdit* nif, bool nueva, const QString& discriminante, const std::function<void()>& completar,
                   T_clsDG& registro, T_clsPC& contacto);

class FrmIDen2 : public QWidget {
    Q_OBJECT
public:
    // The buttons (Boton_N), in their order.
    enum Boton {
        BOTON_ANTERIOR = 0,
        BOTON_CANCELAR,
        BOTON_SIGUIENTE,
        BOTON_ACEPTAR,
        BOTON_SELECCIONAR,
        BOTON_NUEVA,
        BOTON_VOLVER,
        NUMERO_BOTONES
    };
    explicit FrmIDen2(QWidget* padre = nullptr);

    // Opens the step inside the main window; when it cannot be loaded, says
    // so (5005) and goes back to the entity list.
    static void Mostrar();

    bool ErrorCarga() const { return mbErrorCarga; }
    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }
    QComboBox* ClaEnt() const { return claEnt_; }
    DataGrid* GridENT() const { return gridENT_; }

    // Focus, mode and the fields' leave checks once the screen shows.
    void Activar();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Inicializar_Pantalla();
    void Disponer_Por_Forma();

    bool Es_Persona() const;
    bool Es_Publica() const;
    void Bloquear_Identificador(bool bloqueado);
    void Vaciar_Relacion();
    void Ajustar_Relacion();

    // The leave checks of the number and of its letter; false holds the focus.
    bool Salir_Identificador(bool haciaLetra);
    bool Salir_Letra(bool haciaIdentificador);
    bool Comprobar_Persona(bool dejandoPar);
    void Rechazar_Identificador();
    // `avisarLetra`: a person's letter that does not match says 5008.
    bool Validar_NIF(bool avisarLetra = false);
    void Buscar_Entidades_Registro();
    // What a register search looks for: legal form and identifier body.
    QString Busqueda() const;

    void Seleccionar();
    void Nueva();
    void Volver_A_Relacion();
    void Anterior();
    void Cancelar();
    bool Validar_Datos();
    QString Clasificacion_Elegida() const;
    void Siguiente();
    void Aceptar();
    // Back to the list, on `nueva` (the entity just made) when given.
    void Cerrar_A_Lista(const std::optional<ClaveEntidad>& nueva = std::nullopt);

    CaptionBar* barraPaso_;
    CaptionBar* barraIdentificacion_;
    CaptionBar* barraRelacion_;
    CaptionBar* barraNombre_;
    QLabel* etiqueta_[ETIQUETAS_IDENTIFICACION];
    QLineEdit* dato_[DATOS_IDENTIFICACION];
    QComboBox* claEnt_;
    DataGrid* gridENT_;
    QPushButton* boton_[NUMERO_BOTONES];

    bool mbErrorCarga = false;
    QString busquedaElegida_;  // the register search the pick was made in
    T_clsDG registro_;
    T_clsPC contacto_;
};
