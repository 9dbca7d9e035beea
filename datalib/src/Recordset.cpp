/*
 * Runs a query to completion on open, copying each column's source metadata and every row into
 * memory, then lets the caller move a one-based cursor over that copy and edit it. Position 0 is
 * before the first row and RecordCount()+1 is past the last; Bof and Eof both come from the
 * position. An edit lives in a pending row (pendiente_, with cambiado_ marking the changed
 * columns) that AddNew or the first AsignarCampo starts. Update picks a single source table with
 * PrepararDestino, writes through Insertar or Actualizar, and mirrors the result in the stored
 * rows. Every move, Close and Update ends the pending edit.
 */
#include "tarvolib/Recordset.h"

#include <sqlite3.h>
#include <strings.h>

#include "Enlace.h"
#include "FalloMotor.h"

namespace {

// SQLite gives null where it has no name, for example no source table for an expression column;
// that becomes an empty string, which PrepararDestino reads as not updatable.
std::string TextoColumna(const char* texto) { return texto ? texto : ""; }

// Finalizes a statement whatever way the function is left.
struct Sentencia {
    sqlite3_stmt* st = nullptr;
    ~Sentencia() { sqlite3_finalize(st); }
};

}  // namespace

// Records the error and returns false, so failure paths can end with a single return Fallo(...).
bool Recordset::Fallo(int numero, const std::string& descripcion)
{
    ultimoError_ = {numero, descripcion};
    return false;
}

bool Recordset::Abrir(const ConexionADO& conexion, const std::string& sql, const std::vector<Valor>& parametros)
{
    // Reopening discards the previous result and any pending edit, and clears the last error so
    // that a success leaves none behind.
    Close();
    ultimoError_ = {};
    if (!conexion || !conexion->Abierta())
        return Fallo(SQLITE_MISUSE, "the connection is closed");
    sqlite3* db = conexion->Manejador();

    Sentencia s;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s.st, nullptr);
    if (rc != SQLITE_OK) {
        ultimoError_ = ErrorDe(db, rc);
        return false;
    }
    // Preparation succeeds with a null statement when the text holds only whitespace or comments.
    if (!s.st)
        return Fallo(SQLITE_MISUSE, "the query is empty");
    rc = enlace::Enlazar(s.st, parametros);
    if (rc != SQLITE_OK)
        return Fallo(rc, enlace::Descripcion(rc));

    const int n = sqlite3_column_count(s.st);
    for (int i = 0; i < n; ++i) {
        Columna c;
        c.nombre = TextoColumna(sqlite3_column_name(s.st, i));
        c.tipoDeclarado = TextoColumna(sqlite3_column_decltype(s.st, i));
        c.baseOrigen = TextoColumna(sqlite3_column_database_name(s.st, i));
        c.tablaOrigen = TextoColumna(sqlite3_column_table_name(s.st, i));
        c.columnaOrigen = TextoColumna(sqlite3_column_origin_name(s.st, i));
        columnas_.push_back(std::move(c));
    }
    // The views in fila are refilled at every step, and Agregar is handed them before the next
    // step moves the statement on.
    filas_ = AlmacenFilas(n);
    std::vector<VistaValor> fila(static_cast<size_t>(n));
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        enlace::LeerFila(s.st, fila);
        filas_.Agregar(fila.data());
    }
    // A step error after some rows were read throws away the partial result: the error is taken
    // from the connection first, and then stored on the closed recordset.
    if (rc != SQLITE_DONE) {
        const ErrorMotor error = ErrorDe(db, rc);
        Close();
        ultimoError_ = error;
        return false;
    }
    conexion_ = conexion;
    abierto_ = true;
    // The cursor starts on the first row, or at 0 when the result is empty, which counts as both
    // Bof and Eof.
    posicion_ = filas_.Vacia() ? 0 : 1;
    return true;
}

AlmacenFilas Recordset::EntregarFilas()
{
    // The rows are moved out rather than copied, so afterwards the recordset is closed and empty.
    AlmacenFilas filas = std::move(filas_);
    Close();
    return filas;
}

std::vector<std::vector<Valor>> Recordset::Filas() const
{
    std::vector<std::vector<Valor>> filas;
    filas.reserve(filas_.Contar());
    for (size_t i = 0; i < filas_.Contar(); ++i)
        filas.push_back(filas_.Fila(i));
    return filas;
}

