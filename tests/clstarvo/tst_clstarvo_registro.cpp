// The register of earlier years and the allocation of discriminants.

#include <QtTest>

#include <memory>

#include "ApoyoTARVO.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Tests clsTARVO against the register of earlier years on the reference database and against the
// allocation of new discriminants on the work database. The register tests read entity data from
// TBBSREEF and contact data from TBBSRFPC into T_clsDG and T_clsPC, and they write and delete rows
// for new entities in TBBSREEF. InsertarREEF seeds one register row from FilaREEF, and the write
// tests compare SELECT * results with it position by position. Failures are produced with a path
// that does not exist or with a trigger that aborts the statement, and RegistroAvisos is checked
// for the count, text and TipoAviso of the warnings.
const std::string NIF = " B1234567";

// Every column of a register row with its own value.
const std::vector<std::pair<const char*, Valor>>& FilaREEF()
{
    // Listed in the table's column order: the write tests index a SELECT * row and this vector
    // with the same position, so reordering the entries breaks them. Every text is distinct, so a
    // value read into the wrong field is caught; the company name carries both an apostrophe and
    // an accent.
    static const std::vector<std::pair<const char*, Valor>> fila{
        {"REEFNEXP", 321},
        {"REEFFJ", "B"},
        {"REEFFJE", "2"},
        {"REEFNIF", NIF},
        {"REEFDISCRI", "01"},
        {"REEFDISMC", "M1"},
        {"REEFRAZSOCIAL", "Talleres D'Ávila"},
        {"REEFDEPARTAMENTO", "Depto"},
        {"REEFDOMSOCIAL", "dom social"},
        {"REEFMUNSOCIAL", "48020"},
        {"REEFCPOSSOCIAL", "48001"},
        {"REEFWEBSOCIAL", "web social"},
        {"REEFEMAILSOCIAL", "email social"},
        {"REEFTFNOSOCIAL", "tfno social"},
        {"REEFTFNOSOCIAL2", "tfno social 2"},
        {"REEFFAXSOCIAL", "fax social"},
        {"REEFDOMFISCAL", "dom fiscal"},
        {"REEFMUNFISCAL", "20069"},
        {"REEFCPOSFISCAL", "20001"},
        {"REEFWEBFISCAL", "web fiscal"},
        {"REEFEMAILFISCAL", "email fiscal"},
        {"REEFTFNOFISCAL", "tfno fiscal"},
        {"REEFTFNOFISCAL2", "tfno fiscal 2"},
        {"REEFFAXFISCAL", "fax fiscal"},
    };
    return fila;
}

}  // namespace

class PruebaRegistro : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases;
    clsTARVO datos;

    std::string Trabajo() const { return bases->Trabajo(); }
    std::string Referencia() const { return bases->Referencia(); }
    // A path inside the test folder that no test creates; every connection failure is produced
    // with it.
    std::string Ausente() const { return bases->Carpeta() + "NOEXISTE.db"; }

    bool InsertarREEF()
    {
        // Builds the column list and the placeholders in step, one entry at a time: 24 entries
        // give 24 names, 24 question marks and 24 values, bound in FilaREEF order.
        std::string columnas, marcas;
        std::vector<Valor> valores;
        for (const auto& [columna, valor] : FilaREEF()) {
            columnas += (columnas.empty() ? "" : ", ") + std::string(columna);
            marcas += marcas.empty() ? "?" : ", ?";
            valores.push_back(valor);
        }
        return bases->Ejecutar(Referencia(), "INSERT INTO TBBSREEF (" + columnas + ") VALUES (" + marcas + ")", valores);
    }

