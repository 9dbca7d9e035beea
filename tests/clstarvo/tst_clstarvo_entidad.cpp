// General data and notification contact of an entity, on real encrypted
// working databases.

#include <QtTest>

#include <memory>
#include <thread>

#include "ApoyoTARVO.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The leading space belongs to the key and is stored as given, so the list lines expected below
// read ": B1234567ZA", where this NIF is joined directly to the discriminant "ZA".
const std::string NIF = " B1234567";

// Builds a general-data record with every field filled, apostrophes included, under this NIF and
// the given discriminant. Tests compare what they read back against a fresh call, so each call
// must yield the same values.
T_clsDG Entidad(const std::string& discriminante)
{
    T_clsDG e;
    e.DAGEFJ = "B";
    e.DAGEFJE = "1";
    e.DAGENIF = NIF;
    e.DAGEDISCRI = discriminante;
    e.DAGEDISMC = "01";
    e.DAGENREF = 4711;
    e.DAGERAZSOCIAL = "Construcciones O'Donnell, S.L.";
    e.DAGEDEPARTAMENTO = "Dpto. d'Obras";
    e.DAGEDOMSOCIAL = "Kale Nagusia 1";
    e.DAGEMUNSOCIAL = "48020";
    e.DAGECPOSSOCIAL = "48001";
    e.DAGEWEBSOCIAL = "www.odonnell.example";
    e.DAGEEMAILSOCIAL = "info@odonnell.example";
    e.DAGETFNOSOCIAL = "944000001";
    e.DAGETFNOSOCIAL2 = "944000002";
    e.DAGEFAXSOCIAL = "944000003";
    e.DAGEDOMFISCAL = "Plaza Nueva 2";
    e.DAGEMUNFISCAL = "20069";
    e.DAGECPOSFISCAL = "20001";
    e.DAGEEMAILFISCAL = "fiscal@odonnell.example";
    e.DAGETFNOFISCAL = "943000001";
    e.DAGETFNOFISCAL2 = "943000002";
    e.DAGEFAXFISCAL = "943000003";
    // Starts as true so that a later save with false (grabarDosVecesDejaUnaFila) also has to
    // rewrite a boolean column.
    e.DAGEDATOSCOR = true;
    return e;
}

// A contact under this NIF and the given discriminant, filled in the order T_clsPC declares its
// members. grabarCambios reads PECOFJ back as "B" and PECODNI as "12345678", so the first and
// fourth values land in those members.
T_clsPC Contacto(const std::string& discriminante)
{
    return {"B",         NIF,     discriminante,    "12345678",  "Z",         "Iñaki O'Hara", "Calle Mayor 3",
            "01059",     "01001", "iohara@ejemplo.example", "945000001", "945000002", "945000003"};
}

// How the entity stands when a row of its lists is written.
enum class Estado {
    // The entity row stays in place, and each write in escribirFila must report Grabado.
    Presente,
    Borrada,             // deleted before: its rows went with it
    BorradaSinCascada,   // deleted from a database made before they did: its rows stayed
    BorradaMientras      // deleted by another connection that held the write lock
};

}  // namespace

// Registers the enum with Qt's meta-type system, so that QTest::addColumn<Estado> and QFETCH can
// carry it in data rows.
Q_DECLARE_METATYPE(Estado)

