// Loading the official lists into an installation: the CNAE 93 codes, the
// municipalities and the banks of the Bank of Spain's register, the rows refused with their line and reason (a file
// with one of them changes nothing), and what tarvo-setup prints.

#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <QtTest>

#include "Apoyo.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/datos_cnae93.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Header with only the three required CNAE columns. It ends in a newline so rows can be appended
// with `+`. With no seccion column, the importer derives each section from the division.
const char* const CABECERA_CNAE = "codigo\tdescripcion_es\tdescripcion_eu\n";
// Six-column municipality header. Only code, name and province name reach the table (see
// municipiosCargados). The CNAE and bank refusal rows also use it as the header of the wrong list.
const char* const CABECERA_MUNICIPIOS = "municipio_id\tprovincia_id\tcmun\tdc\tnombre\tprovincia_nombre\n";
// The columns of the register the bank table takes, in the order of the
// project's copy.
const char* const CABECERA_BANCOS = "COD_TIPO\tCOD_BE\tNOMBRE105\tSIGLAVIA\tNOMBREVIA\tNUMEROVIA\tRESTODOM\tCODPOSTAL\t"
                                    "POBLACION\tFCHBAJA\tCODENTSUC\tFECHAALTA\tNOMBRE35\n";

// Three rows of the register as the table keeps them: withdrawn before
// 2005 with a successor (its postal code "7800" repaired), current,
// withdrawn in 2012.
const QString SANPAOLO = QStringLiteral(
    "0001|BANCO SANPAOLO, S.A.|BANCO SANPAOLO, S.A.|AV SANTA EULALIA 1|07800|IBIZA|1948-01-30|1994-11-02|0119");
// A current entity: the empty field is its withdrawal date, held as NULL (bancosCargados checks
// that no date is stored as an empty string), and 0000 stands where a successor would be.
const QString SANTANDER = QStringLiteral(
    "0049|BANCO SANTANDER, S.A.|BANCO SANTANDER, S.A.|PS DE PEREDA 9-12|39004|SANTANDER|1947-03-17||0000");
// A withdrawn entity with a successor. Its dates appear in ISO order, the form the importer turns
// the register's dd/mm/yyyy cells into.
const QString KUTXA = QStringLiteral(
    "2101|CAJA DE AHORROS Y MONTE DE PIEDAD DE GIPUZKOA Y SAN SEBASTIAN|CAJA AHORROS GIPUZKOA Y S.SEBASTIAN|"
    "CL GARIBAY 15|20004|SAN SEBASTIAN|1991-02-01|2012-01-02|2431");

