#pragma once
// The language dialog, opened from the main window's toolbar while the
// entity list shows. ACEPTAR stores the chosen language for the user, puts
// it in force and reloads the entity list; CANCELAR changes nothing.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class FrmIdioma : public QDialog {
    Q_OBJECT
public:
    explicit FrmIdioma(QWidget* padre = nullptr);

    QRadioButton* Idioma(int indice) const { return idioma_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }

private:
    void Inicializar_Pantalla();
    void Aceptar();

    QGroupBox* frameID_;
    QRadioButton* idioma_[2];
    QPushButton* boton_[2];
};
