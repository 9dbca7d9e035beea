#pragma once
// Picks one of the entity's representatives (TBBSREPR of the working
// database, ordered by DNI) for the notification contact of step 4. The list
// is loaded on opening; Seleccionar hands the row back through gbReprElegido,
// gsReprElegidoNombre, gsReprElegidoDNI and gsReprElegidoLetra, and refuses a
// row without DNI (title 6001, message 5014). With no rows it does nothing.

#include "wizard/DialogoBusqueda.h"

class FrmREPR : public DialogoBusqueda {
    Q_OBJECT
public:
    // Columns of GridRE, in the order of the query.
    enum Columna { COL_NOMBRE = 1, COL_DNI, COL_LETRA };

    explicit FrmREPR(QWidget* padre = nullptr);

protected:
    LectorFilas Lector() const override;
    bool Elegir() override;
};
