#pragma once
// The export dialog, opened modally by the entity list's Exportar for a
// complete entity: the user picks the removable medium or the folder on the
// hard disk (shown in full below the options) and Aceptar runs that export,
// whose messages tell the outcome; the dialog then closes in every case.
// Cancelar closes it without exporting.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class FrmTiEnv : public QDialog {
    Q_OBJECT
public:
    static constexpr int ANCHO = 529;  // 7935 twips
    static constexpr int ALTO = 237;   // 3555 twips, more when the texts need it

    explicit FrmTiEnv(QWidget* padre = nullptr);

    QRadioButton* TipoGen(int indice) const { return tipoGen_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }
    // The wrapped caption of an option.
    QLabel* TextoOpcion(int indice) const { return textoOpcion_[indice]; }

private:
    void Inicializar_Pantalla();
    void Aceptar();

    QRadioButton* tipoGen_[2];
    QLabel* textoOpcion_[2];
    QLabel* etiqueta_[1];
    QPushButton* boton_[2];
};
