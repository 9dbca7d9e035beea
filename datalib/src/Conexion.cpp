#include "tarvolib/Conexion.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "Cifrado.h"
#include "Enlace.h"
#include "FalloMotor.h"
#include "FuncionesTexto.h"
#include "tarvolib/Diario.h"
#include "tarvolib/clsAdo05.h"

static_assert(CODIGO_DIARIO_PENDIENTE == SQLITE_READONLY_ROLLBACK);

namespace {

// How long a connection waits for a lock held by another before failing.
constexpr auto ESPERA_BLOQUEO = std::chrono::milliseconds(5000);

// Called by the engine while another connection holds the lock it needs.
// The engine's own wait backs off to 100 ms between tries, and writers that
// commit and start again at once can keep such a waiter out for seconds; a
// try every few milliseconds (at random, so that waiters do not march in
// step) keeps every waiter in the race.
int EsperarBloqueo(void*, int intentos)
{
    using Reloj = std::chrono::steady_clock;
    thread_local Reloj::time_point inicio;
    thread_local std::minstd_rand azar(std::random_device{}());
    if (intentos == 0)
        inicio = Reloj::now();
    else if (Reloj::now() - inicio >= ESPERA_BLOQUEO)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500 + azar() % 3000));
    return 1;
}

// One try at opening the file with the cipher page size `pagina` (0: a file
// without password): the handle in `db` whatever the answer, the engine's
// code of the first read, which shows a wrong key or page size.
int Probar(const std::string& ruta, const std::string& contrasena, int pagina, sqlite3*& db, std::string& indiceClave,
           bool& claveEnCache)
{
    db = nullptr;
    int rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Every read waits for a lock held by another process, the key check too.
    sqlite3_busy_handler(db, EsperarBloqueo, nullptr);
    if (!contrasena.empty() && !cifrado::AplicarClave(db, ruta, contrasena, pagina, indiceClave, claveEnCache)) {
        rc = sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR;
    } else {
        // The key is only tried on the first read: a wrong password shows here.
        // Preparing a statement reads the whole schema, which is that read; the
        // statement is never run, so opening costs no read transaction of its
        // own besides the one the connection's first query needs anyway.
        sqlite3_stmt* lectura = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master", -1, &lectura, nullptr);
        sqlite3_finalize(lectura);
    }
    // A read refused as a write: the engine had to roll back a hot journal
    // and may not write the file (see tarvolib/Diario.h).
    return (rc & 0xff) == SQLITE_READONLY ? CODIGO_DIARIO_PENDIENTE : rc;
}

// A plain stat: every connection asks it twice, and building a filesystem
// path to ask it costs more than the question.
bool EsFicheroRegular(const std::string& ruta)
{
    struct stat datos;
    return ::stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode);
}

// A file that no key opens: one whose size no encrypted file has, or one
// whose header is a plain database's, is damaged or not one of ours; any
// other may be ours under another key (a damaged first page reads the same).
ClaseFallo ClaseDeRechazo(const std::string& ruta, const std::string& contrasena)
{
    struct stat datos;
    if (::stat(ruta.c_str(), &datos) != 0 || datos.st_size < 512 || datos.st_size % 512 != 0)
        return ClaseFallo::Danada;
    if (contrasena.empty())
        return ClaseFallo::Danada;
    char cabecera[16] = {};
    std::ifstream fichero(ruta, std::ios::binary);
    fichero.read(cabecera, sizeof cabecera);
    if (!fichero || std::memcmp(cabecera, "SQLite format 3", sizeof cabecera) == 0)
        return ClaseFallo::Danada;
    return ClaseFallo::ClaveErronea;
}

}  // namespace

ClaseFallo ClasificarFallo(int extendido, int sistema, const char* descripcion)
{
    const bool sinEspacio = sistema == ENOSPC || sistema == EDQUOT;
    switch (extendido & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ClaseFallo::Danada;
    case SQLITE_FULL:
        return ClaseFallo::DiscoLleno;
    case SQLITE_IOERR:
        return sinEspacio ? ClaseFallo::DiscoLleno : ClaseFallo::ErrorES;
    case SQLITE_CANTOPEN:
        if (sinEspacio)
            return ClaseFallo::DiscoLleno;
        if (sistema == EACCES || sistema == EPERM || sistema == EROFS)
            return ClaseFallo::SoloLectura;
        return ClaseFallo::ErrorES;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ClaseFallo::SoloLectura;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ClaseFallo::Ocupada;
    case SQLITE_ERROR:
        // The library's own statements name only tables and columns of its
        // schema: one the file lacks is an older schema or a damaged one.
        if (descripcion
            && (std::strncmp(descripcion, "no such table", 13) == 0
                || std::strncmp(descripcion, "no such column", 14) == 0))
            return ClaseFallo::FaltaTabla;
        return ClaseFallo::Otro;
    default:
        return ClaseFallo::Otro;
    }
}

