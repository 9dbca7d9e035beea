// Carry-over of the register's representatives, activities and accounts and
// of the documents required for the legal form.

#include <QtTest>

#include <memory>

#include "ApoyoTARVO.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Every row in these tests uses legal form "B" with this NIF and discriminant.
const std::string NIF = " B1234567";
const std::string DISCRI = "01";

}  // namespace

class PruebaTraspaso : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases;
    // Kept for the whole suite, while the databases are rebuilt for each test function.
    clsTARVO datos;

    std::string Trabajo() const { return bases->Trabajo(); }
    std::string Referencia() const { return bases->Referencia(); }
    std::string Auxiliar() const { return bases->Auxiliar(); }
    // A path in the test folder that no test creates, used as a missing source or destination.
    std::string Ausente() const { return bases->Carpeta() + "NOEXISTE.db"; }

    // Runs SQL on the reference database; Tra does the same on the working one.
    bool Ref(const std::string& sql, const std::vector<Valor>& valores) const
    {
        return bases->Ejecutar(Referencia(), sql, valores);
    }
    bool Tra(const std::string& sql, const std::vector<Valor>& valores) const
    {
        return bases->Ejecutar(Trabajo(), sql, valores);
    }

    // The register's accounts of the entity, and one of another discriminant.
    bool CuentasDelRegistro() const
    {
        // Two accounts for DISCRI, number 1 complete and number 3 with a Null bank code, plus one
        // for discriminant "02" that must never be carried over.
        const char* sql = "INSERT INTO TBBSRFCB (RFCBFJ, RFCBNIF, RFCBDISCRI, RFCBNCU, RFCBCEF, RFCBCS, RFCBDIGC, RFCBNCB)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        return Ref(sql, {"B", NIF, DISCRI, 1, "2095", "0001", "12", "1234567890"})
               && Ref(sql, {"B", NIF, DISCRI, 3, Valor(), "0002", "34", "0000000001"})
               && Ref(sql, {"B", NIF, "02", 1, "9999", "9999", "99", "9999999999"});
    }

