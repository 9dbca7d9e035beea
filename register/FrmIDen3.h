#pragma once
// Step 3 of the new-entity wizard, for public bodies (P, Q, S): the
// department. One identifier and corporate name stand for several entities
// that differ in their department. The user picks a department of the
// register (carried over with its data) or types a new one (created as a
// new entity with its own "Z" discriminant).

#include <QWidget>

#include <optional>

#include "shell/DisposicionIDen.h"
#include "shell/ModVal.h"
#include "tarvolib/Registros.h"

class CaptionBar;
class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmIDen3 : public QWidget {
    Q_OBJECT
public:
    // The buttons (Boton_N), in their order.
    enum Boton {
        BOTON_ANTERIOR = 0,
        BOTON_CANCELAR,
        BOTON_ACEPTAR,
        BOTON_SELECCIONAR,
        BOTON_NUEVA,
        BOTON_VOLVER,
        NUMERO_BOTONES
    };
    explicit FrmIDen3(QWidget* padre = nullptr);

    // Opens the step inside the main window.
    static void Mostrar();

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }
    DataGrid* GridENT() const { return gridENT_; }
    bool DepartamentoNuevo() const { return mbDepartamentoNuevo; }

    // The focus once the screen shows: never on the locked identification.
    void Activar();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Inicializar_Pantalla();
    void Buscar_Departamentos_Registro();
    void Ajustar_Relacion();

    void Seleccionar();
    void Nueva();
    void Volver_A_Relacion();
    void Anterior();
    void Cancelar();
    bool Validar_Departamento();
    void Aceptar();
    // Back to the list, on `nueva` (the entity just made) when given.
    void Cerrar_A_Lista(const std::optional<ClaveEntidad>& nueva = std::nullopt);

    CaptionBar* barraPaso_;
    CaptionBar* barraIdentificacion_;
    CaptionBar* barraRelacion_;
    CaptionBar* barraDepartamento_;
    QLabel* etiqueta_[ETIQUETAS_IDENTIFICACION];
    QLineEdit* dato_[DATOS_IDENTIFICACION];
    DataGrid* gridENT_;
    QPushButton* boton_[NUMERO_BOTONES];

    bool mbDepartamentoNuevo = false;
    T_clsDG registro_;
    T_clsPC contacto_;
};
