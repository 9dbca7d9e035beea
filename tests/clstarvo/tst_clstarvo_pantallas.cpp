// What the entity list, the identification screens, the export, the start-up
// and tarvo-setup ask of the databases.

#include <QtTest>

#include <unistd.h>

#include <memory>
#include <optional>

#include "ApoyoTARVO.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsTARVO.h"

// Qt Test suite that runs clsTARVO's screen-level operations against throw-away databases:
// deleting an entity, changing its identification, exporting it, loading a lookup table, reading
// and saving a user's language, and checking write access. init builds a fresh BasesPrueba before
// every test function, and cleanup drops it after, so no rows carry over between functions or
// between data rows. Each _data method declares columns that the matching test fetches by name
// with QFETCH. Warnings are checked through a RegistroAvisos made just before the call under test.
// Cod_Grabacion and clsTARVO::Carga are registered as metatypes so they can be used as test data
// columns.
Q_DECLARE_METATYPE(Cod_Grabacion)
Q_DECLARE_METATYPE(clsTARVO::Carga)

namespace {

// The NIF in its prefixed form, with a leading space; every call under test passes this form, even
// when the stored row lacks the prefix.
const std::string NIF = " 12345678";

// Rows of a query on a file without password (the export file).
std::vector<std::vector<Valor>> LeerSinClave(const std::string& base, const std::string& sql,
                                             const std::vector<Valor>& valores = {})
{
    // Opens the file with an empty password and returns no rows if either the connection or the
    // query fails.
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO rs;
    std::vector<std::vector<Valor>> filas;
    if (ado.ConectaADO(conexion, base, "") && ado.RsADO(rs, conexion, sql, valores))
        filas = rs->Filas();
    // The recordset is released before the connection is closed.
    rs.reset();
    ado.DesConectaADO(conexion);
    return filas;
}

}  // namespace

class PruebaPantallas : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases;
    // Shared across all test functions, unlike bases, which is rebuilt for each one.
    clsTARVO datos;

    std::string Trabajo() const { return bases->Trabajo(); }
    // A path in the test folder that is never created, so any call given it fails to open its
    // database.
    std::string Ausente() const { return bases->Carpeta() + "NOEXISTE.db"; }

    // The 'B', '1', 'NOMBRE' and 'DEPTO' values written here are what modificarIdentificacion
    // expects to find when nothing is saved.
    bool Entidad(const std::string& nif, const std::string& discri)
    {
        return bases->Ejecutar(Trabajo(),
                               "INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, "
                               "DAGEDEPARTAMENTO) VALUES ('B', '1', ?, ?, 'NOMBRE', 'DEPTO')",
                               {nif, discri});
    }
    // Adds the matching row to the register table in the reference database.
    bool EnRegistro(const std::string& nif, const std::string& discri)
    {
        return bases->Ejecutar(bases->Referencia(),
                               "INSERT INTO TBBSREEF (REEFFJ, REEFNIF, REEFDISCRI, REEFRAZSOCIAL) "
                               "VALUES ('B', ?, ?, 'NOMBRE')",
                               {nif, discri});
    }
    // Returns the first value of the query's result as an integer, such as a count(*).
    long long Contar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores = {})
    {
        return Valor1(*bases, base, sql, valores).Entero();
    }

