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
    // The main window's start: the installation's key file and configuration
    // file, each refused unless it is a regular file of its usual size.
    {7321, "La clave de la instalación no es un fichero normal:\n%1\n\nEs una carpeta, un dispositivo, una tubería o un "
           "enlace simbólico, y el programa solo lee la clave del fichero que escribió tarvo-setup. Pida al "
           "administrador de la instalación que lo reponga desde una copia de la instalación.",
     "Instalazioaren gakoa ez da fitxategi arrunta:\n%1\n\nKarpeta, gailu, hodi edo esteka sinboliko bat da, eta "
     "programak tarvo-setup-ek idatzitako fitxategitik bakarrik irakurtzen du gakoa. Eskatu instalazioaren "
     "administratzaileari instalazioaren kopia batetik berriro jartzeko."},
    {7322, "La clave de la instalación no es válida:\n%1\n\nEl fichero tiene más que los %2 caracteres de la clave, "
           "así que no es el que escribió tarvo-setup. Pida al administrador de la instalación que lo reponga desde "
           "una copia de la instalación.",
     "Instalazioaren gakoa ez da baliozkoa:\n%1\n\nFitxategiak gakoaren %2 karaktereak baino gehiago ditu; beraz, "
     "ez da tarvo-setup-ek idatzitakoa. Eskatu instalazioaren administratzaileari instalazioaren kopia batetik "
     "berriro jartzeko."},
    {7323, "El fichero de configuración no es un fichero normal:\n%1\n\nEs una carpeta, un dispositivo o una tubería. "
           "Pida al administrador de la instalación que lo reponga desde una copia de la instalación.",
     "Konfigurazio-fitxategia ez da fitxategi arrunta:\n%1\n\nKarpeta, gailu edo hodi bat da. Eskatu "
     "instalazioaren administratzaileari instalazioaren kopia batetik berriro jartzeko."},
    {7324, "El fichero de configuración es demasiado grande:\n%1\n\nOcupa más de %2 KB, y el de una instalación "
           "ocupa menos de 1 KB. Pida al administrador de la instalación que lo revise.",
     "Konfigurazio-fitxategia handiegia da:\n%1\n\n%2 KB baino gehiago hartzen ditu, eta instalazio batena 1 KB baino "
     "txikiagoa da. Eskatu instalazioaren administratzaileari berrikusteko."},
    {7325, "No se puede leer el fichero de la instalación:\n%1\n\n%2",
     "Ezin da irakurri instalazioaren fitxategia:\n%1\n\n%2"},
    // The main window: today's copy was not kept because the working
    // database is damaged.
    {7303, "La base de datos está dañada:\n%1\n\nPor eso no se ha guardado la copia de hoy. Las copias de días "
           "anteriores siguen intactas en la carpeta:\n%2\n\nPida al administrador que ponga la más reciente en lugar "
           "de la base de datos con la orden:\ntarvo-setup --restaurar COPIA CARPETA_DE_LA_INSTALACIÓN\n\nHasta "
           "entonces, no siga trabajando: lo que grabe podría perderse.",
     "Datu-basea hondatuta dago:\n%1\n\nHorregatik, ez da gaurko kopia gorde. Aurreko egunetako kopiak ez "
     "dira ukitu, eta karpeta honetan daude:\n%2\n\nEskatu administratzaileari azken kopia datu-basearen ordez "
     "jartzeko, agindu honekin:\ntarvo-setup --restaurar KOPIA INSTALAZIOAREN_KARPETA\n\nBitartean, ez jarraitu "
     "lanean: gordetzen duzuna gal liteke."},
    // A database a killed program left half changed, which this user may
    // only read (%1 the database, %2 the user, %3 tarvo-setup, %4 the
    // installation's folder).
    {7311, "No se puede leer la base de datos:\n%1\n\nUn programa se interrumpió mientras la cambiaba y el cambio "
           "quedó a medias; el usuario %2 no tiene permiso para deshacerlo. Pida al administrador de la instalación "
           "que ejecute:\n%3 --recover %4",
     "Ezin da datu-basea irakurri:\n%1\n\nProgramaren bat eten egin zen datu-basea aldatzen ari zela, eta aldaketa "
     "erdizka geratu zen; %2 erabiltzaileak ez du hura desegiteko baimenik. Eskatu instalazioaren administratzaileari "
     "hau exekutatzeko:\n%3 --recover %4"},
    // An installation folder that users besides the installation's may
    // write (%1 the folder, %2 its mode, %3 the command that closes it).
    {7312, "Otros usuarios pueden escribir en la carpeta de la instalación:\n%1\n(permisos %2)\n\nCualquiera de "
           "ellos podría poner carpetas o ficheros suyos en lugar de los de la instalación, así que el programa no "
           "trabaja en ella. Pida al administrador de la instalación que la cierre, por ejemplo con:\n%3",
     "Beste erabiltzaile batzuek idatz dezakete instalazioaren karpeta honetan:\n%1\n(%2 baimenak)\n\nHaietako "
     "edozeinek bere karpetak edo fitxategiak jar litzake instalazioarenen ordez; horregatik, programak ez du "
     "bertan lan egiten. Eskatu instalazioaren administratzaileari karpeta ixteko, adibidez honela:\n%3"},
    // A working database (%1) made before a table or column of this release;
    // %2 the installation's folder.
    {7314, "La base de datos de trabajo %1 es de una versión anterior del programa y le faltan tablas o columnas "
           "de esta, así que algunas operaciones (la exportación, entre otras) pueden fallar. Pida al administrador "
           "de la instalación que la ponga al día con:\ntarvo-setup --update %2",
     "%1 laneko datu-basea programaren aurreko bertsio batekoa da, eta bertsio honetako taula edo zutabe batzuk "
     "falta zaizkio; horregatik, eragiketa batzuek (esportazioak, besteak beste) huts egin dezakete. Eskatu "
     "instalazioaren administratzaileari eguneratzeko, honela:\ntarvo-setup --update %2"},
    // An export's folder that is a link (%1), put there by another user.
    {7313, "No se ha exportado nada: %1 no es una carpeta sino un enlace a otro sitio, y el programa no escribe a "
           "través de enlaces. Pida al administrador de la instalación que lo quite.",
     "Ez da ezer esportatu: %1 ez da karpeta bat, beste leku baterako esteka baizik, eta programak ez du esteken "
     "bidez idazten. Eskatu instalazioaren administratzaileari hura kentzeko."},
    {7325, "No se puede leer el fichero de la instalación:\n%1\n\nCompruebe que el disco funciona y que el fichero "
           "se puede leer; si no, pida ayuda al administrador de la instalación.",
     "Ezin da irakurri instalazioaren fitxategia:\n%1\n\nEgiaztatu diskoak ondo funtzionatzen duela eta fitxategia "
     "irakur daitekeela; bestela, eskatu laguntza instalazioaren administratzaileari."},
    // The main window's start, before the user's language is known (said in
    // the system's): the installation's files refused to this user (%1 the
    // file, %2 who may read it: 7342 and 7343 or 7344 with %1 the user, the
    // group).
    {7341, "No se puede leer la clave de la instalación:\n%1\n\n%2",
     "Ezin da irakurri instalazioaren gakoa:\n%1\n\n%2"},
    {7342, "El usuario %1 no tiene permiso para leer los ficheros de la instalación.",
     "%1 erabiltzaileak ez du instalazioaren fitxategiak irakurtzeko baimenik."},
    {7343, " Solo la pueden usar los miembros del grupo %1: pida que le añadan a él.",
     " %1 taldeko kideek bakarrik erabil dezakete: eskatu talde horretara gehi zaitzatela."},
    // A member whose login session began before they were added to the group.
    {7344, " Solo la pueden usar los miembros del grupo %1. A usted le añadieron a ese grupo después de iniciar la "
           "sesión, y esta sesión todavía no lo tiene: cierre la sesión y vuelva a entrar (o ejecute newgrp %1 en un "
           "terminal y abra el programa desde él).",
     " %1 taldeko kideek bakarrik erabil dezakete. Saioa hasi ondoren gehitu zintuzten talde horretara, eta saio "
     "honek ez du oraindik talde hori: itxi saioa eta sartu berriro (edo exekutatu newgrp %1 terminal batean eta "
     "ireki programa hortik)."},
    // A replacement of the installation by tarvo-setup, under way or left
    // half made (%1 the folder, %2 the user or tarvo-setup, %3 tarvo-setup).
    {7345, "tarvo-setup está cambiando la instalación en este momento:\n%1\n\nVuelva a abrir el programa cuando "
           "termine.",
     "tarvo-setup instalazioa aldatzen ari da une honetan:\n%1\n\nIreki berriro programa amaitzen duenean."},
    {7346, "La instalación quedó a medio cambiar:\n%1\n\ntarvo-setup se interrumpió mientras la reemplazaba, y el "
           "usuario %2 no tiene permiso para terminar el cambio. Pida al administrador que ejecute:\n%3 --recover %1",
     "Instalazioa erdizka aldatuta geratu zen:\n%1\n\ntarvo-setup eten egin zen instalazioa ordezten ari zela, "
     "eta %2 erabiltzaileak ez du aldaketa amaitzeko baimenik. Eskatu administratzaileari hau exekutatzeko:\n"
     "%3 --recover %1"},
    {7347, "La instalación quedó a medio cambiar:\n%1\n\ntarvo-setup se interrumpió mientras la reemplazaba, y el "
           "cambio no se puede terminar ni deshacer. Pida al administrador que ejecute:\n%2 --recover %1\nque dice "
           "qué lo impide.",
     "Instalazioa erdizka aldatuta geratu zen:\n%1\n\ntarvo-setup eten egin zen instalazioa ordezten ari zela, "
     "eta aldaketa ezin da amaitu ezta desegin ere. Eskatu administratzaileari hau exekutatzeko:\n%2 --recover "
     "%1\nhorrek esango du zerk eragozten duen."},
    // A folder without an installation (%1 the configuration file, %2 the
    // folder as a shell takes it): the folder and the command each on a line
    // of their own, the command short enough never to be wrapped.
    {7348, "No se encuentra el fichero de configuración:\n%1\n\nEsta carpeta no tiene una instalación. Las "
           "instalaciones se hacen con tarvo-setup (man tarvo-setup); por ejemplo, una para los miembros del grupo "
           "tarvo se hace en un terminal con estas dos órdenes:\n\ncd %2\nsudo ./tarvo-setup --ask-password --empty "
           "--group tarvo .",
     "Ez da aurkitzen konfigurazio-fitxategia:\n%1\n\nKarpeta honek ez du instalaziorik. Instalazioak "
     "tarvo-setup-ekin egiten dira (man tarvo-setup); adibidez, tarvo taldeko kideentzako bat terminal batean "
     "egiten da bi agindu hauekin:\n\ncd %2\nsudo ./tarvo-setup --ask-password --empty --group tarvo ."},
    // The configuration file (%1) refused or lacking keys (%2 which).
    {7349, "No se puede leer el fichero de configuración:\n%1\n\n%2",
     "Ezin da irakurri konfigurazio-fitxategia:\n%1\n\n%2"},
    {7350, "Falta una clave en la sección [Parametros] del fichero de configuración:\n%1: %2",
     "Gako bat falta da konfigurazio-fitxategiaren [Parametros] atalean:\n%1: %2"},
    {7351, "Faltan claves en la sección [Parametros] del fichero de configuración:\n%1: %2",
     "Gakoak falta dira konfigurazio-fitxategiaren [Parametros] atalean:\n%1: %2"},
    {7352, "No se puede leer la clave de la instalación:\n%1",
     "Ezin da irakurri instalazioaren gakoa:\n%1"},
    // A copied installation still naming the other's databases (%1 their
    // folder, %2 the configuration file, %3 the program's folder).
    {7353, "Las bases de datos de esta instalación están fuera de su carpeta:\n%1\n\nEl fichero de configuración %2 "
           "(clave UBICA) las busca fuera de la carpeta del programa, %3. Si esta instalación es una copia de otra, lo "
           "que se haga en ella cambiará las bases de datos de aquella.",
     "Instalazio honen datu-baseak bere karpetatik kanpo daude:\n%1\n\n%2 konfigurazio-fitxategiak (UBICA gakoa) "
     "programaren karpetatik (%3) kanpo bilatzen ditu. Instalazio hau beste baten kopia bada, honetan egiten dena "
     "beste haren datu-baseetan egingo da."},
    // The working database (%1) or the workgroup file missing.
    {7354, "No es un fichero de base de datos:\n%1",
     "Ez da datu-base fitxategi bat:\n%1"},
    {7355, "No se encuentra la base de datos:\n%1",
     "Ez da aurkitzen datu-basea:\n%1"},
    {7356, "No se encuentra el fichero de grupo de trabajo de la instalación:\n%1\n\nSin él no se abre ninguna base "
           "de datos. Pida al administrador que lo reponga (es un fichero vacío con ese nombre, en la carpeta de las "
           "bases de datos).",
     "Ez da aurkitzen instalazioaren lan-taldeko fitxategia:\n%1\n\nHura gabe ez da inolako datu-baserik "
     "irekitzen. Eskatu administratzaileari berriro jartzeko (izen hori duen fitxategi hutsa da, datu-baseen "
     "karpetan)."},
    // A failure of the database engine, one text per kind (%1: the file;
    // %2: the copies' folder, or the file's folder; %3: the user).
    {7601, "La base de datos está dañada o no es una base de datos del programa, y no se puede leer:\n%1\n\nPida al "
           "administrador que ponga en su lugar una copia buena. Las copias de cada día de la base de datos de trabajo "
           "están en la carpeta %2 y se ponen en su sitio con tarvo-setup --restaurar (man tarvo-setup).",
     "Datu-basea hondatuta dago edo ez da programaren datu-base bat, eta ezin da irakurri:\n%1\n\nEskatu "
     "administratzaileari kopia on bat jar dezala haren ordez. Laneko datu-basearen eguneroko kopiak %2 karpetan "
     "daude, eta tarvo-setup --restaurar aginduarekin jartzen dira beren lekuan (man tarvo-setup)."},
    {7602, "La base de datos no se puede leer con la clave de esta instalación:\n%1\n\nO el fichero está dañado, o "
           "es de otra instalación, o la clave de la instalación (TARVO.key) ha cambiado. Pida al administrador que lo "
           "compruebe y, si el fichero está dañado, que ponga en su lugar una copia buena: las copias de cada día de "
           "la base de datos de trabajo están en la carpeta %2 y se ponen en su sitio con tarvo-setup --restaurar "
           "(man tarvo-setup).",
     "Datu-basea ezin da irakurri instalazio honen gakoarekin:\n%1\n\nFitxategia hondatuta dago, beste instalazio "
     "batekoa da, edo instalazioaren gakoa (TARVO.key) aldatu egin da. Eskatu administratzaileari egiazta dezala eta, "
     "fitxategia hondatuta badago, kopia on bat jar dezala haren ordez: laneko datu-basearen eguneroko kopiak %2 "
     "karpetan daude, eta tarvo-setup --restaurar aginduarekin jartzen dira beren lekuan (man tarvo-setup)."},
    {7603, "No se ha podido guardar en la base de datos:\n%1\n\nNo queda espacio en el disco de la carpeta %2 (o se "
           "ha agotado la cuota del usuario). No se ha guardado nada. Libere espacio en ese disco y vuelva a "
           "intentarlo.",
     "Ezin izan da datu-basean gorde:\n%1\n\nEz dago lekurik %2 karpetaren diskoan (edo erabiltzailearen kuota "
     "agortu da). Ez da ezer gorde. Egin lekua disko horretan eta saiatu berriro."},
    {7604, "No se puede escribir en la base de datos:\n%1\n\nEl fichero, su carpeta %2 o el disco son de solo "
           "lectura, o el usuario %3 no tiene permiso para cambiarlos. No se ha guardado nada. Pida al administrador "
           "que revise los permisos.",
     "Ezin da datu-basean idatzi:\n%1\n\nFitxategia, haren %2 karpeta edo diskoa irakurtzeko soilik dira, edo %3 "
     "erabiltzaileak ez du horiek aldatzeko baimenik. Ez da ezer gorde. Eskatu administratzaileari baimenak "
     "berrikus ditzala."},
    {7605, "La base de datos está ocupada por otro usuario o programa desde hace demasiado tiempo:\n%1\n\nNo se ha "
           "hecho nada. Vuelva a intentarlo dentro de un momento.",
     "Beste erabiltzaile edo programa batek datu-basea hartuta dauka denbora luzez:\n%1\n\nEz da ezer egin. "
     "Saiatu berriro une bat barru."},
    {7606, "A la base de datos le falta una tabla o una columna:\n%1\n\nEs de una versión anterior del programa o "
           "está dañada. Pida al administrador que la ponga al día con tarvo-setup --actualizar o, si está dañada, que "
           "ponga en su lugar una copia buena: las copias de cada día de la base de datos de trabajo están en la "
           "carpeta %2 y se ponen en su sitio con tarvo-setup --restaurar (man tarvo-setup).",
     "Datu-baseari taula edo zutabe bat falta zaio:\n%1\n\nProgramaren aurreko bertsio batekoa da, edo hondatuta "
     "dago. Eskatu administratzaileari egunera dezala tarvo-setup --actualizar aginduarekin edo, hondatuta badago, "
     "kopia on bat jar dezala haren ordez: laneko datu-basearen eguneroko kopiak %2 karpetan daude, eta "
     "tarvo-setup --restaurar aginduarekin jartzen dira beren lekuan (man tarvo-setup)."},
    {7607, "El disco ha fallado al leer o escribir la base de datos:\n%1\n\nVuelva a intentarlo; si se repite, pida "
           "al administrador que revise el disco de la carpeta %2.",
     "Diskoak huts egin du datu-basea irakurtzean edo idaztean:\n%1\n\nSaiatu berriro; berriz gertatzen bada, "
     "eskatu administratzaileari %2 karpetaren diskoa berrikus dezala."},
    {7608, "Ha fallado una operación con la base de datos:\n%1\n\nVuelva a intentarlo; si se repite, avise al "
           "administrador (el motivo queda en la salida de errores del programa).",
     "Datu-basearekin egindako eragiketa batek huts egin du:\n%1\n\nSaiatu berriro; berriz gertatzen bada, "
     "jakinarazi administratzaileari (arrazoia programaren errore-irteeran geratzen da)."},
    // The main window: a working database on a full disk (%2: its folder).
    {7611, "No se puede escribir en la base de datos:\n%1\n\nNo queda espacio en el disco de la carpeta %2. Libere "
           "espacio en ese disco. Hasta entonces se pueden consultar las entidades, pero no se guardará ningún cambio.",
     "Ezin da datu-basean idatzi:\n%1\n\nEz dago lekurik %2 karpetaren diskoan. Egin lekua disko horretan. "
     "Bitartean entitateak kontsulta daitezke, baina ez da aldaketarik gordeko."},
    // The export: a full folder (%1), and an empty medium (%1) too small for
    // the file (%2, of %3 KB).
    {7621, "No se ha podido completar la operación: no queda espacio en el disco de la carpeta:\n%1\n\nNo se ha "
           "exportado nada. Libere espacio en ese disco (o pida al administrador más cuota) y vuelva a exportar.",
     "Eragiketa ezin izan da burutu: ez dago lekurik karpeta honen diskoan:\n%1\n\nEz da ezer esportatu. Egin "
     "lekua disko horretan (edo eskatu administratzaileari kuota handiagoa) eta esportatu berriro."},
    {7622, "El fichero de la exportación no cabe en el disquete de %1: el disquete está vacío, pero el fichero %2 "
           "(%3 KB) es mayor que el espacio que tiene. No se ha exportado nada. Introduzca un disquete con más "
           "capacidad y vuelva a exportar.",
     "Esportazioaren fitxategia ez da sartzen %1 disketean: disketea hutsik dago, baina %2 fitxategia (%3 KB) "
     "disketearen lekua baino handiagoa da. Ez da ezer esportatu. Sartu edukiera handiagoko diskete bat eta "
     "esportatu berriro."},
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
