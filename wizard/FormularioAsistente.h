#pragma once
// The form steps of the wizard (registered office, tax address, notification
// contact): text fields bound to the members of a record that the screen
// reads when it opens and saves when the user moves to another step.
//
// A form screen holds its record three times (RegistrosFormulario): as read,
// as to be written, and as a refused save found it. It binds each field to
// its member once and says how the record is read and saved:
//     Enlazar(dato_[0], registro_(&T_clsDG::DAGEDOMSOCIAL));
//     Lectura Leer_Registro() override;           // the library's read
//     Cod_Grabacion Escribir_Registro() override; // the library's save of changes
//     bool Comprobar_Campos() override;           // the fields' checks, again
// From that table follow Cargar_Datos, Hay_Cambios, Grabar_Datos and (in the
// frame) the unsaved-changes question.
//
// Several people may work on one entity at once, so a save writes only the
// fields this screen changed, and only where nobody else changed them since
// the screen read them. When somebody did, the user is asked, naming the
// fields and what they hold now: yes writes the user's text over it, no shows
// the other user's values and saves nothing (the screen stays). An entity
// that has gone (deleted from the list by somebody else) is never written
// again: the user is told and goes back to the entity list.
//
// Before anything is written the fields' own checks run again (the
// municipality code, the DNI and its letter), whichever button saves: a
// value they refuse is never stored and the screen stays.
//
// A record that could not be read is never written: the screen then keeps
// the typed text and says that nothing was saved.

#include <string>
#include <vector>

#include "shell/Campos.h"
#include "tarvolib/Registros.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/Asistente.h"

class EnlaceMunicipio;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// A field's member in each of a form screen's records.
struct MiembroRegistro {
    std::string* leido;   // as read (what a save compares with)
    std::string* nuevo;   // as to be written
    std::string* actual;  // as a refused save found it stored
    int ancho = 0;        // the most characters its column holds (0: no limit)
};

template <class R>
struct RegistrosFormulario {
    R leido;
    R nuevo;
    R actual;

    MiembroRegistro operator()(std::string R::*miembro)
    {
        return {&(leido.*miembro), &(nuevo.*miembro), &(actual.*miembro), AnchoCampo(miembro)};
    }
    // After a read: nothing to write yet.
    void Leido() { nuevo = leido; }
};

// What a form screen's read found.
enum class Lectura {
    Leida,     // the record is read
    Fallida,   // it could not be read (the library has said why)
    SinEntidad // the entity has gone
};

// The current entity's TBBSDAGE row through the library, as the form steps
// read it (working database, no department); false when the library could
// not (it has said why).
bool Recuperar_Entidad_Actual(T_clsDG& registro);
// The form steps' read of it, telling an entity that has gone.
Lectura Leer_Entidad_Actual(T_clsDG& registro);
// Their save of the fields changed (Grabar_Cambios_Entidad).
Cod_Grabacion Grabar_Cambios_Entidad_Actual(RegistrosFormulario<T_clsDG>& registro);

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
    // each field was given; then Despues_De_Cargar. An entity that has gone
    // is said so, and the wizard goes back to the entity list.
    void Cargar_Datos();
    void Cargar() override { Cargar_Datos(); }

    // True when some bound field differs from the text it was given on
    // loading (exact comparison, letter case included).
    bool Hay_Cambios() const override;

    // With changes: runs the fields' checks, then saves the changed fields
    // (see above). False (the screen stays, with its text) when the record
    // was not read, a check refused, the library refused the write, the user
    // kept another user's values, or the entity has gone (the wizard has then
    // gone back to the entity list).
    bool Grabar_Datos() override;

    // Whether the record was read when the screen opened.
    bool Lectura_Correcta() const { return mbLeido; }

    QWidget* Primer_Campo() const override;

protected:
    // Makes field Dato_<indice> in the frame, of that maximum length and
    // keystroke filter, bound to `miembro`.
    // A field as wide as its column.
    QLineEdit* Crear_Campo(int indice, MiembroRegistro miembro, FiltroCampo filtro);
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
                        const MiembroRegistro (&miembros)[BloqueDomicilio::CAMPOS]);
    // A part of the frame (`contenedor`: the frame itself or a box in it)
    // headed by the hint Etiqueta_<indiceIndicacion> with catalogue text
    // `claveIndicacion` (bold, blue, centred) with the button `recuperar`
    // ("Recuperar") at its top right, and the legend under its fields. Returns
    // the grid for the fields.
    QGridLayout* Crear_Apartado(QWidget* contenedor, int indiceIndicacion, int claveIndicacion, QPushButton* recuperar,
                                QWidget* leyenda);

    void Enlazar(QLineEdit* campo, MiembroRegistro miembro);
    // Whether the field differs from the text it was given on loading.
    bool Cambiado(const QLineEdit* campo) const;
    // The municipality check of `campo` before a save, when its code was
    // changed; a refusal has said why and put the focus into the field.
    bool Comprobar_Municipio_Cambiado(QLineEdit* campo, EnlaceMunicipio* enlace);

    // Reads the record as read (`leido`) and leaves `nuevo` equal to it.
    virtual Lectura Leer_Registro() = 0;
    // Saves what `nuevo` changed from `leido`; on Cambiado `actual` holds
    // the stored row.
    virtual Cod_Grabacion Escribir_Registro() = 0;
    // The fields' own checks before a save; a refusal has told the user and
    // placed the focus.
    virtual bool Comprobar_Campos() { return true; }
    // After the fields were filled from the record (on loading, and when a
    // save showed another user's values).
    virtual void Despues_De_Cargar() {}

private:
    void Colocar_Rotulo(QGridLayout* rejilla, int fila, QLabel* etiqueta, QLineEdit* campo, bool obligatorio);

    struct Enlace {
        QLineEdit* campo;
        MiembroRegistro miembro;
        QString cargado;  // the text the field was given on loading
    };
    // What a save refused because somebody else changed it: asks the user.
    // True to save again over it; false when the other values are kept
    // (they are shown, the screen stays).
    bool Resolver_Cambio_Ajeno();
    // The name the user knows a field by: its label, or its accessible name.
    QString Nombre_Campo(const QLineEdit* campo) const;

    std::vector<Enlace> enlaces_;
    bool mbLeido = false;
};
