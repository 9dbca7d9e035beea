// Loading the official lists into an installation: the CNAE 93 codes and
// the municipalities, the rows refused with their line and reason (a file
// with one of them changes nothing), and what tarvo-setup prints.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Apoyo.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/datos_cnae93.h"
#include "tarvolib/clsAdo05.h"

namespace {

const char* const CABECERA_CNAE = "codigo\tdescripcion_es\tdescripcion_eu\n";
const char* const CABECERA_MUNICIPIOS = "municipio_id\tprovincia_id\tcmun\tdc\tnombre\tprovincia_nombre\n";

}  // namespace

class TstImportar : public QObject {
    Q_OBJECT

private slots:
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

private:
    using Importador = ResultadoImportacion (*)(const std::string&, const std::string&, ResumenImportacion&);
    // Imports the file of the test's row and checks that it is refused on
    // the row's line for its reason, and that the table is as it was.
    void Rechazado(Importador importar, const char* tabla);
    // Writes the list into the temporary folder; its path.
    std::string Fichero(const QByteArray& contenido);
    // Every row of the table, its columns joined with "|", in key order.
    QStringList Tabla(const char* tabla) const;

    InstalacionPrueba instalacion_;
    QTemporaryDir listas_;
};

void TstImportar::initTestCase() { QVERIFY(instalacion_.Valida()); }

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
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    QStringList lista;
    const std::string auxiliar = (instalacion_.Carpeta() + "datos/TARVOAUX.db").toStdString();
    if (!ado.ConectaADO(conexion, auxiliar, instalacion_.Contrasena())
        || !ado.RsADO(filas, conexion, std::string("SELECT * FROM ") + tabla + " ORDER BY 1"))
        return {QStringLiteral("(cannot read)")};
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

void TstImportar::cnaeCargado()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, tabla);
    QFETCH(int, leidas);
    QFETCH(int, omitidas);
    ResumenImportacion resumen;
    QCOMPARE(ImportarCnae(instalacion_.Carpeta().toStdString(), Fichero(contenido), resumen),
             ResultadoImportacion::Hecha);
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
    QTest::newRow("empty file") << QByteArray() << 0 << "is empty";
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
    QTest::newRow("header only") << c << 0 << "holds no CNAE 93 groups";
    QTest::newRow("divisions only") << c + "15\tAlimentos\tElikagaiak\n" << 0 << "holds no CNAE 93 groups";
    QTest::newRow("letters in the code") << c + "151\ta\tb\n1A1\tc\td\n" << 3 << "\"1A1\" is no CNAE 93 code";
    QTest::newRow("one digit") << c + "1\ta\tb\n" << 2 << "\"1\" is no CNAE 93 code";
    QTest::newRow("no such division") << c + "031\ta\tb\n" << 2 << "the group 031 is in no CNAE 93 division (there is no division 03)";
    QTest::newRow("section of another division")
        << QByteArray("codigo\tseccion\tdescripcion_es\tdescripcion_eu\n151\tC\ta\tb\n") << 2
        << "section \"C\", but division 15 is in section D";
    QTest::newRow("no Spanish description") << c + "151\t \tb\n" << 2 << "the group 151 has no Spanish description";
    QTest::newRow("no Basque description") << c + "151\ta\t\n" << 2 << "the group 151 has no Basque description";
    QTest::newRow("a cell missing") << c + "151\ta\tb\n152\tc\n" << 3 << "2 cells where the header names 3 columns";
    QTest::newRow("a tab inside a description") << c + "151\ta\tb\tc\n" << 2 << "4 cells where the header names 3 columns";
    QTest::newRow("Windows-1252 text") << c + "151\tC\xe1rnica\tb\n" << 2 << "not UTF-8 text";
    QTest::newRow("a control character") << c + "151\ta\x01\tb\n" << 2 << "not UTF-8 text, or a control character";
    QTest::newRow("a code twice") << c + "151\ta\tb\n\n152\tc\td\n15.1\te\tf\n" << 5 << "the code 151 again (it is on line 2)";
    QTest::newRow("the bad line among many")
        << c + "011\ta\tb\n012\ta\tb\n013\ta\tb\n014\ta\tb\n030\ta\tb\n020\ta\tb\n" << 6 << "the group 030 is in no CNAE 93 division";
}

void TstImportar::cnaeRechazado() { Rechazado(ImportarCnae, "TBBSCNAE93"); }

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
    QTest::newRow("province 00") << c + "00059\t00\t059\t0\tNinguno\tNinguna\n" << 2 << "the code 00059 is in no province";
    QTest::newRow("province 53") << c + "53001\t53\t001\t0\tNinguno\tNinguna\n" << 2 << "the code 53001 is in no province";
    QTest::newRow("no name") << c + "01059\t01\t059\t0\t\tAraba/Álava\n" << 2 << "the municipality 01059 has no name";
    QTest::newRow("a cell missing") << c + bueno + "28079\t28\t079\t6\tMadrid\n" << 3
                                    << "5 cells where the header names 6 columns";
    QTest::newRow("Windows-1252 text") << c + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/\xc1lava\n" << 2
                                       << "not UTF-8 text";
    QTest::newRow("a code twice") << c + bueno + bueno << 3 << "the code 01059 again (it is on line 2)";
}