// Reads a fixture whole. If it cannot be opened, it returns an empty array, so a missing fixture
// shows up as a failed import result rather than an abort.
QByteArray Leer(const char* ruta)
{
    // The fixture paths arrive as C strings from the build (TARVO_REGISTRO_*), hence the UTF-8
    // conversion.
    QFile f(QString::fromUtf8(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The rows the query gives on the auxiliary database of `instalacion`, the
// columns of each joined with "|".
QStringList Filas(const InstalacionPrueba& instalacion, const std::string& sql);

// Qt Test runs these slots in declaration order against the one installation_. Each load replaces
// the table an earlier slot left, and each refusal test compares against whatever is there.
// cnaeRechazado therefore sees the list cnaeCargado loaded last.
class TstImportar : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot; if the installation could not be built, each later slot
    // would only report the same cause.
    void initTestCase();

    void cnaeCargado_data();
    void cnaeCargado();
    void cnaeRechazado_data();
    void cnaeRechazado();
    void municipiosRechazados_data();
    void municipiosRechazados();
    void municipiosCargados();
    void sinInstalacion();
    void tarvoSetup_data();
    void tarvoSetup();
    void seccionesDeLosGruposDeSerie();
    void listaLatin1();
    void copiaDeOtraInstalacion();
    void bancosDeSerie();
    void bancosCargados_data();
    void bancosCargados();
    void bancosRechazados_data();
    void bancosRechazados();
    void bancosSinTabla();
    // Both hostile-input slots share their rows (FilasHostiles); the first calls the importers
    // directly, the second goes through tarvo-setup.
    void entradasHostiles_data();
    void entradasHostiles();
    void tarvoSetupEntradasHostiles_data();
    void tarvoSetupEntradasHostiles();

private:
    using Importador = ResultadoImportacion (*)(const std::string&, const std::string&, ResumenImportacion&);
    // Imports the file of the test's row and checks that it is refused on
    // the row's line for its reason, and that the table is as it was.
    void Rechazado(Importador importar, const char* tabla);
    // Writes the list into the temporary folder; its path.
    std::string Fichero(const QByteArray& contenido);
    // Every row of the table, its columns joined with "|", in key order.
    QStringList Tabla(const char* tabla) const;

    // One installation shared by all slots. Slots that need their own state (bancosDeSerie,
    // bancosSinTabla, copiaDeOtraInstalacion) build a separate one.
    InstalacionPrueba instalacion_;
    // Holds lista.tsv, rewritten by each Fichero call, and the "hostil" path PrepararHostil
    // reuses. All of it goes when the object is destroyed.
    QTemporaryDir listas_;
};

void TstImportar::initTestCase() { QVERIFY(instalacion_.Valida()); }

// The name is always lista.tsv, which is why the expected summaries begin "lista.tsv:" and
// tarvoSetup substitutes this path for %1. A failed write only warns and still returns the path,
// so the importer sees stale or partial content and the slot fails on its result.
std::string TstImportar::Fichero(const QByteArray& contenido)
{
    const QString ruta = listas_.filePath(QStringLiteral("lista.tsv"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
        qWarning("cannot write %s", qPrintable(ruta));
    return ruta.toStdString();
}

QStringList TstImportar::Tabla(const char* tabla) const
{
    // The table name is spliced into the SQL text, so a caller can pass "TBBSBANCOS WHERE ..." and
    // still get ORDER BY appended. Ordering by the first column, the key, makes list comparisons
    // independent of storage order.
    return Filas(instalacion_, std::string("SELECT * FROM ") + tabla + " ORDER BY 1");
}

// Opens datos/TARVOAUX.db by appending to Carpeta() with no separator, so that folder string must
// end in one. If the connection or query fails, it returns the single row "(cannot read)" rather
// than an empty list. An empty list would wrongly match checks that expect no rows, such as the
// last one in bancosCargados.
QStringList Filas(const InstalacionPrueba& instalacion, const std::string& sql)
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    QStringList lista;
    const std::string auxiliar = (instalacion.Carpeta() + "datos/TARVOAUX.db").toStdString();
    if (!ado.ConectaADO(conexion, auxiliar, instalacion.Contrasena()) || !ado.RsADO(filas, conexion, sql))
        return {QStringLiteral("(cannot read)")};
    // Each value is rendered with Texto() and the columns are joined with '|'. A row of (151,
    // Cárnica, Okela, D) becomes "151|Cárnica|Okela|D".
    for (const auto& fila : filas->Filas()) {
        QStringList columnas;
        for (const Valor& valor : fila)
            columnas << QString::fromStdString(valor.Texto());
        lista << columnas.join(QLatin1Char('|'));
    }
    filas.reset();
    ado.DesConectaADO(conexion);
    return lista;
}

// leidas counts the data rows read (blank lines are not rows). omitidas counts rows that are valid
// but are not three-digit groups. cargadas is checked against the expected table's size.
void TstImportar::cnaeCargado_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("tabla");
    QTest::addColumn<int>("leidas");
    QTest::addColumn<int>("omitidas");

    // Without a section column, the section follows from the division: the
    // first and last division of several sections.
    QTest::newRow("section from the division")
        << QByteArray(CABECERA_CNAE) + "011\tCultivos\tLaboreak\n020\tSelvicultura\tBasogintza\n372\tReciclaje\tBirziklatzea\n"
                                       "401\tElectricidad\tElektrizitatea\n452\tConstrucción\tEraikuntza\n"
                                       "970\tHogares\tEtxeak\n990\tOrganismos\tErakundeak\n"
        << QStringList{"011|Cultivos|Laboreak|A", "020|Selvicultura|Basogintza|A", "372|Reciclaje|Birziklatzea|D",
                       "401|Electricidad|Elektrizitatea|E", "452|Construcción|Eraikuntza|F", "970|Hogares|Etxeak|P",
                       "990|Organismos|Erakundeak|Q"}
        << 7 << 0;
    // Columns in any order, others ignored, a section given in lower case.
    QTest::newRow("columns in any order")
        << QByteArray("descripcion_eu\tnotas\tseccion\tcodigo\tdescripcion_es\n"
                      "Okela\tx\td\t151\tIndustria cárnica\nHotelak\t\tH\t551\tHoteles\n")
        << QStringList{"151|Industria cárnica|Okela|D", "551|Hoteles|Hotelak|H"} << 2 << 0;
    // NACE's dotted codes, a byte-order mark, Windows line ends, blanks
    // round the cells and blank lines.
    QTest::newRow("dots, BOM, CRLF and blanks")
        << QByteArray("\xEF\xBB\xBF" "codigo\tseccion\tdescripcion_es\tdescripcion_eu\r\n"
                      " 15.1 \tD\t Industria cárnica \tOkela\r\n\r\n   \r\n74.1\t\tServicios jurídicos\tZerbitzu juridikoak\r\n")
        << QStringList{"151|Industria cárnica|Okela|D", "741|Servicios jurídicos|Zerbitzu juridikoak|K"} << 2 << 0;
    // A whole classification: only its groups are codes to choose.
    QTest::newRow("sections, divisions and classes left out")
        << QByteArray("codigo\tdescripcion_es\tdescripcion_eu\nD\tIndustria\tIndustria\nDA\tAlimentación\tElikadura\n"
                      "15\tAlimentos\tElikagaiak\n151\tCárnica\tOkela\n15.11\tMataderos\tHiltegiak\n1512\tAves\tHegaztiak\n")
        << QStringList{"151|Cárnica|Okela|D"} << 6 << 5;
}

// The table must equal the list exactly, so an import replaces the earlier rows instead of merging
// with them.
void TstImportar::cnaeCargado()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, tabla);
    QFETCH(int, leidas);
    QFETCH(int, omitidas);
    ResumenImportacion resumen;
    QCOMPARE(ImportarCnae(instalacion_.Carpeta().toStdString(), Fichero(contenido), resumen),
             ResultadoImportacion::Hecha);
    // On failure, the message is TextoResumen's text, which names each refused row.
    QVERIFY2(resumen.rechazos.empty(), TextoResumen("lista.tsv", resumen).c_str());
    QCOMPARE(resumen.leidas, long(leidas));
    QCOMPARE(resumen.omitidas, long(omitidas));
    QCOMPARE(resumen.cargadas, long(tabla.size()));
    // The earlier codes are gone.
    QCOMPARE(Tabla("TBBSCNAE93"), tabla);
}

