#pragma once
// The form steps of the wizard (registered office, tax address, notification
// contact): text fields bound to the members of a record that the screen
// reads when it opens and writes back when the user moves to another step.
//
// A form screen binds each field to its member once, names the record's key
// members, and says how the record is read and written:
//     Enlazar(dato_[0], &registro_.DAGEDOMSOCIAL);
//     Enlazar_Clave(&registro_.DAGEFJ, &registro_.DAGENIF, &registro_.DAGEDISCRI);
//     bool Leer_Registro() override;      // the library's read
//     bool Escribir_Registro() override;  // the library's write
// From that table follow Cargar_Datos, Hay_Cambios, Grabar_Datos and (in the
// frame) the unsaved-changes question.
//
// A record that could not be read is never written: writing it would blank
// the entity's row. The screen then keeps the typed text and says that
// nothing was saved.

#include <string>
#include <vector>

#include "shell/Campos.h"
#include "tarvolib/Registros.h"
#include "wizard/Asistente.h"

class EnlaceMunicipio;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The current entity's TBBSDAGE row through the library, as the form steps
// read and write it (working database, no department); false when the
// library could not (it has said why).
bool Recuperar_Entidad_Actual(T_clsDG& registro);
bool Grabar_Entidad_Actual(const T_clsDG& registro);

// The address of the tax-address and notification-address steps: address,
// postal code, municipality (with its search button, name and province),
// e-mail, telephone, second telephone and fax.
struct BloqueDomicilio {
    static constexpr int CAMPOS = 7;
    static constexpr int MUNICIPIO = 2;
    QLineEdit* dato[CAMPOS];
    QLabel* etiqueta[CAMPOS + 1];  // the province's label is the fourth
    EnlaceMunicipio* municipio;

    // Tab order: the fields, the search button after the municipality.
    std::vector<QWidget*> Orden() const;
    // Fills the fields from the registered office of `origen` (its web
    // address is not copied) and shows the municipality's name and province.
    void Volcar_Domicilio_Social(const T_clsDG& origen);
};

class PantallaFormulario : public PantallaAsistente {
    Q_OBJECT
public:
    using PantallaAsistente::PantallaAsistente;

    // Reads the record, fills every bound field from it and remembers what
    // each field was given; then Despues_De_Cargar.
    void Cargar_Datos();
    void Cargar() override { Cargar_Datos(); }

    // True when some bound field differs from the text it was given on
    // loading (exact comparison, letter case included).
    bool Hay_Cambios() const override;

    // With changes: copies the changed fields into the record, sets its key
    // from gsFJ, gsNIF and gsDiscriminante and writes it. False (the screen
    // stays, with its text) when the record was not read or the library
    // refused the write.
    bool Grabar_Datos() override;

    // Whether the record was read when the screen opened.
    bool Lectura_Correcta() const { return mbLeido; }

    QWidget* Primer_Campo() const override;

protected:
    // Makes field Dato_<indice> in the frame, of that maximum length and
    // keystroke filter, bound to `miembro`.
    QLineEdit* Crear_Campo(int indice, std::string* miembro, int longitud, FiltroCampo filtro);
    // Label Etiqueta_<indice> with catalogue text `clave`.
    QLabel* Crear_Etiqueta(int indice, int clave);
    // The grid of rows the fields stand in, inside the frame.
    QGridLayout* Crear_Rejilla();
    // A row of the grid: the required-field marker (when `obligatorio`), the
    // label (buddy of the field) and the field, as wide as its length;
    // `junto`, when given, stands right beside the field (a DNI's letter).
    void Colocar_Campo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo, bool obligatorio,
                       QLineEdit* junto = nullptr);
    // The municipality row (field, search button, LblMUNICIPIO) and under it
    // the province row (its label and LblPROVINCIA).
    void Colocar_Municipio(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLabel* etiquetaProvincia,
                           QLineEdit* campo, EnlaceMunicipio* enlace, bool obligatorio);
    // Makes the address block's fields Dato_<primerDato>... bound to
    // `miembros` (in the block's order) and its labels
    // Etiqueta_<primeraEtiqueta>... (catalogue texts 552 to 555 and 557 to
    // 560), and lays them out in `rejilla` from row `fila`. Returns the row
    // after the block.
    int Crear_Domicilio(BloqueDomicilio& bloque, QGridLayout* rejilla, int fila, int primerDato, int primeraEtiqueta,
                        std::string* const (&miembros)[BloqueDomicilio::CAMPOS]);
    // A part of the frame (`contenedor`: the frame itself or a box in it)
    // headed by the hint Etiqueta_<indiceIndicacion> with catalogue text
    // `claveIndicacion` (bold, blue, centred) with the button `recuperar`
    // ("Recuperar") at its top right, and the legend under its fields. Returns
    // the grid for the fields.
    QGridLayout* Crear_Apartado(QWidget* contenedor, int indiceIndicacion, int claveIndicacion, QPushButton* recuperar,
                                QWidget* leyenda);

    void Enlazar(QLineEdit* campo, std::string* miembro);
    void Enlazar_Clave(std::string* fj, std::string* nif, std::string* discriminante);

    virtual bool Leer_Registro() = 0;
    virtual bool Escribir_Registro() = 0;
    virtual void Despues_De_Cargar() {}

private:
    void Colocar_Rotulo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo, bool obligatorio);

    struct Enlace {
        QLineEdit* campo;
        std::string* miembro;
        QString cargado;  // the text the field was given on loading
    };
    std::vector<Enlace> enlaces_;
    std::string* claveFJ_ = nullptr;
    std::string* claveNIF_ = nullptr;
    std::string* claveDiscriminante_ = nullptr;
    bool mbLeido = false;
};