ErrorMotor ErrorDe(sqlite3* db, int codigo)
{
    ErrorMotor error;
    error.numero = codigo;
    error.descripcion = db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo);
    int extendido = codigo;
    int sistema = 0;
    if (db) {
        if ((sqlite3_extended_errcode(db) & 0xff) == (codigo & 0xff))
            extendido = sqlite3_extended_errcode(db);
        sistema = sqlite3_system_errno(db);
        if (const char* fichero = sqlite3_db_filename(db, "main"))
            error.fichero = fichero;
    }
    error.clase = ClasificarFallo(extendido, sistema, error.descripcion.c_str());
    return error;
}

bool ErrorMotor::Bloqueo() const
{
    const int primario = numero & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

bool ErrorMotor::Restriccion() const { return (numero & 0xff) == SQLITE_CONSTRAINT; }

Conexion::Conexion(std::string textoConexion) : textoConexion_(std::move(textoConexion)) {}

Conexion::~Conexion()
{
    if (db_)
        sqlite3_close_v2(db_);
}

bool Conexion::Abrir(const std::string& ruta, const std::string& contrasena, ErrorMotor& error)
{
    // Opening never creates a file: a wrong path must not leave an empty database behind.
    if (!EsFicheroRegular(ruta)) {
        error = {SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN), ClaseFallo::Otro, ruta};
        return false;
    }
    const std::string grupoTrabajo = clsAdo05::ExtraeCarpeta(ruta) + clsAdo05::FICHERO_GRUPO_TRABAJO;
    if (!EsFicheroRegular(grupoTrabajo)) {
        error = {SQLITE_CANTOPEN, "unable to open workgroup information file " + grupoTrabajo, ClaseFallo::Otro,
                 grupoTrabajo};
        return false;
    }

    // A wrong cipher page size reads as a refused key: the next size is tried
    // on a fresh handle. The key derived for the first try serves them all.
    const std::vector<int> paginas =
        contrasena.empty() ? std::vector<int>{0} : cifrado::PaginasAProbar(ruta);
    sqlite3* db = nullptr;
    std::string indiceClave;
    bool claveEnCache = false;
    int rc = SQLITE_OK;
    for (size_t intento = 0; intento < paginas.size(); ++intento) {
        rc = Probar(ruta, contrasena, paginas[intento], db, indiceClave, claveEnCache);
        if (rc == SQLITE_OK) {
            paginaCifrada_ = paginas[intento];
            break;
        }
        error = ErrorDe(db, rc);
        sqlite3_close_v2(db);
        db = nullptr;
        if (rc != SQLITE_NOTADB)
            break;
    }
    if (!db) {
        // Only a refused key is forgotten: a file busy with another's write
        // says nothing about it.
        if (rc == SQLITE_NOTADB) {
            cifrado::OlvidarClave(indiceClave);
            error.clase = ClaseDeRechazo(ruta, contrasena);
        }
        error.fichero = ruta;
        return false;
    }
    if (!contrasena.empty())
        cifrado::RecordarPagina(ruta, paginaCifrada_);
    if (!claveEnCache)
        cifrado::ConfirmarClave(indiceClave);

    if (!textos::RegistrarFunciones(db)) {
        error = ErrorDe(db, sqlite3_errcode(db));
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    OcultarContrasena();
    return true;
}

bool Conexion::Cerrar(ErrorMotor& error)
{
    if (!db_)
        return true;
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
        error = ErrorDe(db_, rc);
        return false;
    }
    db_ = nullptr;
    return true;
}

void Conexion::OcultarContrasena()
{
    // Persist Security Info=False: an open connection does not give its password back.
    std::string base, contrasena;
    if (clsAdo05::LeerTextoConexion(textoConexion_, base, contrasena))
        textoConexion_ = clsAdo05::TextoConexion(base, "");
}

bool Conexion::Insertar(const std::string& tabla, const std::vector<std::string>& columnas,
                        const std::vector<Valor>& valores)
{
    // A value missing would be stored as Null without a word.
    if (columnas.size() != valores.size()) {
        ultimoError_ = {SQLITE_MISUSE, "the row has " + std::to_string(valores.size()) + " values for "
                                           + std::to_string(columnas.size()) + " columns of " + tabla};
        return false;
    }
    std::string lista, marcas;
    for (const std::string& columna : columnas) {
        lista += (lista.empty() ? "" : ", ") + columna;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    return Ejecutar("INSERT INTO " + tabla + " (" + lista + ") VALUES (" + marcas + ")", valores);
}

bool Conexion::Ejecutar(const std::string& sql, const std::vector<Valor>& parametros, long long* filasAfectadas)
{
    ultimoError_ = {};
    if (!db_) {
        ultimoError_ = {SQLITE_MISUSE, "the connection is closed"};
        return false;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        ultimoError_ = ErrorDe(db_, rc);
        sqlite3_finalize(st);
        return false;
    }
    rc = enlace::Enlazar(st, parametros);
    if (rc != SQLITE_OK) {
        ultimoError_ = {rc, enlace::Descripcion(rc)};
        sqlite3_finalize(st);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        ultimoError_ = ErrorDe(db_, sqlite3_errcode(db_));
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);
    if (filasAfectadas)
        *filasAfectadas = sqlite3_changes(db_);
    return true;
}
