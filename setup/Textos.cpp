/*
 * Keeps every message of tarvo-setup in English, Spanish and Basque in one table, TEXTOS, with one
 * row per TS key. The compiler checks that the table is complete and that its rows follow the
 * order of TS. The language is chosen once per process from the locale of messages: es gives
 * Spanish, eu gives Basque, and anything else gives English. Texto_Setup finds the row by the
 * key's numeric value, takes the column for the language and fills the %1 to %9 placeholders with
 * the values it is given. Razon_Lectura_Setup turns the outcome of a bounded file read into one of
 * these messages.
 */
#include "setup/Textos.h"

#include <cstddef>
#include <cstring>

#include "config/IdiomaSistema.h"
#include "config/LecturaAcotada.h"

namespace {

// One message in the three languages. Lookup goes by position in TEXTOS and never searches the
// rows by key. The key is stored only so that EnOrden can prove, at compile time, that each row
// sits at the index its key names.
struct Fila {
    // Must equal the row's index in TEXTOS. Texto_Setup indexes by this value, so a row whose key
    // disagrees with its place would show another message's text.
    TS clave;
    // The English text, also used for every locale that Idioma_De_Locale matches as neither es nor
    // eu. It must not be null, because Texto_Setup reads it byte by byte up to its terminator.
    // Placeholders are %1 to %9, and the same number may appear more than once.
    const char* ingles;
    // The Spanish text, chosen when the language is IdiomaSetup::Espanol. Its placeholders need
    // not come in the English order, since each is replaced by its number and not by its position
    // in the sentence.
    const char* espanol;
    // The Basque text, chosen for IdiomaSetup::Euskera. Placeholders may be reordered here too:
    // NoEsFecha, for instance, puts %3 first in Basque and last in English, and both receive the
    // same three values.
    const char* euskera;
};

// The options keep their names in every language.
constexpr Fila TEXTOS[] = {
    {TS::Sinopsis,
     "usage: tarvo-setup [--password-file FILE | --ask-password | --password PW] [--force] [--empty]\n"
     "                   [--group GROUP] DIR\n"
     "       tarvo-setup --municipalities FILE DIR\n"
     "       tarvo-setup --cnae FILE DIR\n"
     "       tarvo-setup --banks FILE DIR\n"
     "       tarvo-setup --update DIR\n"
     "       tarvo-setup --recover DIR\n"
     "       tarvo-setup --restore COPY DIR\n"
     "       tarvo-setup --help | --version\n",
     "uso: tarvo-setup [--password-file FICHERO | --ask-password | --password CONTRASEÑA] [--force]\n"
     "                 [--empty] [--group GRUPO] CARPETA\n"
     "     tarvo-setup --municipalities FICHERO CARPETA\n"
     "     tarvo-setup --cnae FICHERO CARPETA\n"
     "     tarvo-setup --banks FICHERO CARPETA\n"
     "     tarvo-setup --update CARPETA\n"
     "     tarvo-setup --recover CARPETA\n"
     "     tarvo-setup --restore COPIA CARPETA\n"
     "     tarvo-setup --help | --version\n",
     "erabilera: tarvo-setup [--password-file FITXATEGIA | --ask-password | --password PASAHITZA]\n"
     "                       [--force] [--empty] [--group TALDEA] KARPETA\n"
     "           tarvo-setup --municipalities FITXATEGIA KARPETA\n"
     "           tarvo-setup --cnae FITXATEGIA KARPETA\n"
     "           tarvo-setup --banks FITXATEGIA KARPETA\n"
     "           tarvo-setup --update KARPETA\n"
     "           tarvo-setup --recover KARPETA\n"
     "           tarvo-setup --restore KOPIA KARPETA\n"
     "           tarvo-setup --help | --version\n"},
    {TS::Ayuda,
     "  Makes an installation in DIR: TARVO.ini and TARVO.key (the scrambling key),\n"
     "  readable only by their owner (with --group, by the group's members too),\n"
     "  datos/ with the three encrypted databases and\n"
     "  System.mdw, disco/ with the export template, informes/ with the creditor-form\n"
     "  and entity-summary templates, exportar/, tmp/ and disquete/.\n"
     "  --password-file FILE  the database password: the first line of FILE\n"
     "  --ask-password  ask for the database password on the terminal (twice, not shown)\n"
     "  --password PW   the database password on the command line (other users can\n"
     "                 see it in the process list; prefer the two above)\n"
     "                 Without any of the three, a random password.\n"
     "  --force        replace an existing installation in DIR (its data and its\n"
     "                 daily copies are lost);\n"
     "                 nothing is replaced until the new installation is complete\n"
     "  --empty        no sample entities (the lookup tables are filled all the same)\n"
     "  --group GROUP  an installation that every member of GROUP (a name or a number)\n"
     "                 can use and nobody else can read\n"
     "  --municipalities FILE  replace the municipalities of the installation in DIR\n"
     "                 with the official INE list in FILE (tab-separated, with a header\n"
     "                 line naming municipio_id, nombre and provincia_nombre)\n"
     "  --cnae FILE    replace the CNAE 93 codes of the installation in DIR with the\n"
     "                 list in FILE (tab-separated, with a header line naming codigo,\n"
     "                 descripcion_es, descripcion_eu and, if wanted, seccion)\n"
     "  --banks FILE   replace the banks of the installation in DIR with the Bank of\n"
     "                 Spain's register of entities in FILE (tab-separated, with its\n"
     "                 header line: COD_BE, COD_TIPO, NOMBRE105, NOMBRE35, SIGLAVIA,\n"
     "                 NOMBREVIA, NUMEROVIA, RESTODOM, CODPOSTAL, POBLACION, FECHAALTA,\n"
     "                 FCHBAJA and CODENTSUC, other columns ignored); an installation\n"
     "                 without the table of banks gets it\n"
     "                 A list is loaded whole or not at all; it must be a regular\n"
     "                 file of at most %1 MB, and a value longer than its column\n"
     "                 refuses its row.\n"
     "  --update       bring the installation in DIR up to date: its databases made\n"
     "                 by an earlier version rewritten in 4 KB pages (faster); each\n"
     "                 is replaced only once its new copy is complete and checked;\n"
     "                 what it lacks added (tables and columns of this release, the\n"
     "                 table of banks, the key RESUMEN) and this release's report\n"
     "                 templates offered: a missing one written, one that differs\n"
     "                 kept and the new one written beside it as NAME.nuevo\n"
     "  --restore COPY  put the copy COPY (such as DIR/datos/copias/TARVO-YYYYMMDD.db,\n"
     "                 which the program makes every day) in the place of the working\n"
     "                 database of the installation in DIR; the copy must open with\n"
     "                 the installation's password and be sound, and the file it\n"
     "                 replaces is kept beside it as TARVO.db.antes-YYYYMMDD-HHMMSS\n"
     "                 (a copy of it)\n"
     "  --recover      finish (or undo) a replacement of the installation in DIR that\n"
     "                 was interrupted, roll back a change an interrupted run left\n"
     "                 half made in a database (an import killed, say), and remove\n"
     "                 what interrupted runs left; every other use of DIR does this\n"
     "                 first too\n"
     "  --help         this text\n"
     "  --version      the versions of tarvo-setup, its library and SQLCipher\n"
     "  Earlier names of options, still taken: --municipios (--municipalities),\n"
     "  --bancos (--banks), --actualizar (--update), --restaurar (--restore).\n"
     "  Language: the locale's (LC_ALL, LC_MESSAGES or LANG): es, Spanish; eu,\n"
     "  Basque; any other, English.\n"
     "  Exit status: 0 done, 1 failed (or this output could not be written), 2\n"
     "  refused (bad arguments, password, folder or list).\n",
     "  Hace una instalación en CARPETA: TARVO.ini y TARVO.key (la clave de cifrado),\n"
     "  que solo puede leer su dueño (con --group, también los miembros del grupo),\n"
     "  datos/ con las tres bases de datos cifradas y System.mdw, disco/ con la\n"
     "  plantilla de exportación, informes/ con las plantillas de la ficha de\n"
     "  acreedor y del resumen de la entidad, exportar/, tmp/ y disquete/.\n"
     "  --password-file FICHERO  la contraseña de las bases de datos: la primera\n"
     "                 línea de FICHERO\n"
     "  --ask-password  pide la contraseña en el terminal (dos veces, sin mostrarla)\n"
     "  --password CONTRASEÑA  la contraseña en la línea de órdenes (los demás\n"
     "                 usuarios pueden verla en la lista de procesos; mejor una de\n"
     "                 las dos anteriores)\n"
     "                 Sin ninguna de las tres, una contraseña al azar.\n"
     "  --force        reemplaza la instalación que haya en CARPETA (se pierden sus\n"
     "                 datos y sus copias diarias); no se reemplaza nada hasta que la\n"
     "                 nueva instalación está completa\n"
     "  --empty        sin entidades de ejemplo (las tablas de consulta se llenan\n"
     "                 igualmente)\n"
     "  --group GRUPO  una instalación que pueden usar todos los miembros de GRUPO\n"
     "                 (un nombre o un número) y nadie más puede leer\n"
     "  --municipalities FICHERO  reemplaza los municipios de la instalación de\n"
     "                 CARPETA por la lista oficial del INE de FICHERO (separada por\n"
     "                 tabuladores, con una línea de cabecera que nombra\n"
     "                 municipio_id, nombre y provincia_nombre)\n"
     "  --cnae FICHERO reemplaza los códigos CNAE 93 de la instalación de CARPETA por\n"
     "                 la lista de FICHERO (separada por tabuladores, con una línea de\n"
     "                 cabecera que nombra codigo, descripcion_es, descripcion_eu y,\n"
     "                 si se quiere, seccion)\n"
     "  --banks FICHERO  reemplaza los bancos de la instalación de CARPETA por el\n"
     "                 registro de entidades del Banco de España de FICHERO (separado\n"
     "                 por tabuladores, con su línea de cabecera: COD_BE, COD_TIPO,\n"
     "                 NOMBRE105, NOMBRE35, SIGLAVIA, NOMBREVIA, NUMEROVIA, RESTODOM,\n"
     "                 CODPOSTAL, POBLACION, FECHAALTA, FCHBAJA y CODENTSUC; las demás\n"
     "                 columnas no se usan); una instalación sin la tabla de bancos\n"
     "                 la recibe\n"
     "                 Una lista se carga entera o nada; debe ser un fichero regular\n"
     "                 de %1 MB como mucho, y un valor más largo que su columna\n"
     "                 rechaza su fila.\n"
     "  --update       pone al día la instalación de CARPETA: sus bases de datos\n"
     "                 hechas por una versión anterior se reescriben en páginas de\n"
     "                 4 KB (más rápidas); cada una se reemplaza solo cuando su copia\n"
     "                 nueva está completa y comprobada; se le añade lo que le falta\n"
     "                 (tablas y columnas de esta versión, la tabla de bancos, la\n"
     "                 clave RESUMEN) y se ofrecen las plantillas de informe de esta\n"
     "                 versión: la que falta se escribe; la que difiere se conserva\n"
     "                 y la nueva se escribe a su lado como NOMBRE.nuevo\n"
     "  --restore COPIA  pone la copia COPIA (como\n"
     "                 CARPETA/datos/copias/TARVO-AAAAMMDD.db, que el programa hace\n"
     "                 cada día) en el lugar de la base de datos de trabajo de la\n"
     "                 instalación de CARPETA; la copia debe abrirse con la contraseña\n"
     "                 de la instalación y estar sana, y el fichero que reemplaza se\n"
     "                 guarda a su lado como TARVO.db.antes-AAAAMMDD-HHMMSS (una copia)\n"
     "  --recover      termina (o deshace) un reemplazo de la instalación de CARPETA\n"
     "                 que se interrumpió, deshace un cambio que una ejecución\n"
     "                 interrumpida dejó a medias en una base de datos (una\n"
     "                 importación cortada, por ejemplo) y quita lo que dejaron las\n"
     "                 ejecuciones interrumpidas; cualquier otro uso de CARPETA\n"
     "                 empieza también por esto\n"
     "  --help         este texto\n"
     "  --version      las versiones de tarvo-setup, de su biblioteca y de SQLCipher\n"
     "  Nombres anteriores de opciones, que se siguen aceptando: --municipios\n"
     "  (--municipalities), --bancos (--banks), --actualizar (--update), --restaurar\n"
     "  (--restore).\n"
     "  Idioma: el del entorno (LC_ALL, LC_MESSAGES o LANG): es, castellano; eu,\n"
     "  euskera; cualquier otro, inglés.\n"
     "  Estado de salida: 0 hecho, 1 fallido (o no se pudo escribir esta salida), 2\n"
     "  rechazado (argumentos, contraseña, carpeta o lista incorrectos).\n",
     "  Instalazio bat egiten du KARPETAn: TARVO.ini eta TARVO.key (zifratze-gakoa),\n"
     "  jabeak bakarrik irakur ditzakeenak (--group aukerarekin, taldekideek ere),\n"
     "  datos/ hiru datu-base zifratuekin eta System.mdw-rekin, disco/ esportazioaren\n"
     "  txantiloiarekin, informes/ hartzekodunaren fitxaren eta entitatearen\n"
     "  laburpenaren txantiloiekin, exportar/, tmp/ eta disquete/.\n"
     "  --password-file FITXATEGIA  datu-baseen pasahitza: FITXATEGIAren lehen lerroa\n"
     "  --ask-password  pasahitza terminalean eskatzen du (bi aldiz, erakutsi gabe)\n"
     "  --password PASAHITZA  pasahitza agindu-lerroan (beste erabiltzaileek\n"
     "                 prozesuen zerrendan ikus dezakete; hobe aurreko bietako bat)\n"
     "                 Hiruretako bat ere gabe, ausazko pasahitz bat.\n"
     "  --force        KARPETAn dagoen instalazioa ordezten du (haren datuak eta\n"
     "                 eguneroko kopiak galtzen dira); ez da ezer ordezten instalazio\n"
     "                 berria osatu arte\n"
     "  --empty        adibideko entitaterik gabe (kontsulta-taulak bete egiten dira\n"
     "                 hala ere)\n"
     "  --group TALDEA TALDEAko kide guztiek (izen bat edo zenbaki bat) erabil\n"
     "                 dezaketen eta beste inork irakur ezin duen instalazio bat\n"
     "  --municipalities FITXATEGIA  KARPETAko instalazioaren udalerriak\n"
     "                 FITXATEGIAko INEren zerrenda ofizialarekin ordezten ditu\n"
     "                 (tabuladorez bereizia, municipio_id, nombre eta\n"
     "                 provincia_nombre izendatzen dituen goiburu-lerro batekin)\n"
     "  --cnae FITXATEGIA  KARPETAko instalazioaren CNAE 93 kodeak FITXATEGIAko\n"
     "                 zerrendarekin ordezten ditu (tabuladorez bereizia, codigo,\n"
     "                 descripcion_es, descripcion_eu eta, nahi bada, seccion\n"
     "                 izendatzen dituen goiburu-lerro batekin)\n"
     "  --banks FITXATEGIA  KARPETAko instalazioaren bankuak FITXATEGIAko Espainiako\n"
     "                 Bankuaren erakundeen erregistroarekin ordezten ditu\n"
     "                 (tabuladorez bereizia, bere goiburu-lerroarekin: COD_BE,\n"
     "                 COD_TIPO, NOMBRE105, NOMBRE35, SIGLAVIA, NOMBREVIA, NUMEROVIA,\n"
     "                 RESTODOM, CODPOSTAL, POBLACION, FECHAALTA, FCHBAJA eta\n"
     "                 CODENTSUC; gainerako zutabeak ez dira erabiltzen); bankuen\n"
     "                 taularik ez duen instalazio batek taula jasotzen du\n"
     "                 Zerrenda bat osorik kargatzen da edo ez da batere kargatzen;\n"
     "                 gehienez %1 MB-ko fitxategi arrunta izan behar du, eta bere\n"
     "                 zutabea baino luzeagoa den balio batek bere errenkada\n"
     "                 baztertzen du.\n"
     "  --update       KARPETAko instalazioa eguneratzen du: aurreko bertsio batek\n"
     "                 egindako datu-baseak 4 KB-ko orrietan berridazten dira\n"
     "                 (azkarragoak); bakoitza bere kopia berria osatu eta egiaztatu\n"
     "                 ondoren bakarrik ordezten da; falta zaiona gehitzen zaio\n"
     "                 (bertsio honetako taulak eta zutabeak, bankuen taula, RESUMEN\n"
     "                 gakoa) eta bertsio honetako txosten-txantiloiak eskaintzen\n"
     "                 dira: falta dena idazten da; desberdina dena gorde egiten da\n"
     "                 eta berria haren ondoan idazten da IZENA.nuevo izenarekin\n"
     "  --restore KOPIA  KOPIA (adibidez KARPETA/datos/copias/TARVO-UUUUHHEE.db,\n"
     "                 programak egunero egiten duena) KARPETAko instalazioaren\n"
     "                 laneko datu-basearen lekuan jartzen du; kopia instalazioaren\n"
     "                 pasahitzarekin ireki behar da eta osasuntsu egon, eta ordezten\n"
     "                 duen fitxategia haren ondoan gordetzen da\n"
     "                 TARVO.db.antes-UUUUHHEE-OOMMSS izenarekin (haren kopia bat)\n"
     "  --recover      KARPETAko instalazioaren ordezpen eten bat amaitzen (edo\n"
     "                 desegiten) du, etendako exekuzio batek datu-base batean erdizka\n"
     "                 utzitako aldaketa desegiten du (inportazio bat geldiarazia,\n"
     "                 adibidez), eta etendako exekuzioek utzitakoa kentzen du;\n"
     "                 KARPETAren beste erabilera orok ere hori egiten du lehenik\n"
     "  --help         testu hau\n"
     "  --version      tarvo-setup-en, bere liburutegiaren eta SQLCipher-en bertsioak\n"
     "  Aukeren lehengo izenak, oraindik onartzen direnak: --municipios\n"
     "  (--municipalities), --bancos (--banks), --actualizar (--update), --restaurar\n"
     "  (--restore).\n"
     "  Hizkuntza: ingurunearena (LC_ALL, LC_MESSAGES edo LANG): es, gaztelania; eu,\n"
     "  euskara; beste edozein, ingelesa.\n"
     "  Irteera-egoera: 0 eginda, 1 huts egin du (edo irteera hau ezin izan da\n"
     "  idatzi), 2 ukatua (argumentu, pasahitz, karpeta edo zerrenda okerrak).\n"},
    {TS::VersionDesconocida, "unknown", "desconocida", "ezezaguna"},
    {TS::MasAyuda, "(tarvo-setup --help says more)", "(tarvo-setup --help dice más)",
     "(tarvo-setup --help aginduak gehiago dio)"},
    {TS::NecesitaFichero, "%1 needs the name of a file", "%1 necesita el nombre de un fichero",
     "%1 aukerak fitxategi baten izena behar du"},
    {TS::NecesitaGrupo, "%1 needs the name or the number of a group", "%1 necesita el nombre o el número de un grupo",
     "%1 aukerak talde baten izena edo zenbakia behar du"},
    {TS::NecesitaCopia, "%1 needs the name of a copy", "%1 necesita el nombre de una copia",
     "%1 aukerak kopia baten izena behar du"},
    {TS::UnaCarpeta, "one installation folder only (%1 and %2 given)",
     "una sola carpeta de instalación (se han dado %1 y %2)", "instalazio-karpeta bakarra (%1 eta %2 eman dira)"},
    {TS::OpcionDesconocida, "unknown option %1", "opción desconocida %1", "aukera ezezaguna: %1"},
    {TS::SinValor, "option %1 takes no value", "la opción %1 no lleva valor", "%1 aukerak ez du baliorik hartzen"},
    {TS::NecesitaValor, "option %1 needs a value", "la opción %1 necesita un valor", "%1 aukerak balio bat behar du"},
    {TS::UnaDeDos, "give one of %1 and %2, not both", "dé %1 o %2, no las dos", "eman %1 edo %2, ez biak"},
    {TS::SoloInstalar, "%1 is for making an installation, not for %2",
     "%1 es para hacer una instalación, no para %2", "%1 instalazio bat egiteko da, ez %2 aukerarako"},
    {TS::SinCarpeta, "no installation folder given", "falta la carpeta de la instalación",
     "ez da instalazioaren karpeta eman"},
    {TS::QuitadoResto, "removed %1, left by an interrupted run", "quitado %1, que dejó una ejecución interrumpida",
     "%1 kendu da, etendako exekuzio batek utzia"},
    {TS::CambioDeshecho, "%1: rolled back the change an interrupted run had left half made",
     "%1: deshecho el cambio que una ejecución interrumpida había dejado a medias",
     "%1: etendako exekuzio batek erdizka utzitako aldaketa desegin da"},
    {TS::CargandoMunicipios, "Loading the municipalities of %1 into the installation in %2 ...",
     "Cargando los municipios de %1 en la instalación de %2 ...",
     "%1 fitxategiko udalerriak %2 karpetako instalazioan kargatzen ..."},
    {TS::CargandoCnae, "Loading the CNAE 93 codes of %1 into the installation in %2 ...",
     "Cargando los códigos CNAE 93 de %1 en la instalación de %2 ...",
     "%1 fitxategiko CNAE 93 kodeak %2 karpetako instalazioan kargatzen ..."},
    {TS::CargandoBancos, "Loading the banks of %1 into the installation in %2 ...",
     "Cargando los bancos de %1 en la instalación de %2 ...",
     "%1 fitxategiko bankuak %2 karpetako instalazioan kargatzen ..."},
    {TS::Restaurada, "%1: restored from %2, %3 rows; the file it replaced is kept as %4",
     "%1: repuesta desde %2, %3 filas; el fichero que reemplaza se guarda como %4",
     "%1: %2 kopiatik berrezarria, %3 errenkada; ordeztutako fitxategia %4 izenarekin gorde da"},
    {TS::RestauradaSinApartar, "%1: restored from %2, %3 rows; there was no file to keep",
     "%1: repuesta desde %2, %3 filas; no había ningún fichero que guardar",
     "%1: %2 kopiatik berrezarria, %3 errenkada; ez zegoen gorde beharreko fitxategirik"},
    {TS::NadaCambiado, "%1; nothing was changed", "%1; no se ha cambiado nada", "%1; ez da ezer aldatu"},
    {TS::ContrasenaUnaVez, "give the password one way only: --password-file, --ask-password or --password",
     "dé la contraseña de una sola manera: --password-file, --ask-password o --password",
     "eman pasahitza modu bakar batean: --password-file, --ask-password edo --password"},
    {TS::NecesitaTerminal, "--ask-password needs a terminal", "--ask-password necesita un terminal",
     "--ask-password aukerak terminal bat behar du"},
    {TS::Instalada, "TARVO installed in %1", "TARVO instalado en %1", "TARVO %1 karpetan instalatu da"},
    {TS::InstaladaGrupo, "TARVO installed in %1 for the members of the group %2",
     "TARVO instalado en %1 para los miembros del grupo %2",
     "TARVO %1 karpetan instalatu da %2 taldeko kideentzat"},
    {TS::SalidaFallida, "cannot write to the standard output: %1", "no se puede escribir en la salida estándar: %1",
     "ezin da irteera estandarrean idatzi: %1"},
    {TS::NadaQueArreglar, "nothing to put right in %1", "no hay nada que arreglar en %1",
     "ez dago ezer konpontzeko %1 karpetan"},
    {TS::SinInstalacion, "no installation in %1 (%2 is missing)", "no hay ninguna instalación en %1 (falta %2)",
     "ez dago instalaziorik %1 karpetan (%2 falta da)"},
    {TS::PermisoDenegado, "cannot read the installation's key %1: permission denied to the user %2 on %3.",
     "no se puede leer la clave de la instalación %1: el usuario %2 no tiene permiso sobre %3.",
     "ezin da instalazioaren gakoa irakurri (%1): %2 erabiltzaileak ez du baimenik %3 erabiltzeko."},
    {TS::SoloDueno, " Only its owner may use the installation.", " Solo su dueño puede usar la instalación.",
     " Instalazioa jabeak bakarrik erabil dezake."},
    {TS::PedirGrupo,
     " Only the members of the group %1 may read it: ask the installation's administrator to add you to that group.",
     " Solo pueden leerla los miembros del grupo %1: pida al administrador de la instalación que le añada a ese "
     "grupo.",
     " %1 taldeko kideek bakarrik irakur dezakete: eskatu instalazioaren administratzaileari talde horretara gehi "
     "zaitzala."},
    {TS::VolverAEntrar,
     " Only the members of the group %1 may read it. You were added to it after this login session began, so the "
     "session does not carry the group yet: log out and in again (or run newgrp %1) and try again.",
     " Solo pueden leerla los miembros del grupo %1. Le añadieron a ese grupo después de iniciar esta sesión, y por "
     "eso la sesión aún no lo tiene: cierre la sesión y vuelva a entrar (o ejecute newgrp %1) e inténtelo de nuevo.",
     " %1 taldeko kideek bakarrik irakur dezakete. Saio hau hasi ondoren gehitu zintuzten talde horretara, eta "
     "horregatik saioak ez du oraindik talde hori: itxi saioa eta sartu berriro (edo exekutatu newgrp %1) eta saiatu "
     "berriro."},
    {TS::PreguntaContrasena, "Database password: ", "Contraseña de las bases de datos: ", "Datu-baseen pasahitza: "},
    {TS::PreguntaOtraVez, "The same password again: ", "La misma contraseña otra vez: ",
     "Pasahitz bera berriro: "},
    {TS::SinContrasena, "no password was typed", "no se ha escrito ninguna contraseña", "ez da pasahitzik idatzi"},
    {TS::ContrasenasDistintas, "the two passwords differ", "las dos contraseñas no coinciden",
     "bi pasahitzak ez datoz bat"},
    {TS::NoSeEscribe, "cannot write %1: %2", "no se puede escribir %1: %2", "ezin da idatzi %1: %2"},
    {TS::CarpetaCaracteres, "the installation folder %1 has characters that the configuration file cannot hold",
     "la carpeta de la instalación %1 tiene caracteres que el fichero de configuración no puede guardar",
     "%1 instalazio-karpetak konfigurazio-fitxategiak gorde ezin dituen karaktereak ditu"},
    {TS::CarpetaSalto, "the installation folder %1 has a line break, which the configuration file cannot hold",
     "la carpeta de la instalación %1 tiene un salto de línea, que el fichero de configuración no puede guardar",
     "%1 instalazio-karpetak lerro-jauzi bat du, eta konfigurazio-fitxategiak ezin du gorde"},
    {TS::CarpetaLarga,
     "the installation folder %1 is too long for the configuration file (%2 would exceed %3 characters)",
     "la carpeta de la instalación %1 es demasiado larga para el fichero de configuración (%2 pasaría de %3 "
     "caracteres)",
     "%1 instalazio-karpeta luzeegia da konfigurazio-fitxategirako (%2 gakoak %3 karaktere baino gehiago izango "
     "lituzke)"},
    {TS::GrupoNumero, "no group numbered %1", "no hay ningún grupo con el número %1", "ez dago %1 zenbakia duen talderik"},
    {TS::GrupoNumeroInexistente, "no group numbered %1 (give the name or the number of an existing group)",
     "no hay ningún grupo con el número %1 (dé el nombre o el número de un grupo que exista)",
     "ez dago %1 zenbakia duen talderik (eman dagoen talde baten izena edo zenbakia)"},
    {TS::GrupoNombre, "there is no group named \"%1\" (give the name or the number of an existing group)",
     "no hay ningún grupo llamado «%1» (dé el nombre o el número de un grupo que exista)",
     "ez dago «%1» izeneko talderik (eman dagoen talde baten izena edo zenbakia)"},
    {TS::NoMiembro, "you are not a member of the group %1: only root can give an installation to it",
     "usted no es miembro del grupo %1: solo root puede darle una instalación",
     "ez zara %1 taldeko kidea: root-ek bakarrik eman diezaioke instalazio bat talde horri"},
    {TS::NoMiembroEnSesion,
     "this login session does not carry the group %1 yet (you were added to it after it began): log out and in "
     "again (or run newgrp %1), or run tarvo-setup as root",
     "esta sesión todavía no tiene el grupo %1 (le añadieron a él después de iniciarla): cierre la sesión y vuelva a "
     "entrar (o ejecute newgrp %1), o ejecute tarvo-setup como root",
     "saio honek ez du oraindik %1 taldea (saioa hasi ondoren gehitu zintuzten): itxi saioa eta sartu berriro (edo "
     "exekutatu newgrp %1), edo exekutatu tarvo-setup root gisa"},
    {TS::NoSeDaAlGrupo, "cannot give %1 to the group %2: %3", "no se puede dar %1 al grupo %2: %3",
     "ezin zaio %1 eman %2 taldeari: %3"},
    {TS::NoPrivado, "cannot make %1 private: %2", "no se puede hacer privado %1: %2", "ezin da %1 pribatu bihurtu: %2"},
    {TS::NoSeLee, "cannot read %1: %2", "no se puede leer %1: %2", "ezin da irakurri %1: %2"},
    {TS::YaInstalada, "%1 holds an installation already; use --force to replace it",
     "%1 ya tiene una instalación; use --force para reemplazarla",
     "%1 karpetak badu instalazio bat; erabili --force hura ordezteko"},
    {TS::SinClaveParaContrasena,
     "no key scrambles this password into a value the configuration file can hold; choose another",
     "ninguna clave cifra esta contraseña en un valor que el fichero de configuración pueda guardar; elija otra",
     "ezein gakok ez du pasahitz hau konfigurazio-fitxategiak gorde dezakeen balio batean zifratzen; aukeratu beste "
     "bat"},
    {TS::NoSeHaceCarpeta, "cannot make the folder %1: %2", "no se puede crear la carpeta %1: %2",
     "ezin da %1 karpeta sortu: %2"},
    {TS::ContrasenaVacia, "the password is empty", "la contraseña está vacía", "pasahitza hutsik dago"},
    {TS::ContrasenaCaracteres,
     "the password has characters that the configuration file cannot hold (it is Windows-1252 text)",
     "la contraseña tiene caracteres que el fichero de configuración no puede guardar (es texto Windows-1252)",
     "pasahitzak konfigurazio-fitxategiak gorde ezin dituen karaktereak ditu (Windows-1252 testua da)"},
    {TS::ContrasenaLarga, "the password is longer than %1 characters, the most the configuration file gives back",
     "la contraseña tiene más de %1 caracteres, lo más que devuelve el fichero de configuración",
     "pasahitzak %1 karaktere baino gehiago ditu, konfigurazio-fitxategiak itzultzen duen gehiena"},
    {TS::ContrasenaYDieresis, "the password has the character \u00FF, which its scrambled form cannot give back",
     "la contraseña tiene el carácter \u00FF, que su forma cifrada no puede devolver",
     "pasahitzak \u00FF karakterea du, eta haren forma zifratuak ezin du itzuli"},
    {TS::NoSeHace, "cannot make %1: %2", "no se puede crear %1: %2", "ezin da %1 sortu: %2"},
    {TS::NoSeMiraCarpeta, "cannot look at the folder %1: %2", "no se puede examinar la carpeta %1: %2",
     "ezin da %1 karpeta aztertu: %2"},
    {TS::ClaveLarga,
     "the installation's key %1 holds more than its %2 characters and a line end: it is not the file tarvo-setup "
     "wrote; put it back from a copy of the installation",
     "la clave de la instalación %1 tiene más que sus %2 caracteres y un fin de línea: no es el fichero que escribió "
     "tarvo-setup; repóngala desde una copia de la instalación",
     "instalazioaren gakoak (%1) bere %2 karaktereak eta lerro-amaiera bat baino gehiago ditu: ez da tarvo-setup-ek "
     "idatzitako fitxategia; jarri berriro instalazioaren kopia batetik"},
    {TS::ClaveVacia, "cannot read the installation's key %1: it is empty",
     "no se puede leer la clave de la instalación %1: está vacía",
     "ezin da instalazioaren gakoa irakurri (%1): hutsik dago"},
    {TS::BasesFuera,
     "%1 names the databases in %2, outside %3 (a copy of another installation?): tarvo-setup changes no databases "
     "outside the folder it is given. Run it on the installation they belong to, or make the folders of %1 (UBICA, "
     "UBIRPT and those of section Disk) lie in %3",
     "%1 pone las bases de datos en %2, fuera de %3 (¿una copia de otra instalación?): tarvo-setup no cambia bases "
     "de datos fuera de la carpeta que se le da. Ejecútelo en la instalación a la que pertenecen, o haga que las "
     "carpetas de %1 (UBICA, UBIRPT y las de la sección Disk) estén en %3",
     "%1 fitxategiak datu-baseak %2 karpetan jartzen ditu, %3 karpetatik kanpo (beste instalazio baten kopia?): "
     "tarvo-setup-ek ez du aldatzen ematen zaion karpetatik kanpoko datu-baserik. Exekutatu datu-base horiek "
     "dagozkien instalazioan, edo jarri %1 fitxategiko karpetak (UBICA, UBIRPT eta Disk ataleko karpetak) %3 "
     "karpetaren barruan"},
    {TS::FicheroContrasenaIlegible, "cannot read the password file %1: %2",
     "no se puede leer el fichero de la contraseña %1: %2", "ezin da pasahitzaren fitxategia irakurri (%1): %2"},
    {TS::FicheroContrasenaCarpeta, "the password file %1 is a folder", "el fichero de la contraseña %1 es una carpeta",
     "pasahitzaren fitxategia (%1) karpeta bat da"},
    {TS::FicheroContrasenaSinFin, "the password file %1 has no line end in its first %2 bytes: it holds no password",
     "el fichero de la contraseña %1 no tiene ningún fin de línea en sus primeros %2 bytes: no contiene una "
     "contraseña",
     "pasahitzaren fitxategiak (%1) ez du lerro-amaierarik bere lehen %2 byteetan: ez dauka pasahitzik"},
    {TS::CarpetaAbierta,
     "the folder %1 of the installation can be written by users other than %2 (mode %3): any of them could put "
     "folders or files of their own in place of the installation's, so tarvo-setup writes nothing through it. Close "
     "it first: %4",
     "en la carpeta %1 de la instalación pueden escribir otros usuarios además de %2 (permisos %3): cualquiera de "
     "ellos podría poner carpetas o ficheros suyos en lugar de los de la instalación, así que tarvo-setup no escribe "
     "nada a través de ella. Ciérrela primero: %4",
     "instalazioaren %1 karpetan, %2 gain, beste erabiltzaile batzuek ere idatz dezakete (%3 baimenak): haietako "
     "edozeinek bere karpetak edo fitxategiak jar litzake instalazioarenen ordez; horregatik, tarvo-setup-ek ez du "
     "ezer idazten haren bidez. Itxi lehenik: %4"},
    {TS::SuDuenoYSuGrupo, "its owner and the members of its group", "su dueño y los miembros de su grupo",
     "haren jabeaz eta haren taldeko kideez"},
    {TS::SuDueno, "its owner", "su dueño", "haren jabeaz"},
    {TS::ModoCambiado, "%1: mode %2, %3", "%1: permisos %2, %3", "%1: %2 baimenak, %3"},
    {TS::SoloLecturaGrupo, "read-only for the group (the lookup tables are loaded by tarvo-setup alone)",
     "de solo lectura para el grupo (las tablas de consulta solo las carga tarvo-setup)",
     "taldearentzat irakurtzeko soilik (kontsulta-taulak tarvo-setup-ek bakarrik kargatzen ditu)"},
    {TS::SoloSuDueno, "readable by its owner alone (it holds the scrambled password)",
     "solo lo puede leer su dueño (guarda la contraseña cifrada)",
     "jabeak bakarrik irakur dezake (pasahitz zifratua gordetzen du)"},
    {TS::NoSeCambiaModo, "cannot set the mode of %1: %2", "no se pueden cambiar los permisos de %1: %2",
     "ezin dira %1 fitxategiaren baimenak aldatu: %2"},
    {TS::NoSeLeeDatos, "cannot read the data folder of %1: %2", "no se puede leer la carpeta de datos de %1: %2",
     "ezin da %1 instalazioaren datu-karpeta irakurri: %2"},
    {TS::YaEnPaginas, "%1: already in %2-byte pages", "%1: ya está en páginas de %2 bytes",
     "%1: dagoeneko %2 byteko orrietan dago"},
    {TS::ReescritaEnPaginas,
     "%1: rewritten in %2-byte pages, %3 rows kept; the old file (for earlier releases) kept as %4",
     "%1: reescrita en páginas de %2 bytes, %3 filas conservadas; el fichero anterior (para versiones anteriores) "
     "se guarda como %4",
     "%1: %2 byteko orrietan berridatzia, %3 errenkada gorde dira; lehengo fitxategia (aurreko bertsioetarako) %4 "
     "izenarekin gorde da"},
    {TS::QuedaComoEstaba, "%1; it is left as it was", "%1; se deja como estaba", "%1; zegoen bezala uzten da"},
    {TS::BancosComoEstaban, "%1; the table of banks is left as it was", "%1; la tabla de bancos se deja como estaba",
     "%1; bankuen taula zegoen bezala uzten da"},
    {TS::BancosAnadidos, "%1: the table of banks (TBBSBANCOS) added, %2 banks of the Bank of Spain's register",
     "%1: añadida la tabla de bancos (TBBSBANCOS), %2 bancos del registro del Banco de España",
     "%1: bankuen taula (TBBSBANCOS) gehitu da, Espainiako Bankuaren erregistroko %2 banku"},
    {TS::EsquemaCompletado, "%1: added what this release has and it lacked: %2",
     "%1: añadido lo que esta versión tiene y le faltaba: %2",
     "%1: bertsio honek duena eta falta zitzaiona gehitu da: %2"},
    {TS::EsquemaComoEstaba, "%1; the database is left as it was", "%1; la base de datos se deja como estaba",
     "%1; datu-basea zegoen bezala uzten da"},
    {TS::NoSeEscribeAlLado, "cannot write beside %1: %2", "no se puede escribir junto a %1: %2",
     "ezin da idatzi %1 fitxategiaren ondoan: %2"},
    {TS::InformesFuera,
     "%1 names the report folder %2, outside %3: the templates of this release are not offered there",
     "según %1, la carpeta de los informes es %2, fuera de %3: allí no se ofrecen las plantillas de esta versión",
     "%1 fitxategiaren arabera, txostenen karpeta %2 da, %3 karpetatik kanpo: bertsio honen txantiloiak ez dira han "
     "eskaintzen"},
    {TS::NoSeLeeInformes, "cannot read the report folder %1: %2", "no se puede leer la carpeta de los informes %1: %2",
     "ezin da txostenen karpeta irakurri (%1): %2"},
    {TS::InformesNoCarpeta, "the report folder %1 is not a folder", "la carpeta de los informes %1 no es una carpeta",
     "txostenen karpeta (%1) ez da karpeta bat"},
    {TS::PlantillaYaEsta, "%1: already this release's template", "%1: ya es la plantilla de esta versión",
     "%1: dagoeneko bertsio honen txantiloia da"},
    {TS::PlantillaEscrita, "%1: this release's template written (there was none)",
     "%1: escrita la plantilla de esta versión (no había ninguna)",
     "%1: bertsio honen txantiloia idatzi da (ez zegoen txantiloirik)"},
    {TS::PlantillaDistinta,
     "%1: differs from this release's template (customised, or an earlier release's), so it is kept as it is; this "
     "release's is beside it as %2: compare them, and move it into place to use it",
     "%1: es distinta de la plantilla de esta versión (personalizada, o de una versión anterior), así que se deja "
     "como está; la de esta versión queda a su lado como %2: compárelas y, para usarla, póngala en su lugar",
     "%1: bertsio honen txantiloiaren desberdina da (pertsonalizatua, edo aurreko bertsio batena); beraz, dagoen "
     "bezala uzten da; bertsio honena haren ondoan dago, %2 izenarekin: alderatu biak eta, hura erabiltzeko, jarri "
     "bere lekuan"},
    {TS::ResumenVacia, "%1: the key RESUMEN is empty; set it to %2 for the entity summary",
     "%1: la clave RESUMEN está vacía; dele el valor %2 para el resumen de la entidad",
     "%1: RESUMEN gakoa hutsik dago; eman %2 balioa erakundearen laburpenerako"},
    {TS::SinSeccionParametros, "%1 has no section [Parametros]; its RESUMEN key is not added",
     "%1 no tiene sección [Parametros]; no se le añade la clave RESUMEN",
     "%1 fitxategiak ez du [Parametros] atalik; ez zaio RESUMEN gakoa gehitzen"},
    {TS::ResumenAnadida, "%1: the key RESUMEN=%2 (the entity summary) added",
     "%1: añadida la clave RESUMEN=%2 (el resumen de la entidad)",
     "%1: RESUMEN=%2 gakoa (erakundearen laburpena) gehitu da"},
    {TS::NoExiste, "it does not exist", "no existe", "ez dago"},
    {TS::NoRegular, "it is a folder, a device or a pipe, not a regular file",
     "es una carpeta, un dispositivo o una tubería, no un fichero normal",
     "karpeta, gailu edo kanalizazio bat da, ez fitxategi arrunt bat"},
    {TS::EsEnlace, "it is a symbolic link, which is not followed here; put the file itself there",
     "es un enlace simbólico, que aquí no se sigue; ponga allí el propio fichero",
     "esteka sinboliko bat da, eta hemen ez da jarraitzen; jarri han fitxategia bera"},
    {TS::DemasiadoGrande, "it is larger than %1 bytes, more than such a file ever holds",
     "ocupa más de %1 bytes, más de lo que un fichero así contiene nunca",
     "%1 byte baino handiagoa da, halako fitxategi batek inoiz duena baino gehiago"},
    {TS::Ilegible, "it cannot be read: %1", "no se puede leer: %1", "ezin da irakurri: %1"},
    {TS::NoSeLeeIni, "cannot read the configuration file %1: %2", "no se puede leer el fichero de configuración %1: %2",
     "ezin da konfigurazio-fitxategia irakurri (%1): %2"},
    {TS::NoSeLeeClave, "cannot read the installation's key %1: %2", "no se puede leer la clave de la instalación %1: %2",
     "ezin da instalazioaren gakoa irakurri (%1): %2"},    {TS::ListaVacia, "%1 is empty", "%1 está vacío", "%1 hutsik dago"},
    {TS::CabeceraDosVeces, "%1:1: the header names the column %2 twice",
     "%1:1: la cabecera nombra dos veces la columna %2", "%1:1: goiburuak bi aldiz aipatzen du %2 zutabea"},
    {TS::CabeceraFaltan, "%1:1: the first line must name the columns %2, separated by tabs; it lacks %3",
     "%1:1: la primera línea debe nombrar las columnas %2, separadas por tabuladores; no nombra %3",
     "%1:1: lehen lerroak zutabe hauek aipatu behar ditu, tabuladorez bereizita: %2; falta direnak: %3"},
    {TS::CabeceraFaltanOpcional,
     "%1:1: the first line must name the columns %2 (%3 may be left out), separated by tabs; it lacks %4",
     "%1:1: la primera línea debe nombrar las columnas %2 (%3 puede faltar), separadas por tabuladores; no nombra %4",
     "%1:1: lehen lerroak zutabe hauek aipatu behar ditu, tabuladorez bereizita: %2 (%3 falta daiteke); falta "
     "direnak: %4"},
    {TS::Y, " and ", " y ", " eta "},
    {TS::NoUtf8Fila, "not UTF-8 text, or a control character", "no es texto UTF-8, o tiene un carácter de control",
     "ez da UTF-8 testua, edo kontrol-karaktere bat du"},
    {TS::CeldasDistintas, "%1 cells where the header names %2 columns",
     "%1 celdas, cuando la cabecera nombra %2 columnas", "%1 gelaxka, goiburuak %2 zutabe aipatzen dituen arren"},
    {TS::CeldaLarga, "%1 holds %2 characters; the column %3 takes at most %4",
     "%1 tiene %2 caracteres; la columna %3 admite como mucho %4",
     "%1: %2 karaktere; %3 zutabeak gehienez %4 onartzen ditu"},
    {TS::CodigoRepetido, "the code %1 again (it is on line %2)", "otra vez el código %1 (ya está en la línea %2)",
     "%1 kodea berriro (%2. lerroan dago)"},
    {TS::SinMunicipios, "%1 holds no municipalities", "%1 no contiene ningún municipio", "%1: ez dago udalerririk"},
    {TS::SinGruposCnae, "%1 holds no CNAE 93 groups", "%1 no contiene ningún grupo de la CNAE 93",
     "%1: ez dago CNAE 93ko talderik"},
    {TS::SinBancos, "%1 holds no banks", "%1 no contiene ningún banco", "%1: ez dago bankurik"},
    {TS::ListaGrande,
     "%1 is larger than %2 MB, far more than any official list (the whole register of the Bank of Spain is under "
     "1 MB): is it the right file?",
     "%1 ocupa más de %2 MB, mucho más que cualquier lista oficial (el registro entero del Banco de España no llega a "
     "1 MB): ¿es el fichero correcto?",
     "%1 fitxategiak %2 MB baino gehiago ditu, edozein zerrenda ofizialek baino askoz gehiago (Espainiako Bankuaren "
     "erregistro osoak ez du 1 MB ere): fitxategi zuzena al da?"},
    {TS::NoSeLeeLista, "cannot read the list %1: %2", "no se puede leer la lista %1: %2",
     "ezin da zerrenda irakurri (%1): %2"},
    {TS::NoSeAbre, "cannot open %1", "no se puede abrir %1", "ezin da %1 ireki"},
    {TS::NoSeCarganMunicipios, "cannot load the municipalities into %1: %2",
     "no se pueden cargar los municipios en %1: %2", "ezin dira udalerriak %1 datu-basean kargatu: %2"},
    {TS::NoSeCarganGruposCnae, "cannot load the CNAE 93 groups into %1: %2",
     "no se pueden cargar los grupos de la CNAE 93 en %1: %2", "ezin dira CNAE 93ko taldeak %1 datu-basean kargatu: %2"},
    {TS::NoSeCarganBancos, "cannot load the banks into %1: %2", "no se pueden cargar los bancos en %1: %2",
     "ezin dira bankuak %1 datu-basean kargatu: %2"},
    {TS::CitadoLargo, "\"%1...\" (%2 characters)", "\"%1...\" (%2 caracteres)", "\"%1...\" (%2 karaktere)"},
    {TS::NoEsMunicipio, "%1 is no 5-digit INE municipality code",
     "%1 no es un código de municipio del INE de 5 cifras", "%1 ez da INEren 5 digituko udalerri-kode bat"},
    {TS::SinProvincia, "the code %1 is in no province (01 to 52)", "el código %1 no es de ninguna provincia (01 a 52)",
     "%1 kodea ez da inongo probintziatakoa (01etik 52ra)"},
    {TS::MunicipioSinNombre, "the municipality %1 has no name", "el municipio %1 no tiene nombre",
     "%1 udalerriak ez du izenik"},
    {TS::NoEsCnae, "%1 is no CNAE 93 code (a group has three digits, such as 151 or 15.1)",
     "%1 no es un código de la CNAE 93 (un grupo tiene tres cifras, como 151 o 15.1)",
     "%1 ez da CNAE 93ko kode bat (talde batek hiru digitu ditu, adibidez 151 edo 15.1)"},
    {TS::SinDivision, "the group %1 is in no CNAE 93 division (there is no division %2)",
     "el grupo %1 no es de ninguna división de la CNAE 93 (no hay división %2)",
     "%1 taldea ez da CNAE 93ko inongo dibisiotakoa (ez dago %2 dibisiorik)"},
    {TS::OtraSeccion, "section %1, but division %2 is in section %3",
     "sección %1, pero la división %2 es de la sección %3", "%1 atala, baina %2 dibisioa %3 atalekoa da"},
    {TS::SinDescripcionEs, "the group %1 has no Spanish description", "el grupo %1 no tiene descripción en castellano",
     "%1 taldeak ez du gaztelaniazko deskribapenik"},
    {TS::SinDescripcionEu, "the group %1 has no Basque description", "el grupo %1 no tiene descripción en euskera",
     "%1 taldeak ez du euskarazko deskribapenik"},
    {TS::NoEsBanco, "%1 is no 4-digit bank code (COD_BE)", "%1 no es un código de banco de 4 cifras (COD_BE)",
     "%1 ez da 4 digituko banku-kode bat (COD_BE)"},
    {TS::BancoSinNombre, "the bank %1 has no name (NOMBRE105)", "el banco %1 no tiene nombre (NOMBRE105)",
     "%1 bankuak ez du izenik (NOMBRE105)"},
    {TS::NoEsFecha, "%1 %2 of the bank %3 is no date (dd/mm/yyyy)",
     "%1 %2 del banco %3 no es una fecha (dd/mm/aaaa)", "%3 bankuaren %1 %2 ez da data bat (ee/hh/uuuu)"},
    {TS::NoEsSucesora, "the successor %1 of the bank %2 is no 4-digit bank code (CODENTSUC)",
     "la sucesora %1 del banco %2 no es un código de banco de 4 cifras (CODENTSUC)",
     "%2 bankuaren ondorengoa (%1) ez da 4 digituko banku-kode bat (CODENTSUC)"},
    {TS::DomicilioBanco, "the address (SIGLAVIA, NOMBREVIA, NUMEROVIA and RESTODOM)",
     "la dirección (SIGLAVIA, NOMBREVIA, NUMEROVIA y RESTODOM)",
     "helbidea (SIGLAVIA, NOMBREVIA, NUMEROVIA eta RESTODOM)"},
    {TS::SinCuentas, "entity types without customer accounts", "tipos de entidad sin cuentas de clientes",
     "bezeroen konturik gabeko erakunde-motak"},
    {TS::NoSonGrupos, "not three-digit groups", "no son grupos de tres cifras", "ez dira hiru digituko taldeak"},
    {TS::RegistroDeSerie, "the built-in register of banks", "el registro de bancos incorporado",
     "banku-erregistro txertatua"},
    {TS::MasRechazadas, "%1: and %2 more refused rows", "%1: y %2 filas rechazadas más",
     "%1: eta baztertutako beste %2 errenkada"},
    {TS::ListaNoUtf8,
     "%1: the list is not UTF-8 text; if it is Latin-1, convert it first with\n  iconv -f latin1 -t utf-8 %1 > %2",
     "%1: la lista no es texto UTF-8; si está en Latin-1, conviértala antes con\n  iconv -f latin1 -t utf-8 %1 > %2",
     "%1: zerrenda ez da UTF-8 testua; Latin-1 bada, bihurtu lehenik honela:\n  iconv -f latin1 -t utf-8 %1 > %2"},
    {TS::LeidaUna, "%1: %2 row read, %3 loaded, ", "%1: filas leídas: %2; cargadas: %3; ",
     "%1: irakurritako errenkadak: %2; kargatuak: %3; "},
    {TS::Leidas, "%1: %2 rows read, %3 loaded, ", "%1: filas leídas: %2; cargadas: %3; ",
     "%1: irakurritako errenkadak: %2; kargatuak: %3; "},
    {TS::Omitidas, "%1 left out (%2), ", "omitidas: %1 (%2); ", "kanpoan utziak: %1 (%2); "},
    {TS::Rechazadas, "%1 refused", "rechazadas: %1", "baztertuak: %1"},
    {TS::NoSeAbreDemo, "cannot open %1 to load the sample data",
     "no se puede abrir %1 para cargar los datos de ejemplo", "ezin da %1 ireki adibide-datuak kargatzeko"},
    {TS::NoSeCargaDemo, "cannot load the sample data into %1: %2", "no se pueden cargar los datos de ejemplo en %1: %2",
     "ezin dira adibide-datuak %1 datu-basean kargatu: %2"},
};

// Each key is its row: a message missing or out of place does not build.
constexpr bool EnOrden()
{
    // Compares each row's key with its position. A row added, removed or swapped shifts the
    // positions after it. For example, if the rows at indexes 3 and 4 trade places,
    // TEXTOS[3].clave has the value 4, and the function returns false at i equal to 3.
    for (size_t i = 0; i < std::size(TEXTOS); ++i)
        if (static_cast<size_t>(TEXTOS[i].clave) != i)
            return false;
    // The loop alone accepts a table that stops early. For example, if TS has 120 keys and the row
    // for the last one is missing, all 119 rows match their indexes. This count comparison against
    // TS::Cantidad_ catches that case and a row added past the end.
    return std::size(TEXTOS) == static_cast<size_t>(TS::Cantidad_);
}
// Evaluated by the compiler, so a table out of step with TS stops the build instead of giving a
// wrong or out-of-range message at run time. Texto_Setup relies on this to use the key's numeric
// value directly as an index into TEXTOS.
static_assert(EnOrden(), "every message of TS has its row, in the order of TS");

}  // namespace

