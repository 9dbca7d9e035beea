// The sample data of a fresh installation: every code, identifier and check
// digit that the screens validate must pass their checks, and every row must
// hang from what the screens expect.

#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "Apoyo.h"
#include "setup/DatosDemo.h"
#include "tarvolib/clsAdo05.h"

namespace {

using Filas = std::vector<std::vector<Valor>>;

// True only when the text has exactly `largo` characters and each is an ASCII digit, so "0123"
// passes with 4 but fails with 5, and "12a4" fails. Callers use it both for length and for
// content, as with the 8-digit DNI, the 5-digit postal code and the CCC parts.
bool SoloDigitos(const std::string& texto, size_t largo)
{
    return texto.size() == largo
           && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The control letter of an 8-digit DNI.
char LetraDni(const std::string& dni) { return "TRWAGMYFPDXBNJZSQVHLCKET"[std::stol(dni) % 23]; }

// The CIF body: seven digits and the control character, a letter for legal
// forms N, P, Q and S and a digit for the others.
bool CifValido(const std::string& forma, const std::string& cuerpo)
{
    // A body that is not eight characters long, or whose first seven are not all digits, is
    // refused before any arithmetic, so the digit loop below never reads a non-digit.
    if (cuerpo.size() != 8 || !SoloDigitos(cuerpo.substr(0, 7), 7))
        return false;
    int suma = 0;
    // Positions 0, 2, 4 and 6 are doubled and their two digits added. For "1234567" the terms are
    // 2, 2, 6, 4, 1 (from 10), 6 and 5 (from 14), which sum to 26.
    for (int i = 0; i < 7; ++i) {
        int d = cuerpo[i] - '0';
        if (i % 2 == 0) {
            d *= 2;
            d = d / 10 + d % 10;
        }
        suma += d;
    }
    // The outer modulo turns a sum ending in 0 into control 0 instead of 10. With a sum of 26 the
    // control is (10 - 6) % 10 = 4.
    const int control = (10 - suma % 10) % 10;
    const bool letra = forma == "N" || forma == "P" || forma == "Q" || forma == "S";
    // With control 4, a digit-form body must end in '4' and a letter-form body in "JABCDEFGHI"[4]
    // = 'D'. That is why "12345674" passes for A and "1234567D" passes for P but fails for G.
    return cuerpo[7] == (letra ? "JABCDEFGHI"[control] : static_cast<char>('0' + control));
}

// One CCC check digit over ten digits.
char DigitoCcc(const std::string& diez)
{
    // One weight for each of the ten digits. Both CCC check digits are computed over exactly ten
    // characters, and the caller must supply them, because the loop does not check the length.
    static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (diez[i] - '0') * pesos[i];
    // Remainders 0 and 1 give digits 0 and 1 directly, and the rest give 11 - r. For example, a
    // sum of 16 leaves r = 5 and digit 6, and a sum of 12 leaves r = 1 and digit 1.
    const int r = suma % 11;
    return static_cast<char>('0' + (r < 2 ? r : 11 - r));
}

std::string DigitosCcc(const std::string& entidad, const std::string& sucursal, const std::string& cuenta)
{
    // The four-digit bank code and the four-digit branch code are padded with "00" to ten digits,
    // so the same weights give the first check digit, and the account number gives the second. For
    // bank 0001 and branch 0001, "0000010001" weighs 10 + 6 = 16, which gives '6'. Account
    // "0000000001" weighs 6, which gives '5', so the result is "65".
    return {DigitoCcc("00" + entidad + sucursal), DigitoCcc(cuenta)};
}

bool Vacio(const Valor& v) { return v.Texto().empty(); }

}  // namespace

// All slots share one set of test databases, built in initTestCase, and every query opens its own
// connection through Leer. cargaFallida builds a separate, empty set so that it does not disturb
// the shared data.
class TstDatosDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases_;

    // Maps a data row's base tag to a path. Any tag other than "trabajo" or "referencia" falls
    // through to the auxiliary database, so a misspelt tag silently reads that one.
    std::string Ruta(const QString& base) const
    {
        if (base == "trabajo")
            return bases_->Trabajo();
        if (base == "referencia")
            return bases_->Referencia();
        return bases_->Auxiliar();
    }

