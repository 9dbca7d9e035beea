// The connection helper and its recordsets, on real encrypted files.

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <memory>
#include <set>
#include <thread>

#include "Apoyo.h"
#include "Cifrado.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace {

// A writer process saving `cuantas` entities whose NIF begins with `letra`.
QProcess* Escritor(QObject* padre, const std::string& base, const std::string& contrasena, const QString& letra,
                   long cuantas)
{
    // The process is parented to `padre`, so Qt deletes it together with that object; start()
    // returns at once, and the caller later waits on the process and reads what it printed.
    auto* proceso = new QProcess(padre);
    // The four arguments follow the writer's own order: database path, password, the NIF letter
    // and how many entities to save.
    proceso->start(QStringLiteral(TST_ESCRITOR), {QString::fromStdString(base), QString::fromStdString(contrasena),
                                                    letra, QString::number(cuantas)});
    return proceso;
}

// The entity numbers a writer reported as committed.
std::set<long> Grabadas(const QByteArray& salida)
{
    // A set, so a number reported twice counts once and the numbers come out sorted.
    std::set<long> numeros;
    // Only lines beginning "ok " count; "fallo" lines and anything else are skipped. For the line
    // "ok 12", mid(3) is "12" and toLong gives 12.
    for (const QByteArray& linea : salida.split('\n'))
        if (linea.startsWith("ok "))
            numeros.insert(linea.mid(3).toLong());
    return numeros;
}

// A new database at `ruta`: made as installations make them now (4 KB
// cipher pages) or as they made them before (1 KB).
bool CrearBase(const std::string& ruta, const std::string& contrasena, int pagina)
{
    // The two ways of creating report trouble differently: the old layout fills a text, the
    // current one an engine error, so both are kept and printed together.
    std::string error;
    ErrorMotor motor;
    // Only 1024 selects the old 1 KB layout; any other value, 4096 in these tests, creates the
    // file the current way.
    const bool hecha = pagina == 1024 ? CrearBaseAntigua(TipoBase::Trabajo, ruta, contrasena, error)
                                      : CrearBaseDatos(TipoBase::Trabajo, ruta, contrasena, motor);
    // At most one of the two holders was filled by the call that ran, so printing both side by
    // side shows whichever message there is.
    if (!hecha)
        qWarning("%s%s", error.c_str(), motor.Texto().c_str());
    return hecha;
}

// The value of a one-value query through the library; -1 when it fails.
long long Valor1(const std::string& ruta, const std::string& contrasena, const std::string& sql)
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    long long valor = -1;
    // The steps short-circuit, so a failed connection, a failed query or a query with no rows all
    // leave the value at -1.
    if (ado.ConectaADO(conexion, ruta, contrasena) && ado.RsADO(filas, conexion, sql) && !filas->Eof())
        valor = filas->Campo(0).Entero();
    // The recordset is released before its connection is closed.
    filas.reset();
    ado.DesConectaADO(conexion);
    return valor;
}

}  // namespace

// Each test function gets a fresh set of test databases: Qt Test calls init before it and cleanup
// after it, even when it fails, so no test sees another's rows or files.
class TstConexion : public QObject {
    Q_OBJECT

    BasesPrueba* bases_ = nullptr;

    // The path of the working database, the file most tests open.
    std::string Trabajo() const { return bases_->Trabajo(); }

private slots:
    void init()
    {
        bases_ = new BasesPrueba();
        // A set of databases that could not be prepared stops this test here, with the reason the
        // helper gives.
        QVERIFY2(bases_->Valida(), bases_->Error().c_str());
    }
    void cleanup() { delete bases_; }