void Recordset::Close()
{
    conexion_.reset();
    columnas_.clear();
    filas_ = AlmacenFilas();
    posicion_ = 0;
    abierto_ = false;
    CancelUpdate();
}

// Example with 3 rows: position 0 is Bof, positions 1 to 3 are rows, and 4 is Eof; an empty result
// is both Bof and Eof at any position.
bool Recordset::Bof() const { return filas_.Vacia() || posicion_ < 1; }
bool Recordset::Eof() const { return filas_.Vacia() || posicion_ > RecordCount(); }

long Recordset::AbsolutePosition() const { return (Bof() || Eof()) ? 0 : posicion_; }

void Recordset::MoveFirst()
{
    CancelUpdate();
    posicion_ = filas_.Vacia() ? 0 : 1;
}

void Recordset::MoveLast()
{
    CancelUpdate();
    // On an empty result this is 0, which is Bof.
    posicion_ = RecordCount();
}

void Recordset::MoveNext()
{
    CancelUpdate();
    // Stops at RecordCount()+1, so calling MoveNext again at Eof stays there.
    if (posicion_ <= RecordCount())
        ++posicion_;
}

void Recordset::MovePrevious()
{
    CancelUpdate();
    if (posicion_ > 0)
        --posicion_;
}

// Only a real row number is accepted; on false the position is unchanged, but the pending edit has
// already been dropped.
bool Recordset::Move(long posicion)
{
    CancelUpdate();
    if (posicion < 1 || posicion > RecordCount())
        return false;
    posicion_ = posicion;
    return true;
}

std::string Recordset::NombreCampo(int indice) const
{
    return indice >= 0 && indice < FieldCount() ? columnas_[static_cast<size_t>(indice)].nombre : std::string();
}

std::string Recordset::TipoDeclarado(int indice) const
{
    return indice >= 0 && indice < FieldCount() ? columnas_[static_cast<size_t>(indice)].tipoDeclarado
                                                : std::string();
}

// Matches names without regard to case; when names repeat, the first column wins; -1 when there is
// no match.
int Recordset::IndiceCampo(const std::string& nombre) const
{
    for (int i = 0; i < FieldCount(); ++i)
        if (strcasecmp(columnas_[static_cast<size_t>(i)].nombre.c_str(), nombre.c_str()) == 0)
            return i;
    return -1;
}

Valor Recordset::Campo(int indice) const
{
    if (indice < 0 || indice >= FieldCount())
        return {};
    // During an edit the pending value is returned even with no current row, for example after
    // AddNew on an empty result.
    if (editando_)
        return pendiente_[static_cast<size_t>(indice)];
    if (Bof() || Eof())
        return {};
    return filas_.Leer(static_cast<size_t>(posicion_ - 1), indice);
}

Valor Recordset::Campo(const std::string& nombre) const { return Campo(IndiceCampo(nombre)); }

// Starts a pending row with every column null and unmarked; Insertar writes only the columns that
// AsignarCampo later marks.
void Recordset::AddNew()
{
    editando_ = true;
    nuevaFila_ = true;
    pendiente_.assign(columnas_.size(), Valor());
    cambiado_.assign(columnas_.size(), false);
}

bool Recordset::AsignarCampo(const std::string& nombre, const Valor& valor)
{
    const int indice = IndiceCampo(nombre);
    if (indice < 0)
        return Fallo(SQLITE_ERROR, "no such column: " + nombre);
    // The first assignment on an existing row copies that row into pendiente_ and starts the edit;
    // later assignments change and mark only the named column.
    if (!editando_) {
        if (Bof() || Eof())
            return Fallo(SQLITE_ERROR, "there is no current row");
        editando_ = true;
        nuevaFila_ = false;
        pendiente_ = filas_.Fila(static_cast<size_t>(posicion_ - 1));
        cambiado_.assign(columnas_.size(), false);
    }
    pendiente_[static_cast<size_t>(indice)] = valor;
    cambiado_[static_cast<size_t>(indice)] = true;
    return true;
}

// Every move and Close call this, so moving away discards unsaved changes.
void Recordset::CancelUpdate()
{
    editando_ = false;
    nuevaFila_ = false;
    pendiente_.clear();
    cambiado_.clear();
}

