// The creditor form of a bank account, printed from a real installation made
// by the installation code: the installed template filled from the working
// and auxiliary databases, to a PDF file and to the print preview, and the
// messages when it cannot be printed.

#include <QApplication>
#include <QFile>
#include <QtTest>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "VistaPrevia.h"
#include "controls/Informe.h"
#include "controls/MessageDialog.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/FichaAcreedor.h"

namespace {

// A name that HTML, a report formula and SQL would all read otherwise.
const char* const NOMBRE = "TALLERES <ZUBI> & HIJOS D'ARTEA, S.L.";

// Replaces the value of key FICHA in the configuration file.
bool CambiarFicha(const QString& valor) { return CambiarClaveIni(gsFicheroIni, "FICHA", valor.toLatin1()); }

// Runs a statement on the installation's working database.
bool EnTrabajo(const char* sql, const std::vector<Valor>& valores = {}, long long* filas = nullptr)
{
    // Opens its own connection for each statement, to the database at the installation's path with
    // the installation's password; if the connection fails, the statement is not run and the
    // result is false.
    clsAdo05 ado;
    ConexionADO conexion;
    const bool ok = ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString())
                    && conexion->Ejecutar(sql, valores, filas);
    // Disconnects whether the connection or the statement failed, so each call leaves no
    // connection open for the next.
    ado.DesConectaADO(conexion);
    return ok;
}

// Truncate drops whatever the file held before, so a shorter text leaves no tail of a longer
// earlier one; the result is true only when the file opened and one write took every byte.
bool Escribir(const QString& ruta, const QByteArray& texto)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(texto) == texto.size();
}

}  // namespace

// All tests share one installation, made once in a temporary folder by initTestCase; init puts the
// entity, the FICHA key and the template back before every test, so a test that changes them
// cannot affect the next.
class TstFichaAcreedor : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The template's bytes as installed, read once before any test touches them; init writes them
    // back over the template file.
    QByteArray plantillaInstalada_;

    // Output files go in the temporary folder and are removed with it.
    QString Pdf(const char* nombre) const { return dir_.filePath(QString::fromLatin1(nombre)); }
    // Built from the global report folder at each call, so it follows the configuration that was
    // read.
    QString Plantilla() const { return gsUbicacionInformes + QString::fromLatin1(instalacion::FICHA); }

    // The demo entity taken over from the register, with a new account (3)
    // besides its two validated ones.
    static void EntidadDemo()
    {
        // The leading space is part of the stored NIF, as in the UPDATE of initTestCase; the
        // printed form shows it as A48917363.
        gsNIF = QStringLiteral(" 48917363");
        gsDiscriminante = QStringLiteral("01");
        gsFJ = QStringLiteral("A");
        gsIdioma = QStringLiteral("C");
        giIdioma = 1;
    }