    // Each row gives a path with the file name and folder expected back; the expected folder keeps
    // its trailing separator, and a path with none has an empty folder.
    void rutas_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("slashes") << "/datos/TARVO.db" << "TARVO.db" << "/datos/";
        QTest::newRow("backslashes") << "D:\\DATOS\\BASE.MDB" << "BASE.MDB" << "D:\\DATOS\\";
        QTest::newRow("mixed") << "C:/a\\b/BASE.db" << "BASE.db" << "C:/a\\b/";
        QTest::newRow("no folder") << "BASE.MDB" << "BASE.MDB" << "";
        // A folder named like the file is part of the folder.
        QTest::newRow("name repeated in folder") << "C:\\base.mdb\\BASE.MDB" << "BASE.MDB" << "C:\\base.mdb\\";
        QTest::newRow("name repeated, slashes") << "/x/TARVO.db/TARVO.db" << "TARVO.db" << "/x/TARVO.db/";
    }

    // The expected values show the split happening at the last separator of either kind: in
    // "C:/a\\b/BASE.db" that is the final '/', giving "BASE.db" and "C:/a\\b/".
    void rutas()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, fichero);
        QFETCH(QString, carpeta);
        QCOMPARE(QString::fromStdString(clsAdo05::ExtraeFichero(ruta.toStdString())), fichero);
        QCOMPARE(QString::fromStdString(clsAdo05::ExtraeCarpeta(ruta.toStdString())), carpeta);
    }

    // The expected texts show System.mdw placed in the same folder as the data source, bare when
    // the path has no folder, and the password part left out entirely when the password is empty.
    void textoConexion()
    {
        QCOMPARE(clsAdo05::TextoConexion("D:\\DATOS\\BASE.MDB", ""),
                 std::string("Provider=SQLCipher;Data Source=D:\\DATOS\\BASE.MDB;Persist Security Info=False;"
                             "System Database=D:\\DATOS\\System.mdw"));
        QCOMPARE(clsAdo05::TextoConexion("BASE.MDB", "pw"),
                 std::string("Provider=SQLCipher;Data Source=BASE.MDB;Persist Security Info=False;"
                             "System Database=System.mdw;Database Password=pw"));
    }

    // Paths and passwords holding the ';' separator, a double quote or a leading blank, which must
    // all survive being written into a connection text and read back.
    void leerTextoConexion_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("contrasena");
        QTest::newRow("plain") << "/d/TARVO.db" << "secreta";
        QTest::newRow("no password") << "/d/TARVO.db" << "";
        QTest::newRow("separator and quotes") << "/d;x/T.db" << "a;b\"c";
        QTest::newRow("leading blank") << "/d/T.db" << " clave";
    }

    // A round trip: whatever TextoConexion writes, LeerTextoConexion must return unchanged.
    void leerTextoConexion()
    {
        QFETCH(QString, base);
        QFETCH(QString, contrasena);
        std::string leidaBase, leidaContrasena;
        QVERIFY(clsAdo05::LeerTextoConexion(clsAdo05::TextoConexion(base.toStdString(), contrasena.toStdString()),
                                            leidaBase, leidaContrasena));
        QCOMPARE(QString::fromStdString(leidaBase), base);
        QCOMPARE(QString::fromStdString(leidaContrasena), contrasena);
    }

    void leerTextoConexionDeRejilla()
    {
        // The form in which a list screen binds its grid.
        std::string base, contrasena;
        // Another provider's text, whose password key is "Jet OLEDB:Database Password"; it is read
        // just as well.
        QVERIFY(clsAdo05::LeerTextoConexion("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/TARVO.db;"
                                            "Persist Security Info=False;Jet OLEDB:Database Password=pw",
                                            base, contrasena));
        QCOMPARE(base, std::string("/d/TARVO.db"));
        QCOMPARE(contrasena, std::string("pw"));
    }

    void conecta()
    {
        // Collects the notices the library raises while it is alive; a clean connection must raise
        // none.
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        QVERIFY(conexion && conexion->Abierta());
        // An open connection does not give its password back.
        QVERIFY(conexion->ConnectionString().find(bases_->Contrasena()) == std::string::npos);
        // The path, by contrast, is kept in the connection text.
        QVERIFY(conexion->ConnectionString().find("Data Source=" + Trabajo()) != std::string::npos);
        QVERIFY(ado.DesConectaADO(conexion));
        // Disconnecting also empties the caller's handle.
        QVERIFY(!conexion);
        QVERIFY(avisos.Avisos().empty());
    }

    void fallosDeConexion_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        // The expected message begins with the engine's error code, a " - " and its text; a check
        // below compares only this beginning.
        QTest::newRow("missing file") << 0 << "14 - unable to open database file";
        QTest::newRow("wrong password") << 1 << "26 - file is encrypted or is not a database";
        QTest::newRow("no password") << 2 << "26 - file is encrypted or is not a database";
        // The trailing blank is part of the match: the message carries more text after it.
        QTest::newRow("missing System.mdw") << 3 << "14 - unable to open workgroup information file ";
    }

    void fallosDeConexion()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        std::string ruta = Trabajo();
        std::string contrasena = bases_->Contrasena();
        switch (caso) {
        // A file name that is not in the test folder.
        case 0: ruta = bases_->Carpeta() + "NOEXISTE.db"; break;
        case 1: contrasena = "otra"; break;
        case 2: contrasena.clear(); break;
        // Removes the System.mdw that sits beside the working file; the database itself stays.
        case 3: QVERIFY(QFile::remove(QString::fromStdString(bases_->Carpeta() + "System.mdw"))); break;
        }
        RegistroAvisos avisos;
        clsAdo05 ado;
        // Starts from a handle that is not empty, to show that a failed connection clears it
        // rather than leaving the earlier object there.
        ConexionADO conexion = std::make_shared<Conexion>("previa");
        QVERIFY(!ado.ConectaADO(conexion, ruta, contrasena));
        QVERIFY(!conexion);
        // One failure gives exactly one notice, titled TARVOLIB and of the critical kind.
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos()[0].titulo, std::string("TARVOLIB"));
        QCOMPARE(avisos.Avisos()[0].tipo, TipoAviso::Critico);
        QVERIFY2(QString::fromStdString(avisos.Avisos()[0].mensaje).startsWith(mensaje), avisos.Avisos()[0].mensaje.c_str());
        // Connecting never creates a database.
        QCOMPARE(QFile::exists(QString::fromStdString(bases_->Carpeta() + "NOEXISTE.db")), false);
    }

    // Every failure of the engine carries its kind and its file, taken from
    // the engine's codes; a host with a translator shows its own text for
    // them, and the engine's text never reaches its notifier.
    void clasesDeFallo_data()
    {
        // The key that clasesDeFallo uses to decide how to break the file or the query, and the
        // class of failure the library must report for it.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("clase");
        // Damage found past the first page is reported as a damaged file.
        const int danada = int(ClaseFallo::Danada);
        QTest::newRow("a page overwritten") << "pagina" << danada;
        QTest::newRow("truncated") << "truncada" << danada;
        QTest::newRow("not a database") << "texto" << danada;
        QTest::newRow("plain SQLite file") << "sin cifrar" << danada;
        // Without the key nothing tells a damaged first page from another key.
        QTest::newRow("first page overwritten") << "primera" << int(ClaseFallo::ClaveErronea);
        QTest::newRow("wrong key") << "clave" << int(ClaseFallo::ClaveErronea);
        QTest::newRow("missing table") << "tabla" << int(ClaseFallo::FaltaTabla);
        QTest::newRow("missing column") << "columna" << int(ClaseFallo::FaltaTabla);
        QTest::newRow("full disk") << "lleno" << int(ClaseFallo::DiscoLleno);
        QTest::newRow("read-only disk") << "solo lectura" << int(ClaseFallo::SoloLectura);
    }

    // Builds the failure named by `caso`, runs one connection plus query under a translator that
    // turns each failure into "class|file", and checks both the recorded error and the single
    // notice.
    void clasesDeFallo()
    {
        QFETCH(QString, caso);
        QFETCH(int, clase);
        std::string ruta = Trabajo();
        std::string contrasena = bases_->Contrasena();
        // Adds the length of every blob, so the engine has to read every page of RELLENO and meets
        // damage wherever it lies in the file.
        std::string sql = "SELECT sum(length(b)) FROM RELLENO";
        const QString qruta = QString::fromStdString(ruta);
        // Declared out here so the small file system stays mounted until the test ends.
        std::unique_ptr<DiscoPequeno> disco;
        if (caso == "lleno" || caso == "solo lectura") {
            const QString carpeta = QString::fromStdString(bases_->Carpeta()) + "disco";
            // Mounting needs root; without it the case is skipped, not failed.
            disco = std::make_unique<DiscoPequeno>(carpeta, 2048);
            if (!disco->Valido())
                QSKIP("a small file system cannot be mounted here (root only)");
            ruta = carpeta.toStdString() + "/TARVO.db";
            QVERIFY(QFile::copy(qruta, QString::fromStdString(ruta)));
            // Both the database and its System.mdw are copied onto the small disk, so the
            // connection opens there and only the write is refused.
            QVERIFY(QFile::copy(QString::fromStdString(bases_->Carpeta()) + "System.mdw", carpeta + "/System.mdw"));
            // The disk is filled or made read-only only after the copies, which would fail
            // otherwise.
            QVERIFY(caso == "lleno" ? disco->Llenar() : disco->SoloLectura());
            // On those disks only a write meets the failure, so the query becomes an insert.
            sql = "INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('nuevo', 'C', 1)";
        } else if (caso == "clave") {
            contrasena = "otra";
        } else if (caso == "tabla") {
            sql = "SELECT * FROM NOEXISTE";
        } else if (caso == "columna") {
            sql = "SELECT NOEXISTE FROM CONFIGURA";
        } else {
            // Sixty rows of 3000 random bytes give the file many pages, so the bytes near its end
            // belong to the RELLENO data.
            QVERIFY(bases_->Ejecutar(ruta, "CREATE TABLE RELLENO (b)"));
            QVERIFY(bases_->Ejecutar(ruta, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                                           "INSERT INTO RELLENO SELECT randomblob(3000) FROM n"));
            QFile f(qruta);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            // Writes 64 bytes, 3000 from the end, into a late page while the first page stays
            // whole; "primera" overwrites bytes 200 to 263 of the first page instead.
            if (caso == "pagina")
                bytes.replace(bytes.size() - 3000, 64, QByteArray(64, '\x5a'));
            else if (caso == "primera")
                bytes.replace(200, 64, QByteArray(64, '\x5a'));
            else if (caso == "truncada")
                bytes.truncate(bytes.size() / 2 + 100);
            else if (caso == "texto")
                bytes = "esto no es una base de datos\n";
            // Empties the file and writes the altered bytes from offset 0, so a shorter array
            // really leaves a shorter file.
            QVERIFY(f.resize(0));
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), bytes.size());
            f.close();
            // A database created with an empty password, then opened below with the test password.
            if (caso == "sin cifrar") {
                QVERIFY(QFile::remove(qruta));
                ErrorMotor error;
                QVERIFY(CrearBaseDatos(TipoBase::Trabajo, ruta, "", error));
            }
        }

        // Both ways a failure is reported: the operation's error, and the notifier.
        RegistroAvisos avisos;
        // The host translator is replaced for this one operation and restored right after it,
        // before any check that could end the test early and leave it in place.
        const TraductorFallos anterior = EstablecerTraductorFallos([](ClaseFallo c, const std::string& fichero) {
            return std::to_string(int(c)) + "|" + fichero;
        });
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        // The query runs only if the connection opened; when opening fails the handle is left
        // empty.
        const bool hecho = ado.ConectaADO(conexion, ruta, contrasena) && ado.RsADO(filas, conexion, sql);
        EstablecerTraductorFallos(anterior);
        QVERIFY(!hecho);
        // With no connection there is no recordset to ask, so the recorded error is checked only
        // when opening succeeded; the notice is checked for every case.
        if (conexion) {
            QCOMPARE(int(filas->UltimoError().clase), clase);
            QCOMPARE(filas->UltimoError().fichero, ruta);
        }
        ado.DesConectaADO(conexion);
        // Exactly one notice, in the translator's form: the class number, '|' and the path of the
        // file that failed, which for the disk cases is the copy on the small disk.
        QCOMPARE(avisos.Mensajes(), std::vector<std::string>{std::to_string(clase) + "|" + ruta});
        QCOMPARE(avisos.Avisos()[0].titulo, std::string("TARVOLIB"));
    }

    // Files of either cipher page size open, keep opening, and are written
    // in their own size; the engine's page size is the cipher's. The first
    // open derives the key once, whichever size it had to try.
    void paginasCifradas_data()
    {
        // The cipher page size the database is created with.
        QTest::addColumn<int>("pagina");
        QTest::newRow("made now") << 4096;
        QTest::newRow("made before") << 1024;
    }

    void paginasCifradas()
    {
        QFETCH(int, pagina);
        const std::string ruta = bases_->Carpeta() + "PAGINAS.db";
        QVERIFY(CrearBase(ruta, bases_->Contrasena(), pagina));
        // The cipher page size is read from the file itself and must match the one asked for at
        // creation.
        QCOMPARE(PaginaCifradaDe(ruta, bases_->Contrasena()), pagina);
        RegistroAvisos avisos;
        // Counter of key derivations before this test's opens; compared after three opens below.
        const long derivadas = cifrado::ClavesDerivadas();
        for (int vez = 0; vez < 3; ++vez) {
            clsAdo05 ado;
            ConexionADO conexion;
            // Each round uses a new helper and a new connection, so anything kept between rounds
            // is kept outside them.
            QVERIFY(ado.ConectaADO(conexion, ruta, bases_->Contrasena()));
            QCOMPARE(conexion->PaginaCifrada(), pagina);
            // A write each round, so a file written in the wrong page size would show up in the
            // reads below.
            QVERIFY(conexion->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, 'C', 1)",
                                       {"usuario " + std::to_string(vez)}));
            ado.DesConectaADO(conexion);
        }
        // Three opens of the same file and password cost a single derivation, whichever size the
        // first open had to try.
        QCOMPARE(cifrado::ClavesDerivadas(), derivadas + 1);
        // The engine's own page size equals the cipher's: 4096 or 1024.
        QCOMPARE(Valor1(ruta, bases_->Contrasena(), "PRAGMA page_size"), pagina);
        QCOMPARE(Valor1(ruta, bases_->Contrasena(), "SELECT count(*) FROM CONFIGURA"), 3);
        QCOMPARE(PaginaCifradaDe(ruta, bases_->Contrasena()), pagina);
        // A wrong password is refused whatever size is tried, and said once.
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(!ado.ConectaADO(conexion, ruta, bases_->Contrasena() + "x"));
        // One notice only, even if both page sizes were tried with the wrong password.
        QCOMPARE(avisos.Mensajes(), std::vector<std::string>{"26 - file is encrypted or is not a database"});
    }

    // A file replaced by one of the other page size (another program
    // rewrote it) still opens, although this process knew it with the other.
    void ficheroSustituidoPorOtraPagina_data()
    {
        // The page size the file had when this process first opened it, and the size of the file
        // that replaces it.
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        QTest::newRow("1 KB, then 4 KB") << 1024 << 4096;
        QTest::newRow("4 KB, then 1 KB") << 4096 << 1024;
    }

    void ficheroSustituidoPorOtraPagina()
    {
        QFETCH(int, antes);
        QFETCH(int, despues);
        const std::string ruta = bases_->Carpeta() + "SUSTITUIDA.db";
        const std::string otra = bases_->Carpeta() + "OTRA.db";
        QVERIFY(CrearBase(ruta, bases_->Contrasena(), antes));
        // Opening once lets this process learn the path with the first size.
        QCOMPARE(Valor1(ruta, bases_->Contrasena(), "SELECT count(*) FROM CONFIGURA"), 0);
        QVERIFY(CrearBase(otra, bases_->Contrasena(), despues));
        // On POSIX, rename puts the other file in place of the first under the same path.
        QCOMPARE(std::rename(otra.c_str(), ruta.c_str()), 0);
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, ruta, bases_->Contrasena()));
        // The connection reports the page size of the file now on disk, not the one learned
        // before.
        QCOMPARE(conexion->PaginaCifrada(), despues);
        ado.DesConectaADO(conexion);
        QVERIFY(avisos.Avisos().empty());
    }

    // A writer dies with its change half written into the file: the journal
    // beside it is played back at the next open with the page size it was
    // written with, whatever this process would have tried first.
    void diarioDeUnEscritorMuerto_data()
    {
        QTest::addColumn<int>("pagina");
        // A non-zero value makes the process open the path at that size, then delete the file,
        // before the real one is created.
        QTest::addColumn<int>("conocida");  // the size this process opened the path with before; 0: never
        QTest::newRow("1 KB, never opened here") << 1024 << 0;
        QTest::newRow("4 KB, known here as 1 KB") << 4096 << 1024;
    }

    void diarioDeUnEscritorMuerto()
    {
        QFETCH(int, pagina);
        QFETCH(int, conocida);
        const std::string ruta = bases_->Carpeta() + "DIARIO.db";
        const std::string contrasena = bases_->Contrasena();
        if (conocida) {
            QVERIFY(CrearBase(ruta, contrasena, conocida));
            // This open lets the process learn the path with the other size; the file is then
            // deleted so the real one can be created fresh.
            QCOMPARE(Valor1(ruta, contrasena, "SELECT count(*) FROM CONFIGURA"), 0);
            QVERIFY(QFile::remove(QString::fromStdString(ruta)));
        }
        QVERIFY(CrearBase(ruta, contrasena, pagina));
        // The child is a copy of this test process; it writes and is killed, and the parent only
        // waits and checks.
        const pid_t hijo = ::fork();
        QVERIFY(hijo >= 0);
        if (hijo == 0) {
            // A change too big for the page cache: pages reach the file
            // before the commit, and the journal is what can undo them.
            clsAdo05 ado;
            ConexionADO conexion;
            // A cache of 10 pages forces the pages of an uncommitted change out to the file while
            // the journal holds the old contents.
            if (ado.ConectaADO(conexion, ruta, contrasena) && conexion->Ejecutar("PRAGMA cache_size = 10")
                && conexion->Ejecutar("BEGIN")) {
                // 2000 rows of more than 400 bytes each, roughly 800 KB, far more than 10 pages,
                // all inside one open transaction.
                for (int i = 0; i < 2000; ++i)
                    conexion->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA) VALUES (?, 'C')",
                                       {std::string(400, 'a') + std::to_string(i)});
            }
            ::kill(::getpid(), SIGKILL);
        }
        int estado = 0;
        // The parent checks that the child was ended by a signal and left its journal beside the
        // file.
        QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
        QVERIFY(WIFSIGNALED(estado));
        QVERIFY(QFile::exists(QString::fromStdString(ruta + "-journal")));

        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO conexion;
        // This open finds the journal and plays it back before anything is read.
        QVERIFY(ado.ConectaADO(conexion, ruta, contrasena));
        // The file keeps the page size it was created with, even when this process had opened the
        // path with the other size.
        QCOMPARE(conexion->PaginaCifrada(), pagina);
        ado.DesConectaADO(conexion);
        // Nothing was committed, so after the playback the table is as created: empty.
        QCOMPARE(Valor1(ruta, contrasena, "SELECT count(*) FROM CONFIGURA"), 0);
        const auto integridad = bases_->Leer(ruta, "PRAGMA integrity_check");
        // A sound file gives integrity_check a single row reading "ok".
        QCOMPARE(integridad.size(), size_t(1));
        QCOMPARE(integridad.front().front().Texto(), std::string("ok"));
        QVERIFY(avisos.Avisos().empty());
    }

    // A good open keeps the key for the file; this checks that the kept key does not let a wrong
    // password in, and that the right password still opens afterwards.
    void laClaveEnMemoriaNoAbreConOtraContrasena()
    {
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        ado.DesConectaADO(conexion);
        QVERIFY(!ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena() + "x"));
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        ado.DesConectaADO(conexion);
        // The one notice is the refused wrong password.
        QCOMPARE(avisos.Avisos().size(), size_t(1));
    }

    void consultaSobreTablaQueNoExiste()
    {
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(!ado.RsADO(filas, conexion, "SELECT * FROM NOEXISTE"));
        // On failure the caller still gets a recordset object, but it is not open.
        QVERIFY(filas && !filas->Abierto());
        // The notice holds the engine's code and text, "1 - no such table: NOEXISTE".
        QCOMPARE(avisos.Mensajes(), std::vector<std::string>{"1 - no such table: NOEXISTE"});
        ado.DesConectaADO(conexion);
    }

    // A table named at run time, read by equal columns in an order: its
    // columns, rows and the statement run; only a table that no database
    // of the connection has, and only where the caller allows it, is read
    // as empty without a message.
    void leerTabla_data()
    {
        // Columns: the table name as given, the column used both in the equality and in the order,
        // whether the table may be missing, the expected return value, whether the table is
        // reported as existing, and the notice expected.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");  // of the condition and the order
        QTest::addColumn<bool>("puedeFaltar");
        QTest::addColumn<bool>("leida");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("aviso");  // the beginning of the one message, or none
        QTest::newRow("a table") << "TBBSDAGE" << "DAGEFJ" << false << true << true << "";
        // The name keeps its lower case in the SQL that is run, so the lookup does not depend on
        // the case of the name.
        QTest::newRow("a table in another case") << "tbbsdage" << "dagefj" << true << true << true << "";
        QTest::newRow("missing, allowed") << "TBBSNOHAY" << "DAGEFJ" << true << true << false << "";
        // The same missing table with puedeFaltar off is a failure with its notice.
        QTest::newRow("missing, required") << "TBBSNOHAY" << "DAGEFJ" << false << false << true
                                          << "1 - no such table: TBBSNOHAY";
        // puedeFaltar covers only a missing table: a table that exists without the column still
        // fails with a notice.
        QTest::newRow("a column it lacks") << "TBBSDAGE" << "NOHAY" << true << false << true << "1 - no such column";
        QTest::newRow("in an attached database, a column it lacks")
            << "ADJUNTA" << "NOHAY" << true << false << true << "1 - no such column";
        QTest::newRow("in an attached database") << "ADJUNTA" << "DAGEFJ" << true << true << true << "";
        // A name holding other SQL text is refused with code 21 before it reaches the engine.
        QTest::newRow("not a name") << "TBBSDAGE; DROP TABLE TBBSDAGE" << "DAGEFJ" << true << false << true
                                    << "21 - not a plain table or column name";
        QTest::newRow("a column not a name") << "TBBSDAGE" << "DAGEFJ]" << true << false << true
                                             << "21 - not a plain table or column name";
    }

    // Adds three rows, two with DAGEFJ 'B', attaches an in-memory database holding ADJUNTA, then
    // reads the table named in the row with DAGEFJ = 'B' ordered by DAGENIF descending.
    void leerTabla()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(bool, puedeFaltar);
        QFETCH(bool, leida);
        QFETCH(bool, existe);
        QFETCH(QString, aviso);
        QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI) VALUES ('B', ' 1', '01')"));
        QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI) VALUES ('B', ' 2', '01')"));
        QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI) VALUES ('A', ' 3', '01')"));
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        // A second database on the same connection, so a table found only there must be read too.
        QVERIFY(conexion->Ejecutar("ATTACH DATABASE ':memory:' AS otra")
                && conexion->Ejecutar("CREATE TABLE otra.ADJUNTA (DAGEFJ TEXT, DAGENIF TEXT)")
                && conexion->Ejecutar("INSERT INTO otra.ADJUNTA VALUES ('B', ' 9')"));
        RegistroAvisos avisos;
        clsAdo05::LecturaTabla lectura;
        lectura.tabla = tabla.toStdString();
        // One equality condition, the column of this row against 'B', passed as a bound value.
        lectura.iguales = {{columna.toStdString(), Valor("B")}};
        // true asks for descending order, as the expected SQL below shows.
        lectura.orden = {{"DAGENIF", true}};
        lectura.puedeFaltar = puedeFaltar;
        clsAdo05::TablaLeida filas;
        // The return value reports whether the read succeeded; existe, checked next, separates a
        // read table from a missing one read as empty.
        QCOMPARE(ado.LeerTabla(conexion, lectura, filas), leida);
        QCOMPARE(filas.existe, existe);
        if (aviso.isEmpty()) {
            QVERIFY(avisos.Avisos().empty());
        } else {
            QCOMPARE(avisos.Avisos().size(), size_t(1));
            QVERIFY2(QString::fromStdString(avisos.Mensajes().front()).startsWith(aviso),
                     avisos.Mensajes().front().c_str());
        }
        if (leida && existe) {
            // Table and column names go in brackets exactly as given, and the value is bound to
            // '?', never written into the text.
            QCOMPARE(filas.sql, "SELECT * FROM [" + tabla.toStdString() + "] WHERE [" + columna.toStdString()
                                    + "] = ? ORDER BY [DAGENIF] DESC");
            QVERIFY(std::find(filas.columnas.begin(), filas.columnas.end(), "DAGENIF") != filas.columnas.end());
            // The position of DAGENIF among the columns read, whatever their order in the table.
            const int nif = static_cast<int>(std::find(filas.columnas.begin(), filas.columnas.end(), "DAGENIF")
                                             - filas.columnas.begin());
            std::vector<std::string> nifs;
            for (const auto& fila : filas.filas)
                nifs.push_back(fila[static_cast<size_t>(nif)].Texto());
            // In TBBSDAGE only the two 'B' rows match, newest NIF first: " 2" then " 1"; ADJUNTA
            // holds its one row, " 9".
            QCOMPARE(nifs, tabla == QLatin1String("ADJUNTA") ? std::vector<std::string>{" 9"}
                                                              : (std::vector<std::string>{" 2", " 1"}));
        } else {
            // A failed read, or a missing table read as empty, hands back no columns and no rows.
            QVERIFY(filas.filas.empty() && filas.columnas.empty());
        }
        ado.DesConectaADO(conexion);
    }

    void rsADOReemplazaElRecordsetAnterior()
    {
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion, "SELECT 1 AS A"));
        // Watches the first recordset without keeping it alive.
        std::weak_ptr<Recordset> primero = filas;
        QVERIFY(ado.RsADO(filas, conexion, "SELECT 2 AS A"));
        // Expired means the second query dropped the only reference to the first recordset.
        QVERIFY(primero.expired());
        // Asked for as "a" although the alias is "A": the column lookup ignores case.
        QCOMPARE(filas->Campo("a").Entero(), 2LL);
        ado.DesConectaADO(conexion);
    }

    void recordsetVacio()
    {
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        // The NIF is bound as a value; no row has it.
        QVERIFY(ado.RsADO(filas, conexion, "SELECT * FROM TBBSDAGE WHERE DAGENIF = ?", {" 00000000"}));
        QVERIFY(filas->Bof());
        QVERIFY(filas->Eof());
        QCOMPARE(filas->RecordCount(), 0L);
        // With no row, asking for a column gives Null rather than a failure.
        QVERIFY(filas->Campo("DAGENIF").EsNulo());
        ado.DesConectaADO(conexion);
    }

    void insertaYActualizaUnaFila()
    {
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        const std::vector<Valor> clave{" 12345678", "ZA"};
        const std::string consulta = "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?";
        // The key matches no row yet, so the recordset opens empty and AddNew appends to it.
        QVERIFY(ado.RsADO(filas, conexion, consulta, clave));
        filas->AddNew();
        QVERIFY(filas->AsignarCampo("DAGENIF", " 12345678"));
        // Lower-case column name accepted.
        QVERIFY(filas->AsignarCampo("dagediscri", "ZA"));
        QVERIFY(filas->AsignarCampo("DAGERAZSOCIAL", "O'Neill, S.A."));
        // The empty text is stored as such, to be told apart from Null when read back.
        QVERIFY(filas->AsignarCampo("DAGEDEPARTAMENTO", ""));
        // On failure the recordset's last error is shown.
        QVERIFY2(filas->Update(), filas->UltimoError().Texto().c_str());
        QCOMPARE(filas->RecordCount(), 1L);
        QVERIFY(!filas->Eof());
        // After Update the row holds what the database stored, including the defaults of columns
        // never assigned.
        QCOMPARE(filas->Campo("DAGEDATOSCOR").Booleano(), false);  // the column's default

        // Read back: Null and the empty text stay apart; the apostrophe is kept.
        QVERIFY(ado.RsADO(filas, conexion, consulta, clave));
        QCOMPARE(filas->RecordCount(), 1L);
        QCOMPARE(filas->Campo("DAGERAZSOCIAL").Texto(), std::string("O'Neill, S.A."));
        QVERIFY(!filas->Campo("DAGEDEPARTAMENTO").EsNulo());
        QVERIFY(filas->Campo("DAGEDOMSOCIAL").EsNulo());

        // The recordset is on the stored row, so these assignments and Update change that row
        // instead of adding one.
        QVERIFY(filas->AsignarCampo("DAGERAZSOCIAL", "OTRO NOMBRE"));
        QVERIFY(filas->AsignarCampo("DAGEDATOSCOR", true));
        QVERIFY(filas->Update());
        QVERIFY(ado.RsADO(filas, conexion, "SELECT DAGERAZSOCIAL, DAGEDATOSCOR FROM TBBSDAGE"));
        QCOMPARE(filas->RecordCount(), 1L);
        QCOMPARE(filas->Campo(0).Texto(), std::string("OTRO NOMBRE"));
        QCOMPARE(filas->Campo(1).Booleano(), true);
        ado.DesConectaADO(conexion);
    }

    void unaGrabacionFallidaSeDescarta()
    {
        // One stored row to change.
        QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES (?, ?, ?)",
                                 {" 1", "ZA", "ANTES"}));
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion, "SELECT * FROM TBBSDAGE"));
        QVERIFY(filas->AsignarCampo("DAGEDOMSOCIAL", "CALLE"));
        // Both assignments are part of one pending change on the same row.
        QVERIFY(filas->AsignarCampo("DAGERAZSOCIAL", std::string(61, 'X')));  // wider than the column
        QVERIFY(!filas->Update());
        // 19 is SQLite's constraint error: the width is enforced by the table.
        QCOMPARE(filas->UltimoError().numero, 19);
        QCOMPARE(filas->Campo("DAGERAZSOCIAL").Texto(), std::string("ANTES"));
        // The failed Update discards the whole change, the valid DAGEDOMSOCIAL included.
        QVERIFY(filas->Campo("DAGEDOMSOCIAL").EsNulo());

        // A duplicate key is refused too, and nothing is appended.
        filas->AddNew();
        filas->AsignarCampo("DAGENIF", " 1");
        filas->AsignarCampo("DAGEDISCRI", "ZA");
        QVERIFY(!filas->Update());
        // The refused row is not kept in the recordset either.
        QCOMPARE(filas->RecordCount(), 1L);

        // A new read confirms the file holds the row as it was.
        QVERIFY(ado.RsADO(filas, conexion, "SELECT DAGERAZSOCIAL, DAGEDOMSOCIAL FROM TBBSDAGE"));
        QCOMPARE(filas->RecordCount(), 1L);
        QCOMPARE(filas->Campo(0).Texto(), std::string("ANTES"));
        QVERIFY(filas->Campo(1).EsNulo());
        ado.DesConectaADO(conexion);
    }

    void recorrido()
    {
        for (const char* nif : {" 1", " 2", " 3"})
            QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES (?, 'ZA')", {nif}));
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion, "SELECT DAGENIF FROM TBBSDAGE ORDER BY DAGENIF"));
        QCOMPARE(filas->RecordCount(), 3L);
        // Positions count from 1: the first row is 1.
        QCOMPARE(filas->AbsolutePosition(), 1L);
        std::string leidos;
        for (filas->MoveFirst(); !filas->Eof(); filas->MoveNext())
            leidos += filas->Campo(0).Texto();
        QCOMPARE(leidos, std::string(" 1 2 3"));
        filas->MoveLast();
        QCOMPARE(filas->Campo(0).Texto(), std::string(" 3"));
        // Three steps back from " 3" pass " 2" and " 1" and end before the first row.
        filas->MovePrevious();
        filas->MovePrevious();
        filas->MovePrevious();
        QVERIFY(filas->Bof());
        // A move past the three rows fails; Move(2) then lands on the second row, " 2".
        QVERIFY(!filas->Move(4));
        QVERIFY(filas->Move(2));
        QCOMPARE(filas->Campo(0).Texto(), std::string(" 2"));
        ado.DesConectaADO(conexion);
    }

    void cadaValorVuelveComoSeGuardo()
    {
        // Every kind, and the sizes at which the compact rows change how they keep a value.
        const std::vector<Valor> valores{
            Valor(),          Valor(""),         Valor("A"),          Valor("ÑANDÚ, S.L. — €"),
            Valor(std::string(70000, 'x')),      Valor(0),            Valor(1),
            Valor(-1),        Valor(127),        Valor(128),          Valor(-128),
            Valor(-129),      Valor(32768),      Valor(-2147483649LL), Valor(LLONG_MAX),
            Valor(LLONG_MIN), Valor(0.5),        Valor(-1e300),       Valor(1.0),
        };
        // One placeholder per value: 19 values give "SELECT ?, ?, ...", one row of 19 columns.
        std::string sql = "SELECT ?";
        for (size_t i = 1; i < valores.size(); ++i)
            sql += ", ?";
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion, sql, valores));
        QCOMPARE(filas->RecordCount(), 1L);
        for (size_t i = 0; i < valores.size(); ++i) {
            const Valor leido = filas->Campo(static_cast<int>(i));
            QVERIFY2(leido == valores[i], ("column " + std::to_string(i) + ": " + leido.Texto()).c_str());
            // The kind is compared too, so 1.0 must come back as a real and Null and "" must not
            // merge.
            QCOMPARE(leido.tipo(), valores[i].tipo());
        }
        ado.DesConectaADO(conexion);
    }

    // A row with a value short (or over) for its columns is refused, not
    // stored with Null in the columns left over.
    void insertarCuentaLosValores()
    {
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        const std::vector<std::string> columnas{"USUARIO", "IDIOMA", "NEGRITA"};
        // Two values for three columns: refused, with an error recorded on the connection.
        QVERIFY(!conexion->Insertar("CONFIGURA", columnas, {"ANA", "C"}));
        QVERIFY(conexion->UltimoError().Hay());
        // Four values for three columns is refused as well.
        QVERIFY(!conexion->Insertar("CONFIGURA", columnas, {"ANA", "C", true, 1}));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion, "SELECT * FROM CONFIGURA WHERE USUARIO = 'ANA'"));
        // Neither refused insert left a row.
        QCOMPARE(filas->RecordCount(), 0L);
        // The same insert with exactly three values succeeds.
        QVERIFY(conexion->Insertar("CONFIGURA", columnas, {"ANA", "C", true}));
        ado.DesConectaADO(conexion);
    }

    void entregaLasFilasSinCopiarlas()
    {
        for (const char* nif : {" 1", " 2"})
            QVERIFY(bases_->Ejecutar(Trabajo(), "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES (?, 'ZA', ?)",
                                     {nif, std::string("NOMBRE") + nif}));
        clsAdo05 ado;
        ConexionADO conexion;
        QVERIFY(ado.ConectaADO(conexion, Trabajo(), bases_->Contrasena()));
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, conexion,
                          "SELECT DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO FROM TBBSDAGE ORDER BY DAGENIF"));
        // A change in place and an appended row are part of what is handed over.
        QVERIFY(filas->AsignarCampo("DAGERAZSOCIAL", "CAMBIADO EN SU SITIO"));
        // A change to the first row, written to the file and kept in the recordset's own row.
        QVERIFY(filas->Update());
        QCOMPARE(filas->Campo("DAGERAZSOCIAL").Texto(), std::string("CAMBIADO EN SU SITIO"));
        QCOMPARE(filas->Campo("DAGENIF").Texto(), std::string(" 1"));
        filas->AddNew();
        QVERIFY(filas->AsignarCampo("DAGENIF", " 3"));
        QVERIFY(filas->AsignarCampo("DAGEDISCRI", "ZA"));
        QVERIFY(filas->Update());

        // The rows go to the caller and the recordset is left closed and empty.
        const AlmacenFilas entregadas = filas->EntregarFilas();
        QVERIFY(!filas->Abierto());
        QCOMPARE(filas->RecordCount(), 0L);
        QVERIFY(filas->Bof() && filas->Eof());
        // Two rows read plus the one appended, and the four columns of the query.
        QCOMPARE(entregadas.Contar(), size_t(3));
        QCOMPARE(entregadas.Columnas(), 4);
        // DAGEDEPARTAMENTO was never given, so it comes back as Null; the first row carries the
        // change made in place.
        QVERIFY(entregadas.Fila(0) == (std::vector<Valor>{" 1", "ZA", "CAMBIADO EN SU SITIO", Valor()}));
        QVERIFY(entregadas.Fila(1) == (std::vector<Valor>{" 2", "ZA", "NOMBRE 2", Valor()}));
        QVERIFY(entregadas.Fila(2) == (std::vector<Valor>{" 3", "ZA", Valor(), Valor()}));
        // MismaFila compares a row with a row of a store, here the same one: row 1 with itself,
        // then with row 2.
        QVERIFY(entregadas.MismaFila(1, entregadas, 1));
        QVERIFY(!entregadas.MismaFila(1, entregadas, 2));
        QVERIFY(entregadas.Celda(5, 0).EsNulo());   // outside the rows
        QVERIFY(entregadas.Celda(0, 4).EsNulo());   // outside the columns
        ado.DesConectaADO(conexion);
    }

    void esperaAUnBloqueoAntesDeFallar()
    {
        clsAdo05 ado;
        ConexionADO bloqueo, otra;
        QVERIFY(ado.ConectaADO(bloqueo, Trabajo(), bases_->Contrasena()));
        QVERIFY(ado.ConectaADO(otra, Trabajo(), bases_->Contrasena()));
        // BEGIN IMMEDIATE takes the write lock at once, so the other connection's insert has to
        // wait.
        QVERIFY(bloqueo->Ejecutar("BEGIN IMMEDIATE"));
        // The lock is released from another thread after 300 ms; the main thread does not touch
        // `bloqueo` meanwhile.
        std::thread liberar([&bloqueo] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            bloqueo->Ejecutar("COMMIT");
        });
        // The lock is released while the write waits: it goes through.
        const bool escrito = otra->Ejecutar("INSERT INTO CONFIGURA (USUARIO) VALUES ('x')");
        // Joined before any check, so the thread never outlives the connection it uses.
        liberar.join();
        QVERIFY2(escrito, otra->UltimoError().Texto().c_str());
        ado.DesConectaADO(otra);
        ado.DesConectaADO(bloqueo);
    }

    // Opening reads the file: it waits for another's commit like any read.
    void abreMientrasOtroEscribe()
    {
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO bloqueo, otra;
        QVERIFY(ado.ConectaADO(bloqueo, Trabajo(), bases_->Contrasena()));
        // An exclusive lock with a pending change keeps other connections from reading the file
        // until the commit.
        QVERIFY(bloqueo->Ejecutar("BEGIN EXCLUSIVE"));
        QVERIFY(bloqueo->Ejecutar("INSERT INTO CONFIGURA (USUARIO) VALUES ('x')"));
        std::thread liberar([&bloqueo] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            bloqueo->Ejecutar("COMMIT");
        });
        // Returns only once the commit lets it read, about 300 ms later.
        const bool abierta = ado.ConectaADO(otra, Trabajo(), bases_->Contrasena());
        liberar.join();
        QVERIFY(abierta);
        QVERIFY(avisos.Avisos().empty());
        ado.DesConectaADO(otra);
        ado.DesConectaADO(bloqueo);
    }

    // A file that stays busy longer than the wait fails the open, but its
    // key is still good: the next open does not derive it again.
    void unFicheroOcupadoConservaLaClave()
    {
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO bloqueo, otra;
        // Opened first, so the key for this file is already derived before the counter is read.
        QVERIFY(ado.ConectaADO(bloqueo, Trabajo(), bases_->Contrasena()));
        const long derivadas = cifrado::ClavesDerivadas();
        QVERIFY(bloqueo->Ejecutar("BEGIN EXCLUSIVE"));
        QVERIFY(bloqueo->Ejecutar("INSERT INTO CONFIGURA (USUARIO) VALUES ('x')"));
        // Nothing releases the lock this time, so the open waits and then gives up.
        QVERIFY(!ado.ConectaADO(otra, Trabajo(), bases_->Contrasena()));
        QVERIFY(bloqueo->Ejecutar("COMMIT"));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        // The one notice starts with code 5, SQLite's busy error.
        QVERIFY2(avisos.Avisos().front().mensaje.rfind("5 - ", 0) == 0, avisos.Avisos().front().mensaje.c_str());
        QVERIFY(ado.ConectaADO(otra, Trabajo(), bases_->Contrasena()));
        // The second open reused the key derived before the failure.
        QCOMPARE(cifrado::ClavesDerivadas(), derivadas);
        ado.DesConectaADO(otra);
        ado.DesConectaADO(bloqueo);
    }

    // Three processes saving into one file at once: every save succeeds.
    void tresProcesosALaVez()
    {
        // Entities per writer; the writers' letters make every NIF unique.
        constexpr long CADA_UNO = 1000;
        QList<QProcess*> escritores;
        // The three writers start at once and run at the same time against the working file.
        for (const QString& letra : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            escritores << Escritor(this, Trabajo(), bases_->Contrasena(), letra, CADA_UNO);
        for (QProcess* escritor : escritores) {
            // Up to 240 seconds per writer; the three run in parallel, so the later waits are
            // usually short.
            QVERIFY(escritor->waitForFinished(240000));
            const QByteArray salida = escritor->readAllStandardOutput();
            // On a failure, at most 2000 bytes of the writer's error output are shown.
            QVERIFY2(escritor->exitStatus() == QProcess::NormalExit && escritor->exitCode() == 0,
                     escritor->readAllStandardError().left(2000).constData());
            // Every one of a writer's 1000 saves was reported as committed.
            QCOMPARE(Grabadas(salida).size(), size_t(CADA_UNO));
        }
        const auto filas = bases_->Leer(Trabajo(), "SELECT count(*), count(DISTINCT DAGENIF) FROM TBBSDAGE");
        QCOMPARE(filas.at(0).at(0).Entero(), 3 * CADA_UNO);
        // 3000 rows and 3000 distinct NIFs: no save was lost or written twice.
        QCOMPARE(filas.at(0).at(1).Entero(), 3 * CADA_UNO);
    }

    // A writer killed mid-save: the file is sound and holds every row it
    // had committed.
    void escritorMatadoAMitad_data()
    {
        // How many committed saves to see reported before killing the writer.
        QTest::addColumn<int>("antesDeMatar");
        QTest::newRow("after 1 save") << 1;
        QTest::newRow("after 37 saves") << 37;
        QTest::newRow("after 150 saves") << 150;
    }

    void escritorMatadoAMitad()
    {
        QFETCH(int, antesDeMatar);
        // Far more saves than the test waits for, so the writer is still busy when killed.
        QProcess* escritor = Escritor(this, Trabajo(), bases_->Contrasena(), QStringLiteral("K"), 1000000);
        QByteArray salida;
        // Reads output until the wanted number of saves is reported or the writer stops, waiting
        // up to 5 seconds per read.
        while (Grabadas(salida).size() < size_t(antesDeMatar) && escritor->state() != QProcess::NotRunning) {
            escritor->waitForReadyRead(5000);
            salida += escritor->readAllStandardOutput();
        }
        // Some microseconds later, somewhere inside the next save.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 97 * antesDeMatar));
        // SIGKILL leaves the writer no chance to finish or undo the save under way.
        QCOMPARE(::kill(static_cast<pid_t>(escritor->processId()), SIGKILL), 0);
        QVERIFY(escritor->waitForFinished(10000));
        // Lines printed before the kill are still in the pipe and are read now.
        salida += escritor->readAllStandardOutput();
        QCOMPARE(escritor->exitStatus(), QProcess::CrashExit);
        const std::set<long> grabadas = Grabadas(salida);
        // More saves may have been reported between the loop and the kill.
        QVERIFY(grabadas.size() >= size_t(antesDeMatar));

        RegistroAvisos avisos;
        // The file is checked before anything else reads it.
        const auto integridad = bases_->Leer(Trabajo(), "PRAGMA integrity_check");
        QCOMPARE(integridad.size(), size_t(1));
        QCOMPARE(integridad.front().front().Texto(), std::string("ok"));
        std::set<long> presentes;
        // A NIF is a blank, 'K' and seven digits, so substr from character 3 of " K0000037" gives
        // "0000037", and stol gives 37.
        for (const auto& fila : bases_->Leer(Trabajo(), "SELECT substr(DAGENIF, 3) FROM TBBSDAGE"))
            presentes.insert(std::stol(fila.front().Texto()));
        // Every save the writer reported as committed is in the file.
        for (long numero : grabadas)
            QVERIFY2(presentes.count(numero), qPrintable(QString::number(numero)));
        // At most the save under way when it was killed is there besides.
        QVERIFY(presentes.size() <= grabadas.size() + 1);
        // Reading the file after the kill raised no notice.
        QVERIFY(avisos.Avisos().empty());
    }
};

// A main without a GUI that runs every private slot of TstConexion; the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstConexion)
#include "tst_conexion.moc"
