/*
 * Builds a benchmark installation in a forked child and waits for it. The child creates the
 * installation without sample data, optionally passes its databases through BasesAntiguas, then
 * fills the working database's TBBSDAGE table with synthetic rows through one prepared insert
 * inside a single transaction, and ends with status 0 or 1. The parent only waits for that status
 * and aborts on anything but a clean exit 0, so the memory the filling used never counts toward
 * the parent's peak.
 */
#include "InstalacionSintetica.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "ApoyoBench.h"
#include "setup/Instalacion.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Zero-pads `i` to at least `cifras` digits, so Numero(42, 8) gives "00000042"; a wider number
// keeps all its digits, and 24 bytes hold any long.
std::string Numero(long i, int cifras)
{
    char texto[24];
    std::snprintf(texto, sizeof texto, "%0*ld", cifras, i);
    return texto;
}

// N entities with every column filled, as a real list would hold them.
bool Rellenar(const std::string& base, const std::string& contrasena, long entidades)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena))
        return false;
    sqlite3* db = conexion->Manejador();
    // Every column of the table, in its order: the values below follow it.
    const std::vector<std::string> columnas = ColumnasDe(TipoBase::Trabajo, "TBBSDAGE");
    std::string lista, marcas;
    for (const std::string& columna : columnas) {
        lista += (lista.empty() ? "" : ", ") + columna;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO TBBSDAGE (" + lista + ") VALUES (" + marcas + ")";
    sqlite3_stmt* st = nullptr;
    // Every row goes into one transaction, so the engine does not commit once per row.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Entity i takes the letter at i mod 17, the string's size without its terminator; for
    // example, i = 20 gives index 3, 'D'.
    static const char LETRAS[] = "ABCDEFGHJNPQRSUVW";
    bool ok = true;
    // The first failed row sets `ok` false and stops the loop.
    for (long i = 0; i < entidades && ok; ++i) {
        const std::string n = Numero(i, 8);
        const std::string letra(1, LETRAS[i % (sizeof LETRAS - 1)]);
        const std::vector<std::string> textos = {
            letra,
            "1",
            " " + n,
            "ZA",
            "ZA",
            "",  // DAGENREF, bound as a number below
            "ENTIDAD DE PRUEBA " + n + " SOCIEDAD LIMITADA",
            "DEPARTAMENTO DE ADMINISTRACION " + n,
            "CALLE MAYOR " + Numero(i % 200, 3) + ", 3 IZQUIERDA",
            "48020",
            "48001",
            "www.entidad" + n + ".example.org",
            "contacto@entidad" + n + ".example.org",
            "944" + Numero(i % 1000000, 6),
            "688" + Numero(i % 1000000, 6),
            "944" + Numero((i + 7) % 1000000, 6),
            "AVENIDA DEL PUERTO " + Numero(i % 300, 3) + ", BAJO",
            "20069",
            "20001",
            "fiscal@entidad" + n + ".example.org",
            "943" + Numero(i % 1000000, 6),
            "688" + Numero((i + 3) % 1000000, 6),
            "943" + Numero((i + 5) % 1000000, 6),
        };
        // Every column but the last (the completeness flag) from the texts.
        if (textos.size() + 1 != columnas.size())
            return false;
        // Bind positions are 1-based, hence c + 1. Index 5 is bound as the integer i rather than
        // its placeholder text. SQLITE_TRANSIENT makes the engine copy each text, because `textos`
        // is destroyed at the end of every iteration.
        for (size_t c = 0; c < textos.size(); ++c) {
            if (c == 5)
                sqlite3_bind_int64(st, 6, i);
            else
                sqlite3_bind_text(st, static_cast<int>(c) + 1, textos[c].data(), static_cast<int>(textos[c].size()),
                                  SQLITE_TRANSIENT);
        }
        // The flag is 0 for every third entity (i = 0, 3, 6 …) and 1 for the rest.
        sqlite3_bind_int(st, static_cast<int>(columnas.size()), i % 3 == 0 ? 0 : 1);
        // The reset lets the same statement run again for the next row.
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    if (!ok)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    // COMMIT runs only when every row went in.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    ado.DesConectaADO(conexion);
    return ok;
}

}  // namespace

namespace bench {

void Instalacion_Sintetica(const std::string& carpeta, const std::string& contrasena, long entidades, bool antiguas)
{
    // Forking keeps the installation's allocations out of this process, whose peak memory is
    // measured later.
    const pid_t hijo = ::fork();
    if (hijo < 0)
        bench::Abortar("fork failed");
    // The child leaves through _exit, so it runs none of the static destructors or exit handlers
    // it inherited from the parent.
    if (hijo == 0) {
        OpcionesInstalacion opciones;
        opciones.carpeta = carpeta;
        opciones.contrasena = contrasena;
        opciones.datosDemo = false;
        std::string error;
        if (!CrearInstalacion(opciones, error)
            || (antiguas && !BasesAntiguas(carpeta + "/datos", contrasena, false, error))) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ::_exit(1);
        }
        const std::string base = carpeta + "/datos/" + instalacion::BASE_TRABAJO + "." + instalacion::EXTENSION;
        ::_exit(Rellenar(base, contrasena, entidades) ? 0 : 1);
    }
    int estado = 0;
    // A wait that fails, a child killed by a signal and a non-zero status all abort.
    if (::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        bench::Abortar("the installation could not be made");
}

}  // namespace bench
