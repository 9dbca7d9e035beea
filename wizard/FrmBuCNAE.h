#pragma once
// The activity search: the CNAE 93 codes of TBBSCNAE93 (auxiliary database)
// offered for a choice (CNAE93D1 filled), with the description in the
// language in force (CNAE93DG Spanish, CNAE93DE Basque): the one shown, the
// one the text typed is looked for in (case and accents ignored) and the one
// the list is ordered by. Seleccionar hands the chosen code and both
// descriptions back through gbCnaeElegido, gsCnaeCodigo, gsCnae93DE and
// gsCnae93DG.
//
// Also the look-up of one code that the activity screens share.

#include <optional>

#include "wizard/DialogoBusqueda.h"

class FrmBuCNAE : public DialogoBusqueda {
    Q_OBJECT
public:
    // Columns of GridCNAE, in the order of the query: the description in
    // the language in force, then the other one (hidden).
    enum Columna { COL_CODIGO = 1, COL_DESCRIPCION = 2, COL_OTRA = 3 };

    explicit FrmBuCNAE(QWidget* padre = nullptr);

    QLineEdit* TxtDescrip() const { return Filtro(0); }

    // The search's title in the current language (also the name of the
    // button that opens it).
    static QString Titulo();

protected:
    LectorFilas Lector() const override;
    bool Elegir() override;
};

// The two descriptions of a CNAE 93 code.
struct DescripcionCNAE {
    QString dg;
    QString de;
    // How they show together: CNAE93DG, " - ", CNAE93DE.
    QString Texto() const;
};

// The descriptions of code `codigo` in TBBSCNAE93; nothing when the code is
// not there or could not be read (the connection helper has said why).
std::optional<DescripcionCNAE> Leer_CNAE93(const QString& codigo);
