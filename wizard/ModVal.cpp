/*
 * Decides whether the current entity's data are complete and records the answer in DAGEDATOSCOR of
 * its TBBSDAGE row. Each area check runs one parameterised query keyed by NIF and discriminator.
 * It asks either that a row exist (Existen) or that no row with an empty required column exist
 * (Ninguna). Every query opens and closes its own connection with the library's messages silenced,
 * so the checks depend on no shared state or call order. Validar_Datos_Entidad runs all five
 * checks and writes their conjunction; a failed read counts as an area that does not hold.
 */
#include "wizard/ModVal.h"

#include <optional>

#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Keeps the library's messages from the user while it lives.
class Silencio {
public:
    // Installs a notifier that drops every message and keeps the one it replaced; the destructor
    // puts that one back, and copying is deleted so it is restored exactly once.
    Silencio() : anterior_(EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {})) {}
    ~Silencio() { EstablecerNotificador(anterior_); }
    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;

private:
    Notificador anterior_;
};

// Whether the query, given the entity's key, returns a row; nothing when the
// database could not be read. One connection per question.
std::optional<bool> Hay_Filas(const char* sql, const ClaveEntidad& clave)
{
    if (!goAdo)
        return std::nullopt;
    Silencio silencio;
    ConexionADO conexion;
    if (!goAdo->ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return std::nullopt;
    RecordsetADO filas;
    // Stays empty when the query itself fails, so that case answers nothing, just like a failed
    // connection; the connection is closed either way.
    std::optional<bool> hay;
    if (goAdo->RsADO(filas, conexion, sql, {clave.nif.toStdString(), clave.discriminante.toStdString()})) {
        hay = filas->RecordCount() > 0;
        filas->Close();
    }
    goAdo->DesConectaADO(conexion);
    return hay;
}

// An area holds when its rows exist (or, for the other kind of question,
// when no incomplete row exists); a failed read holds nothing.
bool Existen(const char* sql, const ClaveEntidad& clave) { return Hay_Filas(sql, clave).value_or(false); }
// Ninguna also holds when the entity has no rows at all in the table, which is why the activity
// and representative checks pair it with an Existen question.
bool Ninguna(const char* sql, const ClaveEntidad& clave) { return !Hay_Filas(sql, clave).value_or(true); }

}  // namespace

ClaveEntidad Entidad_Actual() { return {gsNIF, gsDiscriminante}; }

bool Existen_Actividades(const ClaveEntidad& clave)
{
    return Existen("SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? LIMIT 1", clave);
}

bool Actividades_Descritas(const ClaveEntidad& clave)
{
    return Ninguna("SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ?"
                   " AND (CNAEDESC IS NULL OR CNAEDESC = '') LIMIT 1",
                   clave);
}

bool Comprobar_Actividades(const ClaveEntidad& clave)
{
    // The && skips the description query when no activity exists; the answer is false either way.
    return Existen_Actividades(clave) && Actividades_Descritas(clave);
}

bool Comprobar_Domicilios(const ClaveEntidad& clave)
{
    return Ninguna("SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ? AND ("
                   "DAGEDOMSOCIAL IS NULL OR DAGEDOMSOCIAL = '' OR DAGEMUNSOCIAL IS NULL OR DAGEMUNSOCIAL = '' OR "
                   "DAGECPOSSOCIAL IS NULL OR DAGECPOSSOCIAL = '' OR DAGETFNOSOCIAL IS NULL OR DAGETFNOSOCIAL = '' OR "
                   "DAGEDOMFISCAL IS NULL OR DAGEDOMFISCAL = '' OR DAGEMUNFISCAL IS NULL OR DAGEMUNFISCAL = '' OR "
                   "DAGECPOSFISCAL IS NULL OR DAGECPOSFISCAL = '' OR DAGETFNOFISCAL IS NULL OR DAGETFNOFISCAL = '')"
                   " LIMIT 1",
                   clave);
}

bool Comprobar_Cuentas(const ClaveEntidad& clave)
{
    return Existen("SELECT 1 FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? LIMIT 1", clave);
}

bool Comprobar_Persona_Contacto(const ClaveEntidad& clave)
{
    return Ninguna("SELECT 1 FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ? AND ("
                   "PECODNI IS NULL OR PECODNI = '' OR PECOLETRA IS NULL OR PECOLETRA = '' OR "
                   "PECONOMBRE IS NULL OR PECONOMBRE = '' OR PECODOM IS NULL OR PECODOM = '' OR "
                   "PECOMUN IS NULL OR PECOMUN = '' OR PECOCPOS IS NULL OR PECOCPOS = '' OR "
                   "PECOTFNO IS NULL OR PECOTFNO = '') LIMIT 1",
                   clave);
}

bool Existen_Representantes(const ClaveEntidad& clave)
{
    return Existen("SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? LIMIT 1", clave);
}

bool Representantes_Completos(const ClaveEntidad& clave)
{
    return Ninguna("SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND ("
                   "REPRLETRA IS NULL OR REPRLETRA = '' OR REPRNOMBRE IS NULL OR REPRNOMBRE = '' OR "
                   "REPRTIRE IS NULL OR REPRTIRE = '') LIMIT 1",
                   clave);
}

bool Comprobar_Representantes(const ClaveEntidad& clave)
{
    return Existen_Representantes(clave) && Representantes_Completos(clave);
}

bool Marcar_Datos_Correctos(bool correctos, const ClaveEntidad& clave)
{
    if (!goAdo)
        return false;
    Silencio silencio;
    ConexionADO conexion;
    // Answers false without the database or a connection; otherwise it answers whatever Ejecutar
    // answers for the update.
    if (!goAdo->ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return false;
    const bool marcado = conexion->Ejecutar("UPDATE TBBSDAGE SET DAGEDATOSCOR = ? WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                            {correctos, clave.nif.toStdString(), clave.discriminante.toStdString()});
    goAdo->DesConectaADO(conexion);
    return marcado;
}

void Validar_Datos_Entidad()
{
    // The key is read once, so all five checks and the mark use the same NIF and discriminator.
    const ClaveEntidad clave = Entidad_Actual();
    // Every area is checked, whatever the earlier ones found.
    const bool actividades = Comprobar_Actividades(clave);
    const bool domicilios = Comprobar_Domicilios(clave);
    const bool cuentas = Comprobar_Cuentas(clave);
    const bool contacto = Comprobar_Persona_Contacto(clave);
    const bool representantes = Comprobar_Representantes(clave);
    // The update's answer is not looked at, and the library's messages are silenced inside
    // Marcar_Datos_Correctos, so a failed write goes unreported.
    Marcar_Datos_Correctos(actividades && domicilios && cuentas && contacto && representantes, clave);
}
