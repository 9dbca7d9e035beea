// The report control on real encrypted databases: filling a report file's
// fields and repeated blocks, escaping, the record selection, the failures,
// and the two ways out (a PDF file and the print preview).

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Apoyo.h"
#include "ComprobarPantalla.h"
#include "controls/Contraste.h"
#include "controls/Informe.h"

Q_DECLARE_METATYPE(Informe::Error)

namespace {

const char* const NOMBRE_ALFA = "ALFA <b>&'\" {ENT.DAGENIF} S.A.";

bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

// The report of the tests: the entity, its active accounts (newest first,
// with a computed column), its representatives with the description of
// their type, and both municipalities looked up by code.
const char* const PLANTILLA = R"(<html><head><title>Prueba</title>
<!-- TABLAS
ENT tabla TBBSDAGE origen 1
# a comment line
CUENTAS tabla TBBSCUBA origen 2 donde CUBANIF = ENT.DAGENIF, CUBADISCRI = ENT.DAGEDISCRI, CUBAACT = 1 orden CUBANCU desc
REPR tabla TBBSREPR origen 1 donde REPRNIF = ENT.DAGENIF, REPRDISCRI = ENT.DAGEDISCRI orden REPRNOMBRE
TIPO tabla TBBSTIPRE origen 3 donde COD_TIP = REPR.REPRTIRE
SOCIAL tabla TBBSMUNI origen 3 donde MUNICINE = ENT.DAGEMUNSOCIAL
FISCAL tabla TBBSMUNI origen 3 donde MUNICINE = ENT.DAGEMUNFISCAL
-->
<style>p { margin: 0 }</style></head><body>
<p>[{ENT.DAGERAZSOCIAL}] [{SOCIAL.MUNIMUNI}/{SOCIAL.MUNIPROV}] [{FISCAL.MUNIMUNI}/{FISCAL.MUNIPROV}] [{ent.dagedepartamento}]</p>
<table><!-- repetir CUENTAS --><tr><td>{CUENTAS.CUBANCU}:{CUENTAS.CODIGOS}</td></tr><!-- fin CUENTAS --></table>
<p>primera={CUENTAS.CUBANCU}</p>
<ul><!-- repetir REPR --><li>{REPR.REPRNOMBRE} (<!-- repetir TIPO -->{TIPO.DESC_C}<!-- fin TIPO -->)</li><!-- fin REPR --></ul>
</body></html>)";

class Entorno {
public:
    Entorno()
    {
        if (!bases.Valida() || !carpeta.isValid())
            return;
        const char* dage = "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
                           "DAGEMUNSOCIAL, DAGEMUNFISCAL) VALUES (?, ?, ?, ?, ?, ?, ?)";
        const char* cuba = "INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                           "CUBANCB, CUBACGAS, CUBAACT) VALUES ('A', ?, ?, ?, ?, ?, ?, ?, 0, ?)";
        const char* repr = "INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                           "REPRTIRE) VALUES ('A', ?, ?, ?, 'X', ?, ?)";
        const char* muni = "INSERT INTO TBBSMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES (?, ?, ?)";
        const char* tipo = "INSERT INTO TBBSTIPRE (COD_TIP, DESC_C, DESC_E) VALUES (?, ?, ?)";
        const std::string t = bases.Trabajo();
        const std::string a = bases.Auxiliar();
        valido = bases.Ejecutar(t, dage, {"A", " A1234567", "01", NOMBRE_ALFA, nullptr, "48020", "20069"})
                 && bases.Ejecutar(t, dage, {"B", " B7654321", "ZA", "BETA", "", "48020", "48020"})
                 && bases.Ejecutar(t, cuba, {" A1234567", "01", 1, "0001", "0001", "65", "0000000001", 1})
                 && bases.Ejecutar(t, cuba, {" A1234567", "01", 2, "2100", "0418", "45", "0200051332", 0})
                 && bases.Ejecutar(t, cuba, {" A1234567", "01", 3, "9999", "9999", "50", "9999999999", 1})
                 && bases.Ejecutar(t, cuba, {" B7654321", "ZA", 1, "1234", "5678", "06", "1234567890", 1})
                 && bases.Ejecutar(t, repr, {" A1234567", "01", "11111111", "ZURIÑE", "02"})
                 && bases.Ejecutar(t, repr, {" A1234567", "01", "22222222", "ANDER", "07"})
                 && bases.Ejecutar(a, muni, {"48020", "Bilbao", "Bizkaia"})
                 && bases.Ejecutar(a, muni, {"20069", "Donostia/San Sebastián", "Gipuzkoa"})
                 && bases.Ejecutar(a, tipo, {2, "Administrador", "Administratzailea"})
                 // 300 activity codes, as many as the CNAE 93 groups.
                 && bases.Ejecutar(a, "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                                      "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) "
                                      "SELECT i, 'Actividad ' || i, 'Jarduera ' || i, 'D' FROM n");
    }

    QString Fichero(const QString& nombre, const QString& texto) const
    {
        QFile fichero(carpeta.filePath(nombre));
        if (!fichero.open(QIODevice::WriteOnly))
            return {};
        fichero.write(texto.toUtf8());
        return fichero.fileName();
    }

    // The run of the tests' report for entity (NIF, discriminant).
    void Preparar(Informe& informe, const QString& plantilla, const QString& nif = QStringLiteral(" A1234567"),
                  const QString& discri = QStringLiteral("01")) const
    {
        informe.Reset();
        informe.EstablecerFicheroInforme(plantilla);
        informe.EstablecerOrigenDatos(1, QString::fromStdString(bases.Trabajo()));
        informe.EstablecerOrigenDatos(2, QString::fromStdString(bases.Trabajo()));
        informe.EstablecerOrigenDatos(3, QString::fromStdString(bases.Auxiliar()));
        informe.EstablecerContrasena(QLatin1Char('\n') + QString::fromStdString(bases.Contrasena()));
        informe.EstablecerCampoCalculado(QStringLiteral("cuentas"), QStringLiteral("codigos"),
                                         [](const FilaInforme& fila) {
                                             return fila.Texto(QStringLiteral("CUBACEF")) + QLatin1Char('-')
                                                    + fila.Texto(QStringLiteral("cubacs"));
                                         });
        informe.AnadirSeleccion(QStringLiteral("ENT"), QStringLiteral("DAGENIF"), Valor(nif.toStdString()));
        informe.AnadirSeleccion(QStringLiteral("ENT"), QStringLiteral("DAGEDISCRI"), Valor(discri.toStdString()));
    }

    BasesPrueba bases;
    QTemporaryDir carpeta;
    bool valido = false;
};

}  // namespace

class TstInforme : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    QString plantilla_;

