// Another user of the same installation, as a separate process, for the
// suites that show what one user's save does to another's.
//
//   tst_otro_usuario BASE PASSWORD MILLISECONDS SQL [VALUE...]
//
// Opens BASE through the library, starts a write transaction, runs SQL with
// the VALUEs bound in order (as texts), prints "listo" and waits
// MILLISECONDS before it commits and prints "hecho": meanwhile the write is
// under way and holds the database's write lock, as another user's save
// does. Exit status 1 when anything failed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tarvolib/clsAdo05.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: tst_otro_usuario BASE PASSWORD MILLISECONDS SQL [VALUE...]\n");
        return 2;
    }
    const std::string base = argv[1], contrasena = argv[2], sql = argv[4];
    const long espera = std::atol(argv[3]);
    std::vector<Valor> valores;
    for (int i = 5; i < argc; ++i)
        valores.emplace_back(std::string(argv[i]));

    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena))
        return 1;
    const bool hecho = conexion->Ejecutar("BEGIN IMMEDIATE") && conexion->Ejecutar(sql, valores);
    if (!hecho) {
        std::fprintf(stderr, "%s\n", conexion->UltimoError().Texto().c_str());
        return 1;
    }
    std::printf("listo\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(espera));
    if (!conexion->Ejecutar("COMMIT")) {
        std::fprintf(stderr, "%s\n", conexion->UltimoError().Texto().c_str());
        return 1;
    }
    std::printf("hecho\n");
    std::fflush(stdout);
    ado.DesConectaADO(conexion);
    return 0;
}
