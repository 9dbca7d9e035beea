#include "shell/TextosPropios.h"

namespace {

constexpr EntradaTexto TEXTOS[] = {
    // The data wizard.
    {7001, "No se han guardado los cambios: los datos no se pudieron leer al abrir la pantalla.",
     "Aldaketak ez dira gorde: datuak ezin izan ziren irakurri pantaila irekitzean."},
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
    // The print preview: its buttons, and the names it proposes for a PDF.
    {7301, "Guardar PDF",
     "PDFa gorde"},
    {7302, "Página",
     "Orria"},
    {7311, "Ficha acreedor",
     "Hartzekodunaren fitxa"},
    {7312, "Resumen entidad",
     "Entitatearen laburpena"},
};

}  // namespace

const EntradaTexto* BuscarTextoPropio(int clave)
{
    for (const EntradaTexto& e : TEXTOS)
        if (e.clave == clave)
            return &e;
    return nullptr;
}