void TstImportar::cnaeRechazado_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("linea");  // 0: the whole file is refused
    QTest::addColumn<QString>("razon");

    const QByteArray c = CABECERA_CNAE;
    // An empty file has no header to blame, so it is refused as a whole.
    QTest::newRow("empty file") << QByteArray() << 0 << "is empty";
    // A header problem is a whole-file error, yet its text carries ":1:" for the header line. Each
    // required column missing from the municipality header is named.
    QTest::newRow("header of another list") << QByteArray(CABECERA_MUNICIPIOS) + "01059\t01\t059\t0\tVitoria\tAraba\n" << 0
                                            << ":1: the first line must name the columns codigo, descripcion_es and "
                                               "descripcion_eu (seccion may be left out), separated by tabs; it lacks "
                                               "codigo, descripcion_es and descripcion_eu";
    QTest::newRow("no Basque column") << QByteArray("codigo\tdescripcion_es\n151\tCárnica\n") << 0
                                      << "it lacks descripcion_eu";
    QTest::newRow("separated by semicolons") << QByteArray("codigo;descripcion_es;descripcion_eu\n151;a;b\n") << 0
                                             << "separated by tabs";
    QTest::newRow("a column named twice") << QByteArray("codigo\tdescripcion_es\tdescripcion_eu\tcodigo\n") << 0
                                          << ":1: the header names the column codigo twice";
    // Neither a header with no rows nor a file of divisions (left out, not refused) gives a group
    // to load, so both are refused as a whole.
    QTest::newRow("header only") << c << 0 << "holds no CNAE 93 groups";
    QTest::newRow("divisions only") << c + "15\tAlimentos\tElikagaiak\n" << 0 << "holds no CNAE 93 groups";
    QTest::newRow("letters in the code") << c + "151\ta\tb\n1A1\tc\td\n" << 3 << "\"1A1\" is no CNAE 93 code";
    QTest::newRow("one digit") << c + "1\ta\tb\n" << 2 << "\"1\" is no CNAE 93 code";
    // 031 belongs to division 03, which SeccionCnae93 does not know (see
    // seccionesDeLosGruposDeSerie).
    QTest::newRow("no such division") << c + "031\ta\tb\n" << 2 << "the group 031 is in no CNAE 93 division (there is no division 03)";
    QTest::newRow("section of another division")
        << QByteArray("codigo\tseccion\tdescripcion_es\tdescripcion_eu\n151\tC\ta\tb\n") << 2
        << "section \"C\", but division 15 is in section D";
    QTest::newRow("no Spanish description") << c + "151\t \tb\n" << 2 << "the group 151 has no Spanish description";
    QTest::newRow("no Basque description") << c + "151\ta\t\n" << 2 << "the group 151 has no Basque description";
    // The cell count must equal the header's column count in both directions. A tab inside a
    // description splits it into an extra cell (the next row).
    QTest::newRow("a cell missing") << c + "151\ta\tb\n152\tc\n" << 3 << "2 cells where the header names 3 columns";
    QTest::newRow("a tab inside a description") << c + "151\ta\tb\tc\n" << 2 << "4 cells where the header names 3 columns";
    // The byte 0xE1 followed by "rnica" is not a valid UTF-8 sequence.
    QTest::newRow("Windows-1252 text") << c + "151\tC\xe1rnica\tb\n" << 2 << "not UTF-8 text";
    // 0x01 is valid UTF-8 but is refused under the same message as bad encoding.
    QTest::newRow("a control character") << c + "151\ta\x01\tb\n" << 2 << "not UTF-8 text, or a control character";
    QTest::newRow("a code twice") << c + "151\ta\tb\n\n152\tc\td\n15.1\te\tf\n" << 5 << "the code 151 again (it is on line 2)";
    QTest::newRow("the bad line among many")
        << c + "011\ta\tb\n012\ta\tb\n013\ta\tb\n014\ta\tb\n030\ta\tb\n020\ta\tb\n" << 6 << "the group 030 is in no CNAE 93 division";
}

void TstImportar::cnaeRechazado() { Rechazado(ImportarCnae, "TBBSCNAE93"); }

// Same shape as the CNAE refusal rows. Rechazado requires TBBSMUNI to hold rows already, since no
// earlier slot loads municipalities.
void TstImportar::municipiosRechazados_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("razon");

    const QByteArray c = CABECERA_MUNICIPIOS;
    const QByteArray bueno = "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n";
    QTest::newRow("no province column") << QByteArray("municipio_id\tnombre\n01059\tVitoria-Gasteiz\n") << 0
                                        << "it lacks provincia_nombre";
    QTest::newRow("CNAE header") << QByteArray(CABECERA_CNAE) << 0 << "it lacks municipio_id, nombre and provincia_nombre";
    QTest::newRow("header only") << c << 0 << "holds no municipalities";
    QTest::newRow("four digits") << c + bueno + "1059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n" << 3
                                 << "\"1059\" is no 5-digit INE municipality code";
    // The province comes from the code's first two digits. 00 and 53 are both refused, as codes
    // the importer places in no province.
    QTest::newRow("province 00") << c + "00059\t00\t059\t0\tNinguno\tNinguna\n" << 2 << "the code 00059 is in no province";
    QTest::newRow("province 53") << c + "53001\t53\t001\t0\tNinguno\tNinguna\n" << 2 << "the code 53001 is in no province";
    QTest::newRow("no name") << c + "01059\t01\t059\t0\t\tAraba/Álava\n" << 2 << "the municipality 01059 has no name";
    QTest::newRow("a cell missing") << c + bueno + "28079\t28\t079\t6\tMadrid\n" << 3
                                    << "5 cells where the header names 6 columns";
    QTest::newRow("Windows-1252 text") << c + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/\xc1lava\n" << 2
                                       << "not UTF-8 text";
    QTest::newRow("a code twice") << c + bueno + bueno << 3 << "the code 01059 again (it is on line 2)";
    // A huge cell is quoted by its beginning: the summary stays short.
    QTest::newRow("a code of 100,000 digits")
        << c + QByteArray(100000, '9') + "\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n" << 2
        << QString(QLatin1Char('"') + QString(40, QLatin1Char('9'))
                   + QStringLiteral("...\" (100000 characters) is no 5-digit INE municipality code"));
}

void TstImportar::municipiosRechazados() { Rechazado(ImportarMunicipios, "TBBSMUNI"); }

// Imports the row's file and expects a refusal that loads nothing. The table must be non-empty
// beforehand, or the final "unchanged" comparison would pass trivially.
void TstImportar::Rechazado(Importador importar, const char* tabla)
{
    QFETCH(QByteArray, contenido);
    QFETCH(int, linea);
    QFETCH(QString, razon);
    const QStringList antes = Tabla(tabla);
    QVERIFY(!antes.isEmpty());
    ResumenImportacion resumen;
    QCOMPARE(importar(instalacion_.Carpeta().toStdString(), Fichero(contenido), resumen),
             ResultadoImportacion::Rechazada);
    QCOMPARE(resumen.cargadas, 0L);
    // Whole-file refusals leave rechazos empty and put the reason in error. Row refusals give
    // exactly one entry here, as each data row holds one bad line.
    if (linea == 0) {
        QVERIFY(resumen.rechazos.empty());
        QVERIFY2(QString::fromStdString(resumen.error).contains(razon), resumen.error.c_str());
    } else {
        QCOMPARE(resumen.rechazos.size(), size_t(1));
        QCOMPARE(resumen.rechazos[0].linea, long(linea));
        QVERIFY2(QString::fromStdString(resumen.rechazos[0].razon).contains(razon), resumen.rechazos[0].razon.c_str());
        // TextoResumen begins with "lista.tsv:<line>: " for the refused row and ends with the
        // counts and "nothing was changed".
        const QString texto = QString::fromStdString(TextoResumen("lista.tsv", resumen));
        QVERIFY2(texto.startsWith(QStringLiteral("lista.tsv:%1: ").arg(linea)), qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral(" loaded, 1 refused; nothing was changed\n")), qPrintable(texto));
    }
    QCOMPARE(Tabla(tabla), antes);
}

