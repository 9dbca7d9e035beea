// The library's published headers are enough to use it: this program links
// tarvolib alone, without Qt, makes its own databases and exercises clsTARVO.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tarvolib/Esquema.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Count of failed checks; any value other than zero makes main return 1.
int fallos = 0;

// A failure is printed and counted without stopping, so every later check still runs and all
// failures show in one run.
void Comprobar(bool condicion, const char* que)
{
    if (!condicion) {
        std::fprintf(stderr, "FALLO: %s\n", que);
        ++fallos;
    }
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    // mkdtemp replaces the trailing XXXXXX of the buffer in place and creates the directory, so
    // the later paths must be built from plantilla only after this call succeeds; exit code 2
    // tells a setup failure apart from failed checks (1).
    std::string plantilla = (fs::temp_directory_path() / "tarvolib-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path carpeta = plantilla;
    const std::string trabajo = (carpeta / "TARVO.db").string();
    const std::string auxiliar = (carpeta / "TARVOAUX.db").string();
    const std::string contrasena = "clave de prueba";

    std::vector<std::string> avisos;
    // Every notification raised by the library during the run lands here, and the test demands
    // none at the end; the lambda holds avisos by reference, which stays alive until main returns.
    EstablecerNotificador([&](const std::string&, const std::string& mensaje, TipoAviso) { avisos.push_back(mensaje); });

    ErrorMotor error;
    Comprobar(CrearBaseDatos(TipoBase::Trabajo, trabajo, contrasena, error), "working database made");
    Comprobar(CrearBaseDatos(TipoBase::Auxiliar, auxiliar, contrasena, error), "auxiliary database made");
    // Writes a one-line file, holding just a newline, under clsAdo05::FICHERO_GRUPO_TRABAJO beside
    // the two databases before clsTARVO is used.
    std::ofstream(carpeta / clsAdo05::FICHERO_GRUPO_TRABAJO).put('\n');

    clsTARVO datos;
    const std::string nif = " A1234567";
    // With no entity saved yet for this NIF the first discriminant is expected to be "ZA"; once ZA
    // is saved the next one asked for must be "ZB".
    Comprobar(datos.Averigua_Discriminante(nif, trabajo, contrasena) == "ZA", "first discriminant ZA");
    Comprobar(datos.Existe_Entidad(nif, "ZA", trabajo, contrasena) == Cod_Retorno::NoExiste, "not there yet");

    T_clsDG entidad;
    datos.Limpia_Datos_Entidad(entidad);
    entidad.DAGEFJ = "A";
    entidad.DAGENIF = nif;
    entidad.DAGEDISCRI = "ZA";
    entidad.DAGERAZSOCIAL = "Ñandú D'Ejemplo";
    Comprobar(datos.Grabar_Datos_Entidad(nif, "ZA", trabajo, entidad, contrasena), "saved");
    Comprobar(datos.Existe_Entidad(nif, "ZA", trabajo, contrasena) == Cod_Retorno::Existe, "there now");
    T_clsDG leida;
    // The read-back record must equal the saved one field by field, including the non-ASCII
    // letters and the apostrophe in the name.
    Comprobar(datos.Recuperar_Datos_Entidad(nif, "ZA", trabajo, leida, contrasena) && leida == entidad, "read back");
    Comprobar(datos.Averigua_Discriminante(nif, trabajo, contrasena) == "ZB", "next discriminant ZB");

    {
        clsAdo05 ado;
        ConexionADO conexion;
        // Lists two documents: DOC1 for legal form "A" and DOC2 with no legal form, so only DOC1
        // should carry over for FJ "A" with an empty FJE.
        Comprobar(ado.ConectaADO(conexion, auxiliar, contrasena)
                      && conexion->Ejecutar("INSERT INTO CONDOCU (FJ, FJE, ID_DOCU) VALUES (?, NULL, ?), (NULL, NULL, ?)",
                                            {"A", "DOC1", "DOC2"}),
                  "documents listed");
        ado.DesConectaADO(conexion);
    }
    datos.Inserta_Documentacion(nif, "ZA", auxiliar, trabajo, contrasena, "A", "");
    {
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO rs;
        Comprobar(ado.ConectaADO(conexion, trabajo, contrasena)
                      && ado.RsADO(rs, conexion, "SELECT DOCUCODDOC FROM TBBSDOCU WHERE DOCUNIF = ?", {nif})
                      && rs->RecordCount() == 1 && rs->Campo("DOCUCODDOC").Texto() == "DOC1",
                  "the legal form's document carried over");
        // The recordset is released before its connection is closed.
        rs.reset();
        ado.DesConectaADO(conexion);
    }

    Comprobar(avisos.empty(), "no messages");
    for (const auto& m : avisos)
        std::fprintf(stderr, "  aviso: %s\n", m.c_str());

    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing; the exit code depends on the
    // checks alone.
    fs::remove_all(carpeta, ec);
    return fallos == 0 ? 0 : 1;
}
