#include "shell/ModVal.h"

#include <optional>
#include <string>
#include <vector>

#include "shell/Consultas.h"

namespace {

// The connection the area checks share while Pasos_Incompletos runs; while
// there is none, each question opens its own.
ConexionADO* gConexionComun = nullptr;

// Whether the query, given the entity's key, returns a row; nothing when the
// database could not be read.
std::optional<bool> Filas_Entidad(const std::string& sql, const ClaveEntidad& clave)
{
    Silencio silencio;
    const std::vector<Valor> valores{clave.nif.toStdString(), clave.discriminante.toStdString()};
    return gConexionComun ? Hay_Filas(*gConexionComun, sql, valores) : Hay_Filas(RutaBaseDatos(), sql, valores);
}

// An area holds when its rows exist (or, for the other kind of question,
// when no incomplete row exists); a failed read holds nothing.
bool Existen(const std::string& sql, const ClaveEntidad& clave) { return Filas_Entidad(sql, clave).value_or(false); }
bool Ninguna(const std::string& sql, const ClaveEntidad& clave) { return !Filas_Entidad(sql, clave).value_or(true); }

using Columnas = std::vector<const char*>;

// The condition "one of these columns is empty" (Null or the empty text).
std::string Alguna_Vacia(const Columnas& columnas)
{
    std::string condicion;
    for (const char* columna : columnas) {
        condicion += condicion.empty() ? "(" : " OR ";
        condicion += std::string(columna) + " IS NULL OR " + columna + " = ''";
    }
    return condicion + ")";
}

// The required columns of each address: street, municipality, postal code, telephone.
const Columnas DOMICILIO_SOCIAL{"DAGEDOMSOCIAL", "DAGEMUNSOCIAL", "DAGECPOSSOCIAL", "DAGETFNOSOCIAL"};
const Columnas DOMICILIO_FISCAL{"DAGEDOMFISCAL", "DAGEMUNFISCAL", "DAGECPOSFISCAL", "DAGETFNOFISCAL"};

// A row of the entity with one of these address columns empty.
std::string Domicilio_Incompleto(const Columnas& columnas)
{
    return "SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ? AND " + Alguna_Vacia(columnas) + " LIMIT 1";
}

Columnas Ambos_Domicilios()
{
    Columnas ambos = DOMICILIO_SOCIAL;
    ambos.insert(ambos.end(), DOMICILIO_FISCAL.begin(), DOMICILIO_FISCAL.end());
    return ambos;
}

// The questions, in the order the whole check asks them, each with the
// entity's NIF and discriminant bound; then the statement that stores the
// result.
const std::string ACTIVIDADES = "SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? LIMIT 1";
const std::string ACTIVIDADES_SIN_DESCRIPCION =
    "SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? AND " + Alguna_Vacia({"CNAEDESC"}) + " LIMIT 1";
const std::string DOMICILIOS_INCOMPLETOS = Domicilio_Incompleto(Ambos_Domicilios());
const std::string DOMICILIO_SOCIAL_INCOMPLETO = Domicilio_Incompleto(DOMICILIO_SOCIAL);
const std::string DOMICILIO_FISCAL_INCOMPLETO = Domicilio_Incompleto(DOMICILIO_FISCAL);
const std::string CUENTAS = "SELECT 1 FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? LIMIT 1";
const std::string CONTACTO_INCOMPLETO =
    "SELECT 1 FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ? AND "
    + Alguna_Vacia({"PECODNI", "PECOLETRA", "PECONOMBRE", "PECODOM", "PECOMUN", "PECOCPOS", "PECOTFNO"})
    + " LIMIT 1";
const std::string REPRESENTANTES = "SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? LIMIT 1";
const std::string REPRESENTANTES_INCOMPLETOS = "SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND "
                                               + Alguna_Vacia({"REPRLETRA", "REPRNOMBRE", "REPRTIRE"}) + " LIMIT 1";
// Only a flag that changes is written: a check that finds what is stored
// already (most of them) reads it and costs no write transaction, no lock
// and no wait for the disk.
const std::string MARCA_DISTINTA =
    "SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND DAGEDATOSCOR IS NOT ?3 LIMIT 1";
const std::string MARCAR =
    "UPDATE TBBSDAGE SET DAGEDATOSCOR = ?3 WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND DAGEDATOSCOR IS NOT ?3";

}  // namespace