// Maps a locale string to one of the three languages. It takes the string as an argument rather
// than reading the environment, so any locale text can be passed in. Which strings count as es or
// eu is decided by Locale_Es.
IdiomaSetup Idioma_De_Locale(const std::string& locale)
{
    // Spanish is tried first. A locale that Locale_Es would match as both es and eu therefore
    // gives Spanish.
    if (Locale_Es(locale, "es"))
        return IdiomaSetup::Espanol;
    // Tried only after the Spanish test has failed.
    if (Locale_Es(locale, "eu"))
        return IdiomaSetup::Euskera;
    // The fallback for every locale not matched above, as the help text also states: any other
    // language gets English.
    return IdiomaSetup::Ingles;
}

// The language of the whole process. Both overloads of Texto_Setup that take no explicit language
// use it.
IdiomaSetup Idioma_Setup()
{
    // A function-local static, so it is computed only on the first call; C++ makes that
    // initialisation happen once even if the first calls come from several threads. A change to
    // the locale variables after that first call no longer changes the language of the messages.
    static const IdiomaSetup idioma = Idioma_De_Locale(Locale_De_Mensajes());
    // Every later call returns the stored value without reading the locale again.
    return idioma;
}

// Builds one message: it takes the row of clave, the column of idioma, and copies the text with
// its placeholders filled. For example, NoSeEscribe in English with {"TARVO.ini", "No space left
// on device"} gives "cannot write TARVO.ini: No space left on device". A placeholder used twice is
// filled twice. VolverAEntrar with {"tarvo"} names the group in its sentence and again in "newgrp
// tarvo".
std::string Texto_Setup(IdiomaSetup idioma, TS clave, std::initializer_list<std::string> valores)
{
    // Uses the key's numeric value as the row index, which is valid only because the static_assert
    // above guarantees that row i has key i.
    const Fila& fila = TEXTOS[static_cast<size_t>(clave)];
    // Spanish and Basque are picked explicitly. IdiomaSetup::Ingles and any other value get the
    // English column.
    const char* texto = idioma == IdiomaSetup::Espanol ? fila.espanol
                        : idioma == IdiomaSetup::Euskera ? fila.euskera
                                                         : fila.ingles;
    // Built up as the text is scanned. Values are appended whole, so the result can be much longer
    // than the template.
    std::string resultado;
    // Walks the template up to its terminating null byte, one byte per step unless a placeholder
    // is consumed.
    for (const char* c = texto; *c; ++c) {
        // Reads c[1] only once c[0] is known to be '%'. Since c[0] is not the terminator, c[1]
        // exists and is at worst the null byte, which fails the range test, so a '%' at the very
        // end is copied as it is. Only one digit is read: "%10" means %1 followed by the character
        // 0.
        if (c[0] == '%' && c[1] >= '1' && c[1] <= '9') {
            // The placeholder's number turned into a zero-based index into valores. For example,
            // "%3" gives c[1] - '1' = 2, the third value given.
            const size_t n = static_cast<size_t>(c[1] - '1');
            // A placeholder with no matching value is left in the text as written. For example,
            // "%2" with a single value stays "%2", and a call with no values returns the template
            // unchanged apart from that.
            if (n < valores.size()) {
                // The value is inserted verbatim and not scanned again. A folder name that itself
                // contains "%1" therefore appears as typed and is not replaced by another value.
                resultado += *(valores.begin() + n);
                // Moves past the digit. Together with the loop's own ++c, scanning resumes at the
                // character after the placeholder, so the digit is not copied.
                ++c;
                // Skips the plain copy below, which would otherwise append the '%' a second time.
                continue;
            }
        }
        // Every byte that is not a filled placeholder is copied unchanged. This includes a '%' not
        // followed by 1 to 9 and each byte of a multibyte character such as ñ, so characters pass
        // through intact.
        resultado += *c;
    }
    // The finished message. For a text with no placeholders, such as SuDueno, it is an exact copy
    // of the column's string.
    return resultado;
}