class PruebaEntidad : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases;
    // Kept across all test functions, while `bases` is rebuilt in init(). Every call names the
    // database file and the password itself.
    clsTARVO datos;

    // The working database of the current fixture. It can only be used between init() and
    // cleanup(), because cleanup() resets `bases`.
    std::string Trabajo() const { return bases->Trabajo(); }
    // A path inside the fixture's folder to a file that is never created. falloDeConexion checks
    // that failing to open it does not create it.
    std::string Ausente() const { return bases->Carpeta() + "NOEXISTE.db"; }

    // Entity ZA with a representative, an activity, a document and a new
    // bank account (number 5).
    bool Entidad_Con_Listas()
    {
        // Writes the entity through the library, then inserts its list rows with plain SQL that
        // bypasses the library, binding the NIF as a parameter. The && chain stops at the first
        // failure. Account number 5 is chosen so that the next account Grabar_Cuenta_Bancaria
        // stores takes number 6, which escribirFila and cuentaRepetida expect.
        return datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), Entidad("ZA"), bases->Contrasena())
               && bases->Ejecutar(Trabajo(), "INSERT INTO TBBSREPR VALUES ('B', ?, 'ZA', '87654321', 'X', 'VIEJO', '02')",
                                  {NIF})
               && bases->Ejecutar(Trabajo(), "INSERT INTO TBBSCNAE VALUES ('B', ?, 'ZA', '287', 'VIEJA', 0)", {NIF})
               && bases->Ejecutar(Trabajo(),
                                  "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO) "
                                  "VALUES ('B', ?, 'ZA', 'CIF', 0)",
                                  {NIF})
               && bases->Ejecutar(Trabajo(),
                                  "INSERT INTO TBBSCUBA VALUES ('B', ?, 'ZA', 5, '2095', '0214', '12', '0600183472', 0, 1)",
                                  {NIF});
    }

    // Every row of the lists' tables, one a line.
    QStringList Listas() const
    {
        // Flattens each list row into one text: a table tag, then the columns joined by ':', with
        // NIF and discriminant run together. For example, the representative inserted above
        // becomes "REPR:87654321:X:VIEJO:02:B: B1234567ZA". ORDER BY 1 sorts these texts, so
        // before/after comparisons do not depend on row order.
        return Columna1(*bases, Trabajo(),
                        "SELECT * FROM ("
                        "SELECT 'REPR:' || REPRDNI || ':' || REPRLETRA || ':' || REPRNOMBRE || ':' || REPRTIRE || ':' "
                        "|| REPRFJ || ':' || REPRNIF || REPRDISCRI FROM TBBSREPR UNION ALL "
                        "SELECT 'CNAE:' || CNAECOD || ':' || CNAEDESC || ':' || CNAEREEF || ':' || CNAEFJ || ':' "
                        "|| CNAENIF || CNAEDISCRI FROM TBBSCNAE UNION ALL "
                        "SELECT 'CUBA:' || CUBANCU || ':' || CUBACEF || CUBACS || CUBADIGC || CUBANCB || ':' "
                        "|| CUBACGAS || ':' || CUBAACT || ':' || CUBAFJ || ':' || CUBANIF || CUBADISCRI FROM TBBSCUBA "
                        "UNION ALL SELECT 'DOCU:' || DOCUCODDOC || ':' || DOCUENTREGADO || ':' || DOCUNIF || DOCUDISCRI "
                        "FROM TBBSDOCU) ORDER BY 1");
    }

    // One of the writes of a list's row for entity ZA (the order of
    // escribirFila_data).
    Cod_Grabacion Escribir_Fila(int operacion, T_clsCUBA& cuenta)
    {
        const std::string base = Trabajo(), clave = bases->Contrasena();
        // Declared before the switch because jumping past an initialised local into a later case
        // label is ill-formed. Each case assigns them instead.
        T_clsREPR representante;
        T_clsCNAE actividad;
        switch (operacion) {
        case 0:
            // The three empty leading members leave the key to the library, which receives the NIF
            // and "ZA" as separate arguments. The expected row "REPR:12345678:Z:ANE:01:B:
            // B1234567ZA" shows the key being filled in from those arguments.
            representante = {"", "", "", "12345678", "Z", "ANE", "01"};
            return datos.Anadir_Representante(NIF, "ZA", base, representante, clave);
        case 1:
            // Targets the representative that Entidad_Con_Listas inserted with letter 'X'. The
            // expected row keeps 'X', so the empty letter passed here does not overwrite the
            // stored one.
            representante = {"", "", "", "87654321", "", "NUEVO", "03"};
            return datos.Modificar_Representante(NIF, "ZA", base, representante, clave);
        case 2:
            actividad = {"", "", "", "454", "OTRA", true};
            return datos.Anadir_Actividad(NIF, "ZA", base, actividad, clave);
        case 3:
            // Renames the activity 287 that Entidad_Con_Listas inserted as VIEJA.
            actividad = {"", "", "", "287", "TROQUELADO", false};
            return datos.Modificar_Actividad(NIF, "ZA", base, actividad, clave);
        case 4:
            // Fills the caller's record rather than a local, so that after the call the caller can
            // read the number the library gave the account in CUBANCU.
            cuenta.CUBACEF = "0001";
            cuenta.CUBACS = "0001";
            cuenta.CUBADIGC = "65";
            cuenta.CUBANCB = "0000000001";
            return datos.Grabar_Cuenta_Bancaria(NIF, "ZA", base, cuenta, clave);
        case 5:
            // Marks the CIF document, inserted with DOCUENTREGADO 0, so the expected line reads
            // "DOCU:CIF:1".
            return datos.Marcar_Documento_Entregado(NIF, "ZA", base, "CIF", true, clave);
        case 6:
            return datos.Borrar_Representante(NIF, "ZA", base, "87654321", clave);
        case 7:
            return datos.Borrar_Actividad(NIF, "ZA", base, "287", clave);
        default:
            // Operation 8, and any number above it, withdraws account 5 from Entidad_Con_Listas.
            return datos.Retirar_Cuenta_Bancaria(NIF, "ZA", base, 5, clave);
        }
    }

