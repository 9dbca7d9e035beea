#pragma once
// The one place where a connection to a database file is opened and a query
// turned into a recordset. Each operation reports its own failure (engine
// number, " - ", description) through the library's notifier as a critical
// message titled "TARVOLIB", and answers true or false.

#include <string>
#include <utility>
#include <vector>

#include "tarvolib/Conexion.h"
#include "tarvolib/Recordset.h"
#include "tarvolib/Valor.h"

class clsAdo05 {
public:
    // Opens `psBase` (never creates it) with the workgroup file System.mdw of
    // the same folder and the optional password. The handle receives the new
    // connection, or none on failure.
    bool ConectaADO(ConexionADO& pcConADO, const std::string& psBase, const std::string& psContrasena = "");

    // Closes the connection and empties the handle; on failure the handle
    // keeps the connection.
    bool DesConectaADO(ConexionADO& pcConADO);

    // Opens a recordset on the query, with `psParametros` bound in order to
    // its "?" placeholders. The handle receives the new recordset (on failure
    // an unopened one).
    bool RsADO(RecordsetADO& pcRs, ConexionADO& pcConADO, const std::string& psSql,
               const std::vector<Valor>& psParametros = {});

    // A table named at run time (a report's), read: its rows whose columns
    // equal the values given (bound as parameters), in the order given.
    // Names must be plain identifiers (letters, digits, "_", not beginning
    // with a digit); they reach the engine in brackets, so a misspelt column
    // fails instead of being read as a text.
    struct LecturaTabla {
        std::string tabla;
        std::vector<std::pair<std::string, Valor>> iguales;  // column = value, all of them
        std::vector<std::pair<std::string, bool>> orden;     // column, descending
        bool puedeFaltar = false;  // a table that is nowhere is read as empty
    };
    struct TablaLeida {
        bool existe = true;  // false: no database of the connection has the table
        std::vector<std::string> columnas;
        std::vector<std::vector<Valor>> filas;
        std::string sql;  // the statement run
    };
    // With `puedeFaltar`, a table that no database of the connection (its
    // own or one attached) has is no failure: `existe` false and no rows,
    // nothing reported. Any other failure is reported and answers false.
    bool LeerTabla(ConexionADO& pcConADO, const LecturaTabla& lectura, TablaLeida& leida);

    // The connection descriptor, in this order: provider, data source,
    // Persist Security Info, system database, and the password only when one
    // is given. It holds the password: never print or log it.
    static std::string TextoConexion(const std::string& psBase, const std::string& psContrasena);

    // Reads the data source and the password back from a descriptor (keys
    // compared without regard to case; "Jet OLEDB:" prefixes accepted), so
    // that a grid bound by a connection text opens through ConectaADO.
    static bool LeerTextoConexion(const std::string& texto, std::string& base, std::string& contrasena);

    // Path helpers; "/" and "\" both separate folders.
    static std::string ExtraeFichero(const std::string& ruta);
    static std::string ExtraeCarpeta(const std::string& ruta);

    static constexpr const char* PROVEEDOR = "SQLCipher";
    static constexpr const char* FICHERO_GRUPO_TRABAJO = "System.mdw";

private:
    static bool HayTabla(const ConexionADO& conexion, const std::string& tabla, bool& hay);
};