// The usual entry point: the same filling in the process language that Idioma_Setup chose. Calls
// such as Texto_Setup(TS::NoExiste) below pass no values, and any placeholder in such a text stays
// as written.
std::string Texto_Setup(TS clave, std::initializer_list<std::string> valores)
{
    // Delegates, so placeholder handling lives in one place for both overloads.
    return Texto_Setup(Idioma_Setup(), clave, valores);
}

// Turns the outcome of a bounded read into a reason in the setup language. Each text reads as a
// clause about the file, such as "it does not exist", and fits as the %2 of a message like
// NoSeLeeLista, "cannot read the list %1: %2". The argument maximo is used only when the file was
// too large.
std::string Razon_Lectura_Setup(const LecturaAcotada& lectura, size_t maximo)
{
    // Each FalloLectura value shown in this switch has its own case and message. The only other
    // input used is the saved error number, in the Ilegible case.
    switch (lectura.fallo) {
    // The read succeeded.
    case FalloLectura::Ninguno:
        // An empty string, the only result here with no text, so it stands for no reason to
        // report.
        return {};
    // The file was not there.
    case FalloLectura::NoExiste:
        // Takes no values, because the text names no file; the caller's message supplies the file
        // name.
        return Texto_Setup(TS::NoExiste);
    // Something is at the path but it is not a regular file.
    case FalloLectura::NoRegular:
        // The text lists folders, devices and pipes as the kinds of file that give this reason.
        return Texto_Setup(TS::NoRegular);
    // The path is a symbolic link.
    case FalloLectura::Enlace:
        // The text asks for the file itself to be put in place of the link.
        return Texto_Setup(TS::EsEnlace);
    // The file is larger than the read allows.
    case FalloLectura::Grande:
        // maximo is shown in decimal bytes. For example, 4096 gives "it is larger than 4096 bytes,
        // more than such a file ever holds".
        return Texto_Setup(TS::DemasiadoGrande, {std::to_string(maximo)});
    // Any other failure to read, with the system error number kept by the read.
    case FalloLectura::Ilegible:
        // std::strerror gives the system's text for numeroError. For example, EACCES gives "it
        // cannot be read: Permission denied" under the C locale.
        return Texto_Setup(TS::Ilegible, {std::strerror(lectura.numeroError)});
    }
    // Reached only if fallo holds a value that no case above names. It then gives the same empty
    // string as a successful read.
    return {};
}