private slots:
    // The configuration is read only after the installation exists, because the template path and
    // the database path in EnTrabajo are built from global settings.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        OpcionesInstalacion opciones;
        opciones.carpeta = dir_.path().toStdString();
        opciones.contrasena = "contraseña de la ficha";
        std::string error;
        // On failure, the installation's error text is shown.
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir_.filePath(QStringLiteral("TARVO")));
        QFile plantilla(Plantilla());
        QVERIFY2(plantilla.open(QIODevice::ReadOnly), qPrintable(Plantilla()));
        // Kept before any test can delete or overwrite the file.
        plantillaInstalada_ = plantilla.readAll();

        // The name as a user may type it.
        long long filas = 0;
        // The name is bound to a placeholder, so its quote, ampersand and angle brackets reach the
        // database as typed; the count must be 1, the demo entity alone.
        QVERIFY(EnTrabajo("UPDATE TBBSDAGE SET DAGERAZSOCIAL = ? WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                          {NOMBRE, " 48917363", "01"}, &filas));
        QCOMPARE(filas, 1LL);
    }

    void init()
    {
        // Qt Test calls init before every test function and every data row.
        EntidadDemo();
        // fichaLeidaEnCadaImpresion points FICHA at another file, so the installed name is set
        // again.
        QVERIFY(CambiarFicha(QString::fromLatin1(instalacion::FICHA)));
        // sinImprimirConMensaje deletes or replaces the template and plantillaDesmedida overwrites
        // it.
        QVERIFY(Escribir(Plantilla(), plantillaInstalada_));
    }

    void laFichaEnPdf()
    {
        // A print that succeeds must show no message and leave no warning.
        MensajeGrabado mensajes;
        RegistroAvisos avisos;
        Informe informe;
        const QString pdf = Pdf("ficha.pdf");
        // Account 3 to a PDF file; on failure, the report's own error text is shown.
        QVERIFY2(Imprimir_Ficha_Acreedor(informe, 3, nullptr, pdf), qPrintable(informe.TextoError()));
        QVERIFY(mensajes.Llamadas().isEmpty());
        QVERIFY(avisos.Avisos().empty());

        const QString texto = TextoPdf(pdf);
        const QStringList esperados{
            QString::fromUtf8(NOMBRE),                        // as typed
            QStringLiteral("A48917363"),                      // the NIF with its legal-form letter
            QStringLiteral("Sociedades Anónimas"),            // the legal form, in both languages
            QStringLiteral("Sozietate anonimoak"),
            QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"), // both addresses with municipality and province
            QStringLiteral("Erandio"),
            QStringLiteral("Bizkaia"),
            QStringLiteral("48950"),
            QStringLiteral("0081 0368 63 0001274563"),        // the new account as CCC and IBAN
            QStringLiteral("ES76 0081 0368 6300 0127 4563"),
            QStringLiteral("BANCO DE SABADELL, S.A."),         // its bank, from the register, the
            QStringLiteral("AV OSCAR ESPLA 37"),               // postal code with its zero back
            QStringLiteral("03007 ALICANTE"),
            QStringLiteral("Entidad bancaria"),
            QStringLiteral("FICHA DE ACREEDOR"),              // bilingual headings
            QStringLiteral("HARTZEKODUNAREN FITXA"),
            QStringLiteral("Sello y firma de la entidad bancaria"),
            QStringLiteral("Banku-entitatearen zigilua eta sinadura"),
        };
        // A missing string fails with the whole extracted text, to show what was printed instead.
        for (const QString& esperado : esperados)
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in: ") + texto));
        // Only the selected account.
        QVERIFY(!texto.contains(QStringLiteral("2095 0214 12 0600183472")));
        // The whole form fits on one page.
        QCOMPARE(PaginasPdf(pdf), 1);
    }

    // Every text of the entity as long as it may be still fits on one page.
    void datosMaximosEnUnaPagina()
    {
        // Sixty, fifty and fifteen characters; the eight values fill the placeholders in order:
        // name and department 60, social address and email 50, phone 15, fiscal address and email
        // 50, phone 15.
        const std::string m60(60, 'M'), m50(50, 'M'), m15(15, '9');
        QVERIFY(EnTrabajo("INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
                         "DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL, DAGEDOMFISCAL, "
                         "DAGEMUNFISCAL, DAGECPOSFISCAL, DAGEEMAILFISCAL, DAGETFNOFISCAL) "
                         "VALUES ('G', 'E', ' 20000000', 'ZZ', ?, ?, ?, '20069', '99999', ?, ?, ?, '20069', '99999', ?, ?)",
                         {m60, m60, m50, m50, m15, m50, m50, m15}));
        // Account 1 of the new entity: entity 9999, office 9999, check digits 50, number
        // 9999999999, which the form shows as ES12 9999 9999 5099 9999 9999.
        QVERIFY(EnTrabajo("INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                         "CUBANCB, CUBACGAS, CUBAACT) VALUES ('G', ' 20000000', 'ZZ', 1, '9999', '9999', '50', "
                         "'9999999999', 0, 1)"));
        // The print reads the entity from these globals; init restores the demo entity for the
        // next test.
        gsNIF = QStringLiteral(" 20000000");
        gsDiscriminante = QStringLiteral("ZZ");
        MensajeGrabado mensajes;
        Informe informe;
        const QString pdf = Pdf("maxima.pdf");
        QVERIFY2(Imprimir_Ficha_Acreedor(informe, 1, nullptr, pdf), qPrintable(informe.TextoError()));
        QCOMPARE(PaginasPdf(pdf), 1);
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(QStringLiteral("ES12 9999 9999 5099 9999 9999")));
        // Legal form G prints this description.
        QVERIFY(texto.contains(QStringLiteral("Otras entidades sin ánimo de lucro")));
        // So does the longest bank name of the register, with its address.
        QVERIFY(EnTrabajo("UPDATE TBBSCUBA SET CUBACEF = '3106' WHERE CUBANIF = ' 20000000'"));
        const QString banco = Pdf("maxima-banco.pdf");
        QVERIFY2(Imprimir_Ficha_Acreedor(informe, 1, nullptr, banco), qPrintable(informe.TextoError()));
        QCOMPARE(PaginasPdf(banco), 1);
        // simplified() joins line breaks and repeated spaces, so the name matches even when it
        // wraps in the extracted text.
        QVERIFY(TextoPdf(banco).simplified().contains(QStringLiteral("COMARCAL DE AVICULTURA DE REUS")));
        QVERIFY(EnTrabajo("DELETE FROM TBBSDAGE WHERE DAGENIF = ' 20000000'"));
    }

    // Account 1 of the demo entity prints its own number and IBAN and none of account 3.
    void otraCuentaOtraFicha()
    {
        MensajeGrabado mensajes;
        Informe informe;
        const QString pdf = Pdf("cuenta1.pdf");
        QVERIFY2(Imprimir_Ficha_Acreedor(informe, 1, nullptr, pdf), qPrintable(informe.TextoError()));
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(QStringLiteral("2095 0214 12 0600183472")));
        QVERIFY(texto.contains(QStringLiteral("ES07 2095 0214 1206 0018 3472")));
        QVERIFY(!texto.contains(QStringLiteral("0001274563")));
    }

    // FICHA is read at every print: a changed configuration file takes effect at once.
    void fichaLeidaEnCadaImpresion()
    {
        // No template by that name exists yet, so the first print must fail.
        MensajeGrabado mensajes;
        Informe informe;
        QVERIFY(CambiarFicha(QStringLiteral("otra.html")));
        const QString otra = gsUbicacionInformes + QStringLiteral("otra.html");
        // Fails because the file named by the changed key is missing, not the installed one.
        QVERIFY(!Imprimir_Ficha_Acreedor(informe, 3, nullptr, Pdf("otra.pdf")));
        // One message, naming the full path of the missing file.
        QCOMPARE(mensajes.Llamadas().size(), 1);
        QVERIFY2(mensajes.Mensajes().first().contains(otra), qPrintable(mensajes.Mensajes().first()));

        // The declarations take the entity from source 1 and its accounts from source 2, joined on
        // the NIF; the body prints only the NIF and the IBAN.
        QVERIFY(Escribir(otra, "<!-- TABLAS\nTBBSDAGE origen 1\nTBBSCUBA origen 2 donde CUBANIF = TBBSDAGE.DAGENIF\n-->"
                               "<p>OTRA {TBBSDAGE.DAGENIF} {TBBSCUBA.IBAN}</p>"));
        QVERIFY2(Imprimir_Ficha_Acreedor(informe, 3, nullptr, Pdf("otra.pdf")), qPrintable(informe.TextoError()));
        // The print stores the name it read from the configuration.
        QCOMPARE(gsInformeFicha, QStringLiteral("otra.html"));
        // The extracted text is exactly the new template's paragraph, so nothing of the installed
        // template was used.
        QCOMPARE(TextoPdf(Pdf("otra.pdf")), QStringLiteral("OTRA 48917363 ES76 0081 0368 6300 0127 4563"));
    }

    // caso names the fault arranged before printing; an empty caso arranges none, and only account
    // 99, which the entity lacks, makes the print fail.
    void sinImprimirConMensaje_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("cuenta");
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("avisosLibreria");
        QTest::newRow("missing template") << "sin-plantilla" << 3 << "C" << "Imprimir Ficha"
                                          << "No se encuentra el fichero del informe: " << 0;
        QTest::newRow("missing template, Basque") << "sin-plantilla" << 3 << "E" << "Fitxa inprimatu"
                                                  << "Ez da aurkitu txostenaren fitxategia: " << 0;
        QTest::newRow("template without fields") << "sin-campos" << 3 << "C" << "Imprimir Ficha"
                                                 << "no tiene ningún campo que rellenar" << 0;
        // One fault, one message: the report's, which names the source; the
        // connection helper's on the same fault is kept back.
        QTest::newRow("database unreachable") << "sin-base" << 3 << "C" << "Imprimir Ficha"
                                              << "No se puede abrir el origen de datos 1 del informe: " << 0;
        QTest::newRow("no such account") << "" << 99 << "C" << "Imprimir Ficha"
                                         << "No hay datos que imprimir para la selección del informe." << 0;
        // A NIF that would widen the WHERE clause if pasted into SQL still finds no data, so it is
        // matched only as a value.
        QTest::newRow("NIF with quotes") << "nif-comillas" << 3 << "C" << "Imprimir Ficha"
                                         << "No hay datos que imprimir para la selección del informe." << 0;
    }

    void sinImprimirConMensaje()
    {
        QFETCH(QString, caso);
        QFETCH(int, cuenta);
        QFETCH(QString, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, mensaje);
        QFETCH(int, avisosLibreria);

        gsIdioma = idioma;
        // Both language globals change together: 2 for Basque, 1 for Spanish.
        giIdioma = idioma == QLatin1String("E") ? 2 : 1;
        // The path is restored before any check, since a failing QVERIFY returns at once and would
        // leave the missing folder to later tests.
        const QString ubicacion = gsUbicacion;
        if (caso == QLatin1String("sin-plantilla"))
            QVERIFY(QFile::remove(Plantilla()));
        else if (caso == QLatin1String("sin-campos"))
            QVERIFY(Escribir(Plantilla(), "<html><body><p>Ficha de acreedor</p></body></html>"));
        else if (caso == QLatin1String("sin-base"))
            gsUbicacion = dir_.filePath(QStringLiteral("no-existe/"));
        else if (caso == QLatin1String("nif-comillas"))
            gsNIF = QStringLiteral("' OR DAGENIF <> '");

        MensajeGrabado mensajes;
        RegistroAvisos avisos;
        Informe informe;
        const QString pdf = Pdf("fallo.pdf");
        // Removed first, so the check below proves this failing print wrote no file.
        QFile::remove(pdf);
        const bool impresa = Imprimir_Ficha_Acreedor(informe, cuenta, nullptr, pdf);
        gsUbicacion = ubicacion;
        QVERIFY(!impresa);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(mensajes.Llamadas().size(), 1);
        const MensajeGrabado::Llamada llamada = mensajes.Llamadas().first();
        QCOMPARE(llamada.titulo, titulo);
        QVERIFY2(llamada.mensaje.contains(mensaje), qPrintable(llamada.mensaje));
        // Every failure is a warning with only an OK button, in the chosen language.
        QCOMPARE(llamada.tipo, MessageDialog::AVISO);
        QCOMPARE(llamada.botones, MessageDialog::ACEPTAR);
        QCOMPARE(llamada.idioma, idioma);
        // No row expects warnings from the library, so the report's message is the only one.
        QCOMPARE(avisos.Avisos().size(), size_t(avisosLibreria));
    }

    // A template that would exhaust the machine or crash the program is
    // refused with one message naming it and the limit, and no preview.
    void plantillaDesmedida_data()
    {
        // Rows that hold no {decl} are written unchanged.
        QTest::addColumn<QString>("plantilla");  // {decl}: the installed template's declarations
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("mensaje");    // %1 the template, %2 the limit
        QTest::addColumn<QString>("limite");
        // The depth limit as text, for the message.
        const QString bloques = QString::number(Informe::PROFUNDIDAD_MAXIMA);
        // A short name, for 30,000 within the size limit.
        const QString anidados = "<!-- TABLAS\nTBBSDAGE origen 1\nTBBSCUBA origen 1\nE tabla TBBSDAGE origen 1\n-->"
                                 + QStringLiteral("<!--repetir E-->").repeated(30000) + "{TBBSDAGE.DAGENIF}"
                                 + QStringLiteral("<!--fin E-->").repeated(30000);
        // 30,000 nested blocks of E, far deeper than the limit, must be refused before they are
        // filled.
        QTest::newRow("30,000 nested blocks") << anidados << "C"
                                              << "El fichero del informe anida más de %2 bloques «repetir» unos "
                                                 "dentro de otros: %1"
                                              << bloques;
        QTest::newRow("30,000 nested blocks, Basque")
            << anidados << "E"
            << "Txostenaren fitxategiak %2 «repetir» bloke baino gehiago ditu bata bestearen barruan: %1" << bloques;
        // The three blocks are nested, so their rows multiply and the filled report passes 1 MB
        // while the template stays small.
        QTest::newRow("three nested repeats of the CNAE table")
            << "<!-- TABLAS\nTBBSDAGE origen 1\nTBBSCUBA origen 1\nA tabla TBBSCNAE93 origen 3\nB tabla "
               "TBBSCNAE93 origen 3\nC tabla TBBSCNAE93 origen 3\n-->{TBBSDAGE.DAGENIF}<!-- repetir A --><!-- "
               "repetir B --><!-- repetir C -->{C.CNAE93DG}<!-- fin C --><!-- fin B --><!-- fin A -->"
            << "C"
            << "El informe rellenado supera el tamaño máximo de %2; revise los bloques «repetir» del fichero del "
               "informe: %1"
            << "1 MB";
        // The spaces alone reach the size limit, so the declarations and field put the file over
        // it.
        QTest::newRow("a template too large")
            << "{decl}{TBBSDAGE.DAGENIF}" + QString(Informe::LARGO_MAXIMO_PLANTILLA, QLatin1Char(' ')) << "E"
            << "Txostenaren fitxategia handiegia da (gehienez %2): %1" << "1 MB";
    }

    void plantillaDesmedida()
    {
        QFETCH(QString, plantilla);
        QFETCH(QString, idioma);
        QFETCH(QString, mensaje);
        QFETCH(QString, limite);
        gsIdioma = idioma;
        giIdioma = idioma == QLatin1String("E") ? 2 : 1;
        // Adding 3, the length of "-->", puts fin just past the first comment's end, so left(fin)
        // keeps the installed declarations.
        const qsizetype fin = plantillaInstalada_.indexOf("-->") + 3;
        plantilla.replace(QLatin1String("{decl}"), QString::fromUtf8(plantillaInstalada_.left(fin)));
        QVERIFY(Escribir(Plantilla(), plantilla.toUtf8()));

        MensajeGrabado mensajes;
        Informe informe;
        bool impresa = true;
        // Vista_Previa runs the print inside the preview; impresa starts true, so only a print
        // that returns false passes the next check.
        const VistaPreviaVista vista = Vista_Previa([&] { impresa = Imprimir_Ficha_Acreedor(informe, 3); });
        QVERIFY(!impresa);
        // The refused template opens no preview pages.
        QCOMPARE(vista.paginas, 0);
        QCOMPARE(mensajes.Llamadas().size(), 1);
        const MensajeGrabado::Llamada llamada = mensajes.Llamadas().first();
        QCOMPARE(llamada.titulo, idioma == QLatin1String("E") ? QStringLiteral("Fitxa inprimatu")
                                                              : QStringLiteral("Imprimir Ficha"));
        // The whole message must match, with the template's path and the limit put in.
        QCOMPARE(llamada.mensaje, mensaje.arg(Plantilla(), limite));
        QCOMPARE(llamada.tipo, MessageDialog::AVISO);
        // Spanish again, as the other tests expect.
        gsIdioma = QStringLiteral("C");
        giIdioma = 1;
    }

    void vistaPrevia()
    {
        MensajeGrabado mensajes;
        Informe informe;
        // Starts false, so only a print that returns true passes.
        bool impresa = false;
        const VistaPreviaVista vista = Vista_Previa([&] { impresa = Imprimir_Ficha_Acreedor(informe, 3); });
        QVERIFY(impresa);
        QCOMPARE(vista.paginas, 1);
        // The preview title joins both languages.
        QCOMPARE(vista.titulo, QStringLiteral("Ficha de acreedor - Hartzekodunaren fitxa"));
        QVERIFY(mensajes.Llamadas().isEmpty());
    }

    // The preview in the user's language: its Print and Save as PDF with the
    // program's own captions and their shortcuts, and the PDF proposed by
    // what it holds: the entity and the account's bank and number.
    void vistaPreviaEnElIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("ayudas");
        QTest::addColumn<QString>("nombre");
        // The proposed name joins the entity's NIF with its legal-form letter, A48917363, and
        // account 3's bank 0081 and number 0001274563, which come from its CCC 0081 0368 63
        // 0001274563.
        QTest::newRow("Spanish") << 1 << QStringList{"Imprimir (Ctrl+P)", "Guardar PDF (Ctrl+S)"}
                                 << "Ficha acreedor A48917363 0081-0001274563";
        QTest::newRow("Basque") << 2 << QStringList{"Inprimatu (Ctrl+P)", "PDFa gorde (Ctrl+S)"}
                                << "Hartzekodunaren fitxa A48917363 0081-0001274563";
    }

    void vistaPreviaEnElIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, ayudas);
        QFETCH(QString, nombre);
        // The test column is an int; giIdioma takes qint16.
        giIdioma = static_cast<qint16>(idioma);
        gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
        MensajeGrabado mensajes;
        Informe informe;
        const VistaPreviaVista vista = Vista_Previa([&] { Imprimir_Ficha_Acreedor(informe, 3); });
        QCOMPARE(vista.paginas, 1);
        QCOMPARE(vista.ayudas, ayudas);
        QCOMPARE(informe.NombrePdf(), nombre);
    }
};

QTEST_MAIN(TstFichaAcreedor)
#include "tst_fichaacreedor.moc"