std::vector<std::string> Sentencias_Completitud()
{
    return {ACTIVIDADES, ACTIVIDADES_SIN_DESCRIPCION, DOMICILIOS_INCOMPLETOS, CUENTAS, CONTACTO_INCOMPLETO,
            REPRESENTANTES, REPRESENTANTES_INCOMPLETOS, MARCA_DISTINTA};
}

ClaveEntidad Entidad_Actual() { return {gsNIF, gsDiscriminante}; }

bool Existen_Actividades(const ClaveEntidad& clave) { return Existen(ACTIVIDADES, clave); }

bool Actividades_Descritas(const ClaveEntidad& clave) { return Ninguna(ACTIVIDADES_SIN_DESCRIPCION, clave); }

bool Comprobar_Actividades(const ClaveEntidad& clave)
{
    return Existen_Actividades(clave) && Actividades_Descritas(clave);
}

// Both addresses in one question.
bool Comprobar_Domicilios(const ClaveEntidad& clave) { return Ninguna(DOMICILIOS_INCOMPLETOS, clave); }

bool Domicilio_Social_Completo(const ClaveEntidad& clave) { return Ninguna(DOMICILIO_SOCIAL_INCOMPLETO, clave); }

bool Domicilio_Fiscal_Completo(const ClaveEntidad& clave) { return Ninguna(DOMICILIO_FISCAL_INCOMPLETO, clave); }

bool Comprobar_Cuentas(const ClaveEntidad& clave) { return Existen(CUENTAS, clave); }

bool Comprobar_Persona_Contacto(const ClaveEntidad& clave) { return Ninguna(CONTACTO_INCOMPLETO, clave); }

bool Existen_Representantes(const ClaveEntidad& clave) { return Existen(REPRESENTANTES, clave); }

bool Representantes_Completos(const ClaveEntidad& clave) { return Ninguna(REPRESENTANTES_INCOMPLETOS, clave); }

bool Comprobar_Representantes(const ClaveEntidad& clave)
{
    return Existen_Representantes(clave) && Representantes_Completos(clave);
}

bool Marcar_Datos_Correctos(bool correctos, const ClaveEntidad& clave)
{
    Silencio silencio;
    const std::vector<Valor> valores{clave.nif.toStdString(), clave.discriminante.toStdString(), correctos};
    return Con_Conexion(RutaBaseDatos(), [&](ConexionADO& conexion) {
        const std::optional<bool> distinta = Hay_Filas(conexion, MARCA_DISTINTA, valores);
        if (!distinta)
            return false;
        return !*distinta || conexion->Ejecutar(MARCAR, valores);
    });
}

std::vector<int> Pasos_Incompletos(const ClaveEntidad& clave)
{
    // The same area checks as the stored flag, the addresses asked one by
    // one. They share one connection, which makes the answer several times
    // faster for a list that asks it at every selection; when it cannot be
    // opened, each check tries its own and fails as it does for the flag.
    std::vector<bool> completos;
    const auto comprobar = [&] {
        completos = {Comprobar_Representantes(clave), Domicilio_Social_Completo(clave),
                     Domicilio_Fiscal_Completo(clave), Comprobar_Persona_Contacto(clave),
                     Comprobar_Cuentas(clave),         Comprobar_Actividades(clave)};
    };
    {
        Silencio silencio;
        Con_Conexion(RutaBaseDatos(), [&](ConexionADO& conexion) {
            gConexionComun = &conexion;
            comprobar();
            gConexionComun = nullptr;
            return true;
        });
    }
    if (completos.empty())
        comprobar();
    std::vector<int> pasos;
    for (int paso = 1; paso <= static_cast<int>(completos.size()); ++paso)
        if (!completos[paso - 1])
            pasos.push_back(paso);
    return pasos;
}

void Validar_Datos_Entidad()
{
    const ClaveEntidad clave = Entidad_Actual();
    // Every area is checked, whatever the earlier ones found.
    const bool actividades = Comprobar_Actividades(clave);
    const bool domicilios = Comprobar_Domicilios(clave);
    const bool cuentas = Comprobar_Cuentas(clave);
    const bool contacto = Comprobar_Persona_Contacto(clave);
    const bool representantes = Comprobar_Representantes(clave);
    Marcar_Datos_Correctos(actividades && domicilios && cuentas && contacto && representantes, clave);
}