// Fills base, tabla and clave. Every changed column must come from the same table of the same
// database. With no changed column (a new row of defaults), every column that has a source must
// share one table, and columns without a source are skipped. For an existing row, each primary-key
// column of that table must appear in the result; its result index is appended to clave.
bool Recordset::PrepararDestino(const std::vector<int>& cambiadas, std::string& base, std::string& tabla,
                                std::vector<int>& clave)
{
    // The row goes to the one table that the changed columns come from.
    auto origen = [this](int i) -> const Columna& { return columnas_[static_cast<size_t>(i)]; };
    std::vector<int> candidatas = cambiadas;
    if (candidatas.empty())
        for (int i = 0; i < FieldCount(); ++i)
            candidatas.push_back(i);
    for (int i : candidatas) {
        if (origen(i).tablaOrigen.empty()) {
            if (cambiadas.empty())
                continue;
            return Fallo(SQLITE_ERROR, "column " + origen(i).nombre + " cannot be updated");
        }
        if (tabla.empty()) {
            base = origen(i).baseOrigen;
            tabla = origen(i).tablaOrigen;
        } else if (origen(i).tablaOrigen != tabla || origen(i).baseOrigen != base) {
            return Fallo(SQLITE_ERROR, "the changed columns belong to more than one table");
        }
    }
    if (tabla.empty())
        return Fallo(SQLITE_ERROR, "the recordset cannot be updated");
    if (nuevaFila_)
        return true;

    // An existing row is found again by its primary key, which the query must include.
    sqlite3* db = conexion_->Manejador();
    Sentencia s;
    const std::string sql = "PRAGMA " + enlace::Identificador(base) + ".table_info(" + enlace::Identificador(tabla) + ")";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s.st, nullptr);
    if (rc != SQLITE_OK) {
        ultimoError_ = ErrorDe(db, rc);
        return false;
    }
    std::vector<std::pair<int, std::string>> columnasClave;
    while (sqlite3_step(s.st) == SQLITE_ROW) {
        const int orden = sqlite3_column_int(s.st, 5);
        if (orden > 0)
            columnasClave.emplace_back(orden, TextoColumna(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1))));
    }
    // A table with no declared primary key gives only zeros in pk, so its rows cannot be found
    // again here.
    if (columnasClave.empty())
        return Fallo(SQLITE_ERROR, "table " + tabla + " has no key to find the row by");
    for (const auto& [orden, nombre] : columnasClave) {
        int encontrada = -1;
        // The first result column whose source table, database and column name (case ignored)
        // match is used.
        for (int i = 0; i < FieldCount() && encontrada < 0; ++i)
            if (origen(i).tablaOrigen == tabla && origen(i).baseOrigen == base
                && strcasecmp(origen(i).columnaOrigen.c_str(), nombre.c_str()) == 0)
                encontrada = i;
        if (encontrada < 0)
            return Fallo(SQLITE_ERROR, "the query does not include the key column " + nombre + " of " + tabla);
        clave.push_back(encontrada);
    }
    return true;
}

