#include "shell/TextosPropios.h"

namespace {

constexpr EntradaTexto TEXTOS[] = {
    // The data wizard.
    {7001, "No se han guardado los cambios: los datos no se pudieron leer al abrir la pantalla.",
     "Aldaketak ez dira gorde: datuak ezin izan ziren irakurri pantaila irekitzean."},
    // Several users on one entity: a save that meets another user's change
    // (%1: each field and what it holds now, one a line), an entity deleted
    // meanwhile.
    {7011, "Otro usuario ha cambiado estos datos desde que se abrió la pantalla:\n\n%1\n\n"
           "¿Desea guardar lo que ha escrito usted en su lugar? Si responde «No», se muestran los datos del otro "
           "usuario y no se guarda nada.",
     "Beste erabiltzaile batek datu hauek aldatu ditu pantaila ireki zenetik:\n\n%1\n\n"
     "Zuk idatzitakoa gorde nahi duzu haien ordez? «Ez» erantzuten baduzu, beste erabiltzailearen datuak "
     "erakutsiko dira eta ez da ezer gordeko."},
    {7012, "La entidad ya no existe: otro usuario la ha borrado. No se ha guardado nada; se vuelve a la lista de "
           "entidades.",
     "Erakundea ez dago jada: beste erabiltzaile batek ezabatu du. Ez da ezer gorde; erakundeen zerrendara "
     "itzultzen da."},
    // Two users adding an account to one entity at once, past the wait.
    {7013, "No se ha podido grabar la cuenta porque otro usuario está grabando datos de la entidad en este "
           "momento. Vuelva a intentarlo.",
     "Ezin izan da kontua grabatu, beste erabiltzaile bat erakundearen datuak grabatzen ari delako une honetan. "
     "Saiatu berriro."},
    // The representatives' list: a representative without a type.
    {7021, "(sin indicar)",
     "(adierazi gabe)"},
    // The activity search: a code without its description cannot be chosen.
    {7061, "La actividad elegida no tiene descripción.",
     "Aukeratutako jarduerak ez du deskribapenik."},
    // The entity list: what an incomplete entity lacks, by wizard step.
    {7201, "Faltan: ",
     "Falta dira: "},
    {7211, "Representantes",
     "Ordezkariak"},
    {7212, "Domicilio social",
     "Helbide soziala"},
    {7213, "Domicilio fiscal",
     "Zerga-egoitza"},
    {7214, "Notificaciones",
     "Jakinarazpenak"},
    {7215, "Cuentas bancarias",
     "Banku-kontuak"},
    {7216, "Actividades",
     "Jarduerak"},
    // The entity list: the summary of an entity's data.
    {7221, "Validada",
     "Baliozkotua"},
    {7222, "Nueva",
     "Berria"},
    {7223, "Dada de baja",
     "Baja emanda"},
    {7224, "Entregado",
     "Aurkeztuta"},
    {7225, "Pendiente",
     "Aurkezteko"},
};

}  // namespace

const EntradaTexto* BuscarTextoPropio(int clave)
{
    for (const EntradaTexto& e : TEXTOS)
        if (e.clave == clave)
            return &e;
    return nullptr;
}
