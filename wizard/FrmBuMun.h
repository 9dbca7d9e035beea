#pragma once
// The municipality search: municipalities of TBBSMUNI (auxiliary database)
// whose name and province contain the texts typed, ordered by province and
// name. Seleccionar hands the chosen one back through gbMunElegido,
// gsMunCodigo, gsMunNombre and gsMunProvincia.
//
// EnlaceMunicipio ties a screen's municipality field to its search button
// BotonMun and the labels LblMUNICIPIO and LblPROVINCIA, for every screen
// that takes a municipality code (registered office, tax address,
// notification address).

#include <QObject>

#include "wizard/DialogoBusqueda.h"

class QLabel;
class QLineEdit;
class QToolButton;

// The label beside a code that shows what it stands for (a municipality's
// name or province, a bank's name), in bold dark blue, named `nombre`.
QLabel* Etiqueta_Municipio(QWidget* pantalla, const char* nombre);

class FrmBuMun : public DialogoBusqueda {
    Q_OBJECT
public:
    explicit FrmBuMun(QWidget* padre = nullptr);

    QLineEdit* TxtMunicipio() const { return Filtro(0); }
    QLineEdit* TxtProvincia() const { return Filtro(1); }

protected:
    LectorFilas Lector() const override;
    bool Elegir() override;
};

class EnlaceMunicipio : public QObject {
    Q_OBJECT
public:
    // `campo` holds the code; after a choice in the search the focus goes to
    // `siguiente`. The button and both labels are made here, for the screen
    // to lay out.
    EnlaceMunicipio(QLineEdit* campo, QWidget* siguiente, QWidget* pantalla);

    QToolButton* BotonMun() const { return boton_; }
    QLabel* LblMUNICIPIO() const { return municipio_; }
    QLabel* LblPROVINCIA() const { return provincia_; }

    // Shows the name and province of the municipality `codigo`; true when it
    // exists. When it does not (or cannot be read) the labels are cleared and,
    // with `mensajes`, message 5020 says so. The field keeps its text.
    bool Buscar_Municipio(const QString& codigo, bool mensajes);

    // The check when the field is left: empty clears the labels; not all
    // digits (5021) or not five of them (5022) or an unknown code (5020)
    // refuse, keeping the code.
    bool Comprobar_Municipio();

    // BotonMun: the search, and its choice into the field and the labels.
    void Elegir_Municipio();

private:
    void Mostrar(const QString& municipio, const QString& provincia);

    QLineEdit* campo_;
    QWidget* siguiente_;
    QToolButton* boton_;
    QLabel* municipio_;
    QLabel* provincia_;
};