// A byte-order mark and CRLF line ends are accepted. Only municipio_id, nombre and
// provincia_nombre are stored, in code order.
void TstImportar::municipiosCargados()
{
    ResumenImportacion resumen;
    QCOMPARE(ImportarMunicipios(instalacion_.Carpeta().toStdString(),
                                Fichero(QByteArray("\xEF\xBB\xBF") + CABECERA_MUNICIPIOS
                                        + "20069\t20\t069\t7\tDonostia/San Sebastián\tGipuzkoa\r\n"
                                          "28079\t28\t079\t6\tMadrid\tMadrid\r\n"),
                                resumen),
             ResultadoImportacion::Hecha);
    QCOMPARE(resumen.leidas, 2L);
    QCOMPARE(resumen.cargadas, 2L);
    QCOMPARE(Tabla("TBBSMUNI"),
             (QStringList{"20069|Donostia/San Sebastián|Gipuzkoa", "28079|Madrid|Madrid"}));
}

// The folder "ninguna" is never created under listas_. The import is refused for the missing
// installation, whose message leads the error.
void TstImportar::sinInstalacion()
{
    ResumenImportacion resumen;
    QCOMPARE(ImportarCnae(listas_.filePath("ninguna").toStdString(), Fichero(QByteArray(CABECERA_CNAE) + "151\ta\tb\n"),
                          resumen),
             ResultadoImportacion::Rechazada);
    QVERIFY2(QString::fromStdString(resumen.error).startsWith("no installation in"), resumen.error.c_str());
}

// estado is the exit code (0 loaded, 2 refused). salida and errores are the expected stdout and
// stderr lines, with %1 for the list's path and %2 for the installation folder.
void TstImportar::tarvoSetup_data()
{
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("salida");
    QTest::addColumn<QStringList>("errores");

    // Three rows read: 15 is a division, left out, and 151 and 152 load.
    QTest::newRow("CNAE 93 loaded")
        << "--cnae" << QByteArray(CABECERA_CNAE) + "15\tAlimentos\tElikagaiak\n151\ta\tb\n152\tc\td\n" << 0
        << QStringList{"Loading the CNAE 93 codes of %1 into the installation in %2 ...",
                       "%1: 3 rows read, 2 loaded, 1 left out (not three-digit groups), 0 refused"}
        << QStringList{};
    // Every refused row is listed before the summary.
    QTest::newRow("CNAE 93 refused")
        << "--cnae" << QByteArray(CABECERA_CNAE) + "151\ta\tb\n1X2\tc\td\n153\te\t\n" << 2
        << QStringList{"Loading the CNAE 93 codes of %1 into the installation in %2 ..."}
        << QStringList{"%1:3: \"1X2\" is no CNAE 93 code (a group has three digits, such as 151 or 15.1)",
                       "%1:4: the group 153 has no Basque description",
                       "%1: 3 rows read, 0 loaded, 2 refused; nothing was changed"};
    // A single row is reported as "1 row read", in the singular.
    QTest::newRow("municipalities loaded")
        << "--municipios" << QByteArray(CABECERA_MUNICIPIOS) + "28079\t28\t079\t6\tMadrid\tMadrid\n" << 0
        << QStringList{"Loading the municipalities of %1 into the installation in %2 ...",
                       "%1: 1 row read, 1 loaded, 0 refused"}
        << QStringList{};
    // The register as the Bank of Spain gives it (51 columns): only the
    // types that hold accounts.
    QTest::newRow("banks loaded")
        << "--bancos" << Leer(TARVO_REGISTRO_MUESTRA) << 0
        << QStringList{"Loading the banks of %1 into the installation in %2 ...",
                       "%1: 5 rows read, 3 loaded, 2 left out (entity types without customer accounts), 0 refused"}
        << QStringList{};
    // A two-digit year is not dd/mm/yyyy, so the only row is refused.
    QTest::newRow("banks refused")
        << "--bancos" << QByteArray(CABECERA_BANCOS) + "BP\t0049\tBANCO\t\t\t\t\t39004\tSANTANDER\t\t0000\t17/03/47\tB\n"
        << 2 << QStringList{"Loading the banks of %1 into the installation in %2 ..."}
        << QStringList{"%1:2: FECHAALTA \"17/03/47\" of the bank 0049 is no date (dd/mm/yyyy)",
                       "%1: 1 row read, 0 loaded, 1 refused; nothing was changed"};
    // A header error is prefixed with the program name and ":1:", and a summary of zero rows still
    // follows.
    QTest::newRow("municipalities with a bad header")
        << "--municipios" << QByteArray("codigo\tnombre\n") << 2
        << QStringList{"Loading the municipalities of %1 into the installation in %2 ..."}
        << QStringList{"tarvo-setup: %1:1: the first line must name the columns municipio_id, nombre and "
                       "provincia_nombre, separated by tabs; it lacks municipio_id and provincia_nombre",
                       "%1: 0 rows read, 0 loaded, 0 refused; nothing was changed"};
}

