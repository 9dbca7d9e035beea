#pragma once
// The report file of the report control (controls/Informe.h describes its
// format), read into its tables and a tree of text, fields and repeated
// blocks.

#include <QString>

#include <set>
#include <vector>

#include "controls/Informe.h"
#include "tarvolib/Valor.h"

namespace plantilla_informe {

// A plain name: letters, digits and "_", not beginning with a digit.
bool EsIdentificador(const QString& texto);

struct CondicionTabla {
    QString columna;
    int tablaRef = -1;  // a column of an earlier table...
    QString columnaRef;
    Valor literal;      // ...or a fixed value
};

struct OrdenTabla {
    QString columna;
    bool descendente = false;
};

struct TablaInforme {
    QString nombre;  // as fields and the selection call it, in capitals
    QString tabla;   // in the database
    int origen = 0;
    std::vector<CondicionTabla> donde;
    std::vector<OrdenTabla> orden;
    std::set<QString> columnasUsadas;  // by fields and joins, in capitals
};

struct Nodo {
    enum class Tipo { Texto, Campo, Bloque };
    Tipo tipo = Tipo::Texto;
    QString texto;  // the text, or the field as written
    int tabla = -1;
    QString columna;  // in capitals
    std::vector<Nodo> hijos;
};

struct Plantilla {
    std::vector<TablaInforme> tablas;
    std::vector<Nodo> cuerpo;

    int Indice(const QString& nombre) const
    {
        const QString buscado = nombre.toUpper();
        for (size_t i = 0; i < tablas.size(); ++i)
            if (tablas[i].nombre == buscado)
                return static_cast<int>(i);
        return -1;
    }
};

// Reads the report file's text into `plantilla`. On failure (SinCampos or
// PlantillaErronea) `donde` gets the piece that is wrong, as written; more
// tables than Informe::TABLAS_MAXIMAS are DemasiadasTablas and blocks nested
// deeper than Informe::PROFUNDIDAD_MAXIMA AnidamientoExcesivo, with the limit
// in `donde`.
Informe::Error LeerPlantilla(QString texto, Plantilla& plantilla, QString& donde);

}  // namespace plantilla_informe