void TstImportar::municipiosRechazados() { Rechazado(ImportarMunicipios, "TBBSMUNI"); }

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
    if (linea == 0) {
        QVERIFY(resumen.rechazos.empty());
        QVERIFY2(QString::fromStdString(resumen.error).contains(razon), resumen.error.c_str());
    } else {
        QCOMPARE(resumen.rechazos.size(), size_t(1));
        QCOMPARE(resumen.rechazos[0].linea, long(linea));
        QVERIFY2(QString::fromStdString(resumen.rechazos[0].razon).contains(razon), resumen.rechazos[0].razon.c_str());
        const QString texto = QString::fromStdString(TextoResumen("lista.tsv", resumen));
        QVERIFY2(texto.startsWith(QStringLiteral("lista.tsv:%1: ").arg(linea)), qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral(" loaded, 1 refused; nothing was changed\n")), qPrintable(texto));
    }
    QCOMPARE(Tabla(tabla), antes);
}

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

void TstImportar::sinInstalacion()
{
    ResumenImportacion resumen;
    QCOMPARE(ImportarCnae(listas_.filePath("ninguna").toStdString(), Fichero(QByteArray(CABECERA_CNAE) + "151\ta\tb\n"),
                          resumen),
             ResultadoImportacion::Rechazada);
    QVERIFY2(QString::fromStdString(resumen.error).startsWith("no installation in"), resumen.error.c_str());
}

void TstImportar::tarvoSetup_data()
{
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("salida");
    QTest::addColumn<QStringList>("errores");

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
    QTest::newRow("municipalities loaded")
        << "--municipios" << QByteArray(CABECERA_MUNICIPIOS) + "28079\t28\t079\t6\tMadrid\tMadrid\n" << 0
        << QStringList{"Loading the municipalities of %1 into the installation in %2 ...",
                       "%1: 1 row read, 1 loaded, 0 refused"}
        << QStringList{};
    QTest::newRow("municipalities with a bad header")
        << "--municipios" << QByteArray("codigo\tnombre\n") << 2
        << QStringList{"Loading the municipalities of %1 into the installation in %2 ..."}
        << QStringList{"tarvo-setup: %1:1: the first line must name the columns municipio_id, nombre and "
                       "provincia_nombre, separated by tabs; it lacks municipio_id and provincia_nombre",
                       "%1: 0 rows read, 0 loaded, 0 refused; nothing was changed"};
}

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
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), estado);
    const auto lineas = [&](const QStringList& plantillas) {
        QStringList texto;
        for (const QString& plantilla : plantillas)
            texto << QString(plantilla).replace(QStringLiteral("%1"), fichero).replace(QStringLiteral("%2"), instalacion_.Carpeta());
        return texto;
    };
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             lineas(salida));
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             lineas(errores));
}

// The groups every installation starts with are in the sections that their
// divisions give.
void TstImportar::seccionesDeLosGruposDeSerie()
{
    QVERIFY(GruposCnae93().size() > 200);
    for (const GrupoCnae93& grupo : GruposCnae93())
        QVERIFY2(SeccionCnae93(std::string(grupo.codigo).substr(0, 2)) == grupo.seccion, grupo.codigo);
    QCOMPARE(SeccionCnae93("03"), std::string());
    QCOMPARE(SeccionCnae93("98"), std::string());
    QCOMPARE(SeccionCnae93("1"), std::string());
}

// A list saved as Latin-1 is refused with the command that converts it; the
// list that command makes loads.
void TstImportar::listaLatin1()
{
    const QString fichero = QString::fromStdString(
        Fichero(QByteArray(CABECERA_MUNICIPIOS) + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/\xc1lava\n"
                + "20069\t20\t069\t7\tDonostia/San Sebasti\xe1n\tGipuzkoa\n"));
    QProcess proceso;
    proceso.start(QStringLiteral(TARVO_SETUP), {QStringLiteral("--municipios"), fichero, instalacion_.Carpeta()});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 2);
    const QString error = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(error.contains(fichero + QStringLiteral(": the list is not UTF-8 text; if it is Latin-1, convert it first with\n")),
             qPrintable(error));
    QString orden;
    for (const QString& linea : error.split(QLatin1Char('\n')))
        if (linea.startsWith(QLatin1String("  iconv ")))
            orden = linea.trimmed();
    QVERIFY2(orden.startsWith(QStringLiteral("iconv -f latin1 -t utf-8 ") + fichero + QStringLiteral(" > ")), qPrintable(error));

    // The command as printed, then the list it made.
    QProcess iconv;
    iconv.start(QStringLiteral("sh"), {QStringLiteral("-c"), orden});
    QVERIFY(iconv.waitForFinished(30000));
    QCOMPARE(iconv.exitCode(), 0);
    ResumenImportacion resumen;
    QCOMPARE(ImportarMunicipios(instalacion_.Carpeta().toStdString(), orden.section(QStringLiteral(" > "), 1).toStdString(),
                                resumen),
             ResultadoImportacion::Hecha);
    QCOMPARE(Tabla("TBBSMUNI"),
             (QStringList{QString::fromUtf8("01059|Vitoria-Gasteiz|Araba/Álava"),
                          QString::fromUtf8("20069|Donostia/San Sebastián|Gipuzkoa")}));
}

// An installation folder copied as it was still names the original's
// databases: the import refuses them, says where they are, and neither
// installation changes.
void TstImportar::copiaDeOtraInstalacion()
{
    InstalacionPrueba original;
    QVERIFY(original.Valida());
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("copia"));
    QVERIFY(Copiar_Carpeta(original.Carpeta(), copia));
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
    QCOMPARE(proceso.exitCode(), 2);
    const QString error = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("names the databases in %1datos/, outside %2").arg(original.Carpeta(), copia)),
             qPrintable(error));
    QCOMPARE(leer(original.Carpeta()), antesOriginal);
    QCOMPARE(leer(copia), antesCopia);
    QVERIFY2(antesOriginal.section(QLatin1Char('|'), 0, 0).toInt() > 1, qPrintable(antesOriginal));
}

QTEST_GUILESS_MAIN(TstImportar)
#include "tst_importar.moc"