// Runs tarvo-setup with the option, the list and the installation folder, as a user would.
void TstImportar::tarvoSetup()
{
    QFETCH(QString, opcion);
    QFETCH(QByteArray, contenido);
    QFETCH(int, estado);
    QFETCH(QStringList, salida);
    QFETCH(QStringList, errores);
    const QString fichero = QString::fromStdString(Fichero(contenido));
    QProcess proceso;
    proceso.start(QStringLiteral(TARVO_SETUP), {opcion, fichero, instalacion_.Carpeta()});
    // waitForFinished returns false both on a 60-second timeout and when the program fails to
    // start, so either fails here.
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), estado);
    // Replaces %1 and %2 in each expected line with this run's paths.
    const auto lineas = [&](const QStringList& plantillas) {
        QStringList texto;
        for (const QString& plantilla : plantillas)
            texto << QString(plantilla).replace(QStringLiteral("%1"), fichero).replace(QStringLiteral("%2"), instalacion_.Carpeta());
        return texto;
    };
    // SkipEmptyParts drops the empty string after the final newline, so only real lines are
    // compared, in order.
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             lineas(salida));
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             lineas(errores));
}

// The groups every installation starts with are in the sections that their
// divisions give.
void TstImportar::seccionesDeLosGruposDeSerie()
{
    // The built-in group list must be substantial (over 200). Each group's section must equal what
    // its first two digits give, so the derivation used on import agrees with the data
    // installations start with.
    QVERIFY(GruposCnae93().size() > 200);
    for (const GrupoCnae93& grupo : GruposCnae93())
        QVERIFY2(SeccionCnae93(std::string(grupo.codigo).substr(0, 2)) == grupo.seccion, grupo.codigo);
    // Unknown divisions and a code too short to be a division give an empty string, not a section.
    QCOMPARE(SeccionCnae93("03"), std::string());
    QCOMPARE(SeccionCnae93("98"), std::string());
    QCOMPARE(SeccionCnae93("1"), std::string());
}

// A list saved as Latin-1 is refused with the command that converts it; the
// list that command makes loads.
void TstImportar::listaLatin1()
{
    // The bytes 0xC1 and 0xE1 are the Latin-1 forms of the accented letters the final table holds
    // as UTF-8.
    const QString fichero = QString::fromStdString(
        Fichero(QByteArray(CABECERA_MUNICIPIOS) + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/\xc1lava\n"
                + "20069\t20\t069\t7\tDonostia/San Sebasti\xe1n\tGipuzkoa\n"));
    QProcess proceso;
    proceso.start(QStringLiteral(TARVO_SETUP), {QStringLiteral("--municipios"), fichero, instalacion_.Carpeta()});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 2);
    const QString error = QString::fromUtf8(proceso.readAllStandardError());
    // The message names the list and ends its line, and the suggested command follows on a line of
    // its own.
    QVERIFY2(error.contains(fichero + QStringLiteral(": the list is not UTF-8 text; if it is Latin-1, convert it first with\n")),
             qPrintable(error));
    QString orden;
    // The command line is the one indented with two spaces and starting with iconv. If several
    // match, the last one wins.
    for (const QString& linea : error.split(QLatin1Char('\n')))
        if (linea.startsWith(QLatin1String("  iconv ")))
            orden = linea.trimmed();
    // The command must convert from the list itself into a new file named after " > ".
    QVERIFY2(orden.startsWith(QStringLiteral("iconv -f latin1 -t utf-8 ") + fichero + QStringLiteral(" > ")), qPrintable(error));

    // The command as printed, then the list it made.
    QProcess iconv;
    // Run through sh -c because the printed command relies on shell redirection.
    iconv.start(QStringLiteral("sh"), {QStringLiteral("-c"), orden});
    QVERIFY(iconv.waitForFinished(30000));
    QCOMPARE(iconv.exitCode(), 0);
    ResumenImportacion resumen;
    // The converted file's path is the text after the first " > " in the command.
    QCOMPARE(ImportarMunicipios(instalacion_.Carpeta().toStdString(), orden.section(QStringLiteral(" > "), 1).toStdString(),
                                resumen),
             ResultadoImportacion::Hecha);
    // The Latin-1 names come back as the same letters in UTF-8, and the two rows replace whatever
    // TBBSMUNI held.
    QCOMPARE(Tabla("TBBSMUNI"),
             (QStringList{QString::fromUtf8("01059|Vitoria-Gasteiz|Araba/Álava"),
                          QString::fromUtf8("20069|Donostia/San Sebastián|Gipuzkoa")}));
}

// An installation folder copied as it was still names the original's
// databases: the import refuses them, says where they are, and neither
// installation changes.
void TstImportar::copiaDeOtraInstalacion()
{
    // A second installation serves as the original, so the shared one stays out of this check.
    InstalacionPrueba original;
    QVERIFY(original.Valida());
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("copia"));
    QVERIFY(Copiar_Carpeta(original.Carpeta(), copia));
    // Reads the count and the lowest code of TBBSCNAE93 directly from a folder's auxiliary
    // database, as a fingerprint to compare before and after. It opens with a fixed password
    // rather than an installation's Contrasena().
    const auto leer = [](const QString& carpeta) {
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        if (!ado.ConectaADO(conexion, (carpeta + QStringLiteral("/datos/TARVOAUX.db")).toStdString(), "contraseña de prueba")
            || !ado.RsADO(filas, conexion, "SELECT count(*), min(ID_CNAE93) FROM TBBSCNAE93"))
            return QStringLiteral("(cannot read)");
        return QString::fromStdString(filas->Campo(0).Texto() + "|" + filas->Campo(1).Texto());
    };
    const QString antesOriginal = leer(original.Carpeta()), antesCopia = leer(copia);

    const QString fichero = QString::fromStdString(Fichero(QByteArray(CABECERA_CNAE) + "151\ta\tb\n"));
    QProcess proceso;
    proceso.start(QStringLiteral(TARVO_SETUP), {QStringLiteral("--cnae"), fichero, copia});
    QVERIFY(proceso.waitForFinished(60000));
    // Exit code 2: refused. The error must name the original's datos/ folder and the copy's path.
    QCOMPARE(proceso.exitCode(), 2);
    const QString error = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("names the databases in %1datos/, outside %2").arg(original.Carpeta(), copia)),
             qPrintable(error));
    QCOMPARE(leer(original.Carpeta()), antesOriginal);
    QCOMPARE(leer(copia), antesCopia);
    // The original holds more than one group, so had the one-group list reached it, its count
    // would have changed and the check above would fail.
    QVERIFY2(antesOriginal.section(QLatin1Char('|'), 0, 0).toInt() > 1, qPrintable(antesOriginal));
}

