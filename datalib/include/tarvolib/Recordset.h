#pragma once
// The rows of one query, read in full when the recordset opens (keyset
// behaviour): the record count is known at once, BOF and EOF are both true on
// an empty result, and rows of a single table can be changed in place or
// appended (AddNew, AsignarCampo, Update). Every value reaches the engine as
// a bound parameter.

#include <memory>
#include <string>
#include <vector>

#include "tarvolib/Conexion.h"
#include "tarvolib/AlmacenFilas.h"
#include "tarvolib/Valor.h"

class Recordset {
public:
    Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool Abierto() const { return abierto_; }

    // Position. The current row is 1-based; 0 means before the first row.
    bool Bof() const;
    bool Eof() const;
    long RecordCount() const { return static_cast<long>(filas_.Contar()); }
    long AbsolutePosition() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Move(long posicion);  // to row `posicion` (1-based)

    // Columns, found by name without regard to case.
    int FieldCount() const { return static_cast<int>(columnas_.size()); }
    std::string NombreCampo(int indice) const;
    std::string TipoDeclarado(int indice) const;
    int IndiceCampo(const std::string& nombre) const;  // -1 when absent

    // Value of a column in the current row (Null when there is none).
    Valor Campo(int indice) const;
    Valor Campo(const std::string& nombre) const;

    // Changing rows: AddNew starts a new row, AsignarCampo sets a column of
    // the current (or new) row, Update stores it. A store that fails is
    // discarded: the row keeps what it held before, and the answer is false.
    void AddNew();
    bool AsignarCampo(const std::string& nombre, const Valor& valor);
    bool Update();
    void CancelUpdate();
    bool EditandoFila() const { return editando_; }

    void Close();

    const ErrorMotor& UltimoError() const { return ultimoError_; }

    // All rows at once: to look at in place, or handed over whole (the
    // recordset then closes, without copying a row): what grids do.
    const AlmacenFilas& Contenido() const { return filas_; }
    AlmacenFilas EntregarFilas();
    // A copy of every row as plain values, for small results.
    std::vector<std::vector<Valor>> Filas() const;

private:
    friend class clsAdo05;
    bool Abrir(const ConexionADO& conexion, const std::string& sql, const std::vector<Valor>& parametros);

    struct Columna {
        std::string nombre;
        std::string tipoDeclarado;
        std::string baseOrigen;   // "main" or an attached database; empty for expressions
        std::string tablaOrigen;  // empty for expressions
        std::string columnaOrigen;
    };

    bool Fallo(int numero, const std::string& descripcion);
    bool PrepararDestino(const std::vector<int>& columnasCambiadas, std::string& base, std::string& tabla,
                         std::vector<int>& columnasClave);
    bool Insertar(const std::vector<int>& cambiadas, const std::string& base, const std::string& tabla);
    bool Actualizar(const std::vector<int>& cambiadas, const std::string& base, const std::string& tabla,
                    const std::vector<int>& clave);

    ConexionADO conexion_;
    std::vector<Columna> columnas_;
    AlmacenFilas filas_;
    long posicion_ = 0;  // 1-based; 0 before the first row, RecordCount()+1 after the last

    bool abierto_ = false;
    bool editando_ = false;
    bool nuevaFila_ = false;
    std::vector<Valor> pendiente_;
    std::vector<bool> cambiado_;
    ErrorMotor ultimoError_;
};

using RecordsetADO = std::shared_ptr<Recordset>;
