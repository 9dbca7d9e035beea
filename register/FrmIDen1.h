#pragma once
// Step 1 of the new-entity wizard: the type of entity, which fixes the
// legal-form letter. The thirteen options take their captions from
// CONFORJUR in the language in force; the last one is the self-employed
// person, who has no legal-form letter.

#include <QWidget>

class CaptionBar;
class QButtonGroup;
class QPushButton;
class QRadioButton;

class FrmIDen1 : public QWidget {
    Q_OBJECT
public:
    // The buttons (Boton_N), in their order.
    enum Boton { BOTON_CANCELAR = 0, BOTON_SIGUIENTE, NUMERO_BOTONES };
    static constexpr int OPCIONES = 13;
    static constexpr int AUTONOMOS = 12;  // the option without legal-form letter

    explicit FrmIDen1(QWidget* padre = nullptr);

    // Opens the step inside the main window; when CONFORJUR cannot be read it
    // goes straight back to the entity list (the library has said why).
    static void Mostrar();

    bool ErrorCarga() const { return mbErrorCarga; }
    // The focus once the screen shows.
    void Activar();
    QRadioButton* TIPENT(int indice) const { return tipent_[indice]; }
    QPushButton* Boton(int indice) const { return boton_[indice]; }

private:
    void Inicializar_Pantalla();
    bool Cargar_Tipos();
    bool Validar_Tipo();
    void Cancelar();
    void Siguiente();

    CaptionBar* barraPaso_;
    CaptionBar* barraTipo_;
    QRadioButton* tipent_[OPCIONES];
    QButtonGroup* grupo_;
    QPushButton* boton_[NUMERO_BOTONES];
    int miTipoElegido = -1;
    bool mbErrorCarga = false;
};