// A new installation has the banks of the project's copy of the register.
void TstImportar::bancosDeSerie()
{
    // A fresh installation, so the banks are the ones it starts with, whatever other slots load
    // into installation_.
    InstalacionPrueba nueva;
    QVERIFY(nueva.Valida());
    // 724 entities of the types that hold accounts, 195 of them registered in
    // June 2022; every postal code of five digits; no representative office.
    QCOMPARE(Filas(nueva, "SELECT count(*), sum(FECHA_BAJA IS NULL), sum(length(COD_POSTAL) <> 5), "
                          "sum(COD_BANCO = '1101') FROM TBBSBANCOS"),
             QStringList{"724|195|0|0"});
    // The three constant rows must appear exactly as stored, including SANPAOLO's five-digit
    // postal code.
    QCOMPARE(Filas(nueva, "SELECT * FROM TBBSBANCOS WHERE COD_BANCO IN ('0001', '0049', '2101') ORDER BY 1"),
             (QStringList{SANPAOLO, SANTANDER, KUTXA}));
}

// The table must hold exactly cargadas rows and contain each row listed in algunas, not only
// those.
void TstImportar::bancosCargados_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("leidas");
    QTest::addColumn<int>("cargadas");
    QTest::addColumn<QStringList>("algunas");  // rows of the table afterwards, by code

    // The project's copy, as tarvo-setup reads it into a new installation.
    QTest::newRow("project's copy") << Leer(TARVO_REGISTRO_SERIE) << 724 << 724
                                    << QStringList{SANPAOLO, SANTANDER, KUTXA};
    // The whole register: representative offices and other types left out.
    QTest::newRow("full register") << Leer(TARVO_REGISTRO_MUESTRA) << 5 << 3
                                   << QStringList{SANPAOLO, SANTANDER, KUTXA};
    // Columns in another order, Windows line ends, a postal code that is no
    // number kept as it is, no short name, no successor.
    QTest::newRow("columns in any order")
        << QByteArray("CODENTSUC\tFCHBAJA\tFECHAALTA\tCOD_BE\tNOMBRE35\tNOMBRE105\tCOD_TIPO\tPOBLACION\tCODPOSTAL\t"
                      "RESTODOM\tNUMEROVIA\tNOMBREVIA\tSIGLAVIA\tOTRA\r\n"
                      "\t\t29/02/2000\t9998\t\tBANCO DE PRUEBA\tSECC\tLISBOA\tP-1000\tPLANTA 2\t\tDA LIBERDADE\tAV\tx\r\n")
        << 1 << 1 << QStringList{"9998|BANCO DE PRUEBA||AV DA LIBERDADE PLANTA 2|P-1000|LISBOA|2000-02-29||0000"};
}

// With no refusals, every row read either loads or is left out, so omitidas must equal leidas
// minus cargadas.
void TstImportar::bancosCargados()
{
    QFETCH(QByteArray, contenido);
    QFETCH(int, leidas);
    QFETCH(int, cargadas);
    QFETCH(QStringList, algunas);
    ResumenImportacion resumen;
    QCOMPARE(ImportarBancos(instalacion_.Carpeta().toStdString(), Fichero(contenido), resumen),
             ResultadoImportacion::Hecha);
    QVERIFY2(resumen.rechazos.empty(), qPrintable(QString::fromStdString(TextoResumen("lista.tsv", resumen))));
    QCOMPARE(resumen.leidas, long(leidas));
    QCOMPARE(resumen.cargadas, long(cargadas));
    QCOMPARE(resumen.omitidas, long(leidas - cargadas));
    // The size check shows the import replaced the table rather than adding to it.
    const QStringList tabla = Tabla("TBBSBANCOS");
    QCOMPARE(tabla.size(), cargadas);
    for (const QString& fila : algunas)
        QVERIFY2(tabla.contains(fila), qPrintable(fila));
    // No date is stored empty: a bank still registered has none.
    QCOMPARE(Tabla("TBBSBANCOS WHERE FECHA_BAJA = '' OR FECHA_ALTA = ''"), QStringList());
}

// Same shape as the CNAE refusal rows, run against TBBSBANCOS as bancosCargados left it.
void TstImportar::bancosRechazados_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("razon");

    const QByteArray c = CABECERA_BANCOS;
    const QByteArray bueno = "BP\t0049\tBANCO SANTANDER, S.A.\tPS\tDE PEREDA\t9-12\t\t39004\tSANTANDER\t\t0000\t17/03/1947\tB\n";
    // Builds a 13-cell row in CABECERA_BANCOS order from the code, name, withdrawal date,
    // successor and registration date; the other cells stay fixed.
    const auto fila = [](const char* codigo, const char* nombre, const char* baja, const char* sucesora, const char* alta) {
        return QByteArray("BP\t") + codigo + "\t" + nombre + "\tCL\tMAYOR\t1\t\t28001\tMADRID\t" + baja + "\t" + sucesora
               + "\t" + alta + "\tB\n";
    };
    // The missing bank columns are listed with commas, unlike the CNAE and municipality messages.
    QTest::newRow("municipality list") << QByteArray(CABECERA_MUNICIPIOS) << 0
                                       << "it lacks COD_BE, COD_TIPO, NOMBRE105, NOMBRE35";
    QTest::newRow("no short name column")
        << QByteArray("COD_TIPO\tCOD_BE\tNOMBRE105\tSIGLAVIA\tNOMBREVIA\tNUMEROVIA\tRESTODOM\tCODPOSTAL\tPOBLACION\t"
                      "FCHBAJA\tCODENTSUC\tFECHAALTA\n")
        << 0 << "it lacks NOMBRE35";
    QTest::newRow("header only") << c << 0 << "holds no banks";
    QTest::newRow("three digits") << c + bueno + fila("049", "B", "", "0000", "01/01/1950") << 3
                                  << "\"049\" is no 4-digit bank code (COD_BE)";
    QTest::newRow("no name") << c + fila("0049", "", "", "0000", "01/01/1950") << 2 << "the bank 0049 has no name";
    // A day that does not exist in that month is refused like a malformed date.
    QTest::newRow("no such day") << c + bueno + fila("0050", "B", "31/02/2001", "0000", "01/01/1950") << 3
                                 << "FCHBAJA \"31/02/2001\" of the bank 0050 is no date (dd/mm/yyyy)";
    // Only dd/mm/yyyy is accepted; the ISO form the table stores is refused in the list.
    QTest::newRow("ISO date") << c + fila("0050", "B", "", "0000", "1950-01-01") << 2
                              << "FECHAALTA \"1950-01-01\" of the bank 0050 is no date";
    // A successor must have four digits as well: "49" is refused, not padded.
    QTest::newRow("bad successor") << c + fila("0050", "B", "01/01/2001", "49", "01/01/1950") << 2
                                   << "the successor \"49\" of the bank 0050 is no 4-digit bank code (CODENTSUC)";
    QTest::newRow("a code twice") << c + bueno + bueno << 3 << "the code 0049 again (it is on line 2)";
    // Three cells against the header's 13 columns.
    QTest::newRow("a cell missing") << c + "BP\t0049\tB\n" << 2 << "3 cells where the header names 13 columns";
}

