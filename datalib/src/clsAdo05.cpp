/*
 * Opens, closes and queries SQLite connections for callers that pass shared connection and
 * recordset handles. TextoConexion builds a descriptor of key=value pairs separated by ";" and
 * LeerTextoConexion reads the data source and password back from one. ConectaADO gives the caller
 * a Conexion only when it opened; DesConectaADO drops the handle only after a clean close.
 * LeerTabla builds a SELECT from checked names and runs it through a Recordset, using HayTabla to
 * tell a table that exists nowhere from other failures. Failures in these calls are reported
 * through NotificarFallo or Notificar before false is returned.
 */
#include "tarvolib/clsAdo05.h"

#include <sqlite3.h>
#include <strings.h>

#include "tarvolib/Diario.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/Recordset.h"

namespace {

constexpr const char* CLAVE_ORIGEN = "Data Source";
constexpr const char* CLAVE_CONTRASENA = "Database Password";

// A descriptor value is quoted when it could be mistaken for the syntax.
std::string ValorDescriptor(const std::string& valor)
{
    // Values without ; or " that do not start with a space stay bare. Otherwise the value is
    // wrapped in quotes with inner quotes doubled: a;b becomes "a;b" and a"b becomes "a""b".
    if (valor.find_first_of(";\"") == std::string::npos && (valor.empty() || valor.front() != ' '))
        return valor;
    std::string salida = "\"";
    for (char c : valor) {
        if (c == '"')
            salida += '"';
        salida += c;
    }
    return salida + "\"";
}

void Informar(const ErrorMotor& error) { NotificarFallo(error); }

// Accepts only ASCII letters, digits and underscore, not starting with a digit, so the name needs
// no escaping between brackets.
bool EsIdentificador(const std::string& nombre)
{
    if (nombre.empty() || (nombre[0] >= '0' && nombre[0] <= '9'))
        return false;
    for (const char c : nombre)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// A checked name as the engine reads it. Brackets, because the engine reads
// a double-quoted name that matches no column as a text literal.
std::string Corchetes(const std::string& nombre) { return "[" + nombre + "]"; }

}  // namespace

std::string clsAdo05::ExtraeFichero(const std::string& ruta)
{
    // Both separator kinds count: "d/x\f.db" gives "f.db", and a path without a separator is
    // returned whole.
    const size_t corte = ruta.find_last_of("/\\");
    return corte == std::string::npos ? ruta : ruta.substr(corte + 1);
}

std::string clsAdo05::ExtraeCarpeta(const std::string& ruta)
{
    // Everything up to and including the last separator, so that a folder
    // whose name repeats the file's name is kept whole.
    const size_t corte = ruta.find_last_of("/\\");
    return corte == std::string::npos ? std::string() : ruta.substr(0, corte + 1);
}

std::string clsAdo05::TextoConexion(const std::string& psBase, const std::string& psContrasena)
{
    std::string texto = std::string("Provider=") + PROVEEDOR;
    texto += std::string(";") + CLAVE_ORIGEN + "=" + ValorDescriptor(psBase);
    texto += ";Persist Security Info=False";
    // The workgroup file goes beside the database: for "dir/base.db" the value is "dir/" followed
    // by FICHERO_GRUPO_TRABAJO, and it has no folder when the path has none.
    texto += ";System Database=" + ValorDescriptor(ExtraeCarpeta(psBase) + FICHERO_GRUPO_TRABAJO);
    // The password pair is left out entirely when the password is empty.
    if (!psContrasena.empty())
        texto += std::string(";") + CLAVE_CONTRASENA + "=" + ValorDescriptor(psContrasena);
    return texto;
}

// Reads the pairs from left to right. Only the data source and the password are kept, and a
// repeated key takes its last value; the result says whether a data source appeared. Keys ignore
// surrounding spaces and case, and lose a leading "Jet OLEDB:" prefix. Bare values are taken
// exactly as written, spaces included.
bool clsAdo05::LeerTextoConexion(const std::string& texto, std::string& base, std::string& contrasena)
{
    base.clear();
    contrasena.clear();
    bool hayOrigen = false;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t igual = texto.find('=', i);
        // Trailing text with no = is ignored.
        if (igual == std::string::npos)
            break;
        std::string clave = texto.substr(i, igual - i);
        while (!clave.empty() && clave.front() == ' ')
            clave.erase(clave.begin());
        while (!clave.empty() && clave.back() == ' ')
            clave.pop_back();
        if (strncasecmp(clave.c_str(), "Jet OLEDB:", 10) == 0)
            clave.erase(0, 10);
        std::string valor;
        size_t j = igual + 1;
        // In a quoted value a doubled quote stands for one quote; text after the closing quote, up
        // to the next ;, is skipped.
        if (j < texto.size() && texto[j] == '"') {
            ++j;
            while (j < texto.size()) {
                if (texto[j] == '"') {
                    if (j + 1 < texto.size() && texto[j + 1] == '"') {
                        valor += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += texto[j++];
            }
            j = texto.find(';', j);
        } else {
            const size_t fin = texto.find(';', j);
            valor = texto.substr(j, fin == std::string::npos ? std::string::npos : fin - j);
            j = fin;
        }
        if (strcasecmp(clave.c_str(), CLAVE_ORIGEN) == 0) {
            base = valor;
            hayOrigen = true;
        } else if (strcasecmp(clave.c_str(), CLAVE_CONTRASENA) == 0) {
            contrasena = valor;
        }
        // With no further ; the text is finished.
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return hayOrigen;
}

bool clsAdo05::ConectaADO(ConexionADO& pcConADO, const std::string& psBase, const std::string& psContrasena)
{
    // The caller's handle is cleared first, so after a failure it is empty and does not point at
    // an older connection.
    pcConADO.reset();
    auto conexion = std::make_shared<Conexion>(TextoConexion(psBase, psContrasena));
    ErrorMotor error;
    if (!conexion->Abrir(psBase, psContrasena, error)) {
        // This code gets its own critical message, titled TITULO_DIARIO_PENDIENTE with the
        // database path, instead of the engine's text.
        if (error.numero == CODIGO_DIARIO_PENDIENTE)
            Notificar(TITULO_DIARIO_PENDIENTE, psBase, TipoAviso::Critico);
        else
            Informar(error);
        return false;
    }
    pcConADO = std::move(conexion);
    return true;
}

bool clsAdo05::DesConectaADO(ConexionADO& pcConADO)
{
    // A null handle counts as already closed.
    if (!pcConADO) {
        return true;
    }
    ErrorMotor error;
    // On a failed close the handle is left as it was.
    if (!pcConADO->Cerrar(error)) {
        Informar(error);
        return false;
    }
    pcConADO.reset();
    return true;
}

// Whether a database of the connection (its own, the temporary one or an
// attached one) has a table or view `tabla`, the case ignored as the engine
// ignores it. False when it cannot be asked.
bool clsAdo05::HayTabla(const ConexionADO& conexion, const std::string& tabla, bool& hay)
{
    Recordset bases;
    if (!conexion || !bases.Abrir(conexion, "PRAGMA database_list", {}))
        return false;
    const int columnaNombre = bases.IndiceCampo("name");
    if (columnaNombre < 0)
        return false;
    hay = false;
    for (const std::vector<Valor>& base : bases.Filas()) {
        std::string esquema = "\"";
        for (const char c : base[static_cast<size_t>(columnaNombre)].Texto())
            esquema += c == '"' ? std::string("\"\"") : std::string(1, c);
        esquema += '"';
        Recordset tablas;
        if (!tablas.Abrir(conexion,
                          "SELECT 1 FROM " + esquema
                              + ".sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE LIMIT 1",
                          {Valor(tabla)}))
            return false;
        if (tablas.RecordCount() > 0) {
            hay = true;
            return true;
        }
    }
    return true;
}

bool clsAdo05::LeerTabla(ConexionADO& pcConADO, const LecturaTabla& lectura, TablaLeida& leida)
{
    leida = {};
    std::vector<std::string> nombres{lectura.tabla};
    for (const auto& [columna, valor] : lectura.iguales)
        nombres.push_back(columna);
    for (const auto& [columna, descendente] : lectura.orden)
        nombres.push_back(columna);
    for (const std::string& nombre : nombres)
        if (!EsIdentificador(nombre)) {
            Informar(ErrorMotor(SQLITE_MISUSE, "not a plain table or column name: " + nombre));
            return false;
        }
    std::string sql = "SELECT * FROM " + Corchetes(lectura.tabla);
    std::vector<Valor> valores;
    for (size_t i = 0; i < lectura.iguales.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + Corchetes(lectura.iguales[i].first) + " = ?";
        valores.push_back(lectura.iguales[i].second);
    }
    for (size_t i = 0; i < lectura.orden.size(); ++i)
        sql += (i == 0 ? " ORDER BY " : ", ") + Corchetes(lectura.orden[i].first) + (lectura.orden[i].second ? " DESC" : "");
    leida.sql = sql;

    Recordset rs;
    if (!rs.Abrir(pcConADO, sql, valores)) {
        // Only a table that is nowhere is absent: a failure on one that
        // exists (a column it lacks, a damaged page) stays a failure.
        const ErrorMotor error = rs.UltimoError();
        bool hay = true;
        // hay starts true, so when HayTabla cannot ask, the original failure is still reported.
        if (lectura.puedeFaltar && HayTabla(pcConADO, lectura.tabla, hay) && !hay) {
            leida.existe = false;
            return true;
        }
        Informar(error);
        return false;
    }
    for (int i = 0; i < rs.FieldCount(); ++i)
        leida.columnas.push_back(rs.NombreCampo(i));
    leida.filas = rs.Filas();
    rs.Close();
    return true;
}

bool clsAdo05::RsADO(RecordsetADO& pcRs, ConexionADO& pcConADO, const std::string& psSql,
                     const std::vector<Valor>& psParametros)
{
    // The caller gets a new recordset even when opening fails, and it holds the error that was
    // reported.
    pcRs = std::make_shared<Recordset>();
    if (!pcRs->Abrir(pcConADO, psSql, psParametros)) {
        Informar(pcRs->UltimoError());
        return false;
    }
    return true;
}
