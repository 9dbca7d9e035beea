/*
 * Moves values between Valor and SQLite prepared statements. Enlazar binds a whole vector by
 * position and stops at the first failure. LeerFila reads the current row into views that point
 * into the statement's memory. Identificador quotes names for SQL text that other code builds.
 */
#include "Enlace.h"

namespace enlace {

int Enlazar(sqlite3_stmt* st, const std::vector<Valor>& valores)
{
    // The counts must match exactly: a vector one short or one long binds nothing and answers
    // SQLITE_RANGE.
    if (sqlite3_bind_parameter_count(st) != static_cast<int>(valores.size()))
        return SQLITE_RANGE;
    for (int i = 0; i < static_cast<int>(valores.size()); ++i) {
        const Valor& v = valores[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.tipo()) {
        case Valor::Tipo::Nulo:
            // Placeholders are numbered from 1, so element i goes to parameter i + 1.
            rc = sqlite3_bind_null(st, i + 1);
            break;
        case Valor::Tipo::Entero:
            rc = sqlite3_bind_int64(st, i + 1, v.Entero());
            break;
        case Valor::Tipo::Real:
            rc = sqlite3_bind_double(st, i + 1, v.Real());
            break;
        case Valor::Tipo::Texto: {
            const std::string texto = v.Texto();
            // Checked before binding: the earlier parameters stay bound, and this one and those
            // after it are left unbound.
            if (texto.find('\0') != std::string::npos)
                return TEXTO_CON_NUL;
            // SQLITE_TRANSIENT makes the engine keep its own copy, since texto is destroyed when
            // this case ends.
            rc = sqlite3_bind_text(st, i + 1, texto.data(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

std::string Descripcion(int codigo)
{
    return codigo == TEXTO_CON_NUL ? "a text with a NUL character cannot be stored" : sqlite3_errstr(codigo);
}

namespace {

VistaValor LeerEnSitio(sqlite3_stmt* st, int columna)
{
    switch (sqlite3_column_type(st, columna)) {
    case SQLITE_INTEGER:
        return VistaValor::DeEntero(static_cast<long long>(sqlite3_column_int64(st, columna)));
    case SQLITE_FLOAT:
        return VistaValor::DeReal(sqlite3_column_double(st, columna));
    case SQLITE_NULL:
        return {};
    // Text and blob columns both land here and are read as text.
    default: {
        const unsigned char* texto = sqlite3_column_text(st, columna);
        // The length is asked after the text so that it counts the text form; a null pointer
        // becomes an empty view.
        const int largo = sqlite3_column_bytes(st, columna);
        return VistaValor::DeTexto(
            std::string_view(texto ? reinterpret_cast<const char*>(texto) : "", static_cast<size_t>(largo)));
    }
    }
}

}  // namespace

Valor Leer(sqlite3_stmt* st, int columna) { return Valor(LeerEnSitio(st, columna)); }

void LeerFila(sqlite3_stmt* st, std::vector<VistaValor>& vistas)
{
    for (size_t i = 0; i < vistas.size(); ++i)
        vistas[i] = LeerEnSitio(st, static_cast<int>(i));
}

std::string Identificador(const std::string& nombre)
{
    std::string salida = "\"";
    for (char c : nombre) {
        // A double quote inside the name is doubled: ab"c becomes "ab""c".
        if (c == '"')
            salida += '"';
        salida += c;
    }
    salida += '"';
    return salida;
}

}  // namespace enlace
