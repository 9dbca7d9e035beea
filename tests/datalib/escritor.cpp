// A separate process that saves entities into one working database, for the
// suites that run several writers at once or kill one mid-save.
//
//   tst_escritor BASE PASSWORD LETTER COUNT
//
// Saves COUNT entities of legal form B whose NIF is a blank, LETTER and a
// 7-digit number; prints "ok N" once entity N is committed, "fallo N" when
// its save failed. Exit status 1 when any save failed.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tarvolib/clsTARVO.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: tst_escritor BASE PASSWORD LETTER COUNT\n");
        return 2;
    }
    const std::string base = argv[1], contrasena = argv[2], letra = argv[3];
    const long cuantas = std::atol(argv[4]);
    clsTARVO datos;
    int fallos = 0;
    for (long i = 0; i < cuantas; ++i) {
        char numero[32];
        std::snprintf(numero, sizeof numero, "%07ld", i);
        T_clsDG entidad;
        datos.Limpia_Datos_Entidad(entidad);
        entidad.DAGEFJ = "B";
        entidad.DAGENIF = " " + letra + numero;
        entidad.DAGEDISCRI = "ZA";
        entidad.DAGERAZSOCIAL = "ENTIDAD " + letra + numero;
        const bool grabada =
            datos.Grabar_Datos_Entidad(entidad.DAGENIF, entidad.DAGEDISCRI, base, entidad, contrasena);
        std::printf("%s %ld\n", grabada ? "ok" : "fallo", i);
        std::fflush(stdout);
        fallos += grabada ? 0 : 1;
    }
    return fallos == 0 ? 0 : 1;
}
