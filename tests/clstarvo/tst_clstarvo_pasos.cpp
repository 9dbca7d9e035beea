// What the data wizard's steps read through the library: the completeness
// check, the searches of the lookups and the lists with columns of their
// own, on real encrypted databases.

#include <QtTest>

#include <memory>

#include "ApoyoTARVO.h"
#include "tarvolib/clsTARVO.h"

namespace {

// Tests what clsTARVO returns to the data wizard, on real encrypted databases built by
// BasesPrueba: the completeness check and its stored flag, the CNAE93 and municipality searches,
// the representatives' lists and the bank account lookup. Each test seeds rows with
// bases->Ejecutar, calls one clsTARVO method with a database path and bases->Contrasena(), and
// compares the returned flags, FilasLista or struct. RegistroAvisos is read after those calls: it
// must be empty on success and hold warnings when a query fails. The NIF keeps its leading space
// and is always bound as a parameter, so stored rows match the NIF passed to the methods.
const std::string NIF = " B1234567";

// The codes (first column) of a list, in its order.
QStringList Codigos(const FilasLista& lista, int columna = 0)
{
    // Reads one column of every row as text in list order, so the comparisons check order as well
    // as membership; an empty list gives an empty QStringList.
    QStringList codigos;
    for (size_t f = 0; f < lista.filas.Contar(); ++f)
        codigos << Q(lista.filas.Leer(f, columna).Texto());
    return codigos;
}

}  // namespace

// Qt Test runs every test function on this one object, so datos is shared by all of them; only the
// databases are rebuilt for each test.
class PruebaPasos : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases;
    clsTARVO datos;

    // Both paths come from bases, so they are only usable between init and cleanup.
    std::string Trabajo() const { return bases->Trabajo(); }
    std::string Auxiliar() const { return bases->Auxiliar(); }

    // Entity ZA complete in every area, and entity ZB with nothing but its
    // general data (whose rows must never count for ZA).
    bool Entidad_Completa()
    {
        // NIF is the only bound value: statements using ?1 reuse it in several rows, those with a
        // single ? take it once. The && chain stops at the first failed insert, so the caller's
        // QVERIFY fails rather than checking a half-seeded entity. ZB gets general data, a
        // representative and an activity, all with blank fields; a check that ignored the
        // discriminant would therefore see blanks and report ZA as incomplete.
        const auto trabajo = [&](const std::string& sql) { return bases->Ejecutar(Trabajo(), sql, {NIF}); };
        // DAGEDATOSCOR starts at 0 for ZA, so reading it as true later proves that
        // Validar_Completitud wrote it.
        return trabajo("INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGEDOMSOCIAL, DAGEMUNSOCIAL, "
                       "DAGECPOSSOCIAL, DAGETFNOSOCIAL, DAGEDOMFISCAL, DAGEMUNFISCAL, DAGECPOSFISCAL, DAGETFNOFISCAL, "
                       "DAGEDATOSCOR) VALUES ('B', ?1, 'ZA', 'Kale 1', '48020', '48001', '944000001', 'Plaza 2', "
                       "'20069', '20001', '943000001', 0), ('B', ?1, 'ZB', '', '', '', '', '', '', '', '', 0)")
               && trabajo("INSERT INTO TBBSPECO (PECOFJ, PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE, "
                          "PECODOM, PECOMUN, PECOCPOS, PECOTFNO) VALUES ('B', ?, 'ZA', '12345678', 'Z', 'ANE', "
                          "'Calle 3', '01059', '01001', '945000001')")
               && trabajo("INSERT INTO TBBSREPR VALUES ('B', ?1, 'ZA', '87654321', 'X', 'JON', '02'), "
                          "('B', ?1, 'ZB', '11111111', '', '', '')")
               && trabajo("INSERT INTO TBBSCNAE VALUES ('B', ?1, 'ZA', '287', 'OBRAS', 0), "
                          "('B', ?1, 'ZB', '288', '', 0)")
               && trabajo("INSERT INTO TBBSCUBA VALUES ('B', ?, 'ZA', 1, '2095', '0214', '12', '0600183472', 1, 1)");
    }