    // Opens a fresh connection for each query with the shared password and binds `valores` as
    // parameters. `filas` is overwritten only when the query succeeds, so after a failure it keeps
    // whatever it held before. The recordset is released before its connection is closed.
    bool Leer(const std::string& ruta, const std::string& sql, Filas& filas, const std::vector<Valor>& valores = {})
    {
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO rs;
        if (!ado.ConectaADO(conexion, ruta, bases_->Contrasena()))
            return false;
        const bool ok = ado.RsADO(rs, conexion, sql, valores);
        if (ok)
            filas = rs->Filas();
        rs.reset();
        ado.DesConectaADO(conexion);
        return ok;
    }

private slots:
    void initTestCase()
    {
        // Built with true, unlike the false used for the empty databases in cargaFallida. A
        // failure stops the whole suite here and reports the databases' own error text.
        bases_ = std::make_unique<BasesPrueba>(true);
        QVERIFY2(bases_->Valida(), bases_->Error().c_str());
    }

    // The checks of this suite must refuse what they are meant to catch.
    void comprobaciones()
    {
        // 12345678 % 23 = 14, and index 14 of the letter table is 'Z'.
        QCOMPARE(LetraDni("12345678"), 'Z');
        // The body with sum 26 and control 4. The next line changes only the control digit and
        // must be refused.
        QVERIFY(CifValido("A", "12345674"));
        QVERIFY(!CifValido("A", "12345675"));
        // The same seven digits with letter 'D', valid for form P. Form G expects a digit, so the
        // next line refuses the same body.
        QVERIFY(CifValido("P", "1234567D"));
        QVERIFY(!CifValido("G", "1234567D"));
        // These three pairs cover both branches of the remainder rule. "10" comes from remainders
        // 1 and 0, which are used as they stand.
        QCOMPARE(DigitosCcc("0001", "0001", "0000000001"), std::string("65"));
        QCOMPARE(DigitosCcc("1234", "5678", "1234567890"), std::string("06"));
        QCOMPARE(DigitosCcc("0000", "0002", "0000000000"), std::string("10"));
    }

