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
    // The entity list: the two questions before an entity is deleted (%1 its
    // name, and department when it has one; %2 its NIF).
    {7031, "¿Está seguro de querer borrar la entidad «%1», NIF %2?",
     "Ziur zaude «%1» erakundea (IFZ: %2) ezabatu nahi duzula?"},
    {7032, "Se borrarán la entidad «%1», NIF %2, y todos sus datos. ¿Desea continuar?",
     "«%1» erakundea (IFZ: %2) eta haren datu guztiak ezabatuko dira. Jarraitu nahi duzu?"},
    // The account dialog: what the Bank of Spain's register says of the bank
    // code typed (%1 the date it was withdrawn, %2 the code that took over).
    {7051, "Entidad no registrada en el Banco de España",
     "Espainiako Bankuan erregistratu gabeko entitatea"},
    {7052, "Dada de baja el %1",
     "%1 datan baja emanda"},
    {7053, "Dada de baja el %1; entidad sucesora: %2",
     "%1 datan baja emanda; ondorengo entitatea: %2"},
    // The activity search: a code without its description cannot be chosen.
    {7061, "La actividad elegida no tiene descripción.",
     "Aukeratutako jarduerak ez du deskribapenik."},
    // The types of entity of the identification's first step, until the
    // table of legal forms names them; the last one, the self-employed, has
    // no row there.
    {7101, "A. Sociedades Anónimas",
     "A. Sozietate anonimoak"},
    {7102, "B. Sociedades de Responsabilidad Limitada",
     "B. Erantzukizun mugatuko sozietateak"},
    {7103, "C. Sociedades Colectivas",
     "C. Sozietate kolektiboak"},
    {7104, "D. Sociedades Comanditarias",
     "D. Sozietate komanditarioak"},
    {7105, "E. Comunidades de Bienes",
     "E. Ondasun-erkidegoak"},
    {7106, "F. Sociedades Cooperativas",
     "F. Kooperatiba-sozietateak"},
    {7107, "G. Asociaciones y otros tipos no definidos",
     "G. Elkarteak eta zehaztu gabeko beste mota batzuk"},
    {7108, "H. Comunidades de Propietarios en régimen de Propiedad Horizontal",
     "H. Jabetza horizontaleko araubidean dauden jabeen erkidegoak"},
    {7109, "N. Entidades no residentes",
     "N. Egoiliarrak ez diren erakundeak"},
    {7110, "P. Corporaciones Locales",
     "P. Toki-korporazioak"},
    {7111, "Q. Organismos Autónomos, y asimilados, y Congregaciones e Instituciones Religiosas",
     "Q. Erakunde autonomoak eta parekatuak, eta kongregazio eta erakunde erlijiosoak"},
    {7112, "S. Órganos de la Administración Foral y Comunidad Autónoma",
     "S. Foru Administrazioaren eta Autonomia Erkidegoaren organoak"},
    {7113, "Autónomos",
     "Autonomoak"},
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
    // The main window: a working database this user cannot write.
    {7301, "No se puede escribir en la base de datos:\n%1\n\nCompruebe los permisos de la carpeta %2 y de sus "
           "ficheros. Se pueden consultar las entidades, pero no se guardará ningún cambio.",
     "Ezin da datu-basean idatzi:\n%1\n\nEgiaztatu %2 karpetaren eta bertako fitxategien baimenak. Entitateak "
     "kontsulta daitezke, baina ez da aldaketarik gordeko."},
    // The main window: today's copy of the working database could not be made.
    {7302, "No se ha podido hacer la copia de hoy de la base de datos en la carpeta:\n%1\n\nCompruebe que queda "
           "espacio libre en el disco y que puede escribir en esa carpeta. El programa funciona igual, pero los datos "
           "de hoy no tienen copia.",
     "Ezin izan da datu-basearen gaurko kopia egin karpeta honetan:\n%1\n\nEgiaztatu diskoan lekurik badagoela "
     "eta karpeta horretan idatz dezakezula. Programak berdin funtzionatzen du, baina gaurko datuek ez dute kopiarik."},
    // The export.
    {7501, "No se ha exportado nada: el fichero temporal de la exportación (%1) ha sido sustituido por otro "
           "mientras se preparaba.",
     "Ez da ezer esportatu: esportazioaren behin-behineko fitxategia (%1) beste batekin ordeztu dute prestatzen "
     "ari zen bitartean."},
    // The print preview: its buttons, and the names it proposes for a PDF.
    {7401, "Guardar PDF",
     "PDFa gorde"},
    {7402, "Página",
     "Orria"},
    {7411, "Ficha acreedor",
     "Hartzekodunaren fitxa"},
    {7412, "Resumen entidad",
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