private slots:
    void init()
    {
        bases = std::make_unique<BasesPrueba>();
        // Stops the test with the helper's own error text if the databases could not be prepared.
        QVERIFY2(bases->Valida(), bases->Error().c_str());
    }
    void cleanup() { bases.reset(); }

    // The row is found with its prefix or without it; an entity made here
    // (a capital Z) leaves the register with it; a neighbour stays.
    void borrarEntidad_data()
    {
        QTest::addColumn<QString>("almacenado");
        QTest::addColumn<QString>("discriminante");
        QTest::addColumn<bool>("fueraDelRegistro");
        QTest::newRow("hecha aquí") << QString::fromStdString(NIF) << "ZB" << true;
        QTest::newRow("hecha aquí, sin prefijo") << "12345678" << "ZB" << true;
        QTest::newRow("del registro") << QString::fromStdString(NIF) << "01" << false;
        QTest::newRow("z minúscula") << QString::fromStdString(NIF) << "zb" << false;
    }
    void borrarEntidad()
    {
        QFETCH(QString, almacenado);
        QFETCH(QString, discriminante);
        QFETCH(bool, fueraDelRegistro);
        const std::string nif = almacenado.toStdString();
        const std::string discri = discriminante.toStdString();
        // A second entity with the same NIF and discriminant "ZC" is the neighbour that must
        // survive in both databases.
        QVERIFY(Entidad(nif, discri) && Entidad(nif, "ZC"));
        QVERIFY(EnRegistro(nif, discri) && EnRegistro(nif, "ZC"));

        RegistroAvisos avisos;
        // Always passes the prefixed NIF; the "sin prefijo" row checks that the stored "12345678"
        // is still matched.
        QVERIFY(datos.Borrar_Entidad(NIF, discri, Trabajo(), bases->Referencia(), bases->Contrasena()));
        QVERIFY(avisos.Avisos().empty());
        QCOMPARE(Columna1(*bases, Trabajo(), "SELECT DAGEDISCRI FROM TBBSDAGE"), QStringList{"ZC"});
        // Builds the expected register contents. "ZC" always stays, and the deleted discriminant
        // stays unless it was made here. For "del registro" the list is {"01", "ZC"}; for "hecha
        // aquí" it is just {"ZC"}.
        QStringList quedan{"ZC"};
        if (!fueraDelRegistro)
            quedan << discriminante;
        // Sorted so the list can be compared with the ORDER BY result.
        quedan.sort();
        QCOMPARE(Columna1(*bases, bases->Referencia(), "SELECT REEFDISCRI FROM TBBSREEF ORDER BY 1"), quedan);
    }

    void borrarEntidadSinBase()
    {
        QVERIFY(Entidad(NIF, "ZB") && EnRegistro(NIF, "ZB"));
        RegistroAvisos avisos;
        // With the work database missing, the delete reports failure and raises a warning.
        QVERIFY(!datos.Borrar_Entidad(NIF, "ZB", Ausente(), bases->Referencia(), bases->Contrasena()));
        QVERIFY(!avisos.Avisos().empty());
        // The register row stays when the entity could not be deleted.
        QCOMPARE(Contar(bases->Referencia(), "SELECT count(*) FROM TBBSREEF"), 1LL);
    }

    void modificarIdentificacion_data()
    {
        QTest::addColumn<QString>("almacenado");
        QTest::addColumn<bool>("conDepartamento");
        QTest::addColumn<Cod_Grabacion>("esperado");
        QTest::newRow("con prefijo") << QString::fromStdString(NIF) << true << Cod_Grabacion::Grabado;
        QTest::newRow("sin prefijo") << "12345678" << true << Cod_Grabacion::Grabado;
        QTest::newRow("departamento que no cambia") << QString::fromStdString(NIF) << false << Cod_Grabacion::Grabado;
        // The stored NIF differs from the one asked for, so nothing matches, the result is
        // NoExiste and the row keeps its original values.
        QTest::newRow("otra entidad") << " 87654321" << true << Cod_Grabacion::NoExiste;
    }
    void modificarIdentificacion()
    {
        QFETCH(QString, almacenado);
        QFETCH(bool, conDepartamento);
        QFETCH(Cod_Grabacion, esperado);
        QVERIFY(Entidad(almacenado.toStdString(), "01"));
        RegistroAvisos avisos;
        // An empty department means the stored department is left unchanged.
        const std::optional<std::string> departamento =
            conDepartamento ? std::optional<std::string>("OTRO") : std::nullopt;
        // The result is wrapped in an optional; an empty optional is the answer when the database
        // cannot be opened, as the next test shows.
        QCOMPARE(datos.Modificar_Identificacion(NIF, "01", Trabajo(), "3", "NUEVO NOMBRE", departamento,
                                                bases->Contrasena()),
                 std::optional(esperado));
        QVERIFY(avisos.Avisos().empty());
        const bool grabado = esperado == Cod_Grabacion::Grabado;
        const auto filas = Leer(*bases, Trabajo(), "SELECT DAGEFJE, DAGERAZSOCIAL, DAGEDEPARTAMENTO FROM TBBSDAGE");
        QCOMPARE(filas.size(), size_t(1));
        // Each column holds the new value only when the row was saved; otherwise it keeps the
        // value written by Entidad.
        QCOMPARE(Q(filas[0][0].Texto()), grabado ? QString("3") : QString("1"));
        QCOMPARE(Q(filas[0][1].Texto()), grabado ? QString("NUEVO NOMBRE") : QString("NOMBRE"));
        QCOMPARE(Q(filas[0][2].Texto()), grabado && conDepartamento ? QString("OTRO") : QString("DEPTO"));
    }

    void modificarIdentificacionSinBase()
    {
        RegistroAvisos avisos;
        QCOMPARE(datos.Modificar_Identificacion(NIF, "01", Ausente(), "3", "X", std::nullopt, bases->Contrasena()),
                 std::optional<Cod_Grabacion>());
        QVERIFY(!avisos.Avisos().empty());
    }

    // The entity's rows of every table, and no other entity's; nothing at
    // all for an entity without general data.
    void exportarEntidad_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::newRow("entidad") << true;
        QTest::newRow("entidad borrada entretanto") << false;
    }
    void exportarEntidad()
    {
        QFETCH(bool, existe);
        EntidadPrueba entidad;
        // A second entity with another NIF, so the test can check that the export filters by NIF.
        EntidadPrueba vecina;
        vecina.nif = " 11111111";
        std::string error;
        QVERIFY2(Escribir_Entidad(Trabajo(), bases->Contrasena(), entidad, error), error.c_str());
        QVERIFY2(Escribir_Entidad(Trabajo(), bases->Contrasena(), vecina, error), error.c_str());
        if (!existe)
            QVERIFY(bases->Ejecutar(Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGENIF = ?", {entidad.nif}));
        const std::string fichero = bases->Carpeta() + "exportacion.mdb";
        ErrorMotor fallo;
        // The export file has no password, which is why it is read back with LeerSinClave.
        QVERIFY2(CrearBaseDatos(TipoBase::Exportacion, fichero, "", fallo), fallo.descripcion.c_str());

        RegistroAvisos avisos;
        QCOMPARE(datos.Exportar_Entidad(entidad.nif, entidad.discri, Trabajo(), fichero, TablasDe(TipoBase::Exportacion),
                                        bases->Contrasena(), &fallo),
                 existe);
        QVERIFY(avisos.Avisos().empty());
        QVERIFY(!fallo.Hay());
        const std::vector<std::pair<std::string, long long>> esperadas{
            {"TBBSDAGE", 1}, {"TBBSPECO", 1}, {"TBBSREPR", entidad.representantes}, {"TBBSCUBA", entidad.cuentas},
            {"TBBSCNAE", entidad.actividades}, {"TBBSDOCU", entidad.documentos}};
        // Guards that esperadas lists as many tables as the export schema has, so a table added to
        // the schema cannot go unchecked.
        QCOMPARE(TablasDe(TipoBase::Exportacion).size(), esperadas.size());
        for (const auto& [tabla, filas] : esperadas) {
            // Drops the four-letter table prefix to get the column prefix; for example, "TBBSREPR"
            // gives "REPR" and the column "REPRNIF".
            const std::string codigo = tabla.substr(4);
            const auto total = LeerSinClave(fichero, "SELECT count(*) FROM " + tabla);
            QVERIFY2(total.size() == 1, tabla.c_str());
            // Each table holds the entity's expected count when it exists, and no rows at all when
            // it was deleted.
            QCOMPARE(total[0][0].Entero(), existe ? filas : 0LL);
            const auto deOtras =
                LeerSinClave(fichero, "SELECT count(*) FROM " + tabla + " WHERE " + codigo + "NIF <> ?", {entidad.nif});
            QCOMPARE(deOtras[0][0].Entero(), 0LL);
        }
    }

    // A lookup table replaced in one transaction; with "only if missing",
    // a database that has the table is left as it is.
    void cargarTablaAuxiliar_data()
    {
        QTest::addColumn<bool>("sinTabla");
        QTest::addColumn<bool>("soloSiFalta");
        QTest::addColumn<bool>("repetida");
        QTest::addColumn<clsTARVO::Carga>("esperado");
        QTest::newRow("sustituye") << false << false << false << clsTARVO::Carga::Hecha;
        QTest::newRow("la tabla que falta") << true << false << false << clsTARVO::Carga::Hecha;
        QTest::newRow("solo si falta, falta") << true << true << false << clsTARVO::Carga::Hecha;
        QTest::newRow("solo si falta, está") << false << true << false << clsTARVO::Carga::YaEstaba;
        QTest::newRow("clave repetida") << false << false << true << clsTARVO::Carga::Fallida;
    }
    void cargarTablaAuxiliar()
    {
        QFETCH(bool, sinTabla);
        QFETCH(bool, soloSiFalta);
        QFETCH(bool, repetida);
        QFETCH(clsTARVO::Carga, esperado);
        const std::string auxiliar = bases->Auxiliar();
        QVERIFY(bases->Ejecutar(auxiliar, "DELETE FROM TBBSTIPRE"));
        // The single old row, with DESC_C 'viejo', shows whether the table was replaced or left
        // alone.
        QVERIFY(bases->Ejecutar(auxiliar, "INSERT INTO TBBSTIPRE (COD_TIP, DESC_C, DESC_E) VALUES (9, 'viejo', 'zaharra')"));
        if (sinTabla)
            QVERIFY(bases->Ejecutar(auxiliar, "DROP TABLE TBBSTIPRE"));
        // When repetida is set, both new rows use key 1, so the load must fail partway and roll
        // back.
        const std::vector<std::vector<Valor>> filas{{1, "uno", "bat"}, {repetida ? 1 : 2, "dos", "bi"}};

        RegistroAvisos avisos;
        ErrorMotor error;
        QCOMPARE(datos.Cargar_Tabla_Auxiliar(auxiliar, "TBBSTIPRE", {"COD_TIP", "DESC_C", "DESC_E"}, filas, soloSiFalta,
                                             bases->Contrasena(), &error),
                 esperado);
        QVERIFY(avisos.Avisos().empty());
        // An error is filled in only when the load fails, not when the table already existed.
        QCOMPARE(error.Hay(), esperado == clsTARVO::Carga::Fallida);
        const QStringList ahora = Columna1(*bases, auxiliar, "SELECT DESC_C FROM TBBSTIPRE ORDER BY COD_TIP");
        // A successful load leaves exactly the new rows. YaEstaba and Fallida both leave the old
        // row, which shows that the failed load changed nothing.
        QCOMPARE(ahora, esperado == clsTARVO::Carga::Hecha ? QStringList({"uno", "dos"}) : QStringList{"viejo"});
    }

    void cargarTablaDesconocida()
    {
        ErrorMotor error;
        // A table name carrying a second statement is refused as Fallida with an error, rather
        // than being run.
        QCOMPARE(datos.Cargar_Tabla_Auxiliar(bases->Auxiliar(), "TBBSTIPRE; DROP TABLE TBBSMUNI", {"COD_TIP"}, {},
                                             false, bases->Contrasena(), &error),
                 clsTARVO::Carga::Fallida);
        QVERIFY(error.Hay());
        RegistroAvisos avisos;
        // A database that cannot be opened gives SinAbrir, a separate result from Fallida.
        QCOMPARE(datos.Cargar_Tabla_Auxiliar(Ausente(), "TBBSTIPRE", {"COD_TIP"}, {}, false, bases->Contrasena(), &error),
                 clsTARVO::Carga::SinAbrir);
    }

    // A user without a row reads as Spanish, and gets one only when asked.
    void idiomaUsuario_data()
    {
        QTest::addColumn<QString>("guardado");  // empty: no row
        QTest::addColumn<bool>("crear");
        QTest::addColumn<QString>("leido");
        QTest::addColumn<int>("filas");
        QTest::newRow("nuevo") << QString() << true << "C" << 1;
        QTest::newRow("nuevo, sin crear") << QString() << false << "C" << 0;
        QTest::newRow("euskera") << "E" << true << "E" << 1;
    }
    void idiomaUsuario()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, crear);
        QFETCH(QString, leido);
        QFETCH(int, filas);
        // An empty guardado value skips saving, so the user has no row before reading.
        if (!guardado.isEmpty())
            QVERIFY(datos.Guardar_Idioma_Usuario("ANA", guardado.toStdString(), Trabajo(), bases->Contrasena()));
        // With no row, the read gives "C"; only when crear is set does it also add the row.
        QCOMPARE(datos.Leer_Idioma_Usuario("ANA", Trabajo(), crear, bases->Contrasena()),
                 std::optional(leido.toStdString()));
        QCOMPARE(Contar(Trabajo(), "SELECT count(*) FROM CONFIGURA WHERE USUARIO = 'ANA'"), static_cast<long long>(filas));
        // Whether the row was created by the read or by the save, it carries NEGRITA set to true;
        // the query has no filter because ANA's row is the only one.
        if (filas == 1)
            QCOMPARE(Valor1(*bases, Trabajo(), "SELECT NEGRITA FROM CONFIGURA").Booleano(), true);
        // Saving over an existing row and reading it back without creating works the same way.
        QVERIFY(datos.Guardar_Idioma_Usuario("ANA", "C", Trabajo(), bases->Contrasena()));
        QCOMPARE(datos.Leer_Idioma_Usuario("ANA", Trabajo(), false, bases->Contrasena()), std::optional<std::string>("C"));
        RegistroAvisos avisos;
        // With the database missing, the read returns an empty optional instead of defaulting to
        // "C".
        QCOMPARE(datos.Leer_Idioma_Usuario("ANA", Ausente(), true, bases->Contrasena()), std::nullopt);
    }

    void comprobarEscritura()
    {
        // A marker value that lets the test show the check leaves the file unchanged.
        QVERIFY(bases->Ejecutar(Trabajo(), "PRAGMA user_version = 7"));
        // An empty optional means the file is writable.
        QCOMPARE(datos.Comprobar_Escritura(Trabajo(), bases->Contrasena()), std::nullopt);
        // Nothing was changed by looking.
        QCOMPARE(Contar(Trabajo(), "PRAGMA user_version"), 7LL);
        RegistroAvisos avisos;
        // A missing file is reported as the generic Otro failure class.
        QCOMPARE(datos.Comprobar_Escritura(Ausente(), bases->Contrasena()), std::optional(ClaseFallo::Otro));
        // The read-only case cannot be tested as root, whose writes ignore file permissions.
        if (::geteuid() == 0)
            QSKIP("root writes a read-only file");
        const QString fichero = QString::fromStdString(Trabajo());
        // Leaves only owner read permission, so the check must report SoloLectura.
        QVERIFY(QFile::setPermissions(fichero, QFileDevice::ReadOwner));
        QCOMPARE(datos.Comprobar_Escritura(Trabajo(), bases->Contrasena()), std::optional(ClaseFallo::SoloLectura));
    }
};

// Runs the tests without creating a GUI application. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(PruebaPantallas)
#include "tst_clstarvo_pantallas.moc"
