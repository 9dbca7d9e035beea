// The tables of the database files, the cascade of an entity's rows, the
// documents query and the text comparison available to queries.

#include <QtTest>

#include "Apoyo.h"
#include "setup/Instalacion.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Sesion opens a connection to one database file when constructed and closes it when destroyed, so
// the connection is closed even when a QCOMPARE leaves a test early. Consulta, Columna and Numero
// all share the single recordset `filas`, so a reference returned by one call reads the next
// query's rows once another call runs.
struct Sesion {
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;

    // The result of ConectaADO is not checked here. conendoc connects by hand and verifies the
    // connection with QVERIFY.
    Sesion(const std::string& base, const std::string& contrasena) { ado.ConectaADO(conexion, base, contrasena); }
    // Disconnects the connection the constructor opened, whatever the test did with it in between.
    ~Sesion() { ado.DesConectaADO(conexion); }

    // Runs sql with `valores` bound in order and returns the shared recordset. On failure it only
    // prints a warning with the statement and still returns `filas`, so the test fails on the
    // comparisons that follow.
    RecordsetADO& Consulta(const std::string& sql, const std::vector<Valor>& valores = {})
    {
        if (!ado.RsADO(filas, conexion, sql, valores))
            qWarning("query failed: %s", sql.c_str());
        return filas;
    }

    // Collects the first column of every row as text, from the first row to the end. For example,
    // rows 'Z' and 'za' give {"Z", "za"}.
    std::vector<std::string> Columna(const std::string& sql, const std::vector<Valor>& valores = {})
    {
        std::vector<std::string> valoresLeidos;
        auto& rs = Consulta(sql, valores);
        for (rs->MoveFirst(); rs && !rs->Eof(); rs->MoveNext())
            valoresLeidos.push_back(rs->Campo(0).Texto());
        return valoresLeidos;
    }

    // Reads the first column of the current row as an integer. It suits single-value queries such
    // as count(*) or a comparison that yields 0 or 1.
    long long Numero(const std::string& sql, const std::vector<Valor>& valores = {})
    {
        return Consulta(sql, valores)->Campo(0).Entero();
    }
};

// Joins the parts with single spaces, so {"Z", "za", "ZB"} becomes "Z za ZB", the form the
// expected strings are written in. An empty vector gives an empty string.
QString Unir(const std::vector<std::string>& partes)
{
    QStringList lista;
    for (const auto& p : partes)
        lista << QString::fromStdString(p);
    return lista.join(' ');
}

}  // namespace

// Every test function runs against fresh databases: init makes a new BasesPrueba before each
// function and each data row, and cleanup deletes it. Rows inserted by one test are therefore
// never seen by the next.
class TstEsquema : public QObject {
    Q_OBJECT

    BasesPrueba* bases_ = nullptr;

private slots:
    // The test stops here, with BasesPrueba's own error text, when its databases could not be
    // made.
    void init()
    {
        bases_ = new BasesPrueba();
        QVERIFY2(bases_->Valida(), bases_->Error().c_str());
    }
    void cleanup() { delete bases_; }

    // Each row gives the database that holds the table, its columns in declared order and its
    // primary key columns in key order. Column lists and keys are written as space-separated
    // names, and an empty key means no column is part of a primary key.
    void tablasYColumnas_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columnas");
        QTest::addColumn<QString>("clave");