void TstImportar::bancosRechazados() { Rechazado(ImportarBancos, "TBBSBANCOS"); }

// An installation made before the banks: loading them makes the table.
void TstImportar::bancosSinTabla()
{
    // A separate installation whose bank table is dropped stands in for one made before banks
    // existed. tablas() gives "1" or "0" depending on whether TBBSBANCOS exists.
    InstalacionPrueba anterior;
    QVERIFY(anterior.Valida());
    const auto tablas = [&] {
        return Filas(anterior, "SELECT count(*) FROM sqlite_master WHERE name = 'TBBSBANCOS'").join(QString());
    };
    {
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, (anterior.Carpeta() + "datos/TARVOAUX.db").toStdString(), anterior.Contrasena()));
        QVERIFY(conexion->Ejecutar("DROP TABLE TBBSBANCOS"));
        ado.DesConectaADO(conexion);
    }
    QCOMPARE(tablas(), QStringLiteral("0"));
    // A refused list leaves it without.
    ResumenImportacion resumen;
    // "BP\t49" has 2 cells against 13, so the list is refused. The refusal must not create the
    // table either.
    QCOMPARE(ImportarBancos(anterior.Carpeta().toStdString(), Fichero(QByteArray(CABECERA_BANCOS) + "BP\t49\n"), resumen),
             ResultadoImportacion::Rechazada);
    QCOMPARE(tablas(), QStringLiteral("0"));
    // The sample register creates the table and loads its three entities with accounts.
    QCOMPARE(ImportarBancos(anterior.Carpeta().toStdString(), Fichero(Leer(TARVO_REGISTRO_MUESTRA)), resumen),
             ResultadoImportacion::Hecha);
    QCOMPARE(tablas(), QStringLiteral("1"));
    QCOMPARE(resumen.cargadas, 3L);
}

namespace {

// The three importers, by the name of tarvo-setup's option.
struct ImportadorLista {
    const char* opcion;
    ResultadoImportacion (*importar)(const std::string&, const std::string&, ResumenImportacion&);
    const char* tabla;
    QByteArray lista;           // a list it loads
    QByteArray celdaLarga;      // the same with one cell a character longer than its column
    const char* razonLarga;
};

// Each long cell is one character over the column limit named in razonLarga: 101 over 100, 256
// over 255, 106 over 105. The vector is rebuilt on every call. The slots index it by the position
// FilasHostiles recorded, so the order must stay the same.
std::vector<ImportadorLista> Importadores()
{
    const QByteArray nombre(101, 'N');
    const QByteArray descripcion(256, 'D');
    const QByteArray banco(106, 'B');
    return {
        {"--municipios", ImportarMunicipios, "TBBSMUNI",
         QByteArray(CABECERA_MUNICIPIOS) + "28079\t28\t079\t6\tMadrid\tMadrid\n",
         QByteArray(CABECERA_MUNICIPIOS) + "28079\t28\t079\t6\tMadrid\tMadrid\n01059\t01\t059\t0\t" + nombre
             + "\tAraba\n",
         "nombre holds 101 characters; the column MUNIMUNI takes at most 100"},
        {"--cnae", ImportarCnae, "TBBSCNAE93", QByteArray(CABECERA_CNAE) + "151\ta\tb\n",
         QByteArray(CABECERA_CNAE) + "151\ta\tb\n152\ta\t" + descripcion + "\n",
         "descripcion_eu holds 256 characters; the column CNAE93DE takes at most 255"},
        {"--bancos", ImportarBancos, "TBBSBANCOS",
         QByteArray(CABECERA_BANCOS) + "BP\t0049\tB\tCL\tMAYOR\t1\t\t28001\tMADRID\t\t0000\t01/01/1950\tB\n",
         QByteArray(CABECERA_BANCOS) + "BP\t0049\tB\tCL\tMAYOR\t1\t\t28001\tMADRID\t\t0000\t01/01/1950\tB\n"
             "BP\t0050\t" + banco + "\tCL\tMAYOR\t1\t\t28001\tMADRID\t\t0000\t01/01/1950\tB\n",
         "NOMBRE105 holds 106 characters; the column NOMBRE takes at most 105"},
    };
}

// The hostile inputs: what stands in the place of the list.
enum class Hostil { CeldaLarga, DevZero, Carpeta, Fifo, Grande, EnlaceADevZero };

// Makes the input in `carpeta`; the path to give the importer.
QString PrepararHostil(Hostil hostil, const QString& carpeta, const QByteArray& celdaLarga)
{
    const QString ruta = carpeta + QStringLiteral("/hostil");
    // The path is reused from row to row. A FIFO or folder left by an earlier row would make the
    // next write or mkdir fail, so both kinds are removed first.
    QFile::remove(ruta);
    QDir(ruta).removeRecursively();
    switch (hostil) {
    case Hostil::CeldaLarga: {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(celdaLarga) != celdaLarga.size())
            return {};
        return ruta;
    }
    // The device itself is used; nothing is created.
    case Hostil::DevZero:
        return QStringLiteral("/dev/zero");
    case Hostil::Carpeta:
        return QDir().mkdir(ruta) ? ruta : QString();
    case Hostil::Fifo:
        // Opening a FIFO for reading waits for a writer that never comes, so the slot only
        // finishes if the importer refuses the path by its type.
        return ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0 ? ruta : QString();
    case Hostil::Grande: {
        // A sparse file one byte past the bound: nothing of it needs reading.
        QFile f(ruta);
        // resize on a new file leaves it sparse, so being one byte over LARGO_MAXIMO_LISTA costs
        // no disk space.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(LARGO_MAXIMO_LISTA) + 1))
            return {};
        return ruta;
    }
    case Hostil::EnlaceADevZero:
        // A symbolic link to the device: the check for a regular file has to follow the link to
        // refuse it.
        return QFile::link(QStringLiteral("/dev/zero"), ruta) ? ruta : QString();
    }
    // Reached only with a value outside the enum.
    return {};
}