private slots:
    void initTestCase()
    {
        Instalar_Paleta_Legible();  // as the program's main window does
        entorno_ = std::make_unique<Entorno>();
        QVERIFY2(entorno_->valido, entorno_->bases.Error().c_str());
        plantilla_ = entorno_->Fichero(QStringLiteral("prueba.html"), QString::fromUtf8(PLANTILLA));
        QVERIFY(!plantilla_.isEmpty());
    }

    void rellenaCamposBloquesYBusquedas()
    {
        RegistroAvisos avisos;
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        QVERIFY(avisos.Avisos().empty());

        // Every value escaped, never read as HTML or as another field; Null is empty.
        QVERIFY2(html.contains(QStringLiteral("[ALFA &lt;b&gt;&amp;&#39;&quot; {ENT.DAGENIF} S.A.] "
                                              "[Bilbao/Bizkaia] [Donostia/San Sebastián/Gipuzkoa] []")),
                 qPrintable(html));
        // Active accounts only, in the declared order, with the computed column.
        QVERIFY2(html.contains(QStringLiteral("<tr><td>3:9999-9999</td></tr><tr><td>1:0001-0001</td></tr></table>")),
                 qPrintable(html));
        // Outside its block a table shows its first row.
        QVERIFY(html.contains(QStringLiteral("primera=3")));
        // A lookup joined to a repeated table is read for each of its rows.
        QVERIFY2(html.contains(QStringLiteral("<li>ANDER ()</li><li>ZURIÑE (Administrador)</li>")), qPrintable(html));
        // The declarations and the block markers are gone.
        QVERIFY(!html.contains(QStringLiteral("TABLAS")));
        QVERIFY(!html.contains(QStringLiteral("repetir")));

        QTextDocument documento;
        documento.setHtml(html);
        QVERIFY(documento.toPlainText().contains(QString::fromUtf8(NOMBRE_ALFA)));
        QCOMPARE(documento.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Prueba"));
    }

    void otraEntidadOtrosDatos()
    {
        Informe informe;
        entorno_->Preparar(informe, plantilla_, QStringLiteral(" B7654321"), QStringLiteral("ZA"));
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        QVERIFY(html.contains(QStringLiteral("[BETA] [Bilbao/Bizkaia] [Bilbao/Bizkaia] []")));
        QVERIFY(html.contains(QStringLiteral("<table><tr><td>1:1234-5678</td></tr></table>")));
        QVERIFY(html.contains(QStringLiteral("<ul></ul>")));
    }

    // A declared table that the databases lack (as an installation made
    // before that table was added lacks it) is a table without rows: its
    // fields empty, its blocks nothing, a lookup joined to it nothing; the
    // rest of the report prints, and nothing is reported.
    void tablaQueFaltaSinFilas()
    {
        RegistroAvisos avisos;
        const QString plantilla = entorno_->Fichero(
            QStringLiteral("falta.html"),
            QStringLiteral("<!-- TABLAS\nENT tabla TBBSDAGE origen 1\n"
                           "CUENTAS tabla TBBSCUBA origen 2 donde CUBANIF = ENT.DAGENIF, CUBADISCRI = ENT.DAGEDISCRI "
                           "orden CUBANCU\n"
                           "BANCO tabla TBBSNOHAY origen 3 donde COD_BANCO = CUENTAS.CUBACEF\n"
                           "MUNI tabla TBBSMUNI origen 3 donde MUNICINE = BANCO.MUNICIPIO\n-->\n"
                           "<p>[{ENT.DAGEMUNSOCIAL}] [{BANCO.NOMBRE}] [{MUNI.MUNIMUNI}]</p><ul><!-- repetir CUENTAS -->"
                           "<li>{CUENTAS.CUBANCU} [{BANCO.NOMBRE}]<!-- repetir BANCO -->x{BANCO.NOMBRE}<!-- fin BANCO -->"
                           "</li><!-- fin CUENTAS --></ul>"));
        Informe informe;
        entorno_->Preparar(informe, plantilla);
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        QVERIFY2(html.contains(QStringLiteral("<p>[48020] [] []</p>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<ul><li>1 []</li><li>2 []</li><li>3 []</li></ul>")), qPrintable(html));
        QVERIFY(avisos.Avisos().empty());
        const QString pdf = entorno_->carpeta.filePath(QStringLiteral("falta.pdf"));
        QVERIFY2(informe.ExportarPdf(pdf), qPrintable(informe.TextoError()));
        QVERIFY(TextoPdf(pdf).contains(QStringLiteral("[48020]")));
    }

    // Values of the selection are bound: no quote or keyword in them changes
    // which rows are chosen.
    void seleccionConComillas_data()
    {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("discri");
        QTest::newRow("quote, OR") << QStringLiteral("' OR '1'='1") << QStringLiteral("01");
        QTest::newRow("comment") << QStringLiteral(" A1234567' --") << QStringLiteral("01");
        QTest::newRow("double quotes") << QStringLiteral(" A1234567") << QStringLiteral("01\" OR \"\"=\"");
        QTest::newRow("formula literal") << QStringLiteral("\" A1234567\"") << QStringLiteral("'01'");
        QTest::newRow("statement") << QStringLiteral("x'; DELETE FROM TBBSDAGE; --") << QStringLiteral("01");
    }

    void seleccionConComillas()
    {
        QFETCH(QString, nif);
        QFETCH(QString, discri);
        Informe informe;
        entorno_->Preparar(informe, plantilla_, nif, discri);
        QString html;
        QVERIFY(!informe.Generar(html));
        QCOMPARE(informe.UltimoError().codigo, Informe::Error::SinDatos);
        QVERIFY(html.isEmpty());
        QCOMPARE(entorno_->bases.Leer(entorno_->bases.Trabajo(), "SELECT count(*) FROM TBBSDAGE").at(0).at(0).Entero(),
                 2LL);
    }

    // A page past the size limit blames the report file only when the file
    // makes it so (rows repeated within repeats); when every row is written
    // once, the entity's data are too large, and that is what it says.
    void datosGrandes_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<Informe::Error>("error");
        QTest::addColumn<QString>("castellano");  // what the Spanish text says, and must
        QTest::addColumn<QString>("euskera");
        const QString decl = QStringLiteral("<!-- TABLAS\nENT tabla TBBSDAGE origen 1\nA tabla TBBSCNAE origen 1\n"
                                            "B tabla TBBSCNAE origen 1\n-->\n<p>{ENT.DAGERAZSOCIAL}</p>");
        QTest::newRow("one repeat of many long rows")
            << decl + "<!-- repetir A --><p>{A.CNAECOD} {A.CNAEDESC}</p><!-- fin A -->" << Informe::Error::DatosGrandes
            << "la entidad tiene demasiadas filas" << "erakundeak errenkada gehiegi";
        // 300 codes, each written once for each: the file multiplies them.
        QTest::newRow("a few rows within their own repeat")
            << QStringLiteral("<!-- TABLAS\nENT tabla TBBSDAGE origen 1\nC tabla TBBSCNAE93 origen 3\n"
                              "D tabla TBBSCNAE93 origen 3\n-->\n<p>{ENT.DAGERAZSOCIAL}</p>"
                              "<!-- repetir C --><!-- repetir D -->{D.CNAE93DG}<!-- fin D --><!-- fin C -->")
            << Informe::Error::InformeGrande << "revise los bloques" << "berrikusi txostenaren";
    }

    void datosGrandes()
    {
        QFETCH(QString, plantilla);
        QFETCH(Informe::Error, error);
        QFETCH(QString, castellano);
        QFETCH(QString, euskera);
        // 5,000 activities with descriptions as long as their column takes.
        QVERIFY(entorno_->bases.Ejecutar(
            entorno_->bases.Trabajo(),
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
            "INSERT OR IGNORE INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) "
            "SELECT 'B', printf('%09d', i / 900), 'ZZ', printf('%03d', i % 900), substr(hex(randomblob(128)), 1, 255), 0 "
            "FROM n"));
        const QString ruta = entorno_->Fichero(QStringLiteral("grande.html"), plantilla);
        Informe informe;
        entorno_->Preparar(informe, ruta);
        QString html;
        QVERIFY(!informe.Generar(html));
        QCOMPARE(informe.UltimoError().codigo, error);
        const QString limite = QString::number(Informe::TAMANO_MAXIMO_INFORME / (1024 * 1024)) + " MB";
        QCOMPARE(informe.UltimoError().detalle, limite);
        const QString es = informe.TextoError();
        informe.EstablecerIdioma(QStringLiteral("E"));
        const QString eu = informe.TextoError();
        for (const QString& texto : {es, eu}) {
            QVERIFY2(texto.contains(ruta) && texto.contains(limite), qPrintable(texto));
        }
        QVERIFY2(es.contains(castellano), qPrintable(es));
        QVERIFY2(eu.contains(euskera), qPrintable(eu));
    }

    void fallos_data()
    {
        QTest::addColumn<QString>("plantilla");  // the text, or a path when it begins with "@"
        QTest::addColumn<QString>("origen1");    // "" the working database; else a file name in the temporary folder
        QTest::addColumn<QString>("contrasena"); // "" the right one
        QTest::addColumn<QString>("seleccion");  // "TABLE.COLUMN" of one more condition
        QTest::addColumn<Informe::Error>("error");
        QTest::addColumn<QString>("detalle");

        const QString decl = QStringLiteral("<!-- TABLAS\nENT tabla TBBSDAGE origen 1\n-->\n");
        const QString campo = QStringLiteral("<p>{ENT.DAGERAZSOCIAL}</p>");
        using E = Informe::Error;
        QTest::newRow("no report file") << "@" << "" << "" << "" << E::SinFichero << "";
        QTest::newRow("missing report file") << "@no-existe.html" << "" << "" << "" << E::FicheroNoEncontrado << "";
        QTest::newRow("a folder") << "@." << "" << "" << "" << E::FicheroIlegible << "";
        QTest::newRow("no fields") << "<html><body>{ nada } {x}</body></html>" << "" << "" << "" << E::SinCampos << "";
        QTest::newRow("declarations only") << decl << "" << "" << "" << E::SinCampos << "";
        QTest::newRow("no declarations") << campo << "" << "" << "" << E::PlantillaErronea << "{ENT.DAGERAZSOCIAL}";
        QTest::newRow("undeclared table") << decl + "{OTRA.X}" << "" << "" << "" << E::PlantillaErronea << "{OTRA.X}";
        QTest::newRow("unknown column") << decl + "{ENT.NOEXISTE}" << "" << "" << "" << E::PlantillaErronea
                                        << "{ENT.NOEXISTE}";
        QTest::newRow("source not a number")
            << "<!-- TABLAS\nENT tabla TBBSDAGE origen uno\n-->" + campo << "" << "" << "" << E::PlantillaErronea
            << "ENT tabla TBBSDAGE origen uno";
        QTest::newRow("quoted table name")
            << "<!-- TABLAS\nENT tabla \"TBBSDAGE\" origen 1\n-->" + campo << "" << "" << "" << E::PlantillaErronea
            << "ENT tabla \"TBBSDAGE\" origen 1";
        QTest::newRow("statement in a name")
            << "<!-- TABLAS\nENT tabla TBBSDAGE;DELETE origen 1\n-->" + campo << "" << "" << "" << E::PlantillaErronea
            << "ENT tabla TBBSDAGE;DELETE origen 1";
        QTest::newRow("join to a later table")
            << "<!-- TABLAS\nENT tabla TBBSDAGE origen 1 donde DAGENIF = C.CUBANIF\nC tabla TBBSCUBA origen 1\n-->" + campo
            << "" << "" << "" << E::PlantillaErronea << "ENT tabla TBBSDAGE origen 1 donde DAGENIF = C.CUBANIF";
        QTest::newRow("name twice")
            << "<!-- TABLAS\nENT tabla TBBSDAGE origen 1\nent tabla TBBSCUBA origen 1\n-->" + campo << "" << "" << ""
            << E::PlantillaErronea << "ent tabla TBBSCUBA origen 1";
        QTest::newRow("unclosed text")
            << "<!-- TABLAS\nENT tabla TBBSDAGE origen 1 donde DAGENIF = 'abc\n-->" + campo << "" << "" << ""
            << E::PlantillaErronea << "ENT tabla TBBSDAGE origen 1 donde DAGENIF = 'abc";
        QTest::newRow("block not closed") << decl + "<!-- repetir ENT -->" + campo << "" << "" << ""
                                          << E::PlantillaErronea << "<!-- repetir ENT -->";
        QTest::newRow("end without block") << decl + campo + "<!--fin ENT-->" << "" << "" << "" << E::PlantillaErronea
                                           << "<!--fin ENT-->";
        QTest::newRow("source not given") << "<!-- TABLAS\nENT tabla TBBSDAGE origen 4\n-->" + campo << "" << "" << ""
                                          << E::OrigenNoIndicado << "4";
        QTest::newRow("database missing") << decl + campo << "no-existe.db" << "" << "" << E::OrigenInaccesible << "1";
        QTest::newRow("wrong password") << decl + campo << "" << "otra" << "" << E::OrigenInaccesible << "1";
        QTest::newRow("table missing") << "<!-- TABLAS\nENT tabla NOEXISTE origen 1\n-->" + campo << "" << "" << ""
                                       << E::ConsultaFallida << "ENT";
        // The tables the report is of must exist: a selected table that is
        // nowhere is not read as empty.
        QTest::newRow("selected table missing")
            << decl.chopped(4) + "B tabla NOEXISTE origen 3\n-->" + campo << "" << "" << "B.COD" << E::ConsultaFallida
            << "B";
        QTest::newRow("misspelt join column")
            << decl.chopped(4) + "C tabla TBBSCUBA origen 1 donde CUBANIFF = ENT.DAGENIF\n-->" + campo + "{C.CUBANCU}"
            << "" << "" << "" << E::ConsultaFallida << "C";
        QTest::newRow("selection of another table") << decl + campo << "" << "" << "OTRA.DAGENIF"
                                                    << E::SeleccionErronea << "OTRA.DAGENIF";
        QTest::newRow("selection column not a name") << decl + campo << "" << "" << "ENT.DAGENIF OR 1=1"
                                                     << E::SeleccionErronea << "ENT.DAGENIF OR 1=1";
        QTest::newRow("selection column missing") << decl + campo << "" << "" << "ENT.NOEXISTE"
                                                  << E::ConsultaFallida << "ENT";

        // Report files that would exhaust the machine or crash the program.
        const QString cnae = decl.chopped(4) + "A tabla TBBSCNAE93 origen 3\nB tabla TBBSCNAE93 origen 3\n"
                                               "C tabla TBBSCNAE93 origen 3\n-->\n";
        const auto anidados = [](int cuantos, const QString& tabla, const QString& dentro) {
            // Markers as short as they may be written, for many within the size limit.
            return QStringLiteral("<!--repetir %1-->").arg(tabla).repeated(cuantos) + dentro
                   + QStringLiteral("<!--fin %1-->").arg(tabla).repeated(cuantos);
        };
        const QString profundidad = QString::number(Informe::PROFUNDIDAD_MAXIMA);
        const QString tamano = QString::number(Informe::TAMANO_MAXIMO_INFORME / (1024 * 1024)) + " MB";
        QTest::newRow("30,000 nested blocks") << decl + anidados(30000, "ENT", campo) << "" << "" << ""
                                              << E::AnidamientoExcesivo << profundidad;
        QTest::newRow("one nested block too many")
            << decl + anidados(Informe::PROFUNDIDAD_MAXIMA + 1, "ENT", campo) << "" << "" << ""
            << E::AnidamientoExcesivo << profundidad;
        QTest::newRow("two nested repeats of the CNAE table")
            << cnae + "<!-- repetir A --><!-- repetir B -->{A.CNAE93DG} {B.CNAE93DG}<!-- fin B --><!-- fin A -->" + campo
            << "" << "" << "" << E::InformeGrande << tamano;
        QTest::newRow("three nested repeats of the CNAE table")
            << cnae + "<!-- repetir A --><!-- repetir B --><!-- repetir C -->{C.CNAE93DG}<!-- fin C --><!-- fin B -->"
                      "<!-- fin A -->" + campo
            << "" << "" << "" << E::InformeGrande << tamano;
        QTest::newRow("nested repeats that write nothing")
            << cnae + anidados(5, "A", "") + campo << "" << "" << "" << E::InformeGrande << tamano;
        QString tablas = decl.chopped(4) + "T0 tabla TBBSMUNI origen 3\n";
        for (int i = 1; i < 15000; ++i)
            tablas += QStringLiteral("T%1 tabla TBBSMUNI origen 3 donde MUNICINE = T%2.MUNICINE\n").arg(i).arg(i - 1);
        const QString maximas = QString::number(Informe::TABLAS_MAXIMAS);
        QTest::newRow("15,000 tables joined in a chain")
            << tablas + "-->\n{T14999.MUNIMUNI}" + campo << "" << "" << "" << E::DemasiadasTablas << maximas;
        QTest::newRow("one table too many")
            << tablas.section(QLatin1Char('\n'), 0, Informe::TABLAS_MAXIMAS + 1) + "\n-->\n" + campo << "" << ""
            << "" << E::DemasiadasTablas << maximas;
        // 60 tables that each read the 300 codes, for a page of a few lines.
        QString lecturas = decl.chopped(4), leidas;
        for (int i = 0; i < 60; ++i) {
            lecturas += QStringLiteral("L%1 tabla TBBSCNAE93 origen 3\n").arg(i);
            leidas += QStringLiteral("{L%1.CNAE93DG}").arg(i);
        }
        QTest::newRow("lookups that read far more than they write")
            << lecturas + "-->\n" + leidas + campo << "" << "" << "" << E::InformeGrande << tamano;
        QTest::newRow("a report file too large")
            << decl + campo + QString(Informe::LARGO_MAXIMO_PLANTILLA, QLatin1Char('x')) << "" << "" << ""
            << E::FicheroGrande << QString::number(Informe::LARGO_MAXIMO_PLANTILLA / (1024 * 1024)) + " MB";
    }

    void fallos()
    {
        QFETCH(QString, plantilla);
        QFETCH(QString, origen1);
        QFETCH(QString, contrasena);
        QFETCH(QString, seleccion);
        QFETCH(Informe::Error, error);
        QFETCH(QString, detalle);

        RegistroAvisos avisos;
        const QString ruta = plantilla.startsWith(QLatin1Char('@'))
                                 ? (plantilla.size() > 1 ? entorno_->carpeta.filePath(plantilla.mid(1)) : QString())
                                 : entorno_->Fichero(QStringLiteral("fallo.html"), plantilla);
        Informe informe;
        entorno_->Preparar(informe, ruta);
        if (!origen1.isEmpty())
            informe.EstablecerOrigenDatos(1, entorno_->carpeta.filePath(origen1));
        if (!contrasena.isEmpty())
            informe.EstablecerContrasena(contrasena);
        if (!seleccion.isEmpty())
            informe.AnadirSeleccion(seleccion.section(QLatin1Char('.'), 0, 0), seleccion.section(QLatin1Char('.'), 1),
                                    Valor("x"));

        QString html = QStringLiteral("previo");
        QVERIFY(!informe.Generar(html));
        QVERIFY(html.isEmpty());
        QCOMPARE(informe.UltimoError().codigo, error);
        QCOMPARE(informe.UltimoError().detalle, detalle);
        // A sentence in each language, naming the report file where there is one.
        const QString castellano = informe.TextoError();
        informe.EstablecerIdioma(QStringLiteral("E"));
        const QString euskera = informe.TextoError();
        QVERIFY(!castellano.isEmpty() && !euskera.isEmpty() && castellano != euskera);
        // Each names what is wrong (the piece, the source, the limit).
        QVERIFY2(castellano.contains(detalle) && euskera.contains(detalle), qPrintable(castellano + '\n' + euskera));
        if (!ruta.isEmpty() && error != Informe::Error::OrigenInaccesible && error != Informe::Error::ConsultaFallida)
            QVERIFY2(castellano.contains(ruta), qPrintable(castellano));
        if (error == Informe::Error::OrigenInaccesible)
            QVERIFY2(castellano.contains(origen1.isEmpty() ? QString::fromStdString(entorno_->bases.Trabajo())
                                                           : entorno_->carpeta.filePath(origen1)),
                     qPrintable(castellano));
        // Database failures were reported by the library as they happened; nothing else was.
        const bool motor = error == Informe::Error::OrigenInaccesible || error == Informe::Error::ConsultaFallida;
        QCOMPARE(avisos.Avisos().size(), size_t(motor ? 1 : 0));
        // The password is never part of a message.
        QVERIFY(!castellano.contains(QString::fromStdString(entorno_->bases.Contrasena())));
    }

    // Up to the limits a report file is filled as any other.
    void dentroDeLosLimites()
    {
        const QString decl = QStringLiteral("<!-- TABLAS\nENT tabla TBBSDAGE origen 1\n"
                                            "A tabla TBBSCNAE93 origen 3 orden ID_CNAE93\n-->\n");
        const int profundidad = Informe::PROFUNDIDAD_MAXIMA;
        const QString plantilla =
            decl + QStringLiteral("<!-- repetir ENT -->").repeated(profundidad - 1) + "<!-- repetir A -->[{A.ID_CNAE93}]"
            + "<!-- fin A -->" + QStringLiteral("<!-- fin ENT -->").repeated(profundidad - 1) + "{ENT.DAGERAZSOCIAL}";
        Informe informe;
        entorno_->Preparar(informe, entorno_->Fichero(QStringLiteral("limites.html"), plantilla));
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        QVERIFY(html.contains(QStringLiteral("[100][101]")) && html.contains(QStringLiteral("[399]")));
    }

    void laContrasenaSinUsuario()
    {
        RegistroAvisos avisos;
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        informe.EstablecerContrasena(QString::fromStdString(entorno_->bases.Contrasena()));
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        informe.EstablecerContrasena(QStringLiteral("USUARIO\n") + QString::fromStdString(entorno_->bases.Contrasena()));
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
    }

    void resetOlvidaLaCorridaAnterior()
    {
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        informe.AnadirSeleccion(QStringLiteral("ENT"), QStringLiteral("DAGENIF"), Valor("nadie"));
        QString html;
        QVERIFY(!informe.Generar(html));
        informe.Reset();
        QCOMPARE(informe.UltimoError().codigo, Informe::Error::Ninguno);
        QVERIFY(!informe.Generar(html));
        QCOMPARE(informe.UltimoError().codigo, Informe::Error::SinFichero);
        entorno_->Preparar(informe, plantilla_);
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
    }

    void exportaPdf()
    {
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        const QString pdf = entorno_->carpeta.filePath(QStringLiteral("informe.pdf"));
        QVERIFY2(informe.ExportarPdf(pdf), qPrintable(informe.TextoError()));
        QFile fichero(pdf);
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        QCOMPARE(fichero.read(5), QByteArray("%PDF-"));
        fichero.close();
        const QString texto = TextoPdf(pdf);
        QVERIFY2(texto.contains(QString::fromUtf8(NOMBRE_ALFA)), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Donostia/San Sebastián")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("ZURIÑE (Administrador)")), qPrintable(texto));

        // A failed run leaves the file there as it was.
        informe.AnadirSeleccion(QStringLiteral("ENT"), QStringLiteral("DAGENIF"), Valor("nadie"));
        QVERIFY(!informe.ExportarPdf(pdf));
        QCOMPARE(TextoPdf(pdf), texto);

        // A folder that does not exist.
        entorno_->Preparar(informe, plantilla_);
        const QString mala = entorno_->carpeta.filePath(QStringLiteral("no-existe/informe.pdf"));
        QVERIFY(!informe.ExportarPdf(mala));
        QCOMPARE(informe.UltimoError().codigo, Informe::Error::PdfNoEscrito);
        QVERIFY(informe.TextoError().contains(mala));
    }

    // Tables running over several pages, of rows of uneven height (two
    // descriptions side by side, as an activity's), each with a heading:
    // a paragraph before the table, or header rows.
    void paginasSinPartirFilas_data()
    {
        // How each table's heading is written: a paragraph before it, or its
        // first rows (a title row, and a row of labels under it), either
        // marked as header rows (<thead>) or as ordinary rows.
        QTest::addColumn<bool>("parrafo");
        QTest::addColumn<bool>("etiquetas");
        QTest::addColumn<bool>("cabeceras");
        QTest::newRow("heading paragraphs") << true << false << false;
        QTest::newRow("header rows") << false << false << true;
        QTest::newRow("title and labels header rows") << false << true << true;
        QTest::newRow("title and labels ordinary rows") << false << true << false;
    }

    // No row is split between two pages, no heading is left at the foot of a
    // page without the first row under it (when it is marked as the table's
    // header, or is a paragraph; ordinary rows keep only the title with the
    // labels), and no page ends early: what starts a page would not have fit
    // at the foot of the one before.
    void paginasSinPartirFilas()
    {
        QFETCH(bool, parrafo);
        QFETCH(bool, etiquetas);
        QFETCH(bool, cabeceras);
        // The words of each row and of each heading, to find them on the pages.
        std::vector<QStringList> filas;
        std::vector<QStringList> encabezados;
        QString cuerpo;
        int fila = 0;
        for (int tabla = 0; tabla < 12; ++tabla) {
            QStringList encabezado{QStringLiteral("Titulo%1").arg(tabla, 2, 10, QLatin1Char('0'))};
            QString titulo = QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>").arg(encabezado.first());
            if (etiquetas) {
                encabezado << QStringLiteral("Etiqueta%1a").arg(tabla, 2, 10, QLatin1Char('0'))
                           << QStringLiteral("Etiqueta%1b").arg(tabla, 2, 10, QLatin1Char('0'));
                titulo += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(encabezado[1], encabezado[2]);
            }
            QString datos;
            for (int i = 0; i < 2 + tabla % 4; ++i, ++fila) {
                QStringList palabras;
                QString celdas;
                for (const char* lado : {"a", "b"}) {
                    celdas += QStringLiteral("<td>");
                    const int lineas = 1 + (fila * (*lado == 'a' ? 3 : 7)) % 6;
                    for (int linea = 0; linea < lineas; ++linea) {
                        palabras << QStringLiteral("Fila%1%2%3").arg(fila, 3, 10, QLatin1Char('0')).arg(QLatin1String(lado)).arg(linea);
                        celdas += palabras.last() + QStringLiteral("<br>");
                    }
                    celdas += QStringLiteral("</td>");
                }
                datos += QStringLiteral("<tr>") + celdas + QStringLiteral("</tr>");
                filas.push_back(palabras);
                if (i == 0 && (parrafo || cabeceras))
                    encabezado += palabras;
            }
            encabezados.push_back(encabezado);
            if (parrafo)
                cuerpo += QStringLiteral("<p>%1</p><table border=\"1\">%2</table>").arg(encabezado.first(), datos);
            else if (cabeceras)
                cuerpo += QStringLiteral("<table border=\"1\"><thead>%1</thead>%2</table>").arg(titulo, datos);
            else
                cuerpo += QStringLiteral("<table border=\"1\">%1%2</table>").arg(titulo, datos);
        }
        const QString plantilla = entorno_->Fichero(
            QStringLiteral("paginas.html"),
            QStringLiteral("<html><head><title>Paginas</title>\n<!-- TABLAS\nENT tabla TBBSDAGE origen 1\n-->\n"
                           "<style>td { padding: 3px }</style></head><body><p>{ENT.DAGENIF}</p>%1</body></html>")
                .arg(cuerpo));
        QVERIFY(!plantilla.isEmpty());
        Informe informe;
        entorno_->Preparar(informe, plantilla);
        const QString pdf = entorno_->carpeta.filePath(QStringLiteral("paginas.pdf"));
        QVERIFY2(informe.ExportarPdf(pdf), qPrintable(informe.TextoError()));
        const std::vector<PaginaPdf> paginas = PalabrasPdf(pdf);
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        // A word's first page, and the words each page shows first (header
        // rows come again on the next page of a table).
        QHash<QString, int> pagina;
        std::vector<std::vector<const PalabraPdf*>> nuevas(paginas.size());
        for (size_t p = 0; p < paginas.size(); ++p) {
            // A row moved on does not leave a blank page behind.
            QVERIFY2(!paginas[p].palabras.empty(), qPrintable(QString::number(p + 1)));
            for (const PalabraPdf& palabra : paginas[p].palabras)
                if (!pagina.contains(palabra.texto)) {
                    pagina.insert(palabra.texto, int(p));
                    nuevas[p].push_back(&palabra);
                }
        }
        std::vector<QStringList> grupos = filas;
        grupos.insert(grupos.end(), encabezados.begin(), encabezados.end());
        for (const QStringList& grupo : grupos) {
            QList<int> donde;
            for (const QString& palabra : grupo)
                donde << pagina.value(palabra, -1) + 1;
            QVERIFY2(!donde.contains(0), qPrintable(grupo.join(QLatin1Char(' '))));
            QVERIFY2(donde.count(donde.first()) == donde.size(),
                     qPrintable(grupo.join(QLatin1Char(' ')) + QStringLiteral(" split over pages ")
                                + QString::number(*std::min_element(donde.begin(), donde.end())) + QStringLiteral("-")
                                + QString::number(*std::max_element(donde.begin(), donde.end()))));
        }
        // The lowest text of any page: how far down a page is filled.
        qreal fondo = 0;
        for (const PaginaPdf& hoja : paginas)
            for (const PalabraPdf& palabra : hoja.palabras)
                fondo = std::max(fondo, palabra.caja.bottom());
        // Room for a row's padding and borders around its text.
        constexpr qreal MARCO_FILA = 12;
        for (size_t p = 1; p < paginas.size(); ++p) {
            // What starts the page: a heading with its first row, or a row.
            const QString primera = nuevas[p].front()->texto;
            const auto grupo = std::find_if(grupos.begin(), grupos.end(),
                                            [&](const QStringList& g) { return g.first() == primera; });
            QVERIFY2(grupo != grupos.end(), qPrintable(primera));
            qreal arriba = fondo;
            qreal abajo = 0;
            for (const PalabraPdf* palabra : nuevas[p])
                if (grupo->contains(palabra->texto)) {
                    arriba = std::min(arriba, palabra->caja.top());
                    abajo = std::max(abajo, palabra->caja.bottom());
                }
            qreal ultima = 0;
            for (const PalabraPdf& palabra : paginas[p - 1].palabras)
                ultima = std::max(ultima, palabra.caja.bottom());
            QVERIFY2(abajo - arriba + MARCO_FILA > fondo - ultima,
                     qPrintable(QStringLiteral("page %1 ends at %2 of %3, with room for %4 (%5 high)")
                                    .arg(p)
                                    .arg(ultima)
                                    .arg(fondo)
                                    .arg(grupo->join(QLatin1Char(' ')))
                                    .arg(abajo - arriba)));
        }
    }

    // The preview shows the pages, and its own button saves them as a PDF.
    void vistaPreviaYGuardarPdf()
    {
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        const QString pdf = entorno_->carpeta.filePath(QStringLiteral("desde-la-vista.pdf"));
        int paginas = -1;
        QString titulo;
        QStringList faltas;
        // 0: waiting for the pages; 1: for the save dialog; 2: for the file.
        int paso = 0;
        int intentosArchivo = 0;
        QElapsedTimer reloj;
        reloj.start();
        QTimer vigilante;
        vigilante.setInterval(20);
        QObject::connect(&vigilante, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A step that never comes fails the test instead of leaving the dialogs open.
            if (reloj.hasExpired(60000)) {
                if (auto* dialogo = qobject_cast<QDialog*>(modal))
                    dialogo->reject();
                return;
            }
            if (auto* dialogo = qobject_cast<QFileDialog*>(modal); dialogo && paso == 1) {
                // Typed as a user types it: selectFile leaves the name alone
                // while its field has the focus. The folder is taken in the
                // dialog's own time, so it is asked for now and then until the
                // dialog answers the file (each request starts its reading
                // again, so never at every tick).
                if (dialogo->selectedFiles().value(0) != pdf) {
                    if (intentosArchivo++ % 25 == 0) {
                        dialogo->setDirectory(QFileInfo(pdf).absolutePath());
                        if (auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                            nombre->setText(QFileInfo(pdf).fileName());
                    }
                    return;
                }
                static_cast<QDialog*>(dialogo)->accept();  // QFileDialog::accept, through the public base
                paso = 2;
                return;
            }
            auto* vista = qobject_cast<QPrintPreviewDialog*>(modal);
            auto* widget = vista ? vista->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!widget || widget->pageCount() == 0)
                return;
            if (paso == 0) {
                paginas = widget->pageCount();
                titulo = vista->windowTitle();
                faltas = Comprobar_Pantalla(vista);
                auto* guardar = vista->findChild<QAction*>(QStringLiteral("GuardarPdf"));
                if (!guardar) {
                    vista->reject();
                    return;
                }
                paso = 1;
                QTimer::singleShot(0, guardar, &QAction::trigger);
            } else if (paso == 2 && QFile::exists(pdf)) {
                vista->reject();
            }
        });
        vigilante.start();
        QVERIFY2(informe.Ejecutar(), qPrintable(informe.TextoError()));
        vigilante.stop();
        QCOMPARE(paginas, 1);
        QCOMPARE(titulo, QStringLiteral("Prueba"));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        QVERIFY2(TextoPdf(pdf).contains(QString::fromUtf8(NOMBRE_ALFA)), qPrintable(pdf));
    }

    // The name Save as PDF proposes: fields filled from the report's rows
    // as plain text (a field that cannot be filled left empty), then made
    // safe as a file name.
    void nombrePdfConCampos()
    {
        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        informe.EstablecerNombrePdf(QStringLiteral("Cuentas {ENT.DAGEFJ}{cuentas.CUBACEF}-{CUENTAS.CUBANCB} {ENT.NADA}<{SOCIAL.MUNIMUNI}>"));
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        // The first active account, newest first; the municipality as stored, no HTML.
        QCOMPARE(informe.NombrePdf(), QStringLiteral("Cuentas A9999-9999999999 <Bilbao>"));
        // Forgotten by the next run's Reset.
        entorno_->Preparar(informe, plantilla_);
        QVERIFY(informe.Generar(html));
        QVERIFY(informe.NombrePdf().isEmpty());
    }

    void nombreFicheroSeguro_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("seguro");
        QTest::newRow("as it is") << "Ficha acreedor B87654323 2100-0123456789" << "Ficha acreedor B87654323 2100-0123456789";
        QTest::newRow("letters of both languages") << "Hartzekodunaren fitxa Ñ Ü á" << "Hartzekodunaren fitxa Ñ Ü á";
        QTest::newRow("folder separators") << "../../etc/passwd" << "-..-etc-passwd";
        QTest::newRow("backslash and drive") << "C:\\Windows\\x" << "C--Windows-x";
        QTest::newRow("refused characters") << "a*b?c\"d<e>f|g" << "a-b-c-d-e-f-g";
        QTest::newRow("control characters") << QString::fromUtf8("a\tb\nc\x01") << "a-b-c-";
        QTest::newRow("hidden") << ".oculto" << "oculto";
        QTest::newRow("dots and blanks at the ends") << " . nombre. . " << "nombre";
        QTest::newRow("only dots") << "..." << "informe";
        QTest::newRow("empty") << "" << "informe";
    }

    void nombreFicheroSeguro()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, seguro);
        QCOMPARE(Nombre_Fichero_Seguro(nombre), seguro);
    }

    // A name as long as any: within what every file system takes, whole
    // characters only.
    void nombreFicheroLargo()
    {
        const QString largo = QStringLiteral("Ñ").repeated(300) + QStringLiteral("😀").repeated(10);
        const QString seguro = Nombre_Fichero_Seguro(QStringLiteral("x") + largo);
        QVERIFY(seguro.toUtf8().size() <= 200);
        QVERIFY(seguro.size() > 90);
        QVERIFY(!seguro.back().isHighSurrogate());
        QCOMPARE(QString::fromUtf8(seguro.toUtf8()), seguro);
    }

    // The preview from the keyboard: Tab reaches Print and Save as PDF,
    // Ctrl+S and Ctrl+P open them, their tips say so in the captions given.
    // Save as PDF proposes the given name in the documents folder, then in
    // the folder last saved to.
    void vistaPreviaDesdeElTeclado()
    {
        // The user's documents folder, as the desktop names it.
        QTemporaryDir casa;
        QVERIFY(casa.isValid());
        const QString documentos = casa.filePath(QStringLiteral("Dokumentuak"));
        const QString otra = casa.filePath(QStringLiteral("fitxak"));
        QVERIFY(QDir().mkpath(documentos) && QDir().mkpath(otra) && QDir().mkpath(casa.filePath(QStringLiteral("config"))));
        QFile carpetas(casa.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(carpetas.open(QIODevice::WriteOnly));
        carpetas.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documentos) + "\"\n");
        carpetas.close();
        const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral("config"))));

        Informe informe;
        entorno_->Preparar(informe, plantilla_);
        informe.EstablecerTextosVista({QStringLiteral("PDFa gorde"), QStringLiteral("Inprimatu"), QStringLiteral("Orria")});
        informe.EstablecerNombrePdf(QStringLiteral("Fitxa {ENT.DAGEFJ}/{ENT.DAGEDISCRI}"));
        QStringList alcanzados, ayudas, propuestas;
        bool impresion = false;
        QWidget* botonImprimir = nullptr;
        QWidget* botonGuardar = nullptr;
        QSize tamanoVista;
        int anchoBarra = 0;
        // Saved in another folder under the name proposed.
        const QString pdf = QDir(otra).filePath(QStringLiteral("Fitxa A-01.pdf"));
        // A shortcut opens a modal dialog: pressed once the watcher has returned.
        const auto Pulsar_Luego = [](QWidget* ventana, Qt::Key tecla) {
            QTimer::singleShot(0, ventana, [ventana, tecla] { QTest::keyClick(ventana, tecla, Qt::ControlModifier); });
        };
        // Each step waits for what it needs, then does its part.
        std::vector<std::function<bool(QPrintPreviewDialog*, QWidget*)>> pasos{
            [&](QPrintPreviewDialog* vista, QWidget*) {
                auto* widget = vista->findChild<QPrintPreviewWidget*>();
                if (!widget || widget->pageCount() == 0)
                    return false;
                auto* barra = vista->findChild<QToolBar*>();
                tamanoVista = vista->size();
                anchoBarra = barra->sizeHint().width();
                for (const char* nombre : {"Imprimir", "GuardarPdf"}) {
                    auto* accion = vista->findChild<QAction*>(QLatin1String(nombre));
                    if (!accion)
                        return true;
                    ayudas << accion->toolTip();
                    (nombre[0] == 'I' ? botonImprimir : botonGuardar) = barra->widgetForAction(accion);
                }
                // Round the dialog with Tab.
                for (int i = 0; i < 40; ++i) {
                    if (QWidget* foco = QApplication::focusWidget()) {
                        if (foco == botonImprimir)
                            alcanzados << QStringLiteral("print");
                        if (foco == botonGuardar)
                            alcanzados << QStringLiteral("save");
                        QTest::keyClick(foco, Qt::Key_Tab);
                    }
                }
                Pulsar_Luego(vista, Qt::Key_S);
                return true;
            },
            [&](QPrintPreviewDialog*, QWidget* modal) {
                auto* dialogo = qobject_cast<QFileDialog*>(modal);
                if (!dialogo)
                    return false;
                propuestas << dialogo->selectedFiles().value(0);
                dialogo->selectFile(pdf);
                return true;
            },
            [&](QPrintPreviewDialog*, QWidget* modal) {
                // The dialog reads the other folder before it takes the file.
                auto* dialogo = qobject_cast<QFileDialog*>(modal);
                if (!dialogo || dialogo->selectedFiles().value(0) != pdf)
                    return false;
                static_cast<QDialog*>(dialogo)->accept();
                return true;
            },
            [&](QPrintPreviewDialog* vista, QWidget* modal) {
                if (modal != vista || !QFile::exists(pdf))
                    return false;
                Pulsar_Luego(vista, Qt::Key_S);
                return true;
            },
            [&](QPrintPreviewDialog*, QWidget* modal) {
                auto* dialogo = qobject_cast<QFileDialog*>(modal);
                if (!dialogo)
                    return false;
                propuestas << dialogo->selectedFiles().value(0);
                dialogo->reject();
                return true;
            },
            [&](QPrintPreviewDialog* vista, QWidget* modal) {
                if (modal != vista)
                    return false;
                Pulsar_Luego(vista, Qt::Key_P);
                return true;
            },
            [&](QPrintPreviewDialog* vista, QWidget* modal) {
                if (modal == vista)
                    return false;
                impresion = qobject_cast<QDialog*>(modal) != nullptr;
                modal->close();
                return true;
            },
        };
        size_t paso = 0;
        QPrintPreviewDialog* vista = nullptr;
        QTimer vigilante;
        vigilante.setInterval(20);
        QObject::connect(&vigilante, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!vista)
                vista = qobject_cast<QPrintPreviewDialog*>(modal);
            if (!vista || !modal)
                return;
            // As the window manager gives it to the window in front.
            if (modal == vista && !vista->isActiveWindow()) {
                vista->activateWindow();
                return;
            }
            if (paso == pasos.size()) {
                if (modal == vista)
                    vista->reject();
                return;
            }
            if (pasos[paso](vista, modal))
                ++paso;
        });
        vigilante.start();
        const bool ejecutado = informe.Ejecutar();
        vigilante.stop();
        qputenv("XDG_CONFIG_HOME", antes);
        QVERIFY2(ejecutado, qPrintable(informe.TextoError()));
        QCOMPARE(paso, pasos.size());
        QCOMPARE(ayudas, QStringList({QStringLiteral("Inprimatu (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText)),
                                      QStringLiteral("PDFa gorde (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText))}));
        QVERIFY2(alcanzados.contains(QStringLiteral("print")) && alcanzados.contains(QStringLiteral("save")),
                 qPrintable(alcanzados.join(QLatin1Char(' '))));
        QCOMPARE(propuestas, QStringList({QDir(documentos).filePath(QStringLiteral("Fitxa A-01.pdf")),
                                          QDir(otra).filePath(QStringLiteral("Fitxa A-01.pdf"))}));
        QVERIFY(impresion);
        QVERIFY2(TextoPdf(pdf).contains(QString::fromUtf8(NOMBRE_ALFA)), qPrintable(pdf));
        // As wide as its whole toolbar, and as tall as Qt makes it to show a page.
        QVERIFY2(tamanoVista.width() >= anchoBarra && tamanoVista.height() >= 300,
                 qPrintable(QStringLiteral("%1 x %2").arg(tamanoVista.width()).arg(tamanoVista.height())));
    }

    void sinVistaPreviaSiFalla()
    {
        Informe informe;
        entorno_->Preparar(informe, entorno_->carpeta.filePath(QStringLiteral("no-existe.html")));
        bool vista = false;
        QTimer::singleShot(0, [&vista] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                vista = true;
                modal->close();
            }
        });
        QVERIFY(!informe.Ejecutar());
        QCOMPARE(informe.UltimoError().codigo, Informe::Error::FicheroNoEncontrado);
        QCoreApplication::processEvents();
        QVERIFY(!vista);
    }

    // A report's pictures come only from its report folder (informes/), each
    // a regular file within the bound; anything else is left blank and the
    // report prints all the same.
    void recursosSoloDeLaCarpeta_data()
    {
        QTest::addColumn<QString>("fuente");  // the <img src>; @ stands for the temporary folder
        QTest::addColumn<bool>("cargado");
        QTest::newRow("in informes/") << QStringLiteral("logo.png") << true;
        QTest::newRow("in informes/, by its absolute path") << QStringLiteral("@/informes/logo.png") << true;
        QTest::newRow("in informes/, a file: URL") << QStringLiteral("file://@/informes/logo.png") << true;
        QTest::newRow("a small data: URL") << QStringLiteral("data:image/png;base64,%1") << true;
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false;
        QTest::newRow("a private file by its absolute path") << QStringLiteral("@/privado.png") << false;
        QTest::newRow("a ../ escape") << QStringLiteral("../privado.png") << false;
        QTest::newRow("a file: URL elsewhere") << QStringLiteral("file://@/privado.png") << false;
        QTest::newRow("a link in informes/ to a file outside") << QStringLiteral("enlace.png") << false;
        QTest::newRow("a link in informes/ to /dev/zero") << QStringLiteral("cero.png") << false;
        QTest::newRow("a file in informes/ over the bound") << QStringLiteral("grande.png") << false;
        QTest::newRow("a picture of 25 million pixels in a small file") << QStringLiteral("enorme.png") << false;
        QTest::newRow("http:") << QStringLiteral("http://127.0.0.1:9/logo.png") << false;
        QTest::newRow("a style sheet in informes/") << QStringLiteral("css:estilo.css") << true;
        QTest::newRow("a style sheet outside") << QStringLiteral("css:@/privado.css") << false;
    }

    void recursosSoloDeLaCarpeta()
    {
        QFETCH(QString, fuente);
        QFETCH(bool, cargado);
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("informes")));
        const QString informes = raiz.filePath(QStringLiteral("informes"));
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        QVERIFY(imagen.save(informes + QStringLiteral("/logo.png")));
        QVERIFY(imagen.save(raiz.filePath(QStringLiteral("privado.png"))));
        QVERIFY(Escribir(raiz.filePath(QStringLiteral("privado.css")), "p { color: red }"));
        QVERIFY(Escribir(informes + QStringLiteral("/estilo.css"), "p { color: blue }"));
        QVERIFY(QFile::link(raiz.filePath(QStringLiteral("privado.png")), informes + QStringLiteral("/enlace.png")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), informes + QStringLiteral("/cero.png")));
        {
            // A real picture, padded past the bound (its header decodes).
            QFile grande(informes + QStringLiteral("/grande.png"));
            QFile logo(informes + QStringLiteral("/logo.png"));
            QVERIFY(grande.open(QIODevice::WriteOnly) && logo.open(QIODevice::ReadOnly));
            grande.write(logo.readAll());
            QVERIFY(grande.resize(Informe::TAMANO_MAXIMO_RECURSO + 1));
        }
        {
            // Two colours compress to a few kilobytes.
            QImage enorme(5000, 5000, QImage::Format_Mono);
            enorme.fill(0);
            QVERIFY(enorme.save(informes + QStringLiteral("/enorme.png")));
            QVERIFY(QFileInfo(informes + QStringLiteral("/enorme.png")).size() < Informe::TAMANO_MAXIMO_RECURSO);
        }
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(imagen.save(&buffer, "PNG"));
        }
        fuente.replace(QLatin1Char('@'), raiz.path());
        if (fuente.contains(QLatin1String("%1")))
            fuente = fuente.arg(QString::fromLatin1(png.toBase64()));
        const bool hoja = fuente.startsWith(QLatin1String("css:"));
        if (hoja)
            fuente.remove(0, 4);
        const QString etiqueta = hoja ? QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">")
                                      : QStringLiteral("<img src=\"%1\">");
        const QString plantilla = QStringLiteral("<html><head><title>R</title>%2<!-- TABLAS\nENT tabla TBBSDAGE origen 1\n-->"
                                                 "</head><body><p>{ENT.DAGERAZSOCIAL}</p>%1</body></html>")
                                      .arg(hoja ? QString() : etiqueta.arg(fuente), hoja ? etiqueta.arg(fuente) : QString());
        const QString ruta = informes + QStringLiteral("/informe.html");
        QVERIFY(Escribir(ruta, plantilla.toUtf8()));

        Informe informe;
        entorno_->Preparar(informe, ruta);
        const QString pdf = raiz.filePath(QStringLiteral("informe.pdf"));
        // The report prints whether or not its picture could be had.
        QVERIFY2(informe.ExportarPdf(pdf), qPrintable(informe.TextoError()));
        QVERIFY(TextoPdf(pdf).contains(QString::fromUtf8(NOMBRE_ALFA)));
        const auto& pedidos = informe.RecursosPedidos();
        QCOMPARE(int(pedidos.size()), 1);
        QCOMPARE(pedidos[0].cargado, cargado);
        // Nothing loaded beyond the bounds, whatever the name.
        for (const Informe::RecursoPedido& pedido : pedidos) {
            QVERIFY2(pedido.bytes <= Informe::MEMORIA_MAXIMA_RECURSOS, qPrintable(pedido.nombre));
            QCOMPARE(pedido.bytes > 0, pedido.cargado);
        }
    }

    // The host names the report folder: a report file elsewhere (FICHA
    // pointing out of it) still takes its pictures from there only.
    void carpetaDeRecursosDelAnfitrion()
    {
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("informes")) && QDir(raiz.path()).mkpath(QStringLiteral("otra")));
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::blue);
        QVERIFY(imagen.save(raiz.filePath(QStringLiteral("otra/logo.png"))));
        QVERIFY(imagen.save(raiz.filePath(QStringLiteral("informes/sello.png"))));
        const QString ruta = raiz.filePath(QStringLiteral("otra/informe.html"));
        QVERIFY(Escribir(ruta, "<html><!-- TABLAS\nENT tabla TBBSDAGE origen 1\n--><body>{ENT.DAGERAZSOCIAL}"
                               "<img src=\"logo.png\"><img src=\"../informes/sello.png\"></body></html>"));
        Informe informe;
        entorno_->Preparar(informe, ruta);
        informe.EstablecerCarpetaRecursos(raiz.filePath(QStringLiteral("informes")));
        QVERIFY2(informe.ExportarPdf(raiz.filePath(QStringLiteral("informe.pdf"))), qPrintable(informe.TextoError()));
        std::map<QString, bool> cargados;
        for (const Informe::RecursoPedido& pedido : informe.RecursosPedidos())
            cargados[pedido.nombre] = pedido.cargado;
        // Relative names are read against the report folder, not the file's.
        QCOMPARE(cargados.size(), size_t(2));
        QCOMPARE(cargados[QStringLiteral("logo.png")], false);
        QCOMPARE(cargados[QStringLiteral("../informes/sello.png")], true);
    }
};

QTEST_MAIN(TstInforme)
#include "tst_informe.moc"
