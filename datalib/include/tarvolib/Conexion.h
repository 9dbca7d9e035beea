#pragma once
// An open connection to one database file, created by clsAdo05::ConectaADO
// and owned by the caller through a ConexionADO handle.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tarvolib/Fallo.h"
#include "tarvolib/Valor.h"

struct sqlite3;

// An engine failure: its number and its description, and what kind of
// failure it is on which file (for the host's own message; the description
// is the engine's English, for the administrator only).
struct ErrorMotor {
    ErrorMotor() = default;
    ErrorMotor(int n, std::string d, ClaseFallo c = ClaseFallo::Otro, std::string f = {})
        : numero(n), descripcion(std::move(d)), clase(c), fichero(std::move(f))
    {
    }

    int numero = 0;
    std::string descripcion;
    ClaseFallo clase = ClaseFallo::Otro;
    std::string fichero;

    bool Hay() const { return numero != 0; }
    // Another connection's lock was in the way, longer than a connection waits.
    bool Bloqueo() const;
    // A constraint of the table refused the row (a key already taken).
    bool Restriccion() const;
    // "number - description", the form in which the library reports it.
    std::string Texto() const { return std::to_string(numero) + " - " + descripcion; }
};

class Conexion {
public:
    explicit Conexion(std::string textoConexion);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool Abierta() const { return db_ != nullptr; }

    // The connection descriptor; once open it no longer carries the password.
    const std::string& ConnectionString() const { return textoConexion_; }

    // Runs a statement that returns no rows (UPDATE, DELETE, INSERT) with its
    // values bound in order to the "?" placeholders. Reports nothing itself:
    // on failure it answers false and UltimoError() tells why.
    bool Ejecutar(const std::string& sql, const std::vector<Valor>& parametros = {},
                  long long* filasAfectadas = nullptr);

    // INSERT of one row into `tabla`: `valores` bound in order to `columnas`.
    bool Insertar(const std::string& tabla, const std::vector<std::string>& columnas,
                  const std::vector<Valor>& valores);

    const ErrorMotor& UltimoError() const { return ultimoError_; }

    // The engine's handle, for the library's own recordsets.
    sqlite3* Manejador() const { return db_; }

    // The cipher page size the file opened with; 0 for a file without password.
    int PaginaCifrada() const { return paginaCifrada_; }

private:
    friend class clsAdo05;
    bool Abrir(const std::string& ruta, const std::string& contrasena, ErrorMotor& error);
    bool Cerrar(ErrorMotor& error);
    void OcultarContrasena();

    std::string textoConexion_;
    sqlite3* db_ = nullptr;
    int paginaCifrada_ = 0;
    ErrorMotor ultimoError_;
};

using ConexionADO = std::shared_ptr<Conexion>;