    void formasJuridicas_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("rotulo");
        const char* rotulos[] = {"A. Sociedades Anónimas",
                                 "B. Sociedades de Responsabilidad Limitada",
                                 "C. Sociedades Colectivas",
                                 "D. Sociedades Comanditarias",
                                 "E. Comunidades de Bienes",
                                 "F. Sociedades Cooperativas",
                                 "G. Asociaciones y otros tipos no definidos",
                                 "H. Comunidades de Propietarios en régimen de Propiedad Horizontal",
                                 "N. Entidades no residentes",
                                 "P. Corporaciones Locales",
                                 "Q. Organismos Autónomos, y asimilados, y Congregaciones e Instituciones Religiosas",
                                 "S. Órganos de la Administración Foral y Comunidad Autónoma"};
        // The loop count must match the twelve labels above and the row count checked in
        // formasJuridicas. Each row's index is the option number it is compared against.
        for (int i = 0; i < 12; ++i)
            QTest::newRow(rotulos[i]) << i << QString::fromUtf8(rotulos[i]);
    }

    // The type screen takes the rows in the order the table gives them, one per
    // option; the self-employed option has none.
    void formasJuridicas()
    {
        QFETCH(int, opcion);
        QFETCH(QString, rotulo);
        Filas filas;
        // There is no ORDER BY, so row `opcion` is whatever the table yields in that position, the
        // same order the screen relies on.
        QVERIFY(Leer(bases_->Auxiliar(), "SELECT ID_LETRA, DESC_C, DESC_E FROM CONFORJUR", filas));
        QCOMPARE(filas.size(), size_t(12));
        const auto& fila = filas[opcion];
        QCOMPARE(QString::fromStdString(fila[0].Texto() + ". " + fila[1].Texto()), rotulo);
        // The second description must be present and must differ from the first, so a row copied
        // into both columns is caught.
        QVERIFY(!Vacio(fila[2]));
        QVERIFY(fila[2].Texto() != fila[1].Texto());
    }

    // A classification list with entries must be answered, so only the forms
    // that show it (G, Q and S) may have subtypes.
    void clasificaciones()
    {
        Filas filas;
        // Only rows with a non-empty subtype are grouped. SUM over the comparisons counts the rows
        // whose descriptions are empty or whose COD_FJ is NULL, and that count must be zero for
        // each form.
        QVERIFY(Leer(bases_->Auxiliar(),
                     "SELECT ID_LETRA, COUNT(*), SUM(DESC_C = '' OR DESC_E = '' OR COD_FJ IS NULL) FROM TBBSFJES"
                     " WHERE ID_SUBT <> '' GROUP BY ID_LETRA ORDER BY ID_LETRA",
                     filas));
        // Exactly three forms may have subtypes, and ORDER BY puts them in the order G, Q, S
        // compared below. Each form needs at least two subtypes.
        QCOMPARE(filas.size(), size_t(3));
        const char* formas[] = {"G", "Q", "S"};
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(filas[i][0].Texto(), std::string(formas[i]));
            QVERIFY(filas[i][1].Entero() >= 2);
            QCOMPARE(filas[i][2].Entero(), 0LL);
        }
    }

    void tablaMunicipios()
    {
        Filas filas;
        QVERIFY(Leer(bases_->Auxiliar(), "SELECT MUNICINE, MUNIMUNI, MUNIPROV FROM TBBSMUNI", filas));
        QVERIFY(filas.size() >= 30);
        const std::map<std::string, std::string> provincias{
            {"01", "Araba/Álava"}, {"20", "Gipuzkoa"}, {"48", "Bizkaia"}};
        for (const auto& f : filas) {
            const std::string codigo = f[0].Texto();
            // A five-digit code whose first two digits are the province key. For example, "48020"
            // must carry the province name mapped from "48", so a code from any other province
            // fails the count check before the name comparison.
            QVERIFY2(SoloDigitos(codigo, 5), codigo.c_str());
            QVERIFY2(provincias.count(codigo.substr(0, 2)), codigo.c_str());
            QCOMPARE(f[2].Texto(), provincias.at(codigo.substr(0, 2)));
            QVERIFY(!Vacio(f[1]));
        }
    }

    void municipios_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("postal");
        QTest::newRow("REEF social") << "referencia" << "TBBSREEF" << "REEFMUNSOCIAL" << "REEFCPOSSOCIAL";
        QTest::newRow("REEF fiscal") << "referencia" << "TBBSREEF" << "REEFMUNFISCAL" << "REEFCPOSFISCAL";
        QTest::newRow("RFPC") << "referencia" << "TBBSRFPC" << "RFPCMUN" << "RFPCCPOS";
        QTest::newRow("DAGE social") << "trabajo" << "TBBSDAGE" << "DAGEMUNSOCIAL" << "DAGECPOSSOCIAL";
        QTest::newRow("DAGE fiscal") << "trabajo" << "TBBSDAGE" << "DAGEMUNFISCAL" << "DAGECPOSFISCAL";
        QTest::newRow("PECO") << "trabajo" << "TBBSPECO" << "PECOMUN" << "PECOCPOS";
    }

    // Every municipality shown by a screen must be found by its lookup, and
    // its postal code belong to the same province.
    void municipios()
    {
        QFETCH(QString, base);
        QFETCH(QString, tabla);
        QFETCH(QString, municipio);
        QFETCH(QString, postal);
        Filas codigos;
        // The set of known municipality codes is read once per data row and is then used to look
        // up every municipality stored in the table under test.
        QVERIFY(Leer(bases_->Auxiliar(), "SELECT MUNICINE FROM TBBSMUNI", codigos));
        std::set<std::string> existentes;
        for (const auto& f : codigos)
            existentes.insert(f[0].Texto());

        Filas filas;
        // Column and table names come from the data row and are concatenated into the text,
        // because identifiers cannot be bound as parameters.
        QVERIFY(Leer(Ruta(base),
                     "SELECT " + municipio.toStdString() + ", " + postal.toStdString() + " FROM " + tabla.toStdString(),
                     filas));
        int usados = 0;
        for (const auto& f : filas) {
            // Rows without a municipality are skipped, but at least one row must have one, so a
            // column that is empty throughout does not pass unchecked.
            if (Vacio(f[0]))
                continue;
            ++usados;
            const std::string codigo = f[0].Texto();
            const std::string cp = f[1].Texto();
            QVERIFY2(existentes.count(codigo), codigo.c_str());
            // The postal code must be five digits that share the municipality's province prefix.
            // For example, municipality "48020" with postal code "48001" passes, and with "20001"
            // it fails.
            QVERIFY2(SoloDigitos(cp, 5) && cp.substr(0, 2) == codigo.substr(0, 2), (codigo + " " + cp).c_str());
        }
        QVERIFY(usados > 0);
    }

    void tablaCnae93()
    {
        Filas filas;
        QVERIFY(Leer(bases_->Auxiliar(), "SELECT ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1 FROM TBBSCNAE93", filas));
        // The exact row count and the section range A to Q hold for every row. A truncated or
        // extended load changes the count.
        QCOMPARE(filas.size(), size_t(224));
        for (const auto& f : filas) {
            QVERIFY2(SoloDigitos(f[0].Texto(), 3), f[0].Texto().c_str());
            QVERIFY(!Vacio(f[1]) && !Vacio(f[2]));
            const std::string seccion = f[3].Texto();
            QVERIFY2(seccion.size() == 1 && seccion[0] >= 'A' && seccion[0] <= 'Q', f[0].Texto().c_str());
        }
    }

    void actividades_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("RFCN") << "referencia" << "SELECT RFCNCOD, RFCNDESC FROM TBBSRFCN";
        QTest::newRow("CNAE") << "trabajo" << "SELECT CNAECOD, CNAEDESC FROM TBBSCNAE";
    }

    // An activity whose code the search cannot offer shows no description.
    void actividades()
    {
        QFETCH(QString, base);
        QFETCH(QString, consulta);
        Filas filas;
        QVERIFY(Leer(Ruta(base), consulta.toStdString(), filas));
        QVERIFY(!filas.empty());
        for (const auto& f : filas) {
            Filas grupo;
            // Each activity code is bound as a parameter against the auxiliary classification. It
            // must match exactly one row, and that row must have a non-empty section letter.
            QVERIFY(Leer(bases_->Auxiliar(), "SELECT CNAE93D1 FROM TBBSCNAE93 WHERE ID_CNAE93 = ?", grupo, {f[0]}));
            QVERIFY2(grupo.size() == 1 && !Vacio(grupo[0][0]), f[0].Texto().c_str());
            QVERIFY(!Vacio(f[1]));
        }
    }

    void cuentas_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("RFCB") << "referencia" << "SELECT RFCBCEF, RFCBCS, RFCBDIGC, RFCBNCB FROM TBBSRFCB";
        QTest::newRow("CUBA") << "trabajo" << "SELECT CUBACEF, CUBACS, CUBADIGC, CUBANCB FROM TBBSCUBA";
    }

    void cuentas()
    {
        QFETCH(QString, base);
        QFETCH(QString, consulta);
        Filas filas;
        QVERIFY(Leer(Ruta(base), consulta.toStdString(), filas));
        QVERIFY(!filas.empty());
        for (const auto& f : filas) {
            const std::string ccc = f[0].Texto() + " " + f[1].Texto() + " " + f[2].Texto() + " " + f[3].Texto();
            // Field widths of 4, 4, 2 and 10 digits, checked before the check digits themselves.
            // The joined text is what a failure prints.
            QVERIFY2(SoloDigitos(f[0].Texto(), 4) && SoloDigitos(f[1].Texto(), 4) && SoloDigitos(f[2].Texto(), 2)
                         && SoloDigitos(f[3].Texto(), 10),
                     ccc.c_str());
            QVERIFY2(f[2].Texto() == DigitosCcc(f[0].Texto(), f[1].Texto(), f[3].Texto()), ccc.c_str());
        }
    }

    void identificadores_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("REEF") << "referencia" << "SELECT REEFFJ, REEFNIF FROM TBBSREEF";
        QTest::newRow("DAGE") << "trabajo" << "SELECT DAGEFJ, DAGENIF FROM TBBSDAGE";
    }

    // The stored form: "0" and the DNI for a person, a blank and the CIF body
    // with its valid control character for the others.
    void identificadores()
    {
        QFETCH(QString, base);
        QFETCH(QString, consulta);
        Filas filas;
        QVERIFY(Leer(Ruta(base), consulta.toStdString(), filas));
        QVERIFY(!filas.empty());
        for (const auto& f : filas) {
            const std::string forma = f[0].Texto();
            const std::string nif = f[1].Texto();
            // Every stored identifier is nine characters. An empty form means a person: '0'
            // followed by eight digits, with no letter checked here. Any other form has a leading
            // blank and a CIF body valid for that form.
            QVERIFY2(nif.size() == 9, nif.c_str());
            if (forma.empty())
                QVERIFY2(nif[0] == '0' && SoloDigitos(nif.substr(1), 8), nif.c_str());
            else
                QVERIFY2(nif[0] == ' ' && CifValido(forma, nif.substr(1)), (forma + nif).c_str());
        }
    }

    void personas_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("RFPC") << "referencia" << "SELECT RFPCDNI, RFPCLETRA, NULL FROM TBBSRFPC";
        QTest::newRow("RFRE") << "referencia" << "SELECT RFREDNI, RFRELETRA, RFRETIRE FROM TBBSRFRE";
        QTest::newRow("PECO") << "trabajo" << "SELECT PECODNI, PECOLETRA, NULL FROM TBBSPECO";
        QTest::newRow("REPR") << "trabajo" << "SELECT REPRDNI, REPRLETRA, REPRTIRE FROM TBBSREPR";
    }

    // DNI letters as the representative and contact dialogs check them, and
    // types that the hidden type list can select.
    void personas()
    {
        QFETCH(QString, base);
        QFETCH(QString, consulta);
        Filas tipos;
        // The hidden type list offers as many types as this table has rows, and at least two are
        // required.
        QVERIFY(Leer(bases_->Auxiliar(), "SELECT COD_TIP FROM TBBSTIPRE", tipos));
        QVERIFY(tipos.size() >= 2);
        Filas filas;
        QVERIFY(Leer(Ruta(base), consulta.toStdString(), filas));
        int personas = 0;
        for (const auto& f : filas) {
            // Rows without a DNI are not persons and are skipped. At least one row must be counted
            // at the end, so the checks are actually exercised.
            if (Vacio(f[0]))
                continue;
            ++personas;
            const std::string dni = f[0].Texto();
            QVERIFY2(SoloDigitos(dni, 8), dni.c_str());
            // The stored letter must be the one computed from the DNI, as in 12345678 with 'Z'.
            QVERIFY2(f[1].Texto() == std::string(1, LetraDni(dni)), (dni + f[1].Texto()).c_str());
            if (!Vacio(f[2])) {
                const std::string tipo = f[2].Texto();
                // A type, when present, is two digits from 1 up to the number of type rows. With
                // three types, "03" passes and "04" fails.
                QVERIFY2(SoloDigitos(tipo, 2) && std::stoul(tipo) >= 1 && std::stoul(tipo) <= tipos.size(),
                         tipo.c_str());
            }
        }
        QVERIFY(personas > 0);
    }

    void filasConEntidad_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("padre");
        QTest::addColumn<QString>("prefijoPadre");
        // Each row gives the child table, its column prefix, the parent table and the parent's
        // prefix. Referencia children hang from TBBSREEF, and trabajo children from TBBSDAGE.
        QTest::newRow("RFPC") << "referencia" << "TBBSRFPC" << "RFPC" << "TBBSREEF" << "REEF";
        QTest::newRow("RFRE") << "referencia" << "TBBSRFRE" << "RFRE" << "TBBSREEF" << "REEF";
        QTest::newRow("RFCN") << "referencia" << "TBBSRFCN" << "RFCN" << "TBBSREEF" << "REEF";
        QTest::newRow("RFCB") << "referencia" << "TBBSRFCB" << "RFCB" << "TBBSREEF" << "REEF";
        QTest::newRow("PECO") << "trabajo" << "TBBSPECO" << "PECO" << "TBBSDAGE" << "DAGE";
        QTest::newRow("REPR") << "trabajo" << "TBBSREPR" << "REPR" << "TBBSDAGE" << "DAGE";
        QTest::newRow("CNAE") << "trabajo" << "TBBSCNAE" << "CNAE" << "TBBSDAGE" << "DAGE";
        QTest::newRow("CUBA") << "trabajo" << "TBBSCUBA" << "CUBA" << "TBBSDAGE" << "DAGE";
        QTest::newRow("DOCU") << "trabajo" << "TBBSDOCU" << "DOCU" << "TBBSDAGE" << "DAGE";
    }

    // A row without its entity would be handed to a later entity created
    // under the same key.
    void filasConEntidad()
    {
        QFETCH(QString, base);
        QFETCH(QString, tabla);
        QFETCH(QString, prefijo);
        QFETCH(QString, padre);
        QFETCH(QString, prefijoPadre);
        const std::string h = prefijo.toStdString();
        const std::string p = prefijoPadre.toStdString();
        Filas filas;
        // Builds, for example for REPR, a count of TBBSREPR rows with no TBBSDAGE row that matches
        // on NIF, DISCRI and FJ together. A match on NIF alone is not enough.
        QVERIFY(Leer(Ruta(base),
                     "SELECT COUNT(*) FROM " + tabla.toStdString() + " H WHERE NOT EXISTS (SELECT 1 FROM "
                         + padre.toStdString() + " P WHERE P." + p + "NIF = H." + h + "NIF AND P." + p + "DISCRI = H."
                         + h + "DISCRI AND P." + p + "FJ = H." + h + "FJ)",
                     filas));
        QCOMPARE(filas[0][0].Entero(), 0LL);
    }

    // Every document has its descriptions for the documentation screen, and
    // each entity holds exactly the documents the carry-over gives its legal
    // form and classification.
    void documentos()
    {
        Filas descripciones;
        // Only documents that have both descriptions count as described. A document that is listed
        // in a requirement but lacks either description fails.
        QVERIFY(Leer(bases_->Trabajo(), "SELECT ID_DOCU FROM DOCUMENTOS WHERE DESC_C <> '' AND DESC_E <> ''",
                     descripciones));
        std::set<std::string> descritos;
        for (const auto& f : descripciones)
            descritos.insert(f[0].Texto());

        Filas requisitos;
        // Columns 3 and 4 are true when FJ is NULL or names a real form, and when FJE is NULL or
        // is a non-empty subtype of that same form.
        QVERIFY(Leer(bases_->Auxiliar(),
                     "SELECT C.FJ, C.FJE, C.ID_DOCU, (C.FJ IS NULL OR EXISTS (SELECT 1 FROM CONFORJUR F WHERE"
                     " F.ID_LETRA = C.FJ)), (C.FJE IS NULL OR EXISTS (SELECT 1 FROM TBBSFJES S WHERE S.ID_LETRA ="
                     " C.FJ AND S.ID_SUBT = C.FJE AND S.ID_SUBT <> '')) FROM CONDOCU C",
                     requisitos));
        QVERIFY(!requisitos.empty());
        for (const auto& r : requisitos) {
            QVERIFY2(descritos.count(r[2].Texto()), r[2].Texto().c_str());
            QVERIFY2(r[3].Booleano() && r[4].Booleano(), (r[0].Texto() + r[1].Texto() + r[2].Texto()).c_str());
        }

        Filas entidades;
        QVERIFY(Leer(bases_->Trabajo(), "SELECT DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI FROM TBBSDAGE", entidades));
        for (const auto& e : entidades) {
            const std::string fj = e[0].Texto();
            const std::string fje = e[1].Texto();
            std::set<std::string> esperados;
            for (const auto& r : requisitos) {
                // An entity without a form takes only the requirements with no form and no
                // classification. A requirement with no classification applies to every entity of
                // its form. A requirement with a classification applies only to entities that have
                // that same one.
                const bool forma = fj.empty() ? r[0].EsNulo() : r[0].Texto() == fj;
                const bool clase = r[1].EsNulo() || (!fje.empty() && r[1].Texto() == fje);
                if (forma && clase && (!fj.empty() || r[1].EsNulo()))
                    esperados.insert(r[2].Texto());
            }
            Filas docs;
            // Documents are fetched by the entity's NIF and discriminant as bound parameters. The
            // set must equal the expected set exactly, so both a missing document and an extra one
            // fail.
            QVERIFY(Leer(bases_->Trabajo(),
                         "SELECT DOCUCODDOC, DOCUDESC_C FROM CONENDOC WHERE DOCUNIF = ? AND DOCUDISCRI = ?", docs,
                         {e[2], e[3]}));
            std::set<std::string> tiene;
            for (const auto& d : docs) {
                tiene.insert(d[0].Texto());
                QVERIFY(!Vacio(d[1]));
            }
            QVERIFY2(tiene == esperados, (e[2].Texto() + " " + e[3].Texto()).c_str());
        }
    }

    // The department step lists the departments of one identifier and name.
    void departamentos()
    {
        Filas grupos;
        // Among the P, Q and S entries, exactly one identifier and name pair must appear three
        // times, which is the multi-department case the step lists.
        QVERIFY(Leer(bases_->Referencia(),
                     "SELECT REEFNIF, REEFRAZSOCIAL FROM TBBSREEF WHERE REEFFJ IN ('P', 'Q', 'S')"
                     " GROUP BY REEFNIF, REEFRAZSOCIAL HAVING COUNT(*) = 3",
                     grupos));
        QCOMPARE(grupos.size(), size_t(1));
        Filas filas;
        // The stored NIF has a leading character. substr(1) drops it, and the SQL compares the
        // last eight characters, so entries with the same body and name are found whatever that
        // first character is.
        QVERIFY(Leer(bases_->Referencia(),
                     "SELECT REEFDISCRI, REEFDEPARTAMENTO FROM TBBSREEF WHERE substr(REEFNIF, -8) = ?"
                     " AND REEFRAZSOCIAL = ? ORDER BY REEFDISCRI",
                     filas, {grupos[0][0].Texto().substr(1), grupos[0][1]}));
        QCOMPARE(filas.size(), size_t(3));
        std::set<std::string> nombres;
        for (size_t i = 0; i < 3; ++i) {
            // The discriminants come back as "01", "02" and "03" in order, each department has a
            // name, and the three names are distinct.
            QCOMPARE(filas[i][0].Texto(), "0" + std::to_string(i + 1));
            QVERIFY(!Vacio(filas[i][1]));
            nombres.insert(filas[i][1].Texto());
        }
        QCOMPARE(nombres.size(), size_t(3));
    }

    // The list shows green and allows export only for complete data, so the
    // stored flag must be what the completeness rules give.
    void completitud()
    {
        Filas entidades;
        QVERIFY(Leer(bases_->Trabajo(), "SELECT DAGENIF, DAGEDISCRI, DAGEDATOSCOR FROM TBBSDAGE", entidades));
        // ?1 and ?2 are bound once and reused throughout. The expression is true only when the
        // entity has at least one activity, all with descriptions, has all its address fields, has
        // at least one bank account, has complete contacts and has at least one representative,
        // with all representatives complete.
        const char* reglas =
            "SELECT"
            " (SELECT COUNT(*) FROM TBBSCNAE WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2) > 0"
            " AND (SELECT COUNT(*) FROM TBBSCNAE WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2"
            "      AND ifnull(CNAEDESC, '') = '') = 0"
            " AND (SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND ("
            "      ifnull(DAGEDOMSOCIAL, '') = '' OR ifnull(DAGEMUNSOCIAL, '') = '' OR ifnull(DAGECPOSSOCIAL, '') = ''"
            "      OR ifnull(DAGETFNOSOCIAL, '') = '' OR ifnull(DAGEDOMFISCAL, '') = ''"
            "      OR ifnull(DAGEMUNFISCAL, '') = '' OR ifnull(DAGECPOSFISCAL, '') = ''"
            "      OR ifnull(DAGETFNOFISCAL, '') = '')) = 0"
            " AND (SELECT COUNT(*) FROM TBBSCUBA WHERE CUBANIF = ?1 AND CUBADISCRI = ?2) > 0"
            " AND (SELECT COUNT(*) FROM TBBSPECO WHERE PECONIF = ?1 AND PECODISCRI = ?2 AND ("
            "      ifnull(PECODNI, '') = '' OR ifnull(PECOLETRA, '') = '' OR ifnull(PECONOMBRE, '') = ''"
            "      OR ifnull(PECODOM, '') = '' OR ifnull(PECOMUN, '') = '' OR ifnull(PECOCPOS, '') = ''"
            "      OR ifnull(PECOTFNO, '') = '')) = 0"
            " AND (SELECT COUNT(*) FROM TBBSREPR WHERE REPRNIF = ?1 AND REPRDISCRI = ?2) > 0"
            " AND (SELECT COUNT(*) FROM TBBSREPR WHERE REPRNIF = ?1 AND REPRDISCRI = ?2 AND ("
            "      ifnull(REPRLETRA, '') = '' OR ifnull(REPRNOMBRE, '') = '' OR ifnull(REPRTIRE, '') = '')) = 0";
        std::set<bool> vistos;
        for (const auto& e : entidades) {
            Filas r;
            QVERIFY(Leer(bases_->Trabajo(), reglas, r, {e[0], e[1]}));
            // The stored completeness flag must equal what the rules give for that entity's NIF
            // and discriminant.
            QVERIFY2(r[0][0].Booleano() == e[2].Booleano(), (e[0].Texto() + " " + e[1].Texto()).c_str());
            vistos.insert(e[2].Booleano());
        }
        // Both a complete and an incomplete entity must exist, so the comparison above is tested
        // in both directions.
        QCOMPARE(vistos.size(), size_t(2));
    }

    // Entities created here are in the register with their own discriminant,
    // and entities taken over come from it.
    void registroYTrabajo()
    {
        Filas registro;
        QVERIFY(Leer(bases_->Referencia(), "SELECT REEFNIF, REEFDISCRI, REEFDISMC FROM TBBSREEF", registro));
        std::set<std::pair<std::string, std::string>> claves;
        for (const auto& r : registro) {
            claves.insert({r[0].Texto(), r[1].Texto()});
            QVERIFY(!Vacio(r[2]));
        }
        Filas entidades;
        QVERIFY(Leer(bases_->Trabajo(), "SELECT DAGENIF, DAGEDISCRI FROM TBBSDAGE", entidades));
        QVERIFY(!entidades.empty());
        std::set<std::pair<std::string, std::string>> trabajo;
        for (const auto& e : entidades) {
            trabajo.insert({e[0].Texto(), e[1].Texto()});
            // Every entity in the working database must exist in the register under the same NIF
            // and discriminant.
            QVERIFY2(claves.count({e[0].Texto(), e[1].Texto()}), e[0].Texto().c_str());
        }
        for (const auto& r : registro)
            if (r[1].Texto().rfind("Z", 0) == 0) {
                QCOMPARE(r[2].Texto(), r[1].Texto());
                QVERIFY2(trabajo.count({r[0].Texto(), r[1].Texto()}), r[0].Texto().c_str());
            }
    }

    // A load that fails part of the way leaves nothing of that file behind and
    // says so.
    void cargaFallida()
    {
        BasesPrueba vacias(false);
        QVERIFY(vacias.Valida());
        // The trigger aborts every insert into TBBSDOCU, so the load fails partway through, after
        // earlier tables may already have received rows.
        QVERIFY(vacias.Ejecutar(vacias.Trabajo(), "CREATE TRIGGER RECHAZO BEFORE INSERT ON TBBSDOCU "
                                                  "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
        std::string error;
        QVERIFY(!CargarDatosDemo(vacias.Carpeta(), vacias.Contrasena(), error));
        // The error must name the failing table and must not echo the password.
        QVERIFY(error.find("TBBSDOCU") != std::string::npos);
        QVERIFY(error.find(vacias.Contrasena()) == std::string::npos);

        Filas filas;
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO rs;
        QVERIFY(ado.ConectaADO(conexion, vacias.Trabajo(), vacias.Contrasena()));
        // The sum of the three counts must be zero, so none of the load's rows remain in the
        // working database after the failure.
        QVERIFY(ado.RsADO(rs, conexion,
                          "SELECT (SELECT COUNT(*) FROM DOCUMENTOS) + (SELECT COUNT(*) FROM TBBSDAGE)"
                          " + (SELECT COUNT(*) FROM TBBSPECO)"));
        QCOMPARE(rs->Campo(0).Entero(), 0LL);
        rs.reset();
        ado.DesConectaADO(conexion);
    }
};

// Generates a main that runs the suite without a GUI application object.
QTEST_GUILESS_MAIN(TstDatosDemo)
#include "tst_datosdemo.moc"