// Adds six rows for each of the three importers, 18 in all. The importer index and the Hostil
// value are stored as ints and converted back in the slots.
void FilasHostiles()
{
    QTest::addColumn<int>("importador");
    QTest::addColumn<int>("hostil");
    QTest::addColumn<int>("linea");  // 0: the whole list is refused
    QTest::addColumn<QString>("razon");
    const std::vector<ImportadorLista> importadores = Importadores();
    for (int i = 0; i < int(importadores.size()); ++i) {
        const char* opcion = importadores[size_t(i)].opcion;
        // One reason covers the folder, /dev/zero, the FIFO and the link.
        const QString noRegular = QStringLiteral("it is a folder, a device or a pipe, not a regular file");
        QTest::addRow("%s, a cell too long", opcion)
            << i << int(Hostil::CeldaLarga) << 3 << QString::fromLatin1(importadores[size_t(i)].razonLarga);
        QTest::addRow("%s, /dev/zero", opcion) << i << int(Hostil::DevZero) << 0 << noRegular;
        QTest::addRow("%s, a folder", opcion) << i << int(Hostil::Carpeta) << 0 << noRegular;
        QTest::addRow("%s, a FIFO", opcion) << i << int(Hostil::Fifo) << 0 << noRegular;
        QTest::addRow("%s, a file too large", opcion)
            << i << int(Hostil::Grande) << 0 << QStringLiteral("is larger than 32 MB");
        QTest::addRow("%s, a link to /dev/zero", opcion) << i << int(Hostil::EnlaceADevZero) << 0 << noRegular;
    }
}

}  // namespace

// Whatever stands in the place of a list, each importer refuses it with one
// message (by line for a cell, for the whole list otherwise), having read
// no more than its bound, and leaves the table as it was.
void TstImportar::entradasHostiles_data() { FilasHostiles(); }

// The importer's own valid list is loaded first, so the table holds known rows, and the refused
// input must leave exactly those.
void TstImportar::entradasHostiles()
{
    QFETCH(int, importador);
    QFETCH(int, hostil);
    QFETCH(int, linea);
    QFETCH(QString, razon);
    // A copy taken from a freshly built vector.
    const ImportadorLista imp = Importadores()[size_t(importador)];
    ResumenImportacion resumen;
    // The table holds a list of its own first: a refused one leaves it.
    QCOMPARE(imp.importar(instalacion_.Carpeta().toStdString(), Fichero(imp.lista), resumen), ResultadoImportacion::Hecha);
    const QStringList antes = Tabla(imp.tabla);
    const QString fichero = PrepararHostil(Hostil(hostil), listas_.path(), imp.celdaLarga);
    QVERIFY(!fichero.isEmpty());
    QCOMPARE(imp.importar(instalacion_.Carpeta().toStdString(), fichero.toStdString(), resumen),
             ResultadoImportacion::Rechazada);
    QCOMPARE(resumen.cargadas, 0L);
    // A whole-list refusal must name the path it was given (the link's path, not its target), as
    // well as the reason.
    if (linea == 0) {
        QVERIFY(resumen.rechazos.empty());
        QVERIFY2(QString::fromStdString(resumen.error).contains(fichero), resumen.error.c_str());
        QVERIFY2(QString::fromStdString(resumen.error).contains(razon), resumen.error.c_str());
    } else {
        QCOMPARE(resumen.rechazos.size(), size_t(1));
        QCOMPARE(resumen.rechazos[0].linea, long(linea));
        QVERIFY2(QString::fromStdString(resumen.rechazos[0].razon).contains(razon), resumen.rechazos[0].razon.c_str());
    }
    QCOMPARE(Tabla(imp.tabla), antes);
}

// The same through tarvo-setup: exit status 2 and the one message.
void TstImportar::tarvoSetupEntradasHostiles_data() { FilasHostiles(); }

// Nothing is loaded first, so the table holds whatever the previous slot left; a refusal must
// leave that unchanged.
void TstImportar::tarvoSetupEntradasHostiles()
{
    QFETCH(int, importador);
    QFETCH(int, hostil);
    QFETCH(int, linea);
    QFETCH(QString, razon);
    const ImportadorLista imp = Importadores()[size_t(importador)];
    const QStringList antes = Tabla(imp.tabla);
    const QString fichero = PrepararHostil(Hostil(hostil), listas_.path(), imp.celdaLarga);
    QVERIFY(!fichero.isEmpty());
    QProcess proceso;
    proceso.start(QStringLiteral(TARVO_SETUP), {QString::fromLatin1(imp.opcion), fichero, instalacion_.Carpeta()});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 2);
    const QString errores = QString::fromUtf8(proceso.readAllStandardError());
    const QString esperado = linea == 0 ? QStringLiteral("tarvo-setup: ") : fichero + QStringLiteral(":%1: ").arg(linea);
    QVERIFY2(errores.contains(esperado + (linea == 0 ? QString() : razon)), qPrintable(errores));
    QVERIFY2(errores.contains(razon), qPrintable(errores));
    // The summary line comes last, ending with the refusal wording.
    QVERIFY2(errores.endsWith(QStringLiteral("refused; nothing was changed\n")), qPrintable(errores));
    QCOMPARE(Tabla(imp.tabla), antes);
}

// Builds main on a QCoreApplication, with no GUI. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstImportar)
#include "tst_importar.moc"
