#include "shell/ModVal.h"

#include "shell/Consultas.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Every answer of the check for the entity, asked on one connection; all
// false when the database could not be read. Nothing is shown to the user.
T_clsCompletitud Completitud(const ClaveEntidad& clave)
{
    T_clsCompletitud completitud;
    Silencio silencio;
    clsTARVO().Comprobar_Completitud(clave.nif.toStdString(), clave.discriminante.toStdString(),
                                     RutaBaseDatos().toStdString(), completitud, gsContrasena.toStdString());
    return completitud;
}

// Each area from the answers.
bool Actividades(const T_clsCompletitud& c) { return c.actividades && c.actividadesDescritas; }
bool Domicilios(const T_clsCompletitud& c) { return c.domicilioSocial && c.domicilioFiscal; }
bool Representantes(const T_clsCompletitud& c) { return c.representantes && c.representantesCompletos; }

}  // namespace

ClaveEntidad Entidad_Actual() { return {gsNIF, gsDiscriminante}; }

bool Existen_Actividades(const ClaveEntidad& clave) { return Completitud(clave).actividades; }

bool Actividades_Descritas(const ClaveEntidad& clave) { return Completitud(clave).actividadesDescritas; }

bool Comprobar_Actividades(const ClaveEntidad& clave) { return Actividades(Completitud(clave)); }

bool Comprobar_Domicilios(const ClaveEntidad& clave) { return Domicilios(Completitud(clave)); }

bool Domicilio_Social_Completo(const ClaveEntidad& clave) { return Completitud(clave).domicilioSocial; }

bool Domicilio_Fiscal_Completo(const ClaveEntidad& clave) { return Completitud(clave).domicilioFiscal; }

bool Comprobar_Cuentas(const ClaveEntidad& clave) { return Completitud(clave).cuentas; }

bool Comprobar_Persona_Contacto(const ClaveEntidad& clave) { return Completitud(clave).personaContacto; }

bool Existen_Representantes(const ClaveEntidad& clave) { return Completitud(clave).representantes; }

bool Representantes_Completos(const ClaveEntidad& clave) { return Completitud(clave).representantesCompletos; }

bool Comprobar_Representantes(const ClaveEntidad& clave) { return Representantes(Completitud(clave)); }

bool Marcar_Datos_Correctos(bool correctos, const ClaveEntidad& clave)
{
    Silencio silencio;
    return clsTARVO().Marcar_Datos_Correctos(clave.nif.toStdString(), clave.discriminante.toStdString(),
                                             RutaBaseDatos().toStdString(), correctos, gsContrasena.toStdString());
}

std::vector<int> Pasos_Incompletos(const ClaveEntidad& clave)
{
    // The same answers as the stored flag, the addresses taken one by one.
    const T_clsCompletitud c = Completitud(clave);
    const bool completos[] = {Representantes(c), c.domicilioSocial, c.domicilioFiscal,
                              c.personaContacto, c.cuentas,         Actividades(c)};
    std::vector<int> pasos;
    for (int paso = 1; paso <= static_cast<int>(std::size(completos)); ++paso)
        if (!completos[paso - 1])
            pasos.push_back(paso);
    return pasos;
}

void Validar_Datos_Entidad()
{
    // Every area is asked, whatever the earlier ones found, and the answer
    // stored on the same connection.
    Silencio silencio;
    T_clsCompletitud completitud;
    clsTARVO().Validar_Completitud(gsNIF.toStdString(), gsDiscriminante.toStdString(), RutaBaseDatos().toStdString(),
                                   completitud, gsContrasena.toStdString());
}
