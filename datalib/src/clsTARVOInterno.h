#pragma once
// What the operations of clsTARVO share: the connection of one operation,
// and the fields of each record with their columns, so that reading and
// writing a record is one loop instead of one line per column.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "tarvolib/Esquema.h"
#include "tarvolib/Filas.h"
#include "tarvolib/Recordset.h"
#include "tarvolib/Registros.h"
#include "tarvolib/Valor.h"
#include "tarvolib/clsAdo05.h"

namespace tarvo {

inline constexpr const char* MSG_NO_RECUPERAR = "No se ha podido recuperar los datos de la entidad";
inline constexpr const char* MSG_NO_DISCRIMINANTE = "No se ha podido averiguar el discriminante";

// The connection of one operation: opened when the operation starts and
// closed before it returns, whichever way it leaves. The helper reports its
// own failures.
class Sesion {
public:
    Sesion(const std::string& base, const std::string& contrasena)
    {
        abierta_ = ado_.ConectaADO(conexion_, base, contrasena);
    }
    ~Sesion() { Cerrar(); }
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    bool Abierta() const { return abierta_; }

    bool Consultar(RecordsetADO& rs, const std::string& sql, const std::vector<Valor>& parametros)
    {
        return abierta_ && ado_.RsADO(rs, conexion_, sql, parametros);
    }

    Conexion& Con() { return *conexion_; }

    void Cerrar()
    {
        if (conexion_)
            ado_.DesConectaADO(conexion_);
        abierta_ = false;
    }

private:
    clsAdo05 ado_;
    ConexionADO conexion_;
    bool abierta_ = false;
};

// Closes and drops a recordset.
inline void Liberar(RecordsetADO& rs)
{
    if (rs)
        rs->Close();
    rs.reset();
}

// A field of record R and the column of the record's own table that holds
// it (the field's name), with the most characters a text may hold (0: no
// limit). These lists are the one declaration of the entity tables: the
// schema (Esquema.cpp), the reads and writes of the records, and the widths
// the screens give their fields all come from them.
template <class R>
struct Campo {
    const char* columna;
    std::variant<std::string R::*, int32_t R::*, bool R::*> miembro;
    int ancho = 0;
};

// The column of the schema that holds the field: its type follows the
// field's.
template <class R>
DefColumna Definicion(const Campo<R>& campo)
{
    static constexpr TipoColumna TIPOS[] = {TipoColumna::Texto, TipoColumna::Entero, TipoColumna::Booleano};
    return {campo.columna, TIPOS[campo.miembro.index()], campo.ancho};
}

// The table of record R's fields, with its primary key.
template <class R>
DefTabla TablaDeCampos(const char* tabla, const std::vector<Campo<R>>& campos, std::vector<const char*> clave)
{
    DefTabla definicion{tabla, {}, std::move(clave)};
    for (const Campo<R>& campo : campos)
        definicion.columnas.push_back(Definicion(campo));
    return definicion;
}

// The same column in another table: the four-letter code of the table
// replaced ("REPRDNI" in TBBSRFRE is "RFREDNI").
inline std::string ConCodigo(const char* columna, const char* codigo) { return codigo + std::string(columna + 4); }

// Null reads as the empty text, 0 or false.
template <class R>
void Leer(R& registro, const Campo<R>& campo, const Valor& valor)
{
    std::visit(
        [&](auto miembro) {
            using T = std::remove_reference_t<decltype(registro.*miembro)>;
            if constexpr (std::is_same_v<T, std::string>)
                registro.*miembro = valor.Texto();
            else if constexpr (std::is_same_v<T, bool>)
                registro.*miembro = valor.Booleano();
            else
                registro.*miembro = static_cast<int32_t>(valor.Entero());
        },
        campo.miembro);
}

// The field as it is stored: texts as they are (the empty text is never
// Null), numbers as numbers, flags as true or false.
template <class R>
Valor Escribir(const R& registro, const Campo<R>& campo)
{
    return std::visit([&](auto miembro) { return Valor(registro.*miembro); }, campo.miembro);
}

// Every field from the column of the same name or, given the four-letter
// code of another table, from that table's column (ConCodigo).
template <class R>
void LeerCampos(const Recordset& rs, R& registro, const std::vector<Campo<R>>& campos, const char* codigo = nullptr)
{
    for (const auto& campo : campos)
        Leer(registro, campo, codigo ? rs.Campo(ConCodigo(campo.columna, codigo)) : rs.Campo(campo.columna));
}

// Every field into the column of the same name; false at the first column
// the recordset refuses.
template <class R>
bool EscribirCampos(Recordset& rs, const R& registro, const std::vector<Campo<R>>& campos)
{
    for (const auto& campo : campos)
        if (!rs.AsignarCampo(campo.columna, Escribir(registro, campo)))
            return false;
    return true;
}

// Every field, in record order.
const std::vector<Campo<T_clsDG>>& CamposDG();
const std::vector<Campo<T_clsPC>>& CamposPC();
const std::vector<Campo<T_clsREPR>>& CamposREPR();
const std::vector<Campo<T_clsCNAE>>& CamposCNAE();
const std::vector<Campo<T_clsCUBA>>& CamposCUBA();
const std::vector<Campo<T_clsDO>>& CamposDO();

// Reads the first row of a query through `llenar`. False without a message
// when no row matches; false after the helper's message and `mensajeFallo`
// when the file or the query could not be read.
bool RecuperarFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                   const std::vector<Valor>& parametros, const char* mensajeFallo,
                   const std::function<void(const Recordset&)>& llenar);

// Insert or update by key: the query looks the row up, a new row is
// appended when there is none, `asignar` sets the columns and the row is
// stored. When the file or the query fails: the helper's message, then
// `mensajeFallo` unless it is null. When the store fails: the engine's
// description alone, as a simple message. True when the row was stored.
bool GrabarFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                const std::vector<Valor>& parametros, const char* mensajeFallo,
                const std::function<bool(Recordset&)>& asignar);

// Every row of a query, with its column names, on a connection of its own
// (what a list shows). False when the file or the query could not be read
// (the helper has said so); `lista` is then empty.
bool LeerLista(const std::string& base, const std::string& contrasena, const std::string& sql,
               const std::vector<Valor>& parametros, FilasLista& lista);

}  // namespace tarvo