        // T, R and A index both `rutas` and `tipos` in tablasYColumnas, so their values must
        // follow the order of those arrays.
        const int T = 0, R = 1, A = 2;
        QTest::newRow("CONFIGURA") << T << "CONFIGURA" << "USUARIO IDIOMA NEGRITA" << "USUARIO";
        QTest::newRow("TBBSDAGE") << T << "TBBSDAGE"
            << "DAGEFJ DAGEFJE DAGENIF DAGEDISCRI DAGEDISMC DAGENREF DAGERAZSOCIAL DAGEDEPARTAMENTO DAGEDOMSOCIAL "
               "DAGEMUNSOCIAL DAGECPOSSOCIAL DAGEWEBSOCIAL DAGEEMAILSOCIAL DAGETFNOSOCIAL DAGETFNOSOCIAL2 DAGEFAXSOCIAL "
               "DAGEDOMFISCAL DAGEMUNFISCAL DAGECPOSFISCAL DAGEEMAILFISCAL DAGETFNOFISCAL DAGETFNOFISCAL2 DAGEFAXFISCAL "
               "DAGEDATOSCOR"
            << "DAGENIF DAGEDISCRI";
        QTest::newRow("TBBSPECO") << T << "TBBSPECO"
            << "PECOFJ PECONIF PECODISCRI PECODNI PECOLETRA PECONOMBRE PECODOM PECOMUN PECOCPOS PECOEMAIL PECOTFNO "
               "PECOTFNO2 PECOFAX"
            << "PECONIF PECODISCRI";
        QTest::newRow("TBBSREPR") << T << "TBBSREPR" << "REPRFJ REPRNIF REPRDISCRI REPRDNI REPRLETRA REPRNOMBRE REPRTIRE"
                                  << "REPRNIF REPRDISCRI REPRDNI";
        QTest::newRow("TBBSCNAE") << T << "TBBSCNAE" << "CNAEFJ CNAENIF CNAEDISCRI CNAECOD CNAEDESC CNAEREEF"
                                  << "CNAENIF CNAEDISCRI CNAECOD";
        QTest::newRow("TBBSCUBA") << T << "TBBSCUBA"
            << "CUBAFJ CUBANIF CUBADISCRI CUBANCU CUBACEF CUBACS CUBADIGC CUBANCB CUBACGAS CUBAACT"
            << "CUBANIF CUBADISCRI CUBANCU";
        QTest::newRow("TBBSDOCU") << T << "TBBSDOCU" << "DOCUFJ DOCUNIF DOCUDISCRI DOCUCODDOC DOCUENTREGADO"
                                  << "DOCUNIF DOCUDISCRI DOCUCODDOC";
        QTest::newRow("TBBSREEF") << R << "TBBSREEF"
            << "REEFNEXP REEFFJ REEFFJE REEFNIF REEFDISCRI REEFDISMC REEFRAZSOCIAL REEFDEPARTAMENTO REEFDOMSOCIAL "
               "REEFMUNSOCIAL REEFCPOSSOCIAL REEFWEBSOCIAL REEFEMAILSOCIAL REEFTFNOSOCIAL REEFTFNOSOCIAL2 REEFFAXSOCIAL "
               "REEFDOMFISCAL REEFMUNFISCAL REEFCPOSFISCAL REEFWEBFISCAL REEFEMAILFISCAL REEFTFNOFISCAL REEFTFNOFISCAL2 "
               "REEFFAXFISCAL"
            << "REEFNIF REEFDISCRI";
        QTest::newRow("TBBSRFPC") << R << "TBBSRFPC"
            << "RFPCFJ RFPCNIF RFPCDISCRI RFPCDNI RFPCLETRA RFPCNOMBRE RFPCDOM RFPCMUN RFPCCPOS RFPCEMAIL RFPCTFNO "
               "RFPCTFNO2 RFPCFAX"
            << "RFPCNIF RFPCDISCRI";
        QTest::newRow("TBBSRFRE") << R << "TBBSRFRE" << "RFREFJ RFRENIF RFREDISCRI RFREDNI RFRELETRA RFRENOMBRE RFRETIRE"
                                  << "RFRENIF RFREDISCRI RFREDNI";
        QTest::newRow("TBBSRFCN") << R << "TBBSRFCN" << "RFCNFJ RFCNNIF RFCNDISCRI RFCNCOD RFCNDESC RFCNREEF"
                                  << "RFCNNIF RFCNDISCRI RFCNCOD";
        QTest::newRow("TBBSRFCB") << R << "TBBSRFCB"
            << "RFCBFJ RFCBNIF RFCBDISCRI RFCBNCU RFCBCEF RFCBCS RFCBDIGC RFCBNCB" << "RFCBNIF RFCBDISCRI RFCBNCU";
        QTest::newRow("CONFORJUR") << A << "CONFORJUR" << "ID_LETRA DESC_C DESC_E" << "ID_LETRA";
        QTest::newRow("TBBSFJES") << A << "TBBSFJES" << "ID_LETRA ID_SUBT DESC_C DESC_E COD_FJ" << "ID_LETRA ID_SUBT";
        QTest::newRow("TBBSMUNI") << A << "TBBSMUNI" << "MUNICINE MUNIMUNI MUNIPROV" << "MUNICINE";
        QTest::newRow("TBBSCNAE93") << A << "TBBSCNAE93" << "ID_CNAE93 CNAE93DG CNAE93DE CNAE93D1" << "ID_CNAE93";
        QTest::newRow("TBBSBANCOS") << A << "TBBSBANCOS"
            << "COD_BANCO NOMBRE NOMBRE_CORTO DOMICILIO COD_POSTAL POBLACION FECHA_ALTA FECHA_BAJA COD_SUCESORA"
            << "COD_BANCO";
        QTest::newRow("TBBSTIPRE") << A << "TBBSTIPRE" << "COD_TIP DESC_C DESC_E" << "COD_TIP";
        // CONDOCU expects an empty key: no column reports a pk above zero, so the joined key list
        // is "".
        QTest::newRow("CONDOCU") << A << "CONDOCU" << "FJ FJE ID_DOCU" << "";
    }

    void tablasYColumnas()
    {
        QFETCH(int, base);
        QFETCH(QString, tabla);
        QFETCH(QString, columnas);
        QFETCH(QString, clave);
        // Same order as T, R, A: index 0 is the work file, 1 the reference file, 2 the auxiliary
        // file.
        const std::string rutas[] = {bases_->Trabajo(), bases_->Referencia(), bases_->Auxiliar()};
        Sesion s(rutas[base], bases_->Contrasena());
        // The table name comes from the rows above, never from outside.
        auto& info = s.Consulta("PRAGMA table_info(\"" + tabla.toStdString() + "\")");
        QStringList nombres, claves;
        std::vector<std::pair<int, QString>> enClave;
        // table_info returns one row per column in declaration order, so `nombres` keeps the
        // table's own column order.
        for (info->MoveFirst(); !info->Eof(); info->MoveNext()) {
            const QString nombre = QString::fromStdString(info->Campo("name").Texto());
            nombres << nombre;
            // A column whose name ends in one of these suffixes, or is exactly NEGRITA, must be
            // declared BOOLEAN. The types of the other columns are not checked.
            if (nombre.endsWith("REEF") || nombre.endsWith("CGAS") || nombre.endsWith("ACT") || nombre == "NEGRITA"
                || nombre.endsWith("ENTREGADO") || nombre.endsWith("DATOSCOR"))
                QCOMPARE(QString::fromStdString(info->Campo("type").Texto()), QStringLiteral("BOOLEAN"));
            // pk is 0 for a column outside the primary key and otherwise its 1-based position in
            // the key. That position is kept for sorting.
            if (info->Campo("pk").Entero() > 0)
                enClave.emplace_back(static_cast<int>(info->Campo("pk").Entero()), nombre);
        }
        // Sorting the pairs by position puts the key columns in key order rather than in the order
        // table_info lists them.
        std::sort(enClave.begin(), enClave.end());
        for (const auto& [orden, nombre] : enClave)
            claves << nombre;
        QCOMPARE(nombres.join(' '), columnas);
        QCOMPARE(claves.join(' '), clave);
        // What writes whole rows reads the same columns from the library.
        const TipoBase tipos[] = {TipoBase::Trabajo, TipoBase::Referencia, TipoBase::Auxiliar};
        QStringList declaradas;
        for (const std::string& columna : ColumnasDe(tipos[base], tabla.toStdString()))
            declaradas << QString::fromStdString(columna);
        QCOMPARE(declaradas.join(' '), columnas);
    }

    // Each row gives a column name and its expected width. A width of 0 stands both for a column
    // with no length limit and for a name that is no column at all.
    void anchoColumna_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("ancho");
        QTest::newRow("corporate name") << "DAGERAZSOCIAL" << 60;
        QTest::newRow("activity's description") << "CNAEDESC" << 255;
        QTest::newRow("account number") << "CUBANCB" << 10;
        QTest::newRow("contact's identifier") << "PECODNI" << 8;
        QTest::newRow("discriminant, no limit") << "DAGEDISCRI" << 0;
        QTest::newRow("no such column") << "DAGENADA" << 0;
    }

    // The widths the screens give their fields are the columns' own.
    void anchoColumna()
    {
        QFETCH(QString, columna);
        QFETCH(int, ancho);
        QCOMPARE(AnchoColumna(columna.toStdString()), ancho);
    }

    // The key of TBBSCUBA is (CUBANIF, CUBADISCRI, CUBANCU). Rows that differ only in the account
    // number or only in the discriminant are accepted.
    void laClavePrimariaNoAdmiteDuplicados()
    {
        const std::string sql = "INSERT INTO TBBSCUBA (CUBANIF, CUBADISCRI, CUBANCU) VALUES (?, ?, ?)";
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(), sql, {" 1", "ZA", 1}));
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(), sql, {" 1", "ZA", 2}));
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(), sql, {" 1", "ZB", 1}));
        // This repeats all three key values of the first insert, so Ejecutar must report failure.
        QVERIFY(!bases_->Ejecutar(bases_->Trabajo(), sql, {" 1", "ZA", 1}));
    }

    // The row is inserted without CUBACGAS or CUBAACT, and both must read back as the integer 0.
    void booleanosFalsosPorDefecto()
    {
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(), "INSERT INTO TBBSCUBA (CUBANIF, CUBADISCRI, CUBANCU) VALUES (' 1', 'ZA', 1)"));
        Sesion s(bases_->Trabajo(), bases_->Contrasena());
        auto& rs = s.Consulta("SELECT CUBACGAS, CUBAACT FROM TBBSCUBA");
        // Checking the type makes sure the default is stored as an integer, not as null or text.
        QCOMPARE(rs->Campo(0).tipo(), Valor::Tipo::Entero);
        QCOMPARE(rs->Campo(0).Entero(), 0LL);
        QCOMPARE(rs->Campo(1).Entero(), 0LL);
    }

    // Entity ' 1' gets two discriminants, each with a row in every child table. Only the ZA row of
    // TBBSDAGE is deleted, so any child rows that vanish were removed by the database itself.
    void borrarUnaEntidadBorraSusFilas()
    {
        const std::string trabajo = bases_->Trabajo();
        for (const char* discri : {"ZA", "ZB"}) {
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES (' 1', ?)", {discri}));
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSPECO (PECONIF, PECODISCRI) VALUES (' 1', ?)", {discri}));
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSREPR (REPRNIF, REPRDISCRI, REPRDNI) VALUES (' 1', ?, '1')", {discri}));
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSCNAE (CNAENIF, CNAEDISCRI, CNAECOD) VALUES (' 1', ?, '151')", {discri}));
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSCUBA (CUBANIF, CUBADISCRI, CUBANCU) VALUES (' 1', ?, 1)", {discri}));
            QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSDOCU (DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES (' 1', ?, 'D1')", {discri}));
        }
        QVERIFY(bases_->Ejecutar(trabajo, "DELETE FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?", {" 1", "ZA"}));
        Sesion s(trabajo, bases_->Contrasena());
        const std::pair<const char*, const char*> hijas[] = {{"TBBSPECO", "PECODISCRI"}, {"TBBSREPR", "REPRDISCRI"},
                                                             {"TBBSCNAE", "CNAEDISCRI"}, {"TBBSCUBA", "CUBADISCRI"},
                                                             {"TBBSDOCU", "DOCUDISCRI"}};
        // In every child table the discriminant column, joined, must be exactly "ZB": a single
        // row, the one belonging to the other discriminant.
        for (const auto& [tabla, discri] : hijas)
            QCOMPARE(QString::fromStdString(Unir(s.Columna(std::string("SELECT ") + discri + " FROM " + tabla)).toStdString()),
                     QStringLiteral("ZB"));
    }

    // One document code is attached to both discriminants of the same NIF. The test reads ZA's row
    // through CONENDOC, sets its flag through the recordset, and checks that only ZA's row in
    // TBBSDOCU changed.
    void conendoc()
    {
        const std::string trabajo = bases_->Trabajo();
        QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO DOCUMENTOS VALUES ('D1', 'Estatutos', 'Estatutuak')"));
        QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES ('G', ' 1', 'ZA', 'D1')"));
        QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES ('G', ' 1', 'ZB', 'D1')"));

        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, trabajo, bases_->Contrasena()));
        RecordsetADO rs;
        const std::string consulta = "SELECT * FROM CONENDOC WHERE DOCUNIF = ? AND DOCUDISCRI = ?";
        QVERIFY(ado.RsADO(rs, conexion, consulta, {" 1", "ZA"}));
        // Of the seven columns, index 3 is the document code, 4 and 5 are the two texts inserted
        // into DOCUMENTOS, and 6 is the delivered flag.
        QCOMPARE(rs->FieldCount(), 7);
        // Only ZA's row matches, even though ZB holds the same document.
        QCOMPARE(rs->RecordCount(), 1L);
        QCOMPARE(rs->Campo(3).Texto(), std::string("D1"));
        QCOMPARE(rs->Campo(4).Texto(), std::string("Estatutos"));
        QCOMPARE(rs->Campo(5).Texto(), std::string("Estatutuak"));
        QCOMPARE(rs->Campo(6).Booleano(), false);

        // The seventh column changed through the query reaches the table.
        QVERIFY(rs->AsignarCampo(rs->NombreCampo(6), true));
        QVERIFY2(rs->Update(), rs->UltimoError().Texto().c_str());
        // These two statements set ZB's flag and then clear it, so ZB must end false while ZA
        // stays true.
        QVERIFY(conexion->Ejecutar("UPDATE CONENDOC SET DOCUENTREGADO = 1 WHERE DOCUNIF = ? AND DOCUDISCRI = ?", {" 1", "ZB"}));
        QVERIFY(conexion->Ejecutar("UPDATE CONENDOC SET DOCUENTREGADO = 0 WHERE DOCUNIF = ? AND DOCUDISCRI = ?", {" 1", "ZB"}));
        // Ordering by discriminant puts ZA first, whose flag was set through the recordset, and ZB
        // second.
        QVERIFY(ado.RsADO(rs, conexion, "SELECT DOCUDISCRI, DOCUENTREGADO FROM TBBSDOCU ORDER BY DOCUDISCRI"));
        QCOMPARE(rs->Campo(1).Booleano(), true);
        rs->MoveNext();
        QCOMPARE(rs->Campo(1).Booleano(), false);
        // Closed by hand because this test connects without a Sesion.
        ado.DesConectaADO(conexion);
    }

    // Seven discriminants in a temporary table are sorted and compared under NOCASE_ES.
    void ordenDeDiscriminantes()
    {
        Sesion s(bases_->Trabajo(), bases_->Contrasena());
        QVERIFY(s.conexion->Ejecutar("CREATE TEMP TABLE D (X TEXT)"));
        for (const char* d : {"ZO", "zñ", "ZN", "za", "ZB", "Z", "ZZ"})
            QVERIFY(s.conexion->Ejecutar("INSERT INTO D VALUES (?)", {d}));
        // Worked order: "Z" begins all the others, so it comes first; then za < ZB < ZN with case
        // ignored; zñ falls between ZN and ZO; ZZ comes last.
        QCOMPARE(Unir(s.Columna("SELECT X FROM D ORDER BY X COLLATE NOCASE_ES")),
                 QString::fromUtf8("Z za ZB ZN zñ ZO ZZ"));
        // With ZZ left out, MAX picks ZO over zñ, which shows ñ sorting below O.
        QCOMPARE(QString::fromStdString(s.Columna("SELECT MAX(X COLLATE NOCASE_ES) FROM D WHERE X <> 'ZZ'")[0]),
                 QStringLiteral("ZO"));
        // All seven begin with z or Z, and the comparison ignores case, so every row counts.
        QCOMPARE(s.Numero("SELECT count(*) FROM D WHERE substr(X, 1, 1) = 'Z' COLLATE NOCASE_ES"), 7LL);
        // Case is ignored for ñ as for the other letters.
        QCOMPARE(s.Numero("SELECT 'ZÑ' = 'zñ' COLLATE NOCASE_ES"), 1LL);
    }

    // Compared letter by letter: case and accents ignored, Ñ after N, the
    // shorter first when one begins the other, bytes that are no UTF-8 as
    // themselves.
    void colacion_data()
    {
        // Each row gives two byte strings and the expected sign of comparing a with b: 0 equal, -1
        // a first, 1 a after.
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("orden");
        QTest::newRow("case and accent") << QByteArray("Ávila") << QByteArray("AVILA") << 0;
        // At the third letter ñ meets n, and ñ sorts after n. That decides the order before the
        // fourth letters are ever compared.
        QTest::newRow("eñe after ene") << QByteArray("Peña") << QByteArray("Penz") << 1;
        QTest::newRow("eñe before o") << QByteArray("ñ") << QByteArray("O") << -1;
        QTest::newRow("prefix first") << QByteArray("Pen") << QByteArray("Peña") << -1;
        // The first five letters compare equal once case and accent are ignored, so the longer
        // string sorts after.
        QTest::newRow("longer after accent") << QByteArray("Álavaz") << QByteArray("alava") << 1;
        QTest::newRow("empty") << QByteArray() << QByteArray("a") << -1;
        // Neither last byte is valid UTF-8, so each is compared by its byte value, and 0xff sorts
        // after 0xfe.
        QTest::newRow("stray byte") << QByteArray("a\xff") << QByteArray("a\xfe") << 1;
        // The first string stops partway through a multibyte sequence that the second completes.
        // As a prefix, it sorts first.
        QTest::newRow("cut sequence") << QByteArray("a\xe2\x82") << QByteArray("a\xe2\x82\xac") << -1;
    }

    // The comparison runs in SQL both ways. Swapping the operands must give -orden, so the
    // collation has to answer consistently in both directions for each row.
    void colacion()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, orden);
        Sesion s(bases_->Trabajo(), bases_->Contrasena());
        // The two strings are bound once as ?1 and ?2 and reused by both tests of the CASE.
        const std::vector<Valor> valores{a.toStdString(), b.toStdString()};
        // Equality is tested first, and only unequal pairs reach the less-than test. Anything else
        // yields 1.
        const long long visto = s.Numero("SELECT CASE WHEN ?1 = ?2 COLLATE NOCASE_ES THEN 0 "
                                         "WHEN ?1 < ?2 COLLATE NOCASE_ES THEN -1 ELSE 1 END",
                                         valores);
        QCOMPARE(visto, static_cast<long long>(orden));
        const long long inverso = s.Numero("SELECT CASE WHEN ?2 = ?1 COLLATE NOCASE_ES THEN 0 "
                                           "WHEN ?2 < ?1 COLLATE NOCASE_ES THEN -1 ELSE 1 END",
                                           valores);
        QCOMPARE(inverso, static_cast<long long>(-orden));
    }

    // Each row gives a text, a LIKE pattern and whether they must match. As the rows require, LIKE
    // ignores case and accents but keeps ñ apart from n, in both directions.
    void busquedaSinMayusculas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("coincide");
        QTest::newRow("accented capital") << "ARABA/ÁLAVA" << "%álava%" << true;
        QTest::newRow("accented small") << "Araba/Álava" << "%ÁLAVA" << true;
        QTest::newRow("eñe") << "OÑATI" << "%ñati" << true;
        // A search finds what people type without accents, as the list sorts it.
        QTest::newRow("accent is its base letter") << "Álava" << "alava" << true;
        QTest::newRow("typed without accent") << "Donostia/San Sebastián" << "%sebastian%" << true;
        QTest::newRow("typed with an accent") << "ARABA/ALAVA" << "%álava%" << true;
        QTest::newRow("capital accent, small letters") << "FABRICACIÓN DE MUEBLES" << "%fabricacion%" << true;
        QTest::newRow("dieresis") << "Güeñes" << "gueñes" << true;
        QTest::newRow("cedilla") << "Açores" << "%ACO%" << true;
        // An n in the pattern does not match the ñ in the text.
        QTest::newRow("eñe is not ene") << "Oñati" << "%onati%" << false;
        QTest::newRow("ene is not eñe") << "Ibarrangelu" << "%ñ%" << false;
        // The underscore matches exactly one character, here the A.
        QTest::newRow("underscore") << "ZA" << "Z_" << true;
        QTest::newRow("no match") << "Bilbao" << "%gasteiz%" << false;
        QTest::newRow("apostrophe") << "L'Hospitalet" << "%l'h%" << true;
    }

    // The LIKE runs in SQL on a fresh session, where a result of 1 means a match.
    void busquedaSinMayusculas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, patron);
        QFETCH(bool, coincide);
        Sesion s(bases_->Trabajo(), bases_->Contrasena());
        QCOMPARE(s.Numero("SELECT ? LIKE ?", {texto.toStdString(), patron.toStdString()}) == 1, coincide);
    }

    // A database made before a column, a table and a trigger existed gets
    // them, its rows kept; a second run adds nothing.
    void completarUnaBaseAntigua()
    {
        // The tables as an earlier release made them.
        const std::string trabajo = bases_->Trabajo();
        // Dropping the trigger and TBBSCUBA, recreating TBBSREPR without REPRTIRE, and recreating
        // TBBSDAGE without its last column gives the file an older layout.
        QVERIFY(bases_->Ejecutar(trabajo, "DROP TRIGGER TBBSDAGE_BORRADO"));
        QVERIFY(bases_->Ejecutar(trabajo, "DROP TABLE TBBSCUBA"));
        QVERIFY(bases_->Ejecutar(trabajo, "DROP TABLE TBBSREPR"));
        QVERIFY(bases_->Ejecutar(trabajo, "CREATE TABLE TBBSREPR (REPRFJ VARCHAR(1), REPRNIF VARCHAR(9), REPRDISCRI "
                                          "TEXT, REPRDNI VARCHAR(8), REPRLETRA VARCHAR(1), REPRNOMBRE VARCHAR(50), "
                                          "PRIMARY KEY (REPRNIF, REPRDISCRI, REPRDNI))"));
        // This row must survive the completion, with REPRTIRE added beside it.
        QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) "
                                          "VALUES ('A', ' A1234567', 'ZA', '11111111', 'ANA')"));
        // Collects all of TBBSDAGE's columns but the last, joined with commas. For {a, b, c} the
        // loop yields "a, b"; with the list from tablasYColumnas, DAGEDATOSCOR is the one left
        // out.
        const std::vector<std::string> dage = ColumnasDe(TipoBase::Trabajo, "TBBSDAGE");
        std::string columnas;
        for (size_t i = 0; i + 1 < dage.size(); ++i)
            columnas += (i ? ", " : "") + dage[i];
        QVERIFY(bases_->Ejecutar(trabajo, "DROP TABLE TBBSDAGE"));
        // The table is recreated from names only, with no types and no key.
        QVERIFY(bases_->Ejecutar(trabajo, "CREATE TABLE TBBSDAGE (" + columnas + ")"));
        // FaltaEnEsquema gives true while something is missing, false once nothing is, and no
        // value when the file cannot be opened (see completarSinEscribir).
        QCOMPARE(FaltaEnEsquema(TipoBase::Trabajo, trabajo, bases_->Contrasena()), std::optional<bool>(true));

        const ResultadoEsquema hecho = CompletarEsquema(TipoBase::Trabajo, trabajo, bases_->Contrasena());
        QVERIFY2(hecho.hecho, hecho.error.c_str());
        // Added columns are reported as table.column and added tables by name alone, in the order
        // shown.
        QCOMPARE(hecho.anadidas,
                 (std::vector<std::string>{"TBBSDAGE.DAGEDATOSCOR", "TBBSREPR.REPRTIRE", "TBBSCUBA"}));
        QCOMPARE(FaltaEnEsquema(TipoBase::Trabajo, trabajo, bases_->Contrasena()), std::optional<bool>(false));

        // The row is there, the new column empty; the flag reads false.
        const auto filas = bases_->Leer(trabajo, "SELECT REPRNOMBRE, REPRTIRE FROM TBBSREPR");
        QCOMPARE(filas.size(), size_t(1));
        QCOMPARE(filas[0][0], Valor("ANA"));
        // The column added to the existing row is null, not the default that new rows get.
        QVERIFY(filas[0][1].EsNulo());
        QVERIFY(bases_->Ejecutar(trabajo, "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI) "
                                          "VALUES ('A', ' A1234567', 'ZA')"));
        // A row inserted after completion gets 0 in the added flag column.
        QCOMPARE(bases_->Leer(trabajo, "SELECT DAGEDATOSCOR FROM TBBSDAGE")[0][0].Entero(), 0LL);
        // The width and the cascade are the new database's.
        QVERIFY(!bases_->Leer(trabajo, "SELECT 1 FROM sqlite_master WHERE name = 'TBBSDAGE_BORRADO'").empty());
        // Deleting the entity's general row must also remove its TBBSREPR row through the
        // recreated cascade.
        QVERIFY(bases_->Ejecutar(trabajo, "DELETE FROM TBBSDAGE"));
        QVERIFY(bases_->Leer(trabajo, "SELECT 1 FROM TBBSREPR").empty());

        // Running completion again on the completed file succeeds and reports nothing added.
        const ResultadoEsquema otra = CompletarEsquema(TipoBase::Trabajo, trabajo, bases_->Contrasena());
        QVERIFY(otra.hecho);
        QVERIFY(otra.anadidas.empty());
    }

    // A file that cannot be written is left as it was and says why.
    void completarSinEscribir()
    {
        // RegistroAvisos collects warnings raised during the test, and none may appear for a
        // missing file.
        RegistroAvisos avisos;
        // No such file exists in the folder, so completion must fail with an error text and must
        // not create it.
        const ResultadoEsquema nada =
            CompletarEsquema(TipoBase::Trabajo, bases_->Carpeta() + "no-existe.db", bases_->Contrasena());
        QVERIFY(!nada.hecho);
        QVERIFY(!nada.error.empty());
        QVERIFY(avisos.Avisos().empty());
        // An empty optional means the state could not be read, which is distinct from false.
        QCOMPARE(FaltaEnEsquema(TipoBase::Trabajo, bases_->Carpeta() + "no-existe.db", bases_->Contrasena()),
                 std::optional<bool>());
    }

    void plantillaDeExportacion()
    {
        QTemporaryDir dir;
        std::string error;
        QVERIFY2(CrearPlantillaExportacion(dir.path().toStdString(), error), error.c_str());
        // No password, no workgroup file: read it straight.
        QFile::copy(QString::fromStdString(bases_->Carpeta() + "System.mdw"), dir.filePath("System.mdw"));
        // The template is opened with an empty password.
        Sesion s(dir.filePath("TARVODISK.db").toStdString(), "");
        // ORDER BY rowid lists tables in the order their rows entered sqlite_master, which is the
        // order they were created.
        QCOMPARE(Unir(s.Columna("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
                 QStringLiteral("TBBSDAGE TBBSCNAE TBBSCUBA TBBSDOCU TBBSREPR TBBSPECO"));
    }

    // A new database is never made through a link, even one that points nowhere.
    void noCreaATravesDeUnEnlace()
    {
        // QTemporaryDir removes the folder and the link in it when the test ends.
        QTemporaryDir dir;
        const QString destino = dir.filePath("destino.db");
        // The link points at a file that does not exist yet.
        QVERIFY(QFile::link(destino, dir.filePath("enlace.db")));
        ErrorMotor error;
        // Creation through the link must fail and leave the target absent, so nothing was written
        // by following the link.
        QVERIFY(!CrearBaseDatos(TipoBase::Trabajo, dir.filePath("enlace.db").toStdString(), "x", error));
        QVERIFY(!QFile::exists(destino));
    }
};

// Builds a main() that needs no GUI. The moc include below supplies the meta-object code for the
// Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
