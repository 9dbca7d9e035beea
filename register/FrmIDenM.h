#pragma once
// Changes the identification of a recorded entity: its classification, its
// corporate name and its department. The legal-form letter, the NIF and the
// discriminant identify the entity and are only shown. What can be changed
// depends on the legal-form letter:
//
//   (none, self-employed)  name; the NIF is shown with its DNI letter
//   G                      classification and name
//   P                      name and department (required)
//   S, Q                   classification, name and department (required)
//   any other              name
//
// Aceptar writes the three values with one update of TBBSDAGE (of the row
// stored without the NIF prefix when that is how it is stored); when no row
// matches, it says so (5040) and the screen stays with the edits.

#include <QWidget>

#include "shell/DisposicionIDen.h"

class CaptionBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmIDenM : public QWidget {
    Q_OBJECT
public:
    // The buttons (Boton_N), in their order.
    enum Boton { BOTON_CANCELAR = 0, BOTON_ACEPTAR, NUMERO_BOTONES };
    explicit FrmIDenM(QWidget* padre = nullptr);

    // Opens the screen inside the main window for the entity of the
    // application state (as the entity list leaves it: gsNIF the bare body).
    static void Mostrar();

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }
    QComboBox* ClaEnt() const { return claEnt_; }

    // The focus once the screen shows: on the first value that can change.
    void Activar();

private:
    void Poner_Textos();
    void Disponer_Por_Forma();
    bool Comprobar_Obligatorios();
    bool Grabar_Entidad();
    void Aceptar();
    void Cerrar();

    CaptionBar* barraTitulo_;
    CaptionBar* barraIdentificacion_;
    QLabel* etiqueta_[ETIQUETAS_IDENTIFICACION];
    QLineEdit* dato_[DATOS_IDENTIFICACION];
    QComboBox* claEnt_;
    QPushButton* boton_[NUMERO_BOTONES];
};
