#pragma once
// The entity list, home screen of the program: every entity of the working
// database, green when its data are complete and dark red when not, and the
// starting point of every action on entities. It is hidden (not unloaded)
// while another screen replaces it, and re-reads the database each time it
// shows again.
//
// What belongs to another subsystem the list asks for by a signal, once the
// current entity is in the application state; the main window connects them.

#include <QWidget>

#include <optional>

#include "shell/ModVal.h"

class CaptionBar;
class DataGrid;
class QGroupBox;
class QHBoxLayout;
class QToolButton;

class FrmEntid : public QWidget {
    Q_OBJECT
public:
    // The buttons (Boton_N), in their order.
    enum Boton {
        BOTON_NUEVA = 0,
        BOTON_MODIFICAR,
        BOTON_BORRAR,
        BOTON_DATOS,
        BOTON_EXPORTAR,
        BOTON_IMPRIMIR,
        NUMERO_BOTONES
    };
    static constexpr int ANCHO = 788;
    static constexpr int ALTO = 502;

    // Grid columns, as clsTARVO::Leer_Entidades reads them: every entity, in
    // the order the database gives them.
    enum Columna {
        COL_FJ = 1,
        COL_NIF = 2,          // the 8-character body
        COL_DISCRIMINANTE = 3,
        COL_RAZON_SOCIAL = 4,
        COL_DEPARTAMENTO = 5,
        COL_FJE = 6,
        COL_COMPLETA = 7,     // DAGEDATOSCOR
    };

    explicit FrmEntid(QWidget* padre = nullptr);

    // Re-reads the list, sets the buttons, selects the entity chosen last
    // (found again by its key: rows move as other users add and delete
    // entities; the first row when it has gone) and puts the focus on the
    // grid (on Nueva when it is empty); runs every time the list shows.
    void Activar();

    DataGrid* Entidades() const { return entidades_; }

    // The current row becomes the current entity: gsFJ, gsNIF (9 characters,
    // with its prefix), gsDiscriminante, gsRazonSocial, gsDepartamento, gsFJE.
    void Tomar_Entidad_Actual();
    // The current row's entity (none without a current row).
    std::optional<ClaveEntidad> Entidad_De_La_Fila() const;
    // The entity the user chose last: the one a button acted on, or the one
    // a screen made. The list comes back on it whenever it shows.
    const std::optional<ClaveEntidad>& Entidad_Elegida() const { return elegida_; }
    // Makes `clave` the chosen entity (one just created or taken over, or
    // the one a list being replaced had selected).
    void Elegir_Entidad(const ClaveEntidad& clave) { elegida_ = clave; }
    QToolButton* Boton(int indice) const { return boton_[indice]; }
    CaptionBar* BarraSeleccion() const { return barraSeleccion_; }

signals:
    // The data wizard for the current entity; the list is already hidden.
    void Pide_Datos_Entidad();
    // The export of the current entity (a modal dialog over the list).
    void Pide_Exportacion();
    // The summary of this entity in the print preview.
    void Pide_Resumen(const ClaveEntidad& clave);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Inicializar_Pantalla();
    // The width the row of buttons needs, frames included.
    int Ancho_Botones() const;
    void Cargar_Entidades();
    void Actualizar_Seleccion();
    // What the current row's entity lacks, as BarraSeleccion says it: empty
    // when it lacks nothing; nothing when no entity is selected.
    std::optional<QString> Texto_Faltan();
    // The current row's entity lacks nothing but shows incomplete: its flag
    // is corrected, the list read again and the selection evaluated again.
    // False when the flag could not be written.
    bool Corregir_Completa();
    bool Comprobar_Seleccion();
    QString Columna(int columna) const;
    QString NIF_Almacenado() const;  // the current row's NIF with its prefix
    ClaveEntidad Clave_De_La_Fila(int fila) const;
    // The current row's entity becomes the chosen one (nothing without a row).
    void Recordar_Elegida();
    // Makes the chosen entity's row current; false when it is not on the list.
    bool Ir_A_Elegida();
    // The questions before a deletion, naming the current row's entity.
    bool Confirmar_Borrado();

    // The buttons.
    void Nueva();
    void Modificar_Entidad();
    void Borrar_Entidad();
    void Abrir_Datos_Entidad();
    void Exportar();
    void Imprimir();

    bool Eliminar_Entidad(const QString& nif8, const QString& fj, const QString& discriminante);


    CaptionBar* barraTitulo_;
    DataGrid* entidades_;
    CaptionBar* barraSeleccion_;
    QGroupBox* identificacion_;
    QGroupBox* gestion_;
    QHBoxLayout* filaBotones_;
    QToolButton* boton_[NUMERO_BOTONES];
    // The last entity whose missing areas were asked, and the answer, so
    // that a key release after the selection change asks nothing again.
    QString faltanDe_;
    QString faltan_;
    bool corrigiendo_ = false;
    std::optional<ClaveEntidad> elegida_;
};