bool Recordset::Insertar(const std::vector<int>& cambiadas, const std::string& base, const std::string& tabla)
{
    sqlite3* db = conexion_->Manejador();
    const std::string destino = enlace::Identificador(base) + "." + enlace::Identificador(tabla);
    std::string sql;
    std::vector<Valor> valores;
    // With no changed column, the inserted row takes every table default.
    if (cambiadas.empty()) {
        sql = "INSERT INTO " + destino + " DEFAULT VALUES";
    } else {
        std::string nombres, marcas;
        for (int i : cambiadas) {
            if (!nombres.empty()) {
                nombres += ", ";
                marcas += ", ";
            }
            nombres += enlace::Identificador(columnas_[static_cast<size_t>(i)].columnaOrigen);
            marcas += "?";
            valores.push_back(pendiente_[static_cast<size_t>(i)]);
        }
        sql = "INSERT INTO " + destino + " (" + nombres + ") VALUES (" + marcas + ")";
    }
    if (!conexion_->Ejecutar(sql, valores)) {
        ultimoError_ = conexion_->UltimoError();
        return false;
    }

    // Read the stored row back, so that column defaults show in the recordset.
    std::vector<Valor> fila = pendiente_;
    std::vector<int> leidas;
    std::string lista;
    for (int i = 0; i < FieldCount(); ++i) {
        const Columna& c = columnas_[static_cast<size_t>(i)];
        if (c.tablaOrigen == tabla && c.baseOrigen == base) {
            lista += (lista.empty() ? "" : ", ") + enlace::Identificador(c.columnaOrigen);
            leidas.push_back(i);
        }
    }
    if (!lista.empty()) {
        Sentencia s;
        const std::string consulta = "SELECT " + lista + " FROM " + destino + " WHERE rowid = ?";
        // When the read-back cannot be prepared or finds no row, the pending values are kept as
        // they are.
        if (sqlite3_prepare_v2(db, consulta.c_str(), -1, &s.st, nullptr) == SQLITE_OK
            && sqlite3_bind_int64(s.st, 1, sqlite3_last_insert_rowid(db)) == SQLITE_OK
            && sqlite3_step(s.st) == SQLITE_ROW) {
            for (size_t k = 0; k < leidas.size(); ++k)
                fila[static_cast<size_t>(leidas[k])] = enlace::Leer(s.st, static_cast<int>(k));
        }
    }
    // The new row goes at the end of the stored rows whatever the query's ordering, and it becomes
    // the current row.
    filas_.Agregar(fila);
    posicion_ = RecordCount();
    return true;
}

bool Recordset::Actualizar(const std::vector<int>& cambiadas, const std::string& base, const std::string& tabla,
                           const std::vector<int>& clave)
{
    // The cursor is on a row here: AsignarCampo would not start an edit without one, and moves
    // cancel edits.
    const size_t actual = static_cast<size_t>(posicion_ - 1);
    std::string asignaciones, condicion;
    std::vector<Valor> valores;
    for (int i : cambiadas) {
        asignaciones += (asignaciones.empty() ? "" : ", ")
                        + enlace::Identificador(columnas_[static_cast<size_t>(i)].columnaOrigen) + " = ?";
        valores.push_back(pendiente_[static_cast<size_t>(i)]);
    }
    // Key columns are compared with IS, so a null key value still matches. The values come from
    // the stored row as it was before the edit, so a changed key column still finds the old row.
    for (int i : clave) {
        condicion += (condicion.empty() ? "" : " AND ")
                     + enlace::Identificador(columnas_[static_cast<size_t>(i)].columnaOrigen) + " IS ?";
        valores.push_back(filas_.Leer(actual, i));
    }
    const std::string sql = "UPDATE " + enlace::Identificador(base) + "." + enlace::Identificador(tabla) + " SET "
                            + asignaciones + " WHERE " + condicion;
    long long cambiadasEnBase = 0;
    if (!conexion_->Ejecutar(sql, valores, &cambiadasEnBase)) {
        ultimoError_ = conexion_->UltimoError();
        return false;
    }
    // No row changed in the database, so the stored row is left as it was.
    if (cambiadasEnBase == 0)
        return Fallo(SQLITE_NOTFOUND, "the row to update no longer exists");
    for (int i : cambiadas)
        filas_.Asignar(actual, i, pendiente_[static_cast<size_t>(i)]);
    return true;
}

bool Recordset::Update()
{
    // The last error is cleared, so a successful or empty update leaves none.
    ultimoError_ = {};
    if (!editando_)
        return true;
    if (!conexion_ || !conexion_->Abierta()) {
        CancelUpdate();
        return Fallo(SQLITE_MISUSE, "the connection is closed");
    }
    std::vector<int> cambiadas;
    for (int i = 0; i < FieldCount(); ++i)
        if (cambiado_[static_cast<size_t>(i)])
            cambiadas.push_back(i);
    // Nothing is written when an existing row has no changed column; a new row with no changed
    // column is still inserted with its defaults.
    if (cambiadas.empty() && !nuevaFila_) {
        CancelUpdate();
        return true;
    }
    std::string base, tabla;
    std::vector<int> clave;
    bool ok = PrepararDestino(cambiadas, base, tabla, clave);
    if (ok)
        ok = nuevaFila_ ? Insertar(cambiadas, base, tabla) : Actualizar(cambiadas, base, tabla, clave);
    // Stored or not, the pending change is over; a failed one is discarded.
    CancelUpdate();
    return ok;
}
