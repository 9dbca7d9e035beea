#pragma once
// The one place where a connection to a database file is opened and a query
// turned into a recordset. Each operation reports its own failure (engine
// number, " - ", description) through the library's notifier as a critical
// message titled "TARVOLIB", and answers true or false.

#include <string>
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
};