private slots:
    void init()
    {
        bases = std::make_unique<BasesPrueba>();
        QVERIFY2(bases->Valida(), bases->Error().c_str());
    }
    void cleanup() { bases.reset(); }

    void averiguaDiscriminante_data()
    {
        // enUso lists the discriminants already stored for NIF, and esperado is the answer. Worked
        // from the rows: with none in use the answer is ZA; the greatest of ZN and ZÑ is ZÑ,
        // giving ZO, while the greatest of ZÑ and ZO is ZO, giving ZP, so Ñ sorts between N and O.
        // Both ZZ and a bare Z give Z, and Z7 gives ZA.
        QTest::addColumn<QStringList>("enUso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ninguno") << QStringList{} << "ZA";
        QTest::newRow("ZA") << QStringList{"ZA"} << "ZB";
        QTest::newRow("ZA ZB") << QStringList{"ZA", "ZB"} << "ZC";
        QTest::newRow("ZN") << QStringList{"ZN"} << "ZÑ";
        QTest::newRow("ZÑ") << QStringList{"ZÑ"} << "ZO";
        QTest::newRow("ZN ZÑ") << QStringList{"ZN", "ZÑ"} << "ZO";
        QTest::newRow("ZÑ ZO: Ñ before O") << QStringList{"ZÑ", "ZO"} << "ZP";
        QTest::newRow("ZY") << QStringList{"ZY"} << "ZZ";
        QTest::newRow("ZZ") << QStringList{"ZZ"} << "Z";
        QTest::newRow("Z") << QStringList{"Z"} << "Z";
        QTest::newRow("Z7") << QStringList{"Z7"} << "ZA";
        QTest::newRow("za") << QStringList{"za"} << "ZA";
        // The greatest is chosen ignoring case, ZB over za, and its next letter is C.
        QTest::newRow("za ZB: case ignored for the greatest") << QStringList{"za", "ZB"} << "ZC";
        // Ignoring case, zc is the greatest; its lowercase c gives no next letter, so the answer
        // falls back to ZA even though ZB is in use.
        QTest::newRow("zc ZB: small z counts, small c not") << QStringList{"zc", "ZB"} << "ZA";
        // Discriminants that do not start with Z are ignored; in the next row YZ is ignored too,
        // and ZD gives ZE.
        QTest::newRow("only from the register") << QStringList{"01", "AB", "02"} << "ZA";
        QTest::newRow("register and Z") << QStringList{"01", "ZD", "YZ"} << "ZE";
    }

    void averiguaDiscriminante()
    {
        QFETCH(QStringList, enUso);
        QFETCH(QString, esperado);
        // Another NIF's discriminants do not count.
        QVERIFY(bases->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES (?, ?)",
                                {" B7654321", "ZX"}));
        for (const QString& d : enUso)
            QVERIFY(bases->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES (?, ?)",
                                    {NIF, d.toStdString()}));
        RegistroAvisos avisos;
        QCOMPARE(Q(datos.Averigua_Discriminante(NIF, Trabajo(), bases->Contrasena())), esperado);
        QVERIFY(avisos.Avisos().empty());
    }

    void averiguaDiscriminanteSinBase()
    {
        RegistroAvisos avisos;
        // On failure the answer is the empty text.
        QCOMPARE(Q(datos.Averigua_Discriminante(NIF, Ausente(), bases->Contrasena())), QString());
        QCOMPARE(avisos.Avisos().size(), size_t(2));
        // The first warning is only checked for its ' - ' separator; the second has fixed text and
        // is Critico.
        QVERIFY(Q(avisos.Avisos()[0].mensaje).contains(" - "));
        QCOMPARE(Q(avisos.Avisos()[1].mensaje), QStringLiteral("No se ha podido averiguar el discriminante"));
        QCOMPARE(avisos.Avisos()[1].tipo, TipoAviso::Critico);
    }

    void recuperarREEF()
    {
        QVERIFY(InsertarREEF());
        RegistroAvisos avisos;
        T_clsDG dage;
        // Set true before the read and still expected true afterwards: FilaREEF has no column for
        // it, so the read leaves it as it was.
        dage.DAGEDATOSCOR = true;
        QVERIFY(datos.Recuperar_Datos_REEF(NIF, "01", Referencia(), dage, bases->Contrasena()));

        // REEFNEXP's 321 lands in DAGENREF, the sixth field.
        T_clsDG esperado{"B",          "2",          NIF,           "01",           "M1",          321,
                         "Talleres D'Ávila", "Depto", "dom social", "48020",       "48001",       "web social",
                         "email social", "tfno social", "tfno social 2", "fax social", "dom fiscal", "20069",
                         "20001",      "email fiscal", "tfno fiscal", "tfno fiscal 2", "fax fiscal", true};
        QVERIFY(dage == esperado);
        QVERIFY(avisos.Avisos().empty());
    }

    void recuperarREEFConNulos()
    {
        QVERIFY(bases->Ejecutar(Referencia(), "INSERT INTO TBBSREEF (REEFNIF, REEFDISCRI) VALUES (?, ?)", {NIF, "01"}));
        T_clsDG dage;
        // Both values are set before the read so the test shows that NULL columns overwrite them
        // with the empty text and 0, leaving only NIF and discriminant set.
        dage.DAGERAZSOCIAL = "antes";
        dage.DAGENREF = 9;
        QVERIFY(datos.Recuperar_Datos_REEF(NIF, "01", Referencia(), dage, bases->Contrasena()));
        T_clsDG esperado;
        esperado.DAGENIF = NIF;
        esperado.DAGEDISCRI = "01";
        QVERIFY(dage == esperado);
    }

    void sinFilaFalsoEnSilencio()
    {
        QVERIFY(InsertarREEF());
        RegistroAvisos avisos;
        T_clsDG dage;
        dage.DAGERAZSOCIAL = "sin cambios";
        // A missing row gives false without warnings and leaves the struct untouched. In the
        // second call TBBSRFPC is empty, because InsertarREEF only fills TBBSREEF.
        QVERIFY(!datos.Recuperar_Datos_REEF(NIF, "02", Referencia(), dage, bases->Contrasena()));
        QCOMPARE(Q(dage.DAGERAZSOCIAL), QStringLiteral("sin cambios"));
        T_clsPC peco;
        peco.PECONOMBRE = "sin cambios";
        QVERIFY(!datos.Recuperar_Datos_RFPC(NIF, "01", Referencia(), peco, bases->Contrasena()));
        QCOMPARE(Q(peco.PECONOMBRE), QStringLiteral("sin cambios"));
        QVERIFY(avisos.Avisos().empty());
    }

    void recuperarRFPC()
    {
        // The RFPC columns are bound in the same order as the PECO fields, so each field comes
        // back from its own column.
        const T_clsPC esperado{"B",      NIF,     "01",      "12345678",  "Z",         "Ane D'Urquijo", "Calle 1",
                               "01059",  "01001", "ane@ejemplo.example", "945000001", "945000002", "945000003"};
        QVERIFY(bases->Ejecutar(Referencia(),
                                "INSERT INTO TBBSRFPC (RFPCFJ, RFPCNIF, RFPCDISCRI, RFPCDNI, RFPCLETRA, RFPCNOMBRE,"
                                " RFPCDOM, RFPCMUN, RFPCCPOS, RFPCEMAIL, RFPCTFNO, RFPCTFNO2, RFPCFAX)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {esperado.PECOFJ, esperado.PECONIF, esperado.PECODISCRI, esperado.PECODNI,
                                 esperado.PECOLETRA, esperado.PECONOMBRE, esperado.PECODOM, esperado.PECOMUN,
                                 esperado.PECOCPOS, esperado.PECOEMAIL, esperado.PECOTFNO, esperado.PECOTFNO2,
                                 esperado.PECOFAX}));
        QVERIFY(bases->Ejecutar(Referencia(), "INSERT INTO TBBSRFPC (RFPCNIF, RFPCDISCRI) VALUES (?, ?)", {NIF, "02"}));
        RegistroAvisos avisos;
        T_clsPC peco;
        QVERIFY(datos.Recuperar_Datos_RFPC(NIF, "01", Referencia(), peco, bases->Contrasena()));
        QVERIFY(peco == esperado);

        // Null columns read as empty texts.
        QVERIFY(datos.Recuperar_Datos_RFPC(NIF, "02", Referencia(), peco, bases->Contrasena()));
        T_clsPC vacio;
        vacio.PECONIF = NIF;
        vacio.PECODISCRI = "02";
        QVERIFY(peco == vacio);
        QVERIFY(avisos.Avisos().empty());
    }

    void falloDeConexionAlLeer()
    {
        RegistroAvisos avisos;
        T_clsDG dage;
        dage.DAGERAZSOCIAL = "sin cambios";
        QVERIFY(!datos.Recuperar_Datos_REEF(NIF, "01", Ausente(), dage, bases->Contrasena()));
        QCOMPARE(Q(dage.DAGERAZSOCIAL), QStringLiteral("sin cambios"));
        T_clsPC peco;
        QVERIFY(!datos.Recuperar_Datos_RFPC(NIF, "01", Ausente(), peco, bases->Contrasena()));
        const QStringList mensajes = Mensajes(avisos);
        // Two warnings per failed call: for each, the second has the fixed text checked here.
        QCOMPARE(mensajes.size(), 4);
        QCOMPARE(mensajes[1], QStringLiteral("No se ha podido recuperar los datos de la entidad"));
        QCOMPARE(mensajes[3], QStringLiteral("No se ha podido recuperar los datos de la entidad"));
    }

    void grabarNuevaEntidadEnElRegistro()
    {
        T_clsDG dage;
        dage.DAGEFJ = "B";
        dage.DAGEFJE = "1";
        dage.DAGENIF = NIF;
        dage.DAGEDISCRI = "ZA";
        // DAGEDISMC and both addresses are set only to show that the write ignores them.
        dage.DAGEDISMC = "no se usa";
        dage.DAGERAZSOCIAL = "Nueva D'Ejemplo";
        dage.DAGEDEPARTAMENTO = "";
        dage.DAGEDOMSOCIAL = "no se graba";
        dage.DAGEDOMFISCAL = "no se graba";
        RegistroAvisos avisos;
        QVERIFY(datos.Grabar_Datos_Nuevos_REEF(NIF, "ZA", Referencia(), dage, bases->Contrasena()));
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Referencia(), "SELECT * FROM TBBSREEF");
        QCOMPARE(filas.size(), size_t(1));
        const auto& fila = filas.front();
        // DAGENREF was left at its default, so REEFNEXP is written as 0.
        QCOMPARE(fila[0], Valor(0));  // REEFNEXP
        QCOMPARE(Q(fila[1].Texto()), QStringLiteral("B"));
        QCOMPARE(Q(fila[2].Texto()), QStringLiteral("1"));
        QCOMPARE(Q(fila[3].Texto()), Q(NIF));
        QCOMPARE(Q(fila[4].Texto()), QStringLiteral("ZA"));
        QCOMPARE(Q(fila[5].Texto()), QStringLiteral("ZA"));  // REEFDISMC: the discriminant
        QCOMPARE(Q(fila[6].Texto()), QStringLiteral("Nueva D'Ejemplo"));
        QCOMPARE(fila[7], Valor(""));  // an empty department is the empty text
        // From the ninth column on (the social address onwards) every column stays NULL although
        // both addresses were filled; FilaREEF()[i].first names the column that fails.
        for (size_t i = 8; i < fila.size(); ++i)
            QVERIFY2(fila[i].EsNulo(), FilaREEF()[i].first);

        // The identification screens find it among the register's entities.
        QCOMPARE(Columna1(*bases, Referencia(), "SELECT REEFDISCRI FROM TBBSREEF WHERE REEFRAZSOCIAL = ?",
                          {"Nueva D'Ejemplo"}),
                 QStringList{"ZA"});
    }

    void grabarEnFilaExistenteConservaDirecciones()
    {
        QVERIFY(InsertarREEF());
        T_clsDG dage;
        dage.DAGEFJ = "C";
        dage.DAGEFJE = "";
        dage.DAGENIF = NIF;
        dage.DAGEDISCRI = "01";
        // Writing to discriminant 01, which already has a row, must update that row: the test
        // expects a single row afterwards.
        dage.DAGENREF = 77;
        dage.DAGERAZSOCIAL = "Nombre nuevo";
        dage.DAGEDEPARTAMENTO = "Depto nuevo";
        RegistroAvisos avisos;
        QVERIFY(datos.Grabar_Datos_Nuevos_REEF(NIF, "01", Referencia(), dage, bases->Contrasena()));
        QVERIFY(avisos.Avisos().empty());

        const auto filas = Leer(*bases, Referencia(), "SELECT * FROM TBBSREEF");
        QCOMPARE(filas.size(), size_t(1));
        const auto& fila = filas.front();
        // The first eight columns take the new values: 77 in REEFNEXP, an empty FJE stored as the
        // empty text, and REEFDISMC set to the discriminant. Every later column must still hold
        // its FilaREEF value.
        const std::vector<Valor> cambiados{77, "C", "", NIF, "01", "01", "Nombre nuevo", "Depto nuevo"};
        for (size_t i = 0; i < fila.size(); ++i)
            QVERIFY2(fila[i] == (i < cambiados.size() ? cambiados[i] : FilaREEF()[i].second), FilaREEF()[i].first);
    }

    void grabarRechazadoSeComunica()
    {
        // The trigger aborts every insert with the message 'registro bloqueado', which must reach
        // the user as a single Simple warning, and no row may be left behind.
        QVERIFY(bases->Ejecutar(Referencia(),
                                "CREATE TRIGGER BLOQUEO BEFORE INSERT ON TBBSREEF"
                                " BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END"));
        T_clsDG dage;
        dage.DAGENIF = NIF;
        dage.DAGEDISCRI = "ZA";
        RegistroAvisos avisos;
        QVERIFY(!datos.Grabar_Datos_Nuevos_REEF(NIF, "ZA", Referencia(), dage, bases->Contrasena()));
        QCOMPARE(Mensajes(avisos), QStringList{"registro bloqueado"});
        QCOMPARE(avisos.Avisos().front().tipo, TipoAviso::Simple);
        QCOMPARE(Valor1(*bases, Referencia(), "SELECT count(*) FROM TBBSREEF").Entero(), 0);

        // Without the file: the helper's message only.
        avisos.Limpiar();
        // Without the file the failure gives exactly one warning, of type Critico.
        QVERIFY(!datos.Grabar_Datos_Nuevos_REEF(NIF, "ZA", Ausente(), dage, bases->Contrasena()));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos().front().tipo, TipoAviso::Critico);
    }

    void borrar()
    {
        QVERIFY(InsertarREEF());
        // Three rows for NIF: 01 from FilaREEF, then ZA and ZB with only keys. Only ZA must go.
        QVERIFY(bases->Ejecutar(Referencia(), "INSERT INTO TBBSREEF (REEFNIF, REEFDISCRI) VALUES (?, ?), (?, ?)",
                                {NIF, "ZA", NIF, "ZB"}));
        RegistroAvisos avisos;
        QVERIFY(datos.Borrar_Datos_Nuevos_REEF(NIF, "ZA", Referencia(), bases->Contrasena()));
        QCOMPARE(Columna1(*bases, Referencia(), "SELECT REEFDISCRI FROM TBBSREEF ORDER BY REEFDISCRI"),
                 (QStringList{"01", "ZB"}));
        // Nothing to delete is no failure.
        QVERIFY(datos.Borrar_Datos_Nuevos_REEF(NIF, "ZA", Referencia(), bases->Contrasena()));
        QVERIFY(avisos.Avisos().empty());

        // ZB survives this failed call, so it is still there for the trigger test below.
        QVERIFY(!datos.Borrar_Datos_Nuevos_REEF(NIF, "ZB", Ausente(), bases->Contrasena()));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos().front().tipo, TipoAviso::Critico);

        // A refused deletion answers false and says why.
        QVERIFY(bases->Ejecutar(Referencia(),
                                "CREATE TRIGGER BLOQUEO BEFORE DELETE ON TBBSREEF"
                                " BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END"));
        avisos.Limpiar();
        QVERIFY(!datos.Borrar_Datos_Nuevos_REEF(NIF, "ZB", Referencia(), bases->Contrasena()));
        QCOMPARE(Mensajes(avisos), QStringList{"registro bloqueado"});
        // The refused deletion leaves both remaining rows, 01 and ZB, in place.
        QCOMPARE(Valor1(*bases, Referencia(), "SELECT count(*) FROM TBBSREEF").Entero(), 2);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PruebaRegistro)
#include "tst_clstarvo_registro.moc"