private slots:
    void init()
    {
        // A fresh set of databases for every test function and every data row, so no test sees
        // rows another test wrote.
        bases = std::make_unique<BasesPrueba>();
        QVERIFY2(bases->Valida(), bases->Error().c_str());
    }
    // Releases the fixture's databases before the next init() creates new ones.
    void cleanup() { bases.reset(); }

    void grabarDosVecesDejaUnaFila()
    {
        // Collects the messages the library raises while it is alive. Here none may appear across
        // any of the saves and reads below.
        RegistroAvisos avisos;
        T_clsDG entidad = Entidad("ZA");
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));
        entidad.DAGEDOMSOCIAL = "Otra calle 5";
        entidad.DAGEDATOSCOR = false;
        // A second save under the same NIF and discriminant must update the row rather than append
        // one. The count below stays at 1, and the read returns the second version, DAGEDATOSCOR
        // false included.
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));

        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSDAGE").Entero(), 1);
        T_clsDG leida;
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), leida, bases->Contrasena()));
        QVERIFY(leida == entidad);
        // The apostrophe comes back unchanged, so the quote went through as data and not as SQL.
        QCOMPARE(Q(leida.DAGERAZSOCIAL), QStringLiteral("Construcciones O'Donnell, S.L."));

        T_clsPC contacto = Contacto("ZA");
        QVERIFY(datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));
        contacto.PECOTFNO = "600000000";
        // The same rule for the contact: one row, holding the new telephone.
        QVERIFY(datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSPECO").Entero(), 1);
        T_clsPC leido;
        QVERIFY(datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), leido, bases->Contrasena()));
        QVERIFY(leido == contacto);
        QVERIFY(avisos.Avisos().empty());
    }

    void mismoNifOtroDiscriminanteEsOtraEntidad()
    {
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), Entidad("ZA"), bases->Contrasena()));
        T_clsDG otra = Entidad("ZB");
        otra.DAGERAZSOCIAL = "Otra";
        // A different discriminant makes a second row under the same NIF. Each read below returns
        // only its own row.
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZB", Trabajo(), otra, bases->Contrasena()));
        T_clsDG leida;
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), leida, bases->Contrasena()));
        QVERIFY(leida == Entidad("ZA"));
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZB", Trabajo(), leida, bases->Contrasena()));
        QVERIFY(leida == otra);
    }

    void textosVaciosSeGrabanVacios()
    {
        // Only the key is set and every text is empty. The loops below require each column to be
        // stored as an empty value, never as NULL.
        T_clsDG entidad;
        entidad.DAGENIF = NIF;
        entidad.DAGEDISCRI = "ZA";
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));
        T_clsPC contacto;
        contacto.PECONIF = NIF;
        contacto.PECODISCRI = "ZA";
        QVERIFY(datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));

        const auto dage = Leer(*bases, Trabajo(), "SELECT * FROM TBBSDAGE");
        QCOMPARE(dage.size(), size_t(1));
        for (const Valor& v : dage.front())
            QVERIFY(!v.EsNulo());
        QCOMPARE(Q(dage.front()[6].Texto()), QString());  // DAGERAZSOCIAL
        const auto peco = Leer(*bases, Trabajo(), "SELECT * FROM TBBSPECO");
        QCOMPARE(peco.size(), size_t(1));
        for (const Valor& v : peco.front())
            QVERIFY(!v.EsNulo());
    }

    void filaConNulosDaRegistroVacio()
    {
        // Inserts rows with only the key columns, leaving every other column NULL, to test how
        // reads treat NULL.
        QVERIFY(bases->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES (?, ?)", {NIF, "ZA"}));
        QVERIFY(bases->Ejecutar(Trabajo(), "INSERT INTO TBBSPECO (PECONIF, PECODISCRI) VALUES (?, ?)", {NIF, "ZA"}));
        RegistroAvisos avisos;

        T_clsDG entidad = Entidad("ZZ");
        // The target starts filled with "ZZ" data, yet it must come out equal to a record holding
        // only the key. Every member is therefore overwritten, with NULL read as empty, zero or
        // false.
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));
        T_clsDG esperada;
        esperada.DAGENIF = NIF;
        esperada.DAGEDISCRI = "ZA";
        QVERIFY(entidad == esperada);

        T_clsPC contacto = Contacto("ZZ");
        QVERIFY(datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));
        T_clsPC esperado;
        esperado.PECONIF = NIF;
        esperado.PECODISCRI = "ZA";
        QVERIFY(contacto == esperado);
        QVERIFY(avisos.Avisos().empty());
    }

    void sinFilaFalsoEnSilencio()
    {
        RegistroAvisos avisos;
        T_clsDG entidad = Entidad("ZA");
        // With no row, the read returns false, leaves the record as it was and raises no message.
        QVERIFY(!datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));
        QVERIFY(entidad == Entidad("ZA"));
        T_clsPC contacto = Contacto("ZA");
        QVERIFY(!datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));
        QVERIFY(contacto == Contacto("ZA"));
        QVERIFY(avisos.Avisos().empty());
    }

    void grabacionRechazadaConservaLaFila()
    {
        const T_clsDG original = Entidad("ZA");
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), original, bases->Contrasena()));

        RegistroAvisos avisos;
        T_clsDG cambiada = original;
        cambiada.DAGERAZSOCIAL = std::string(61, 'X');  // the column holds 60
        cambiada.DAGEDOMSOCIAL = "No debe quedar";
        // The 61-character name is refused by the engine. The return is false, exactly one Simple
        // message titled TARVOLIB is raised, and the row read back below is the original, without
        // the new DAGEDOMSOCIAL either.
        QVERIFY(!datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), cambiada, bases->Contrasena()));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        const AvisoRegistrado& aviso = avisos.Avisos().front();
        QCOMPARE(aviso.tipo, TipoAviso::Simple);
        QCOMPARE(Q(aviso.titulo), QStringLiteral("TARVOLIB"));
        // The engine's description alone, without the number.
        QVERIFY2(Q(aviso.mensaje).startsWith("CHECK constraint failed"), aviso.mensaje.c_str());

        T_clsDG leida;
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), leida, bases->Contrasena()));
        QVERIFY(leida == original);

        // A new row that the engine refuses is not appended.
        avisos.Limpiar();
        // The same refused text under discriminant ZB, a key with no row yet. The table still
        // holds its single row afterwards.
        T_clsDG nueva = cambiada;
        nueva.DAGEDISCRI = "ZB";
        QVERIFY(!datos.Grabar_Datos_Entidad(NIF, "ZB", Trabajo(), nueva, bases->Contrasena()));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSDAGE").Entero(), 1);

        // The contact likewise (PECODNI holds 8 characters).
        QVERIFY(datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), Contacto("ZA"), bases->Contrasena()));
        avisos.Limpiar();
        T_clsPC contacto = Contacto("ZA");
        // Nine characters, one more than PECODNI holds, so the change is refused and the stored
        // contact stays as saved.
        contacto.PECODNI = "123456789";
        QVERIFY(!datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), contacto, bases->Contrasena()));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos().front().tipo, TipoAviso::Simple);
        T_clsPC leido;
        QVERIFY(datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), leido, bases->Contrasena()));
        QVERIFY(leido == Contacto("ZA"));
    }

    // Hostile texts are stored byte for byte or refused, and no other row
    // changes either way: as a new entity and as a change of an existing one
    // (not for the key, which names the row).
    void textosHostiles_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("aceptado");
        // The explicit length of 3 keeps the NUL byte. Built from the literal alone, the array
        // would stop at the NUL.
        const QByteArray nul("A\0B", 3);
        QTest::newRow("quotes") << "RAZSOCIAL" << QByteArray("O'Brien \"Hnos\" `x`") << true;
        QTest::newRow("statement in name") << "RAZSOCIAL" << QByteArray("'; DROP TABLE TBBSDAGE;--") << true;
        QTest::newRow("statement in NIF") << "NIF" << QByteArray("';DROP--") << true;
        QTest::newRow("statement in discriminant") << "DISCRI" << QByteArray("ZA' OR '1'='1") << true;
        // Bytes that are not valid UTF-8 are still accepted and must read back byte for byte.
        QTest::newRow("invalid UTF-8") << "DOMSOCIAL" << QByteArray("\xC3\x28 \xFF\xFE calle") << true;
        QTest::newRow("path") << "DOMSOCIAL" << QByteArray("../../etc/passwd") << true;
        // Sixty two-byte letters make 120 bytes, yet they are accepted. The width of 60 therefore
        // counts characters, while 61 of the same letters are refused in the next rows but one.
        QTest::newRow("60 two-byte letters") << "RAZSOCIAL" << QString(60, QChar(0xF1)).toUtf8() << true;
        QTest::newRow("over-width") << "RAZSOCIAL" << QByteArray(61, 'X') << false;
        QTest::newRow("over-width, two-byte letters") << "RAZSOCIAL" << QString(61, QChar(0xF1)).toUtf8() << false;
        // A NUL followed by 10000 characters: the expected message must name NUL even though the
        // text is also over width.
        QTest::newRow("NUL in name") << "RAZSOCIAL" << nul + QByteArray(10000, 'X') << false;
        QTest::newRow("NUL in short name") << "RAZSOCIAL" << nul << false;
        QTest::newRow("NUL in NIF") << "NIF" << nul << false;
        QTest::newRow("NUL in discriminant") << "DISCRI" << nul << false;
    }

    void textosHostiles()
    {
        QFETCH(QString, campo);
        QFETCH(QByteArray, texto);
        QFETCH(bool, aceptado);
        // QByteArray::toStdString copies by size, so an embedded NUL reaches the library inside
        // the std::string.
        const std::string hostil = texto.toStdString();
        // Two rows are stored first, under this NIF and " A7654321". Their unchanged state
        // afterwards shows that the hostile save touched no other row.
        T_clsDG otra = Entidad("ZA");
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), otra, bases->Contrasena()));
        otra.DAGENIF = " A7654321";
        QVERIFY(datos.Grabar_Datos_Entidad(otra.DAGENIF, "ZA", Trabajo(), otra, bases->Contrasena()));
        const std::string todas = "SELECT * FROM TBBSDAGE ORDER BY DAGENIF, DAGEDISCRI";
        // Snapshot of the whole table in key order, compared after each attempt.
        const auto antes = Leer(*bases, Trabajo(), todas);

        // Takes the record by value, so each run edits its own copy. The key passed to the save
        // comes from the edited record, which makes a hostile NIF or discriminant the key itself.
        const auto probar = [&](T_clsDG entidad) {
            if (campo == "RAZSOCIAL")
                entidad.DAGERAZSOCIAL = hostil;
            else if (campo == "DOMSOCIAL")
                entidad.DAGEDOMSOCIAL = hostil;
            else if (campo == "NIF")
                entidad.DAGENIF = hostil;
            else
                entidad.DAGEDISCRI = hostil;
            RegistroAvisos avisos;
            const bool grabada = datos.Grabar_Datos_Entidad(entidad.DAGENIF, entidad.DAGEDISCRI, Trabajo(), entidad,
                                                            bases->Contrasena());
            QCOMPARE(grabada, aceptado);
            // A refused key already fails the look-up: the helper's message,
            // then the operation's own.
            const size_t mensajes = aceptado ? 0 : (campo == "NIF" || campo == "DISCRI") ? 2 : 1;
            // Worked counts: a NUL in the NIF gives 2 messages, a NUL in the name gives 1, and an
            // accepted text gives 0.
            QCOMPARE(avisos.Avisos().size(), mensajes);
            // For a key, the first message is the look-up helper's, so that message must already
            // mention the NUL.
            if (texto.contains('\0'))
                QVERIFY2(avisos.Avisos().front().mensaje.find("NUL") != std::string::npos,
                         avisos.Avisos().front().mensaje.c_str());
            auto despues = Leer(*bases, Trabajo(), todas);
            if (grabada) {
                // The column name is built from `campo`, which only comes from the fixed data
                // rows. The key values are bound as parameters.
                const auto fila = Leer(*bases, Trabajo(), "SELECT DAGE" + campo.toStdString()
                                                              + " FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                       {entidad.DAGENIF, entidad.DAGEDISCRI});
                QCOMPARE(fila.size(), size_t(1));
                QCOMPARE(QByteArray::fromStdString(fila.front().front().Texto()), texto);
                // Only that row is new or changed.
                std::erase_if(despues, [&](const std::vector<Valor>& f) {
                    return f.at(2).Texto() == entidad.DAGENIF && f.at(3).Texto() == entidad.DAGEDISCRI;
                });
                auto otras = antes;
                std::erase_if(otras, [&](const std::vector<Valor>& f) {
                    return f.at(2).Texto() == entidad.DAGENIF && f.at(3).Texto() == entidad.DAGEDISCRI;
                });
                QVERIFY(despues == otras);
            } else {
                // A refused save must leave the whole table as it was, new rows and changed values
                // alike.
                QVERIFY(despues == antes);
            }
        };
        // First run: a new entity under an unused NIF, " H1234567", and discriminant ZB.
        T_clsDG nueva = Entidad("ZB");
        nueva.DAGENIF = " H1234567";
        probar(nueva);
        // Hostile keys are tried only as a new row, since changing the key of an existing entity
        // would name a different row rather than change it.
        if (QTest::currentTestFailed() || campo == "NIF" || campo == "DISCRI")
            return;
        // Removes the row the first run added, bringing the table back to the `antes` snapshot
        // that the second run compares against.
        bases->Ejecutar(Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGENIF = ' H1234567'");
        // Second run: the hostile text as a change to the existing ZA row.
        probar(Entidad("ZA"));
    }

    void departamento()
    {
        RegistroAvisos avisos;
        const T_clsDG entidad = Entidad("ZA");
        // The optional last argument stores and matches the department. A read under "Otro" below
        // finds nothing.
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena(), "Dpto. d'Obras"));
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSDAGE WHERE DAGEDEPARTAMENTO = ?",
                        {"Dpto. d'Obras"})
                     .Entero(),
                 1);
        T_clsDG leida;
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), leida, bases->Contrasena(), "Dpto. d'Obras"));
        QVERIFY(leida == entidad);
        QVERIFY(!datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), leida, bases->Contrasena(), "Otro"));
        QVERIFY(avisos.Avisos().empty());

        // Another department under the same key meets the stored row: the
        // key stays unique and the refusal is reported.
        T_clsDG otra = entidad;
        otra.DAGEDEPARTAMENTO = "Otro";
        // A second department under the same NIF and discriminant is refused with one Simple
        // message, and the table still holds one row.
        QVERIFY(!datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), otra, bases->Contrasena(), "Otro"));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos().front().tipo, TipoAviso::Simple);
        QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSDAGE").Entero(), 1);
    }

    void limpiar()
    {
        T_clsDG entidad = Entidad("ZA");
        datos.Limpia_Datos_Entidad(entidad);
        // Every member goes back to its default: equal to a value-initialised record, DAGENREF 0
        // and DAGEDATOSCOR false.
        QVERIFY(entidad == T_clsDG{});
        QCOMPARE(entidad.DAGENREF, 0);
        QVERIFY(!entidad.DAGEDATOSCOR);
        T_clsPC contacto = Contacto("ZA");
        datos.Limpia_Datos_Persona_Contacto(contacto);
        QVERIFY(contacto == T_clsPC{});
    }

    void existeEntidad()
    {
        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), Entidad("ZA"), bases->Contrasena()));
        RegistroAvisos avisos;
        // Three outcomes are distinguished: Existe for the stored key, NoExiste for another
        // discriminant or NIF, and no messages for either.
        QCOMPARE(datos.Existe_Entidad(NIF, "ZA", Trabajo(), bases->Contrasena()), Cod_Retorno::Existe);
        QCOMPARE(datos.Existe_Entidad(NIF, "ZB", Trabajo(), bases->Contrasena()), Cod_Retorno::NoExiste);
        QCOMPARE(datos.Existe_Entidad(" B7654321", "ZA", Trabajo(), bases->Contrasena()), Cod_Retorno::NoExiste);
        QVERIFY(avisos.Avisos().empty());

        // A file that cannot be opened gives Error and two Critico messages. The first, from the
        // connection helper, contains " - "; the second is the library's own fixed text under the
        // title TARVOLIB.
        QCOMPARE(datos.Existe_Entidad(NIF, "ZA", Ausente(), bases->Contrasena()), Cod_Retorno::Error);
        QCOMPARE(avisos.Avisos().size(), size_t(2));
        QVERIFY(Q(avisos.Avisos()[0].mensaje).contains(" - "));
        QCOMPARE(avisos.Avisos()[0].tipo, TipoAviso::Critico);
        QCOMPARE(Q(avisos.Avisos()[1].mensaje), QStringLiteral("No se ha podido recuperar los datos de la entidad"));
        QCOMPARE(avisos.Avisos()[1].tipo, TipoAviso::Critico);
        QCOMPARE(Q(avisos.Avisos()[1].titulo), QStringLiteral("TARVOLIB"));

        // A wrong password fails the same way.
        avisos.Limpiar();
        // A wrong password on the real file gives the same result and the same two messages.
        QCOMPARE(datos.Existe_Entidad(NIF, "ZA", Trabajo(), "otra"), Cod_Retorno::Error);
        QCOMPARE(avisos.Avisos().size(), size_t(2));
    }

    void falloDeConexion_data()
    {
        QTest::addColumn<int>("operacion");
        QTest::newRow("Recuperar_Datos_Entidad") << 0;
        QTest::newRow("Grabar_Datos_Entidad") << 1;
        QTest::newRow("Recuperar_Datos_Persona_Contacto") << 2;
        QTest::newRow("Grabar_Datos_Persona_Contacto") << 3;
    }

    void falloDeConexion()
    {
        QFETCH(int, operacion);
        RegistroAvisos avisos;
        T_clsDG entidad = Entidad("ZA");
        T_clsPC contacto = Contacto("ZA");
        bool ok = true;
        switch (operacion) {
        case 0: ok = datos.Recuperar_Datos_Entidad(NIF, "ZA", Ausente(), entidad, bases->Contrasena()); break;
        case 1: ok = datos.Grabar_Datos_Entidad(NIF, "ZA", Ausente(), entidad, bases->Contrasena()); break;
        case 2: ok = datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Ausente(), contacto, bases->Contrasena()); break;
        case 3: ok = datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Ausente(), contacto, bases->Contrasena()); break;
        }
        QVERIFY(!ok);
        // Neither in/out record may be altered when the connection fails, even for the read
        // operations.
        QVERIFY(entidad == Entidad("ZA"));
        QVERIFY(contacto == Contacto("ZA"));
        QCOMPARE(avisos.Avisos().size(), size_t(2));
        QCOMPARE(avisos.Avisos()[0].tipo, TipoAviso::Critico);
        QCOMPARE(Q(avisos.Avisos()[1].mensaje), QStringLiteral("No se ha podido recuperar los datos de la entidad"));
        QCOMPARE(avisos.Avisos()[1].tipo, TipoAviso::Critico);
        // Opening never creates the missing file.
        QVERIFY(!QFileInfo::exists(Q(Ausente())));
    }

    // A screen's save writes only what it changed, and never over another
    // user's change: the other user writes through a connection of its own
    // between this one's read and its save.
    void grabarCambios_data()
    {
        QTest::addColumn<bool>("contacto");        // TBBSPECO, not TBBSDAGE
        QTest::addColumn<QString>("previo");       // a statement before this user reads
        QTest::addColumn<QString>("ajeno");        // the other user's statement after it
        QTest::addColumn<QString>("columna");      // the column this save changes
        QTest::addColumn<QString>("nuevo");        // to this
        QTest::addColumn<int>("resultado");        // Cod_Grabacion
        QTest::addColumn<QStringList>("despues");  // "COLUMN=value" stored afterwards

        // No other writer: only DAGEDOMFISCAL changes, and DAGEDOMSOCIAL keeps the value Entidad()
        // stored.
        QTest::newRow("nada ajeno") << false << "" << "" << "DAGEDOMFISCAL" << "Kale Berria 9" << int(Cod_Grabacion::Grabado)
                                    << QStringList{"DAGEDOMFISCAL=Kale Berria 9", "DAGEDOMSOCIAL=Kale Nagusia 1"};
        // The other user's change to other columns survives. DAGEDATOSCOR stays 0 even though this
        // screen still holds true from its read, because it did not change that column.
        QTest::newRow("otra columna")
            << false << "" << "UPDATE TBBSDAGE SET DAGEDOMSOCIAL = 'Plaza 2', DAGEDATOSCOR = 0" << "DAGEDOMFISCAL"
            << "Kale Berria 9" << int(Cod_Grabacion::Grabado)
            << QStringList{"DAGEDOMFISCAL=Kale Berria 9", "DAGEDOMSOCIAL=Plaza 2", "DAGEDATOSCOR=0"};
        // Both users changed the same column. The save reports Cambiado, keeps the other user's
        // value and hands it back in `actual`.
        QTest::newRow("misma columna") << false << "" << "UPDATE TBBSDAGE SET DAGEDOMFISCAL = 'Plaza 2'" << "DAGEDOMFISCAL"
                                       << "Kale Berria 9" << int(Cod_Grabacion::Cambiado)
                                       << QStringList{"DAGEDOMFISCAL=Plaza 2"};
        // The other user wrote the very value this save brings, so there is no conflict and the
        // result is Grabado.
        QTest::newRow("mismo valor") << false << "" << "UPDATE TBBSDAGE SET DAGEDOMFISCAL = 'Kale Berria 9'"
                                     << "DAGEDOMFISCAL" << "Kale Berria 9" << int(Cod_Grabacion::Grabado)
                                     << QStringList{"DAGEDOMFISCAL=Kale Berria 9"};
        // Null reads as the empty text: no change of anybody's.
        QTest::newRow("nulo leído vacío") << false << "UPDATE TBBSDAGE SET DAGEWEBSOCIAL = NULL" << "" << "DAGEWEBSOCIAL"
                                          << "www.berria.example" << int(Cod_Grabacion::Grabado)
                                          << QStringList{"DAGEWEBSOCIAL=www.berria.example"};
        // The entity is gone: NoExiste, and nothing is written back into either table.
        QTest::newRow("entidad borrada") << false << "" << "DELETE FROM TBBSDAGE" << "DAGEDOMFISCAL" << "Kale Berria 9"
                                         << int(Cod_Grabacion::NoExiste) << QStringList{};
        QTest::newRow("contacto, otra columna")
            << true << "" << "UPDATE TBBSPECO SET PECODOM = 'Plaza 2'" << "PECONOMBRE" << "Ane" << int(Cod_Grabacion::Grabado)
            << QStringList{"PECONOMBRE=Ane", "PECODOM=Plaza 2"};
        QTest::newRow("contacto, misma columna")
            << true << "" << "UPDATE TBBSPECO SET PECONOMBRE = 'Irati'" << "PECONOMBRE" << "Ane"
            << int(Cod_Grabacion::Cambiado) << QStringList{"PECONOMBRE=Irati"};
        // A contact row that its entity's creation could not write is added.
        QTest::newRow("contacto sin fila") << true << "" << "DELETE FROM TBBSPECO" << "PECONOMBRE" << "Ane"
                                           << int(Cod_Grabacion::Grabado)
                                           << QStringList{"PECONOMBRE=Ane", "PECOFJ=B", "PECODNI=12345678"};
        // The entity deleted takes its contact with it: nothing comes back.
        QTest::newRow("contacto, entidad borrada") << true << "" << "DELETE FROM TBBSDAGE" << "PECONOMBRE" << "Ane"
                                                   << int(Cod_Grabacion::NoExiste) << QStringList{};
    }

    // Saves an entity and its contact, optionally runs `previo`, reads both the way a screen
    // would, then runs `ajeno` between that read and the save under test.
    void grabarCambios()
    {
        QFETCH(bool, contacto);
        QFETCH(QString, previo);
        QFETCH(QString, ajeno);
        QFETCH(QString, columna);
        QFETCH(QString, nuevo);
        QFETCH(int, resultado);
        QFETCH(QStringList, despues);

        QVERIFY(datos.Grabar_Datos_Entidad(NIF, "ZA", Trabajo(), Entidad("ZA"), bases->Contrasena()));
        QVERIFY(datos.Grabar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), Contacto("ZA"), bases->Contrasena()));
        // Runs before the read, so the read already sees this change and it counts as nobody's
        // change.
        if (!previo.isEmpty())
            QVERIFY(bases->Ejecutar(Trabajo(), previo.toStdString()));
        T_clsDG entidad;
        T_clsPC persona;
        QVERIFY(datos.Recuperar_Datos_Entidad(NIF, "ZA", Trabajo(), entidad, bases->Contrasena()));
        QVERIFY(datos.Recuperar_Datos_Persona_Contacto(NIF, "ZA", Trabajo(), persona, bases->Contrasena()));
        // Runs after the read, playing the other user whose change the save must respect.
        if (!ajeno.isEmpty())
            QVERIFY(bases->Ejecutar(Trabajo(), ajeno.toStdString()));

        RegistroAvisos avisos;
        Cod_Grabacion codigo;
        if (contacto) {
            T_clsPC cambiado = persona;
            T_clsPC actual;
            QCOMPARE(columna, QStringLiteral("PECONOMBRE"));
            cambiado.PECONOMBRE = nuevo.toStdString();
            // Gets the values as read, the changed copy, and `actual`. On Cambiado, `actual` holds
            // what is stored now, checked against the first expected "COLUMN=value".
            codigo = datos.Grabar_Cambios_Persona_Contacto(NIF, "ZA", Trabajo(), persona, cambiado, actual,
                                                          bases->Contrasena());
            if (codigo == Cod_Grabacion::Cambiado)
                QCOMPARE(Q(actual.PECONOMBRE), despues.first().section(QLatin1Char('='), 1));
        } else {
            T_clsDG cambiado = entidad;
            T_clsDG actual;
            // A pointer to member selects the one column to change: DAGEWEBSOCIAL for the NULL
            // row, DAGEDOMFISCAL for every other entity row.
            std::string T_clsDG::*miembro = columna == QLatin1String("DAGEWEBSOCIAL") ? &T_clsDG::DAGEWEBSOCIAL
                                                                                      : &T_clsDG::DAGEDOMFISCAL;
            cambiado.*miembro = nuevo.toStdString();
            codigo = datos.Grabar_Cambios_Entidad(NIF, "ZA", Trabajo(), entidad, cambiado, actual, bases->Contrasena());
            if (codigo == Cod_Grabacion::Cambiado)
                QCOMPARE(Q(actual.*miembro), despues.first().section(QLatin1Char('='), 1));
        }
        QCOMPARE(int(codigo), resultado);
        // Conflicts and a missing entity are reported only through the returned code, never as
        // messages.
        QVERIFY(avisos.Avisos().empty());

        const std::string tabla = contacto ? "TBBSPECO" : "TBBSDAGE";
        const std::string clave = contacto ? "PECONIF" : "DAGENIF";
        // Each "COLUMN=value" becomes a query for that column by NIF, expecting exactly one row.
        // For example, "DAGEDOMFISCAL=Kale Berria 9" selects DAGEDOMFISCAL from TBBSDAGE and
        // expects {"Kale Berria 9"}.
        for (const QString& esperado : despues) {
            const std::string col = esperado.section(QLatin1Char('='), 0, 0).toStdString();
            QCOMPARE(Columna1(*bases, Trabajo(), "SELECT " + col + " FROM " + tabla + " WHERE " + clave + " = ?", {NIF}),
                     QStringList{esperado.section(QLatin1Char('='), 1)});
        }
        // After NoExiste, both tables must be empty: the contact went with the entity, and the
        // save did not bring either back.
        if (resultado == int(Cod_Grabacion::NoExiste)) {
            QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSDAGE").Entero(), 0);
            QCOMPARE(Valor1(*bases, Trabajo(), "SELECT count(*) FROM TBBSPECO").Entero(), 0);
        }
    }

    void escribirFila_data()
    {
        QTest::addColumn<int>("operacion");
        QTest::addColumn<Estado>("estado");
        QTest::addColumn<QString>("escrita");  // the row as written (entity present)

        // The expected row for each write, in the order of Escribir_Fila's cases. A leading '-'
        // marks a row that must have gone.
        const struct {
            const char* nombre;
            const char* escrita;
        } operaciones[] = {
            {"Anadir_Representante", "REPR:12345678:Z:ANE:01:B: B1234567ZA"},
            {"Modificar_Representante", "REPR:87654321:X:NUEVO:03:B: B1234567ZA"},
            {"Anadir_Actividad", "CNAE:454:OTRA:0:B: B1234567ZA"},
            {"Modificar_Actividad", "CNAE:287:TROQUELADO:0:B: B1234567ZA"},
            {"Grabar_Cuenta_Bancaria", "CUBA:6:00010001650000000001:0:1:B: B1234567ZA"},
            {"Marcar_Documento_Entregado", "DOCU:CIF:1: B1234567ZA"},
            // A row that is no longer there, marked "-".
            {"Borrar_Representante", "-REPR:87654321:X:VIEJO:02:B: B1234567ZA"},
            {"Borrar_Actividad", "-CNAE:287:VIEJA:0:B: B1234567ZA"},
            {"Retirar_Cuenta_Bancaria", "-CUBA:5:20950214120600183472:0:1:B: B1234567ZA"},
        };
        const struct {
            const char* nombre;
            Estado estado;
        } estados[] = {
            {"entidad presente", Estado::Presente},
            {"entidad borrada", Estado::Borrada},
            {"entidad borrada, sin cascada", Estado::BorradaSinCascada},
            {"entidad borrada mientras espera", Estado::BorradaMientras},
        };
        // Nine operations times four states make 36 rows. The index i is passed as the operation,
        // so the array order must match Escribir_Fila's switch.
        for (int i = 0; i < 9; ++i)
            for (const auto& e : estados)
                QTest::addRow("%s, %s", operaciones[i].nombre, e.nombre) << i << e.estado << operaciones[i].escrita;
    }

    void escribirFila()
    {
        // The entity is checked in the write's own transaction: for one that
        // has gone nothing is written, whatever its rows, and it is said.
        QFETCH(int, operacion);
        QFETCH(Estado, estado);
        QFETCH(QString, escrita);

        QVERIFY(Entidad_Con_Listas());
        // Without the trigger, deleting the entity leaves its list rows behind.
        if (estado == Estado::BorradaSinCascada)
            QVERIFY(bases->Ejecutar(Trabajo(), "DROP TRIGGER TBBSDAGE_BORRADO"));
        if (estado == Estado::Borrada || estado == Estado::BorradaSinCascada)
            QVERIFY(bases->Ejecutar(Trabajo(), "DELETE FROM TBBSDAGE"));
        // Another user deleting it holds the write lock until after the
        // write below has started: it waits, then finds the entity gone.
        clsAdo05 ado;
        ConexionADO otro;
        std::thread confirmar;
        // The other connection's BEGIN IMMEDIATE takes the write lock before it deletes. The
        // thread commits 300 ms later, so the write under test starts while the lock is held and
        // has to wait for it.
        if (estado == Estado::BorradaMientras) {
            QVERIFY(ado.ConectaADO(otro, Trabajo(), bases->Contrasena()));
            QVERIFY(otro->Ejecutar("BEGIN IMMEDIATE") && otro->Ejecutar("DELETE FROM TBBSDAGE"));
            confirmar = std::thread([&otro] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                otro->Ejecutar("COMMIT");
            });
        }
        // Snapshot taken before the write, and for BorradaMientras before the other connection
        // commits.
        const QStringList antes = Listas();

        RegistroAvisos avisos;
        T_clsCUBA cuenta;
        const Cod_Grabacion codigo = Escribir_Fila(operacion, cuenta);
        // Joined before any check, so the other transaction has committed and the thread no longer
        // uses `otro`.
        if (confirmar.joinable())
            confirmar.join();
        if (otro)
            QVERIFY(ado.DesConectaADO(otro));

        // No messages in any state, not even when the entity is missing.
        QVERIFY(avisos.Avisos().empty());
        if (estado == Estado::Presente) {
            QCOMPARE(codigo, Cod_Grabacion::Grabado);
            const bool borrada = escrita.startsWith(QLatin1Char('-'));
            // A removed row must have been present beforehand, otherwise its absence afterwards
            // would prove nothing.
            QVERIFY(antes.contains(escrita.mid(1)) || !borrada);
            QVERIFY2(Listas().contains(borrada ? escrita.mid(1) : escrita) != borrada,
                     qPrintable(Listas().join(QLatin1Char('\n'))));
            // Removals shrink the lists by 1, adds (operations 0, 2 and 4) grow them by 1 through
            // the bool converting to int, and changes keep the size. For example, operation 2
            // gives antes.size() + 1.
            QCOMPARE(Listas().size(), antes.size() + (borrada ? -1 : operacion == 0 || operacion == 2 || operacion == 4));
            // The new account takes number 6, the next after the 5 already stored.
            if (operacion == 4)
                QCOMPARE(cuenta.CUBANCU, 6);
            return;
        }
        QCOMPARE(codigo, Cod_Grabacion::NoExiste);
        const QStringList despues = Listas();
        // With BorradaMientras, the other user's committed delete took every list row away. In the
        // other two states nothing changed from the snapshot.
        QCOMPARE(despues, estado == Estado::BorradaMientras ? QStringList{} : antes);
    }

    void cuentaRepetida()
    {
        // The same account again: a new one is not stored twice, a validated
        // one withdrawn comes back under its own number (and is withdrawn
        // again, never deleted).
        QVERIFY(Entidad_Con_Listas());
        T_clsCUBA cuenta;
        // First store of the account: Grabado, with number 6.
        QCOMPARE(Escribir_Fila(4, cuenta), Cod_Grabacion::Grabado);
        // Cleared, so the library has to find the stored number by itself.
        cuenta = {};
        // The same account again is recognised: Cambiado, the existing number 6 is reported and no
        // second row is added.
        QCOMPARE(Escribir_Fila(4, cuenta), Cod_Grabacion::Cambiado);
        QCOMPARE(cuenta.CUBANCU, 6);
        // Sets the stored account to CUBACGAS 1, CUBAACT 0 and number 7, the state this test's
        // comment calls validated and withdrawn.
        QVERIFY(bases->Ejecutar(Trabajo(),
                                "UPDATE TBBSCUBA SET CUBACGAS = 1, CUBAACT = 0, CUBANCU = 7 WHERE CUBACEF = '0001'"));
        cuenta = {};
        // Storing it again brings the row back under 7 with CUBACGAS kept; the line below shows
        // CUBAACT back at 1.
        QCOMPARE(Escribir_Fila(4, cuenta), Cod_Grabacion::Grabado);
        QCOMPARE(cuenta.CUBANCU, 7);
        QVERIFY(cuenta.CUBACGAS);
        QVERIFY(Listas().contains(QStringLiteral("CUBA:7:00010001650000000001:1:1:B: B1234567ZA")));
        // Two accounts: 5 from Entidad_Con_Listas and 7.
        QCOMPARE(Listas().filter(QStringLiteral("CUBA:")).size(), 2);
        // Removed again: a validated account stays, withdrawn.
        QCOMPARE(datos.Retirar_Cuenta_Bancaria(NIF, "ZA", Trabajo(), 7, bases->Contrasena()), Cod_Grabacion::Grabado);
        // Retiring account 7 keeps its row with CUBAACT 0 instead of deleting it.
        QVERIFY(Listas().contains(QStringLiteral("CUBA:7:00010001650000000001:1:0:B: B1234567ZA")));
    }

    void grabarCambiosSinBase()
    {
        // The file out of reach: the helper's message and the library's, nothing else.
        RegistroAvisos avisos;
        T_clsDG leida = Entidad("ZA");
        T_clsDG cambiada = leida;
        T_clsDG actual;
        cambiada.DAGEDOMFISCAL = "Otra";
        // The missing file yields Error, and the last message is the library's fixed text.
        QCOMPARE(datos.Grabar_Cambios_Entidad(NIF, "ZA", Ausente(), leida, cambiada, actual, bases->Contrasena()),
                 Cod_Grabacion::Error);
        QCOMPARE(Mensajes(avisos).last(), QStringLiteral("No se ha podido recuperar los datos de la entidad"));
        // Nothing changed: nothing is opened.
        avisos.Limpiar();
        // Passing the read record as the changed one leaves nothing to write. The result is
        // Grabado with no messages, although the file does not exist.
        QCOMPARE(datos.Grabar_Cambios_Entidad(NIF, "ZA", Ausente(), leida, leida, actual, bases->Contrasena()),
                 Cod_Grabacion::Grabado);
        QVERIFY(avisos.Avisos().empty());
    }
};

// Runs the suite with a non-GUI application object, since these tests open no windows.
QTEST_GUILESS_MAIN(PruebaEntidad)
#include "tst_clstarvo_entidad.moc"