private slots:
    void init()
    {
        // Qt Test calls init before every data row, so rows inserted by one case never reach the
        // next; QVERIFY2 shows BasesPrueba's error text when building fails.
        bases = std::make_unique<BasesPrueba>();
        QVERIFY2(bases->Valida(), bases->Error().c_str());
    }
    void cleanup() { bases.reset(); }

    // Each area of the check answers for the entity's own rows only; Null
    // and the empty text are both empty.
    void completitud_data()
    {
        // cambio is SQL run once the complete entity is seeded; falta names the one field of
        // T_clsCompletitud expected false, and an empty falta means all fields must hold.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("falta");  // the answer that no longer holds, or nothing
        QTest::newRow("completa") << "" << "";
        // Deletes ZA's activities only; ZB's remaining row must not make actividades true.
        QTest::newRow("sin actividades") << "DELETE FROM TBBSCNAE WHERE CNAEDISCRI = 'ZA'" << "actividades";
        QTest::newRow("actividad sin descripcion (nula)")
            << "UPDATE TBBSCNAE SET CNAEDESC = NULL WHERE CNAEDISCRI = 'ZA'" << "actividadesDescritas";
        QTest::newRow("actividad sin descripcion (vacia)")
            << "INSERT INTO TBBSCNAE VALUES ('B', ?, 'ZA', '289', '', 0)" << "actividadesDescritas";
        QTest::newRow("domicilio social sin telefono")
            << "UPDATE TBBSDAGE SET DAGETFNOSOCIAL = NULL WHERE DAGEDISCRI = 'ZA'" << "domicilioSocial";
        QTest::newRow("domicilio fiscal sin codigo postal")
            << "UPDATE TBBSDAGE SET DAGECPOSFISCAL = '' WHERE DAGEDISCRI = 'ZA'" << "domicilioFiscal";
        QTest::newRow("sin cuentas") << "DELETE FROM TBBSCUBA" << "cuentas";
        // A withdrawn account still counts: every area holds.
        QTest::newRow("cuenta retirada") << "UPDATE TBBSCUBA SET CUBAACT = 0" << "";
        QTest::newRow("contacto sin letra") << "UPDATE TBBSPECO SET PECOLETRA = ''" << "personaContacto";
        // Deleting the contact row leaves every area true, unlike a row with an empty letter.
        QTest::newRow("sin fila de contacto") << "DELETE FROM TBBSPECO" << "";
        QTest::newRow("sin representantes") << "DELETE FROM TBBSREPR WHERE REPRDISCRI = 'ZA'" << "representantes";
        QTest::newRow("representante sin tipo")
            << "UPDATE TBBSREPR SET REPRTIRE = NULL WHERE REPRDISCRI = 'ZA'" << "representantesCompletos";
        // A question that cannot be asked holds nothing; the others answer.
        QTest::newRow("sin tabla de cuentas") << "DROP TABLE TBBSCUBA" << "cuentas";
    }

    void completitud()
    {
        // When cambio contains '?', NIF is bound as its only parameter; otherwise it runs without
        // parameters.
        QFETCH(QString, cambio);
        QFETCH(QString, falta);
        QVERIFY(Entidad_Completa());
        if (!cambio.isEmpty())
            QVERIFY(bases->Ejecutar(Trabajo(), cambio.toStdString(),
                                    cambio.contains(u'?') ? std::vector<Valor>{NIF} : std::vector<Valor>{}));
        RegistroAvisos avisos;
        T_clsCompletitud c;
        QVERIFY(datos.Comprobar_Completitud(NIF, "ZA", Trabajo(), c, bases->Contrasena()));
        // Checked one by one so a failure names the area: exactly the one named in falta is false
        // and all others are true.
        const std::vector<std::pair<QString, bool>> respuestas{
            {"actividades", c.actividades},       {"actividadesDescritas", c.actividadesDescritas},
            {"domicilioSocial", c.domicilioSocial}, {"domicilioFiscal", c.domicilioFiscal},
            {"cuentas", c.cuentas},               {"personaContacto", c.personaContacto},
            {"representantes", c.representantes}, {"representantesCompletos", c.representantesCompletos}};
        for (const auto& [nombre, holds] : respuestas)
            QVERIFY2(holds == (nombre != falta), qPrintable(nombre));
        QCOMPARE(c.Completa(), falta.isEmpty());
        // Only the DROP row makes a query fail, and it is the only row expected to raise warnings.
        const bool fallida = cambio.startsWith(QLatin1String("DROP"));
        QCOMPARE(avisos.Avisos().empty(), !fallida);
        // Cleared so the later check counts only the warnings raised by Validar_Completitud.
        avisos.Limpiar();

        // Stored as found; when it is stored already, the check takes no
        // write lock: it goes through while another user holds one.
        QVERIFY(datos.Validar_Completitud(NIF, "ZA", Trabajo(), c, bases->Contrasena()));
        const auto marca = [&] {
            // Reads the flag back from ZA's own general data row.
            return Valor1(*bases, Trabajo(), "SELECT DAGEDATOSCOR FROM TBBSDAGE WHERE DAGEDISCRI = 'ZA'").Booleano();
        };
        QCOMPARE(marca(), falta.isEmpty());
        clsAdo05 ado;
        ConexionADO otro;
        QVERIFY(ado.ConectaADO(otro, Trabajo(), bases->Contrasena()));
        // In incomplete rows the flag is still 0 as seeded, and in complete rows the first
        // Validar_Completitud has already written 1, so in both cases the call made while the lock
        // is held finds the flag already stored.
        QVERIFY(otro->Ejecutar("BEGIN IMMEDIATE"));
        QVERIFY(datos.Validar_Completitud(NIF, "ZA", Trabajo(), c, bases->Contrasena()));
        QVERIFY(otro->Ejecutar("ROLLBACK"));
        ado.DesConectaADO(otro);
        QCOMPARE(avisos.Avisos().empty(), !fallida);
        QCOMPARE(marca(), falta.isEmpty());
    }

    // Without the database every answer is false and nothing is stored.
    void completitudSinBase()
    {
        RegistroAvisos avisos;
        T_clsCompletitud c;
        // Set true first, so equality with a default T_clsCompletitud shows that the failed check
        // resets every field to false.
        c.cuentas = true;
        const std::string ausente = bases->Carpeta() + "NOEXISTE.db";
        QVERIFY(!datos.Comprobar_Completitud(NIF, "ZA", ausente, c, bases->Contrasena()));
        QVERIFY(c == T_clsCompletitud{});
        QVERIFY(!datos.Validar_Completitud(NIF, "ZA", ausente, c, bases->Contrasena()));
        QVERIFY(!avisos.Avisos().empty());
        // Neither call creates the missing file.
        QVERIFY(!QFileInfo::exists(Q(ausente)));
    }

    // The text is looked for in the description of the language asked, as
    // it stands (case and accents ignored, its own wildcards none), among
    // the codes offered; the list is ordered by that description, then code.
    void buscarCNAE93_data()
    {
        // Ordering worked from the seed: in Spanish the descriptions sort Energía eólica (101),
        // Energía solar (104), Interés (102), Juego (103), Prueba (106), Saxbe (108); in Basque Cd
        // proba (106), Eguzki (104), Finkoa (102), Haize (101), Jokoa (103), Saxbe eus (108).
        // Codes 105 and 107 have an empty or NULL CNAE93D1 and never appear.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("castellano");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("todo en castellano") << "" << true << QStringList{"101", "104", "102", "103", "106", "108"};
        QTest::newRow("todo en euskera") << "" << false << QStringList{"106", "104", "102", "101", "103", "108"};
        QTest::newRow("sin acentos") << "energia" << true << QStringList{"101", "104"};
        QTest::newRow("mayusculas y acentos") << "ENERGÍA" << true << QStringList{"101", "104"};
        QTest::newRow("castellano") << "eolica" << true << QStringList{"101"};
        QTest::newRow("no en la otra lengua") << "eolica" << false << QStringList{};
        QTest::newRow("euskera") << "energia" << false << QStringList{"104", "101"};
        QTest::newRow("tanto por ciento literal") << "10%" << true << QStringList{"102"};
        // % is literal: no description contains the text 1%0.
        QTest::newRow("tanto por ciento no comodin") << "1%0" << true << QStringList{};
        // _ is literal here: only 'Juego a_b' matches.
        QTest::newRow("subrayado no comodin") << "a_b" << true << QStringList{"103"};
        QTest::newRow("barra literal") << "c\\d" << true << QStringList{"106"};
        // Pesca only appears in rows 105 and 107, and neither is offered.
        QTest::newRow("sin ofrecer") << "pesca" << true << QStringList{};
    }

    void buscarCNAE93()
    {
        QFETCH(QString, texto);
        QFETCH(bool, castellano);
        QFETCH(QStringList, codigos);
        // The backslash in 'Prueba c\\d' reaches SQLite as one character, and the search text c\\d
        // contains that same single backslash.
        QVERIFY(bases->Ejecutar(Auxiliar(),
                                "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                                "('104', 'Energía solar', 'Eguzki-ENERGIA', 'X'), "
                                "('101', 'Energía eólica', 'Haize-energia', 'X'), "
                                "('102', 'Interés del 10% fijo', 'Finkoa 10%', 'X'), "
                                "('103', 'Juego a_b', 'Jokoa', 'X'), "
                                "('105', 'Pesca', 'Arrantza', ''), "
                                "('107', 'Pesca de altura', 'Itsas arrantza', NULL), "
                                "('106', 'Prueba c\\d', 'Cd proba', 'X'), "
                                "('108', 'Saxbe', 'Saxbe eus', 'X')"));
        RegistroAvisos avisos;
        FilasLista lista;
        QVERIFY(datos.Buscar_CNAE93(texto.toStdString(), castellano, Auxiliar(), lista, bases->Contrasena()));
        QCOMPARE(Codigos(lista), codigos);
        // Three columns: the code in column 0, then the description in the language asked, then
        // the one in the other language.
        QCOMPARE(lista.columnas.size(), size_t(3));
        QCOMPARE(Q(lista.columnas[1]), castellano ? QStringLiteral("CNAE93DG") : QStringLiteral("CNAE93DE"));
        QCOMPARE(Q(lista.columnas[2]), castellano ? QStringLiteral("CNAE93DE") : QStringLiteral("CNAE93DG"));
        QVERIFY(avisos.Avisos().empty());
    }

    // Both texts as typed (their own % and _ keep their meaning), an empty
    // one asking nothing; by province, then name, case and accents ignored.
    void buscarMunicipios_data()
    {
        // Ordering worked from the seed: Araba/Álava and ARABA/ALAVA compare equal, so Amurrio
        // (01002) comes before Vitoria-Gasteiz (01059); then the two Bizkaia spellings give Abanto
        // (48001) before Bilbao (48020); Gipuzkoa's Donostia (20069) comes last.
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("todos") << "" << "" << QStringList{"01002", "01059", "48001", "48020", "20069"};
        QTest::newRow("por nombre") << "bil" << "" << QStringList{"48020"};
        QTest::newRow("por provincia sin acento") << "" << "alava" << QStringList{"01002", "01059"};
        QTest::newRow("ambos") << "a" << "araba" << QStringList{"01002", "01059"};
        // _ matches one character here: 'a_a' matches the 'Aba' of Abanto and nothing else.
        QTest::newRow("comodin") << "a_a" << "" << QStringList{"48001"};
        QTest::newRow("nada") << "zz" << "" << QStringList{};
    }

    void buscarMunicipios()
    {
        QFETCH(QString, municipio);
        QFETCH(QString, provincia);
        QFETCH(QStringList, codigos);
        QVERIFY(bases->Ejecutar(Auxiliar(), "INSERT INTO TBBSMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES "
                                            "('48020', 'Bilbao', 'Bizkaia'), ('48001', 'Abanto', 'bizkaia'), "
                                            "('01059', 'Vitoria-Gasteiz', 'Araba/Álava'), "
                                            "('01002', 'Amurrio', 'ARABA/ALAVA'), ('20069', 'Donostia', 'Gipuzkoa')"));
        FilasLista lista;
        QVERIFY(datos.Buscar_Municipios(municipio.toStdString(), provincia.toStdString(), Auxiliar(), lista,
                                        bases->Contrasena()));
        // The code is the third column (index 2), after name and province.
        QCOMPARE(Codigos(lista, 2), codigos);
        QCOMPARE(lista.columnas, (std::vector<std::string>{"MUNIMUNI", "MUNIPROV", "MUNICINE"}));
    }

    // The representatives' list marks the incomplete ones and shows a
    // missing type as the empty text.
    void leerRepresentantes()
    {
        // DNI 1 is complete; DNI 2 has a NULL letter, DNI 3 an empty name and DNI 4 a NULL type;
        // DNI 5 belongs to ZB and must not appear.
        QVERIFY(bases->Ejecutar(Trabajo(),
                                "INSERT INTO TBBSREPR VALUES ('B', ?1, 'ZA', '1', 'X', 'ANE', '01'), "
                                "('B', ?1, 'ZA', '2', NULL, 'JON', '01'), ('B', ?1, 'ZA', '3', 'Y', '', '02'), "
                                "('B', ?1, 'ZA', '4', 'Z', 'MIKEL', NULL), ('B', ?1, 'ZB', '5', 'W', 'IKER', '01')",
                                {NIF}));
        FilasLista lista;
        QVERIFY(datos.Leer_Representantes(NIF, "ZA", Trabajo(), lista, bases->Contrasena()));
        QCOMPARE(lista.columnas.back(), std::string("REPRINCOMPLETO"));
        QCOMPARE(Codigos(lista, 3), (QStringList{"1", "2", "3", "4"}));
        // REPRINCOMPLETO, column 7, is 0 for the complete row and 1 for each of the other three.
        QCOMPARE(Codigos(lista, 7), (QStringList{"0", "1", "1", "1"}));
        // Row index 3 is DNI 4, whose type was stored as NULL; the list holds a non-null value
        // there.
        QVERIFY(!lista.filas.Leer(3, 6).EsNulo());
        QCOMPARE(Codigos(lista, 6), (QStringList{"01", "01", "02", ""}));

        // Chosen from, by DNI.
        QVERIFY(bases->Ejecutar(Trabajo(), "INSERT INTO TBBSREPR VALUES ('B', ?, 'ZA', '0', 'Q', 'UNAI', '01')", {NIF}));
        QVERIFY(datos.Leer_Representantes_Por_DNI(NIF, "ZA", Trabajo(), lista, bases->Contrasena()));
        QCOMPARE(Codigos(lista, 1), (QStringList{"0", "1", "2", "3", "4"}));
    }

    // An account found by its four codes, active or withdrawn, gives its
    // number and validated flag.
    void buscarCuenta()
    {
        // ZA's account is number 7; the account with the second set of codes exists only under ZB.
        QVERIFY(bases->Ejecutar(Trabajo(),
                                "INSERT INTO TBBSCUBA VALUES ('B', ?1, 'ZA', 7, '2095', '0214', '12', '0600183472', 1, 0), "
                                "('B', ?1, 'ZB', 2, '2100', '0001', '00', '0000000001', 0, 1)",
                                {NIF}));
        T_clsCUBA cuenta;
        cuenta.CUBACEF = "2095";
        cuenta.CUBACS = "0214";
        cuenta.CUBADIGC = "12";
        cuenta.CUBANCB = "0600183472";
        // true means found: CUBANCU and CUBACGAS are filled from ZA's row.
        QCOMPARE(datos.Buscar_Cuenta_Bancaria(NIF, "ZA", Trabajo(), cuenta, bases->Contrasena()), std::optional(true));
        QCOMPARE(cuenta.CUBANCU, 7);
        QVERIFY(cuenta.CUBACGAS);
        cuenta = T_clsCUBA{};
        cuenta.CUBACEF = "2100";
        cuenta.CUBACS = "0001";
        cuenta.CUBADIGC = "00";
        cuenta.CUBANCB = "0000000001";
        // Searched as ZA, ZB's account is not found: the answer is false and CUBANCU keeps the
        // default 0 of the reset struct.
        QCOMPARE(datos.Buscar_Cuenta_Bancaria(NIF, "ZA", Trabajo(), cuenta, bases->Contrasena()), std::optional(false));
        QCOMPARE(cuenta.CUBANCU, 0);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PruebaPasos)
#include "tst_clstarvo_pasos.moc"
