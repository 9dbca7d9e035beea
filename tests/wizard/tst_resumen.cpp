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
            // with each account's bank from the register
            QStringLiteral("KUTXABANK, S.A"), QStringLiteral("CL GRAN VIA 30-32"),
            QStringLiteral("BANCO BILBAO VIZCAYA ARGENTARIA, S.A."), QStringLiteral("BANCO DE SABADELL, S.A."),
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

    void encabezadosConSuPrimeraFila_data()
    {
        QTest::addColumn<bool>("plantillaAnterior");
        QTest::newRow("installed template") << false;
        // An installation made before its titles and labels were header rows.
        QTest::newRow("template without header rows") << true;
    }

    // Each section's title and labels print on the page of its first row,
    // wherever the section falls: representatives are added one by one, so
    // that the sections after them move down the pages. A template of an
    // older installation still keeps each title with its labels.
    void encabezadosConSuPrimeraFila()
    {
        QFETCH(bool, plantillaAnterior);
        const QString instalada = gsUbicacionInformes + QString::fromLatin1(instalacion::RESUMEN);
        QFile original(instalada);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray plantilla = original.readAll();
        original.close();
        if (plantillaAnterior) {
            QVERIFY(plantilla.contains("<thead>"));
            QByteArray anterior = plantilla;
            anterior.replace("<thead>", "").replace("</thead>", "");
            QFile otra(gsUbicacionInformes + QStringLiteral("anterior.html"));
            QVERIFY(otra.open(QIODevice::WriteOnly) && otra.write(anterior) == anterior.size());
            otra.close();
            QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", "anterior.html"));
        }
        // Per section: a word of its title, of its labels row (if any) and of its first row.
        struct Seccion {
            const char* titulo;
            const char* etiquetas;
            const char* primera;
        };
        const Seccion secciones[] = {
            {"IDENTIFIKAZIOA", nullptr, "Sozietatearen"}, {"ORDEZKARIAK", "mota", "ANDONEGI"},
            {"SOZIALA", nullptr, "ITURRIONDO"},          {"JAKINARAZPENAK", nullptr, "URIBARRI"},
            {"BANKU-KONTUAK", "(BKK)", "0600183472"},    {"JARDUERAK", "Jardueraren", "MECANIZADO"},
            {"AGIRIAK", "Aurkezpena", "constitución"},
        };
        QStringList faltas;
        int partidas = 0;  // prints over more than one page
        for (int anadidos = 0; anadidos <= 32; ++anadidos) {
            if (anadidos > 0) {
                // After the demo's own representatives (the list is in name order).
                const QString dni = QString::number(50000000 + anadidos);
                const QString nombre = QStringLiteral("ZZ REPRESENTANTE %1").arg(anadidos, 2, 10, QLatin1Char('0'));
                QVERIFY(EnTrabajo("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                                  "REPRTIRE) SELECT REPRFJ, REPRNIF, REPRDISCRI, ?, REPRLETRA, ?, REPRTIRE FROM TBBSREPR "
                                  "WHERE REPRNIF = ? AND REPRDISCRI = ? LIMIT 1",
                                  {dni.toStdString(), nombre.toStdString(), " 48917363", "01"}));
            }
            Informe informe;
            const QString pdf = Pdf("secciones.pdf");
            QVERIFY2(Imprimir_Resumen_Entidad(informe, ZUBIALDE, nullptr, pdf), qPrintable(informe.TextoError()));
            const std::vector<PaginaPdf> paginas = PalabrasPdf(pdf);
            QVERIFY(!paginas.empty());
            partidas += paginas.size() > 1;
            // The page a word is first on (a header comes again on the next page of its table).
            const auto pagina = [&](const char* palabra) {
                for (size_t p = 0; p < paginas.size(); ++p)
                    for (const PalabraPdf& escrita : paginas[p].palabras)
                        if (escrita.texto == QString::fromUtf8(palabra))
                            return int(p) + 1;
                return 0;
            };
            for (const Seccion& seccion : secciones) {
                const int titulo = pagina(seccion.titulo);
                const char* junta = plantillaAnterior ? seccion.etiquetas : seccion.primera;
                if (titulo == 0 || (junta && pagina(junta) != titulo))
                    faltas << QStringLiteral("%1 more representatives: %2 on page %3, %4 on page %5")
                                  .arg(anadidos)
                                  .arg(QString::fromUtf8(seccion.titulo))
                                  .arg(titulo)
                                  .arg(QString::fromUtf8(junta))
                                  .arg(junta ? pagina(junta) : 0);
            }
        }
        QVERIFY(EnTrabajo("DELETE FROM TBBSREPR WHERE REPRNOMBRE LIKE 'ZZ REPRESENTANTE %'"));
        QVERIFY(CambiarClaveIni(gsFicheroIni, "RESUMEN", instalacion::RESUMEN));
        QVERIFY(partidas > 0);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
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

    // An installation made before the table of banks, given this release's
    // templates: the summary and the creditor form print all the same,
    // without the bank's name and address, and nothing is said.
    void sinTablaDeBancos()
    {
        const QString auxiliar = RutaBaseAux();
        const QString guardada = auxiliar + QStringLiteral(".con-bancos");
        QVERIFY(QFile::copy(auxiliar, guardada));
        {
            clsAdo05 ado;
            ConexionADO conexion;
            QVERIFY(ado.ConectaADO(conexion, auxiliar.toStdString(), gsContrasena.toStdString()));
            const bool quitada = conexion->Ejecutar("DROP TABLE TBBSBANCOS");
            ado.DesConectaADO(conexion);
            QVERIFY(quitada);
        }
        MensajeGrabado mensajes;
        RegistroAvisos avisos;
        Informe resumen;
        const bool resumenHecho = Imprimir_Resumen_Entidad(resumen, ZUBIALDE, nullptr, Pdf("sin-bancos-resumen.pdf"));
        gsNIF = ZUBIALDE.nif;
        gsDiscriminante = ZUBIALDE.discriminante;
        Informe ficha;
        const bool fichaHecha = Imprimir_Ficha_Acreedor(ficha, 3, nullptr, Pdf("sin-bancos-ficha.pdf"));
        QVERIFY(QFile::remove(auxiliar));
        QVERIFY(QFile::rename(guardada, auxiliar));

        QVERIFY2(resumenHecho, qPrintable(resumen.TextoError()));
        QVERIFY2(fichaHecha, qPrintable(ficha.TextoError()));
        QVERIFY(mensajes.Llamadas().isEmpty());
        QVERIFY(avisos.Avisos().empty());
        const QString textoResumen = TextoPdf(Pdf("sin-bancos-resumen.pdf"));
        for (const char* esperado : {"ES07 2095 0214 1206 0018 3472", "MIREN ITZIAR OLABARRIETA GANDARIAS", "Erandio (48902)",
                                     "Escritura de constitución"})
            QVERIFY2(textoResumen.contains(QString::fromUtf8(esperado)), qPrintable(textoResumen));
        QVERIFY(!textoResumen.contains(QStringLiteral("KUTXABANK")));
        const QString textoFicha = TextoPdf(Pdf("sin-bancos-ficha.pdf"));
        QVERIFY2(textoFicha.contains(QStringLiteral("ES76 0081 0368 6300 0127 4563")), qPrintable(textoFicha));
        QVERIFY(!textoFicha.contains(QStringLiteral("BANCO DE SABADELL")));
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
        QVERIFY(ventana.Lista()->Entidad_Elegida() == ventana.Lista()->Entidad_De_La_Fila());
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
