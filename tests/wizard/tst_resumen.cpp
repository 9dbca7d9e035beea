// The summary of an entity's data, printed from a real installation made by
// the installation code: the installed template filled from the working and
// auxiliary databases to a PDF file whose text holds a value of every area,
// the name as typed, the configuration key read at every print, and the
// print preview opened by the entity list's "Imprimir".

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <QtTest>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "Modales.h"
#include "VistaPrevia.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "controls/Informe.h"
#include "controls/MessageDialog.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/FichaAcreedor.h"
#include "wizard/ResumenEntidad.h"

namespace {

// A name that HTML, a report formula and SQL would all read otherwise.
const char* const NOMBRE = "TALLERES <ZUBI> & HIJOS D'ARTEA, S.A.";

// The demo's complete entity, taken over from the register.
const ClaveEntidad ZUBIALDE{QStringLiteral(" 48917363"), QStringLiteral("01")};

bool EnTrabajo(const char* sql, const std::vector<Valor>& valores = {})
{
    clsAdo05 ado;
    ConexionADO conexion;
    long long filas = 0;
    const bool ok = ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString())
                    && conexion->Ejecutar(sql, valores, &filas) && filas > 0;
    ado.DesConectaADO(conexion);
    return ok;
}

}  // namespace

class TstResumen : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    clsAdo05 ado_;  // the program's connection helper (goAdo)

    QString Pdf(const char* nombre) const { return dir_.filePath(QString::fromLatin1(nombre)); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        OpcionesInstalacion opciones;
        opciones.carpeta = dir_.path().toStdString();
        opciones.contrasena = "contraseña del resumen";
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir_.filePath(QStringLiteral("TARVO")));
        gsUsuario = QStringLiteral("PRUEBA");
        goAdo = &ado_;
        gsIdioma = QStringLiteral("C");
        giIdioma = 1;

        // The name as a user may type it, and a validated account withdrawn.
        QVERIFY(EnTrabajo("UPDATE TBBSDAGE SET DAGERAZSOCIAL = ? WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                          {NOMBRE, " 48917363", "01"}));
        QVERIFY(EnTrabajo("UPDATE TBBSCUBA SET CUBAACT = 0 WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBANCU = 2",
                          {" 48917363", "01"}));
    }

    void cleanupTestCase() { goAdo = nullptr; }

    void resumenEnPdf()
    {
        MensajeGrabado mensajes;
        RegistroAvisos avisos;
        Informe informe;
        const QString pdf = Pdf("resumen.pdf");
        QVERIFY2(Imprimir_Resumen_Entidad(informe, ZUBIALDE, nullptr, pdf), qPrintable(informe.TextoError()));
        QVERIFY(mensajes.Llamadas().isEmpty());
        QVERIFY(avisos.Avisos().empty());
        QCOMPARE(gsInformeResumen, QString::fromLatin1(instalacion::RESUMEN));

        const QString texto = TextoPdf(pdf);
        const QStringList esperados{
            // identification
            QString::fromUtf8(NOMBRE), QStringLiteral("A48917363"), QStringLiteral("Sociedades Anónimas"),
            QStringLiteral("Sozietate anonimoak"),
            // 1 representatives with their types
            QStringLiteral("MIREN ITZIAR OLABARRIETA GANDARIAS"), QStringLiteral("30571846"),
            QStringLiteral("Administrador"), QStringLiteral("Administratzailea"),
            QStringLiteral("JOSU ANDONEGI BARRENETXEA"), QStringLiteral("Representante legal"),
            // 2 and 3 registered office and tax address, with the municipality's name
            QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"), QStringLiteral("48950"), QStringLiteral("Erandio (48902)"),
            QStringLiteral("facturas@zubialde.example"),
            // 4 notification contact
            QStringLiteral("AITOR URIBARRI LANDAJUELA"), QStringLiteral("16082937 A"),
            QStringLiteral("aitor.uribarri@zubialde.example"),
            // 5 accounts as CCC and IBAN, validated, withdrawn or new
            QStringLiteral("2095 0214 12 0600183472"), QStringLiteral("ES07 2095 0214 1206 0018 3472"),
            QStringLiteral("0081 0368 63 0001274563"), QStringLiteral("ES76 0081 0368 6300 0127 4563"),
            QStringLiteral("Validada"), QStringLiteral("Baliozkotua"), QStringLiteral("Dada de baja"),
            QStringLiteral("Nueva"), QStringLiteral("Berria"),
            // 6 activities with the CNAE 93 descriptions and the entity's own
            QStringLiteral("287"), QStringLiteral("Fabricación de otros productos metálicos"),
            QStringLiteral("Beste produktu metaliko batzuk fabrikatzea"),
            QStringLiteral("FABRICACIÓN DE UTILLAJE Y PEQUEÑOS COMPONENTES METÁLICOS"),
            // 7 documents delivered and still to deliver
            QStringLiteral("Escritura de constitución"), QStringLiteral("Entregado"), QStringLiteral("Aurkeztuta"),
            QStringLiteral("DNI del representante legal"), QStringLiteral("Pendiente"),
            // bilingual headings
            QStringLiteral("RESUMEN DE DATOS DE LA ENTIDAD"), QStringLiteral("ERAKUNDEAREN DATUEN LABURPENA"),
        };
        for (const QString& esperado : esperados)
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in: ") + texto));
        // The markup-like part of the name is text, not a tag.
        QVERIFY(!texto.contains(QStringLiteral("TALLERES & HIJOS")));
        // Delivered documents come first.
        QVERIFY(texto.indexOf(QStringLiteral("Escritura de constitución"))
                < texto.indexOf(QStringLiteral("DNI del representante legal")));
        // Only the entity asked for: another entity's account is not there.
        QVERIFY(!texto.contains(QStringLiteral("2201047735")));
    }

    // RESUMEN is read at every print, like FICHA.
    void claveLeidaEnCadaImpresion()
    {
        MensajeGrabado mensajes;
        Informe informe;
        QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", "otro.html"));
        QVERIFY(!Imprimir_Resumen_Entidad(informe, ZUBIALDE, nullptr, Pdf("otro.pdf")));
        QCOMPARE(mensajes.Llamadas().size(), 1);
        const MensajeGrabado::Llamada llamada = mensajes.Llamadas().first();
        QCOMPARE(llamada.titulo, QStringLiteral("Imprimir"));
        QVERIFY2(llamada.mensaje.contains(gsUbicacionInformes + QStringLiteral("otro.html")), qPrintable(llamada.mensaje));
        QCOMPARE(llamada.tipo, MessageDialog::AVISO);
        QVERIFY(!QFile::exists(Pdf("otro.pdf")));
        QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", instalacion::RESUMEN));
    }

    void unFalloUnMensaje_data()
    {
        QTest::addColumn<bool>("ausente");  // the auxiliary database gone, or not a database
        QTest::addColumn<bool>("ficha");    // the creditor form, not the summary from the list
        QTest::newRow("ausente, resumen") << true << false;
        QTest::newRow("dañada, resumen") << false << false;
        QTest::newRow("dañada, ficha") << false << true;
    }

    // A broken auxiliary database is one fault: one message, the report's,
    // naming the file, whatever else reads that database on the way.
    void unFalloUnMensaje()
    {
        QFETCH(bool, ausente);
        QFETCH(bool, ficha);
        const QString auxiliar = RutaBaseAux();
        const QString guardada = auxiliar + QStringLiteral(".guardada");
        QVERIFY(QFile::rename(auxiliar, guardada));
        if (!ausente) {
            QFile rota(auxiliar);
            QVERIFY(rota.open(QIODevice::WriteOnly));
            rota.write(QByteArray(4096, 'x'));
        }
        MensajeGrabado mensajes;
        RegistroAvisos avisos;
        if (ficha) {
            gsNIF = ZUBIALDE.nif;
            gsDiscriminante = ZUBIALDE.discriminante;
            Informe informe;
            QVERIFY(!Imprimir_Ficha_Acreedor(informe, 3, nullptr, Pdf("ficha.pdf")));
        } else {
            MDITARVO ventana;
            QVERIFY(ventana.Cargar_Con_Estado());
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            ventana.Lista()->Entidades()->EstablecerFilaActual(1);
            QVERIFY(ventana.Lista()->Boton(5)->isEnabled());
            QVERIFY(!Abre_Modal([&] { ventana.Lista()->Boton(5)->click(); }));
        }
        QFile::remove(auxiliar);
        QVERIFY(QFile::rename(guardada, auxiliar));

        QCOMPARE(int(avisos.Avisos().size()), 0);
        QCOMPARE(mensajes.Llamadas().size(), 1);
        const MensajeGrabado::Llamada llamada = mensajes.Llamadas().first();
        QCOMPARE(llamada.titulo, ficha ? QStringLiteral("Imprimir Ficha") : QStringLiteral("Imprimir"));
        QVERIFY2(llamada.mensaje.contains(auxiliar), qPrintable(llamada.mensaje));
    }

    // From the entity list: Imprimir is offered for the complete entity only
    // and opens the print preview of its summary.
    void imprimirDesdeLaLista()
    {
        MensajeGrabado mensajes;
        MDITARVO ventana;
        QVERIFY(ventana.Cargar_Con_Estado());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        DataGrid* lista = ventana.Lista()->Entidades();
        QToolButton* imprimir = ventana.Lista()->Boton(5);
        QVERIFY(imprimir->isVisible());
        QCOMPARE(imprimir->text(), QStringLiteral("Imprimir"));

        // The foundation has only its identification.
        lista->EstablecerFilaActual(2);
        QVERIFY(!imprimir->isEnabled());

        lista->EstablecerFilaActual(1);
        QVERIFY(imprimir->isEnabled());
        const VistaPreviaVista vista = Vista_Previa([&] { imprimir->click(); });
        QVERIFY(vista.paginas >= 1);
        QCOMPARE(vista.titulo, QStringLiteral("Resumen de datos de la entidad - Erakundearen datuen laburpena"));
        // Its PDF proposed by what it holds.
        QCOMPARE(ventana.Control_Informe().NombrePdf(), QStringLiteral("Resumen entidad A48917363"));
        QVERIFY(mensajes.Llamadas().isEmpty());
        QCOMPARE(lista->FilaActual(), 1);
        QCOMPARE(giFilaEntidad, qint16(1));
    }

    // The summary goes through the report engine as the creditor form does:
    // a template beyond its limits gets one message, and no preview.
    void plantillaDesmedidaDesdeLaLista()
    {
        const QString plantilla = gsUbicacionInformes + QStringLiteral("desmedida.html");
        QFile fichero(plantilla);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write("<!-- TABLAS\nTBBSDAGE origen 1\nA tabla TBBSCNAE93 origen 3\nB tabla TBBSCNAE93 origen 3\n-->"
                      "{TBBSDAGE.DAGENIF}<!-- repetir A --><!-- repetir B -->{A.CNAE93DG} {B.CNAE93DE}"
                      "<!-- fin B --><!-- fin A -->");
        fichero.close();
        QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", "desmedida.html"));
        MensajeGrabado mensajes;
        MDITARVO ventana;
        QVERIFY(ventana.Cargar_Con_Estado());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.Lista()->Entidades()->EstablecerFilaActual(1);
        const VistaPreviaVista vista = Vista_Previa([&] { ventana.Lista()->Boton(5)->click(); });
        QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", instalacion::RESUMEN));
        QCOMPARE(vista.paginas, 0);
        QCOMPARE(mensajes.Titulos(), QStringList{QStringLiteral("Imprimir")});
        QCOMPARE(mensajes.Mensajes(),
                 QStringList{QStringLiteral("El informe rellenado supera el tamaño máximo de 1 MB; revise los bloques "
                                            "«repetir» del fichero del informe: ")
                             + plantilla});
    }

    // An entity as large as a user may make one, every text as long as its
    // column takes, fills the summary far within the engine's limit.
    void entidadGrande()
    {
        EntidadPrueba grande;
        grande.nif = " 11111111";
        grande.razon = "GRANDE, S.A.";
        grande.representantes = 200;
        grande.cuentas = 100;
        grande.actividades = 300;
        std::string error;
        QVERIFY2(Escribir_Entidad(RutaBaseDatos().toStdString(), gsContrasena.toStdString(), grande, error),
                 error.c_str());
        QVERIFY(EnTrabajo("UPDATE TBBSREPR SET REPRNOMBRE = ? || REPRDNI WHERE REPRNIF = ?",
                          {std::string(42, 'W'), grande.nif}));
        QVERIFY(EnTrabajo("UPDATE TBBSCNAE SET CNAEDESC = ? WHERE CNAENIF = ?", {std::string(255, 'W'), grande.nif}));
        Informe informe;
        Preparar_Resumen_Entidad(informe, ClaveEntidad{QString::fromStdString(grande.nif), QStringLiteral("ZA")});
        QString html;
        QVERIFY2(informe.Generar(html), qPrintable(informe.TextoError()));
        QVERIFY(html.count(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW3")) == 200);
        QVERIFY2(html.size() * 4 < Informe::TAMANO_MAXIMO_INFORME, qPrintable(QString::number(html.size())));
    }
};

QTEST_MAIN(TstResumen)
#include "tst_resumen.moc"