private slots:
    void init()
    {
        // init runs before each test function, so each starts from fresh databases holding just
        // the entity's row in TBBSDAGE.
        bases = std::make_unique<BasesPrueba>();
        QVERIFY2(bases->Valida(), bases->Error().c_str());
        QVERIFY(Tra("INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI) VALUES (?, ?, ?)", {"B", NIF, DISCRI}));
    }
    // Runs after each test function and drops that function's databases.
    void cleanup() { bases.reset(); }

    void cuentasDosVecesSinDuplicadosYActivas()
    {
        QVERIFY(CuentasDelRegistro());
        // Account 1 was carried over before and then withdrawn.
        QVERIFY(Tra("INSERT INTO TBBSCUBA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {"B", NIF, DISCRI, 1, "0000", "0000", "00", "0000000000", 0, 0}));
        RegistroAvisos avisos;
        // Carrying over twice checks that a repeat adds no duplicates and raises no message.
        for (int vez = 0; vez < 2; ++vez)
            datos.Inserta_Cuentas_Bancarias(NIF, DISCRI, Referencia(), Trabajo(), bases->Contrasena());
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Trabajo(), "SELECT * FROM TBBSCUBA ORDER BY CUBANCU");
        // Two rows: account 1's old zero values and 0/0 flags are replaced by the register's data
        // with both flags at 1, account 3 is added, and the "02" account is absent.
        QCOMPARE(filas.size(), size_t(2));
        const std::vector<Valor> primera{"B", NIF, DISCRI, 1, "2095", "0001", "12", "1234567890", 1, 1};
        const std::vector<Valor> segunda{"B", NIF, DISCRI, 3, "", "0002", "34", "0000000001", 1, 1};
        QVERIFY(filas[0] == primera);
        QVERIFY(filas[1] == segunda);  // a Null bank code arrives as the empty text
    }

    void representantes()
    {
        const char* sql = "INSERT INTO TBBSRFRE VALUES (?, ?, ?, ?, ?, ?, ?)";
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "11111111", "H", "Mikel O'Neill", "01"}));
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "22222222", "J", "Sin tipo", Valor()}));
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "33333333", "P", "Tipo conocido aquí", Valor()}));
        // A 51-character name, which the destination refuses.
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "44444444", "Q", std::string(51, 'N'), "02"}));  // too long to store
        // The type of representative 3 was given in this application.
        QVERIFY(Tra("INSERT INTO TBBSREPR VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {"B", NIF, DISCRI, "33333333", "P", "Antiguo", "03"}));
        RegistroAvisos avisos;
        for (int vez = 0; vez < 2; ++vez)
            datos.Inserta_Representantes(NIF, DISCRI, Referencia(), Trabajo(), bases->Contrasena());
        // A row the destination refuses is passed over without a message.
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Trabajo(), "SELECT * FROM TBBSREPR ORDER BY REPRDNI");
        // Three rows: the 51-character one is dropped; representative 3 takes name and letter from
        // the register but keeps its stored type "03" because the register's type is Null;
        // representative 2 keeps its Null type.
        QCOMPARE(filas.size(), size_t(3));
        QVERIFY(filas[0] == (std::vector<Valor>{"B", NIF, DISCRI, "11111111", "H", "Mikel O'Neill", "01"}));
        QVERIFY(filas[1] == (std::vector<Valor>{"B", NIF, DISCRI, "22222222", "J", "Sin tipo", Valor()}));
        QVERIFY(filas[2] == (std::vector<Valor>{"B", NIF, DISCRI, "33333333", "P", "Tipo conocido aquí", "03"}));
        // An exact-match lookup on the name with an apostrophe proves the quote is stored as
        // written.
        QCOMPARE(Columna1(*bases, Trabajo(), "SELECT REPRDNI FROM TBBSREPR WHERE REPRNOMBRE = ?", {"Mikel O'Neill"}),
                 QStringList{"11111111"});
    }

    void actividadesConservanCNAEREEF()
    {
        const char* sql = "INSERT INTO TBBSRFCN VALUES (?, ?, ?, ?, ?, ?)";
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "452", "Construcción d'edificios", 1}));
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "741", "Consultoría", 0}));
        // An activity whose description and flag are both Null.
        QVERIFY(Ref(sql, {"B", NIF, DISCRI, "999", Valor(), Valor()}));
        RegistroAvisos avisos;
        for (int vez = 0; vez < 2; ++vez)
            datos.Inserta_CNAE(NIF, DISCRI, Referencia(), Trabajo(), bases->Contrasena());
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Trabajo(), "SELECT * FROM TBBSCNAE ORDER BY CNAECOD");
        QCOMPARE(filas.size(), size_t(3));
        QVERIFY(filas[0] == (std::vector<Valor>{"B", NIF, DISCRI, "452", "Construcción d'edificios", 1}));
        QVERIFY(filas[1] == (std::vector<Valor>{"B", NIF, DISCRI, "741", "Consultoría", 0}));
        // The Null description arrives as empty text and the Null flag as 0, while flags 1 and 0
        // are kept as given.
        QVERIFY(filas[2] == (std::vector<Valor>{"B", NIF, DISCRI, "999", "", 0}));
    }

    // The reference holds accounts only, so representatives and activities find no source rows,
    // and accounts are asked for discriminant "03", which has none: nothing may be written and no
    // message raised.
    void sinFilasEnElRegistro()
    {
        QVERIFY(CuentasDelRegistro());
        RegistroAvisos avisos;
        datos.Inserta_Representantes(NIF, DISCRI, Referencia(), Trabajo(), bases->Contrasena());
        datos.Inserta_CNAE(NIF, DISCRI, Referencia(), Trabajo(), bases->Contrasena());
        datos.Inserta_Cuentas_Bancarias(NIF, "03", Referencia(), Trabajo(), bases->Contrasena());
        QVERIFY(avisos.Avisos().empty());
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT (SELECT count(*) FROM TBBSREPR) + (SELECT count(*) FROM TBBSCNAE)"
                                           " + (SELECT count(*) FROM TBBSCUBA)")
                     .Entero(),
                 0);
    }

    // The auxiliary database lacks TBBSCUBA; the two source rows for DISCRI give exactly two
    // critical messages carrying SQLite's "no such table" text.
    void destinoSinLaTabla()
    {
        QVERIFY(CuentasDelRegistro());
        RegistroAvisos avisos;
        // The auxiliary database has no TBBSCUBA: one message per source row.
        datos.Inserta_Cuentas_Bancarias(NIF, DISCRI, Referencia(), Auxiliar(), bases->Contrasena());
        QCOMPARE(avisos.Avisos().size(), size_t(2));
        for (const auto& aviso : avisos.Avisos()) {
            QCOMPARE(aviso.tipo, TipoAviso::Critico);
            QVERIFY2(Q(aviso.mensaje).contains("no such table"), aviso.mensaje.c_str());
        }
        // The failed inserts must not create the table in the destination, nor touch the working
        // database.
        QCOMPARE(Valor1(*bases, Auxiliar(), "SELECT count(*) FROM sqlite_master WHERE name = 'TBBSCUBA'").Entero(), 0);
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSCUBA").Entero(), 0);
    }

    // A missing source, then a missing destination, each raises exactly one message, writes
    // nothing, and leaves the missing file uncreated.
    void ficherosQueFaltan()
    {
        QVERIFY(CuentasDelRegistro());
        RegistroAvisos avisos;
        datos.Inserta_Cuentas_Bancarias(NIF, DISCRI, Ausente(), Trabajo(), bases->Contrasena());
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        avisos.Limpiar();
        datos.Inserta_Cuentas_Bancarias(NIF, DISCRI, Referencia(), Ausente(), bases->Contrasena());
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSCUBA").Entero(), 0);
        QVERIFY(!QFileInfo::exists(Q(Ausente())));
    }

    void documentos_data()
    {
        QTest::addColumn<QString>("fj");
        QTest::addColumn<QString>("fje");
        QTest::addColumn<QStringList>("esperados");
        // Expected codes come from the CONDOCU rows below: FJ "B" with a Null FJE gives D1 and D2,
        // D1 once even though it is listed twice.
        QTest::newRow("legal form without classification") << "B" << "" << QStringList{"D1", "D2"};
        // A classification adds the rows with that FJE for the same legal form: "1" adds D3 and
        // "2" adds D4.
        QTest::newRow("legal form with classification 1") << "B" << "1" << QStringList{"D1", "D2", "D3"};
        QTest::newRow("legal form with classification 2") << "B" << "2" << QStringList{"D1", "D2", "D4"};
        QTest::newRow("another legal form") << "A" << "" << QStringList{"D7"};
        // Without a letter only rows with both FJ and FJE Null match, D5 and D6; D8, which has a
        // Null FJ but FJE "1", appears in no case.
        QTest::newRow("no legal-form letter") << "" << "" << QStringList{"D5", "D6"};
    }

    void documentos()
    {
        QFETCH(QString, fj);
        QFETCH(QString, fje);
        QFETCH(QStringList, esperados);
        const char* sql = "INSERT INTO CONDOCU (FJ, FJE, ID_DOCU) VALUES (?, ?, ?)";
        const std::vector<std::vector<Valor>> condocu{
            {"B", Valor(), "D1"}, {"B", Valor(), "D1"},  // listed twice
            {"B", Valor(), "D2"}, {"B", "1", "D3"},      {"B", "2", "D4"},     {Valor(), Valor(), "D5"},
            {Valor(), Valor(), "D6"}, {"A", Valor(), "D7"}, {Valor(), "1", "D8"},
        };
        for (const auto& fila : condocu)
            QVERIFY(bases->Ejecutar(Auxiliar(), sql, fila));

        // Without a legal-form letter the NIF starts with "0", otherwise with a space.
        const std::string nif = (fj.isEmpty() ? "0" : " ") + std::string("1234567X");
        RegistroAvisos avisos;
        for (int vez = 0; vez < 2; ++vez)
            datos.Inserta_Documentacion(nif, "ZA", Auxiliar(), Trabajo(), bases->Contrasena(), fj.toStdString(),
                                        fje.toStdString());
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Trabajo(), "SELECT * FROM TBBSDOCU ORDER BY DOCUCODDOC");
        QStringList codigos;
        for (const auto& fila : filas) {
            // Rows come sorted by code, so the list is compared in the expected order.
            codigos << Q(fila[3].Texto());
            QCOMPARE(fila[0], Valor(fj.toStdString()));  // Null FJ arrives as the empty text
            QCOMPARE(fila[1], Valor(nif));
            QCOMPARE(fila[2], Valor("ZA"));
            // Every carried-over document starts with a delivered flag of 0.
            QCOMPARE(fila[4], Valor(0));
        }
        QCOMPARE(codigos, esperados);
    }

    // A second carry-over must keep DOCUENTREGADO = 1 on D2 instead of resetting it; both calls
    // pass the legal form only.
    void documentosConservanEntregado()
    {
        QVERIFY(bases->Ejecutar(Auxiliar(), "INSERT INTO CONDOCU (FJ, FJE, ID_DOCU) VALUES (?, ?, ?), (?, ?, ?)",
                                {"B", Valor(), "D1", "B", Valor(), "D2"}));
        datos.Inserta_Documentacion(NIF, DISCRI, Auxiliar(), Trabajo(), bases->Contrasena(), "B");
        QVERIFY(Tra("UPDATE TBBSDOCU SET DOCUENTREGADO = 1 WHERE DOCUCODDOC = ?", {"D2"}));
        datos.Inserta_Documentacion(NIF, DISCRI, Auxiliar(), Trabajo(), bases->Contrasena(), "B");
        QCOMPARE(Columna1(*bases, Trabajo(), "SELECT DOCUCODDOC || ':' || DOCUENTREGADO FROM TBBSDOCU ORDER BY 1"),
                 (QStringList{"D1:0", "D2:1"}));
    }
};

QTEST_GUILESS_MAIN(PruebaTraspaso)
#include "tst_clstarvo_traspaso.moc"
