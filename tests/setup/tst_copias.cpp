// The daily copies of the working database (made as the program starts, in
// datos/copias/) and tarvo-setup --restaurar, which puts one back.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "Apoyo.h"
#include "setup/Instalacion.h"
#include "tarvolib/Copias.h"
#include "tarvolib/clsAdo05.h"

namespace {

const std::string CONTRASENA = "contraseña de prueba";
const std::string HOY = "20261214";

// The file opened with the password straight through the engine, as the
// stock shell opens it: the cipher page size tried in turn.
sqlite3* Abrir(const QString& ruta, const std::string& contrasena, int& pagina)
{
    for (const int probada : {4096, 1024}) {
        sqlite3* db = nullptr;
        const std::string tamano = "PRAGMA cipher_page_size = " + std::to_string(probada);
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
            && sqlite3_key(db, contrasena.data(), static_cast<int>(contrasena.size())) == SQLITE_OK
            && sqlite3_exec(db, tamano.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            pagina = probada;
            return db;
        }
        sqlite3_close_v2(db);
    }
    return nullptr;
}

// One number a query answers; -1 when the file does not open or the query fails.
long long Numero(const QString& ruta, const std::string& sql, const std::string& contrasena = CONTRASENA)
{
    int pagina = 0;
    sqlite3* db = Abrir(ruta, contrasena, pagina);
    sqlite3_stmt* st = nullptr;
    long long valor = -1;
    if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        valor = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return valor;
}

int Pagina(const QString& ruta, const std::string& contrasena = CONTRASENA)
{
    int pagina = 0;
    sqlite3_close_v2(Abrir(ruta, contrasena, pagina));
    return pagina;
}

// A demo installation (sample entities), private or shared by `grupo`.
class Instalacion {
public:
    explicit Instalacion(const std::string& grupo = {}, const std::string& contrasena = CONTRASENA)
    {
        OpcionesInstalacion opciones;
        opciones.carpeta = dir_.path().toStdString();
        opciones.contrasena = contrasena;
        opciones.grupo = grupo;
        std::string error;
        valida_ = dir_.isValid() && CrearInstalacion(opciones, error);
        if (!valida_)
            qWarning("%s", error.c_str());
    }
    bool Valida() const { return valida_; }
    QString Carpeta() const { return dir_.path(); }
    QString Datos() const { return dir_.filePath(QStringLiteral("datos")); }
    QString Trabajo() const { return dir_.filePath(QStringLiteral("datos/TARVO.db")); }
    QString Copias() const { return dir_.filePath(QStringLiteral("datos/copias")); }
    QString Copia(const std::string& fecha = HOY) const
    {
        return Copias() + QStringLiteral("/TARVO-") + QString::fromStdString(fecha) + QStringLiteral(".db");
    }
    ResultadoCopia Copiar(const std::string& fecha = HOY) const
    {
        return CopiaDiaria(QFile::encodeName(Trabajo()).toStdString(), CONTRASENA, fecha);
    }
    bool Ejecutar(const std::string& sql) const
    {
        clsAdo05 ado;
        ConexionADO conexion;
        const bool ok = ado.ConectaADO(conexion, Trabajo().toStdString(), CONTRASENA) && conexion->Ejecutar(sql);
        ado.DesConectaADO(conexion);
        return ok;
    }

private:
    QTemporaryDir dir_;
    bool valida_ = false;
};

QStringList Entradas(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

SalidaProceso Restaurar(const QString& copia, const QString& carpeta)
{
    return Ejecutar_Programa(QStringLiteral(TARVO_SETUP), {QStringLiteral("--restaurar"), copia, carpeta});
}

}  // namespace

class TstCopias : public QObject {
    Q_OBJECT
private slots:
    void copiaDelDia_data();
    void copiaDelDia();
    void unaSolaCopiaAlDia();
    void seConservanSiete();
    void copiaMientrasOtroEscribe();
    void copiaDeBaseDanada_data();
    void copiaDeBaseDanada();
    void forzarApartaLasCopias();
    void modos_data();
    void modos();
    void restaurar();
    void restaurarRechazada_data();
    void restaurarRechazada();
    void restosDeRestauracion();
};

// The copy opens with the installation's password in the file's own page
// size (an installation not yet updated has 1 KB pages) and holds its rows.
void TstCopias::copiaDelDia_data()
{
    QTest::addColumn<bool>("antigua");
    QTest::newRow("4 KB pages") << false;
    QTest::newRow("1 KB pages, not yet updated") << true;
}

void TstCopias::copiaDelDia()
{
    QFETCH(bool, antigua);
    Instalacion inst;
    QVERIFY(inst.Valida());
    if (antigua) {
        std::string error;
        QVERIFY2(BasesAntiguas(QFile::encodeName(inst.Datos()).toStdString(), CONTRASENA, true, error), error.c_str());
    }
    const int pagina = Pagina(inst.Trabajo());
    QCOMPARE(pagina, antigua ? 1024 : 4096);
    const long long entidades = Numero(inst.Trabajo(), "SELECT count(*) FROM TBBSDAGE");
    QVERIFY(entidades > 0);
    const ResultadoCopia copia = inst.Copiar();
    QVERIFY2(copia.estado == ResultadoCopia::Hecha, copia.error.c_str());
    QCOMPARE(QString::fromStdString(copia.ruta), inst.Copia());
    QCOMPARE(Pagina(inst.Copia()), pagina);
    QCOMPARE(Numero(inst.Copia(), "SELECT count(*) FROM TBBSDAGE"), entidades);
    QCOMPARE(Numero(inst.Copia(), "SELECT count(*) FROM TBBSDAGE", "otra contraseña"), -1LL);
    QCOMPARE(Entradas(inst.Copias()), QStringList{QStringLiteral("TARVO-20261214.db")});
}

// A second start the same day, or two users starting at once, make one copy.
void TstCopias::unaSolaCopiaAlDia()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Copiar().estado == ResultadoCopia::Hecha);
    const QDateTime hecha = QFileInfo(inst.Copia()).lastModified();
    const auto nodo = [&inst] {
        struct stat st {};
        return ::stat(QFile::encodeName(inst.Copia()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t primera = nodo();
    QVERIFY(inst.Ejecutar("DELETE FROM TBBSREPR"));
    QCOMPARE(inst.Copiar().estado, ResultadoCopia::YaHabia);
    QCOMPARE(nodo(), primera);
    QCOMPARE(QFileInfo(inst.Copia()).lastModified(), hecha);

    // Two at once on another day: one copy, nothing left behind.
    std::atomic<int> hechas{0}, yaHabia{0};
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&] {
            const ResultadoCopia r = inst.Copiar("20261215");
            (r.estado == ResultadoCopia::Hecha ? hechas : yaHabia)++;
        });
    for (auto& hilo : hilos)
        hilo.join();
    QCOMPARE(hechas.load(), 1);
    QCOMPARE(yaHabia.load(), 1);
    QCOMPARE(Entradas(inst.Copias()), (QStringList{QStringLiteral("TARVO-20261214.db"), QStringLiteral("TARVO-20261215.db")}));
}

// Only the newest seven copies stay; whatever else is in the folder stays
// too, a link named like a copy included; a killed copy's leftover goes,
// a live one's stays.
void TstCopias::seConservanSiete()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(QDir().mkpath(inst.Copias()));
    QStringList viejas;
    for (int dia = 1; dia <= 9; ++dia)
        viejas << QStringLiteral("TARVO-202612%1.db").arg(dia, 2, 10, QLatin1Char('0'));
    const QStringList otros{QStringLiteral("notas.txt"), QStringLiteral("TARVO-2026.db"),
                            QStringLiteral("TARVO-20261101.db.bak"), QStringLiteral("OTRA-20261101.db")};
    for (const QString& nombre : viejas + otros) {
        QFile f(inst.Copias() + QLatin1Char('/') + nombre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir fuera;
    const QString objetivo = fuera.filePath(QStringLiteral("importante"));
    QFile f(objetivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::link(objetivo, inst.Copias() + QStringLiteral("/TARVO-20251201.db")));
    const QString muerta = inst.Copias() + QStringLiteral("/.TARVO-20261210.db.parcial-999999-1");
    const QString viva = inst.Copias() + QStringLiteral("/.TARVO-20261211.db.parcial-999998-1");
    for (const QString& ruta : {muerta, viva}) {
        QFile g(ruta);
        QVERIFY(g.open(QIODevice::WriteOnly));
    }
    const int cerrojo = ::open(QFile::encodeName(viva).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(cerrojo >= 0 && ::flock(cerrojo, LOCK_EX) == 0);

    const ResultadoCopia copia = inst.Copiar();
    ::close(cerrojo);
    QVERIFY2(copia.estado == ResultadoCopia::Hecha, copia.error.c_str());
    QStringList esperadas = otros;
    esperadas << QStringLiteral("TARVO-20251201.db") << QStringLiteral("TARVO-20261214.db")
              << QFileInfo(viva).fileName();
    for (int dia = 4; dia <= 9; ++dia)
        esperadas << QStringLiteral("TARVO-202612%1.db").arg(dia, 2, 10, QLatin1Char('0'));
    esperadas.sort();
    QCOMPARE(Entradas(inst.Copias()), esperadas);
    QVERIFY(QFile::exists(objetivo));
}

// The copy is one snapshot: a transaction another connection holds open is
// not in it, and rows committed in pairs while it is made are there in
// pairs.
void TstCopias::copiaMientrasOtroEscribe()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    // Enough pages for the copy to take many steps.
    for (const char* tabla : {"CREATE TABLE PRUEBA_A (x)", "CREATE TABLE PRUEBA_B (x)", "CREATE TABLE RELLENO (b)"})
        QVERIFY(inst.Ejecutar(tabla));
    QVERIFY(inst.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO RELLENO SELECT randomblob(8000) FROM n"));

    clsAdo05 ado;
    ConexionADO abierta;
    QVERIFY(ado.ConectaADO(abierta, inst.Trabajo().toStdString(), CONTRASENA));
    QVERIFY(abierta->Ejecutar("BEGIN IMMEDIATE"));
    QVERIFY(abierta->Ejecutar("INSERT INTO PRUEBA_A VALUES (1)"));
    std::atomic<bool> parar{false};
    std::atomic<int> pares{0};
    std::thread escritor([&] {
        clsAdo05 otro;
        while (!parar) {
            ConexionADO conexion;
            if (otro.ConectaADO(conexion, inst.Trabajo().toStdString(), CONTRASENA)
                && conexion->Ejecutar("BEGIN IMMEDIATE") && conexion->Ejecutar("INSERT INTO PRUEBA_A VALUES (2)")
                && conexion->Ejecutar("INSERT INTO PRUEBA_B VALUES (2)") && conexion->Ejecutar("COMMIT"))
                ++pares;
            otro.DesConectaADO(conexion);
        }
    });
    // The writer waits for the open transaction; the copy does not.
    const ResultadoCopia primera = inst.Copiar("20261201");
    QVERIFY2(primera.estado == ResultadoCopia::Hecha, primera.error.c_str());
    QCOMPARE(Numero(inst.Copia("20261201"), "SELECT count(*) FROM PRUEBA_A"), 0LL);
    QVERIFY(abierta->Ejecutar("ROLLBACK"));
    ado.DesConectaADO(abierta);
    QTRY_VERIFY(pares.load() > 3);
    const ResultadoCopia segunda = inst.Copiar("20261202");
    parar = true;
    escritor.join();
    QVERIFY2(segunda.estado == ResultadoCopia::Hecha, segunda.error.c_str());
    const QString copia = inst.Copia("20261202");
    QCOMPARE(Numero(copia, "SELECT (SELECT count(*) FROM PRUEBA_A) - (SELECT count(*) FROM PRUEBA_B)"), 0LL);
    QVERIFY(Numero(copia, "SELECT count(*) FROM PRUEBA_A") > 0);
    QCOMPARE(Numero(copia, "SELECT count(*) FROM RELLENO"), 3000LL);
    int pagina = 0;
    sqlite3* db = Abrir(copia, CONTRASENA, pagina);
    QVERIFY(db);
    sqlite3_stmt* st = nullptr;
    QVERIFY(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), QStringLiteral("ok"));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
}

// A database with a damaged page, or with an index that disagrees with its
// table, gives no copy: nothing of it is left in the folder, it is said to
// be damaged, and the seven good copies kept stay as they were (none makes
// room for it).
void TstCopias::copiaDeBaseDanada_data()
{
    QTest::addColumn<QString>("dano");
    QTest::newRow("a page in the middle of a table") << "tabla";
    QTest::newRow("a page of an index") << "indice";
    QTest::newRow("the last page") << "ultima";
    QTest::newRow("an index that disagrees with its table, every page sound") << "descuadre";
}

void TstCopias::copiaDeBaseDanada()
{
    QFETCH(QString, dano);
    Instalacion inst;
    QVERIFY(inst.Valida());
    PaginasRelleno paginas;
    QVERIFY(Crear_Relleno(inst.Trabajo(), CONTRASENA, paginas));
    for (int dia = 1; dia <= copias::CONSERVADAS; ++dia)
        QVERIFY(inst.Copiar("2026120" + std::to_string(dia)).estado == ResultadoCopia::Hecha);
    const auto guardadas = Fotografia(inst.Copias());
    QCOMPARE(guardadas.size(), copias::CONSERVADAS);

    QVERIFY(Danar(inst.Trabajo(), CONTRASENA, dano, paginas));
    const ResultadoCopia copia = inst.Copiar();
    QCOMPARE(copia.estado, ResultadoCopia::Fallida);
    QVERIFY2(copia.danada, copia.error.c_str());
    QVERIFY(copia.quitadas.empty());
    QCOMPARE(Fotografia(inst.Copias()), guardadas);
    // Another day, the same: the damage never counts as a copy.
    QCOMPARE(inst.Copiar("20261215").estado, ResultadoCopia::Fallida);
    QCOMPARE(Fotografia(inst.Copias()), guardadas);
}

// tarvo-setup --force puts the old installation's copies aside with its
// databases: the new installation makes its own copy that day, which opens
// with its password. Other files in the folder stay.
void TstCopias::forzarApartaLasCopias()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Copiar("20261213").estado == ResultadoCopia::Hecha);
    QVERIFY(inst.Copiar().estado == ResultadoCopia::Hecha);
    QFile notas(inst.Copias() + QStringLiteral("/notas.txt"));
    QVERIFY(notas.open(QIODevice::WriteOnly));
    notas.close();
    const SalidaProceso salida = Ejecutar_Programa(
        QStringLiteral(TARVO_SETUP), {QStringLiteral("--force"), QStringLiteral("--password"),
                                      QStringLiteral("otra contraseña"), QStringLiteral("--empty"), inst.Carpeta()});
    QVERIFY2(salida.estado == 0, qPrintable(salida.error));
    QCOMPARE(Entradas(inst.Copias()), QStringList{QStringLiteral("notas.txt")});
    const ResultadoCopia nueva = CopiaDiaria(QFile::encodeName(inst.Trabajo()).toStdString(), "otra contraseña", HOY);
    QVERIFY2(nueva.estado == ResultadoCopia::Hecha, nueva.error.c_str());
    QCOMPARE(Numero(inst.Copia(), "SELECT count(*) FROM TBBSDAGE", "otra contraseña"), 0LL);
}

// The folder and the copy as the rest of datos/: the owner's alone, or the
// group's in a shared installation.
void TstCopias::modos_data()
{
    QTest::addColumn<bool>("compartida");
    QTest::newRow("private installation") << false;
    QTest::newRow("installation shared by a group") << true;
}

void TstCopias::modos()
{
    QFETCH(bool, compartida);
    if (compartida && ::geteuid() != 0)
        QSKIP("only root may give an installation to a group it does not belong to");
    const ::group* grupo = ::getgrnam("users");
    if (compartida && !grupo)
        QSKIP("no group users");
    const gid_t gid = compartida ? grupo->gr_gid : 0;
    Instalacion inst(compartida ? "users" : "");
    QVERIFY(inst.Valida());
    const mode_t mascara = ::umask(0);
    ::umask(0);  // the widest: the modes must not come from it
    const ResultadoCopia copia = inst.Copiar();
    ::umask(mascara);
    QVERIFY2(copia.estado == ResultadoCopia::Hecha, copia.error.c_str());
    struct stat carpeta {}, fichero {};
    QCOMPARE(::lstat(QFile::encodeName(inst.Copias()).constData(), &carpeta), 0);
    QCOMPARE(::lstat(QFile::encodeName(inst.Copia()).constData(), &fichero), 0);
    QCOMPARE(carpeta.st_mode & 07777, compartida ? 02770u : 0700u);
    QCOMPARE(fichero.st_mode & 07777, compartida ? 0660u : 0600u);
    if (compartida) {
        QCOMPARE(carpeta.st_gid, gid);
        QCOMPARE(fichero.st_gid, gid);
    }
}

// A copy put back: the working database holds the copy's rows, the file it
// replaced is kept aside (named in the output) with its owner and mode
// taken over by the new one.
void TstCopias::restaurar()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Copiar().estado == ResultadoCopia::Hecha);
    const long long representantes = Numero(inst.Trabajo(), "SELECT count(*) FROM TBBSREPR");
    QVERIFY(representantes > 0);
    QVERIFY(inst.Ejecutar("DELETE FROM TBBSREPR"));
    QVERIFY(QFile::setPermissions(inst.Trabajo(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const SalidaProceso salida = Restaurar(inst.Copia(), inst.Carpeta());
    QVERIFY2(salida.estado == 0, qPrintable(salida.error));
    QCOMPARE(Numero(inst.Trabajo(), "SELECT count(*) FROM TBBSREPR"), representantes);
    struct stat puesta {};
    QCOMPARE(::stat(QFile::encodeName(inst.Trabajo()).constData(), &puesta), 0);
    QCOMPARE(puesta.st_mode & 07777, 0640u);
    const QStringList apartadas = QDir(inst.Datos()).entryList({QStringLiteral("TARVO.db.antes-*")}, QDir::Files);
    QCOMPARE(apartadas.size(), 1);
    QVERIFY2(salida.salida.contains(inst.Datos() + QLatin1Char('/') + apartadas.first()), qPrintable(salida.salida));
    QCOMPARE(salida.salida.count(QLatin1Char('\n')), 1);
    QCOMPARE(Numero(inst.Datos() + QLatin1Char('/') + apartadas.first(), "SELECT count(*) FROM TBBSREPR"), 0LL);
    QVERIFY(!QFile::exists(inst.Trabajo() + QStringLiteral(".restaurada")));
    // The program's own connections open it.
    clsAdo05 ado;
    ConexionADO conexion;
    QVERIFY(ado.ConectaADO(conexion, inst.Trabajo().toStdString(), CONTRASENA));
    ado.DesConectaADO(conexion);
}

// A copy that is not one to put back is refused, and the installation is
// left exactly as it was.
void TstCopias::restaurarRechazada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("error");
    QTest::newRow("another installation's key") << "otra" << "does not open with the installation's password";
    QTest::newRow("a damaged file") << "danada" << "";
    QTest::newRow("a symbolic link") << "enlace" << "symbolic link";
    QTest::newRow("a folder") << "carpeta" << "not a database file";
}

void TstCopias::restaurarRechazada()
{
    QFETCH(QString, caso);
    QFETCH(QString, error);
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Copiar().estado == ResultadoCopia::Hecha);
    QVERIFY(inst.Ejecutar("DELETE FROM TBBSREPR"));
    QTemporaryDir dir;
    QString copia = dir.filePath(QStringLiteral("copia.db"));
    if (caso == QLatin1String("otra")) {
        Instalacion otra("", "otra contraseña");
        QVERIFY(otra.Valida());
        QVERIFY(QFile::copy(otra.Trabajo(), copia));
    } else if (caso == QLatin1String("danada")) {
        QVERIFY(QFile::copy(inst.Copia(), copia));
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(3 * 4096 + 100));
        f.write(QByteArray(200, '\x55'));
    } else if (caso == QLatin1String("enlace")) {
        QVERIFY(QFile::link(inst.Copia(), copia));
    } else {
        QVERIFY(QDir().mkdir(copia));
    }
    const auto antes = Fotografia(inst.Carpeta());
    const SalidaProceso salida = Restaurar(copia, inst.Carpeta());
    QCOMPARE(salida.estado, 2);
    QVERIFY2(salida.error.contains(error), qPrintable(salida.error));
    QVERIFY(salida.error.contains(QStringLiteral("nothing was changed")));
    QCOMPARE(Fotografia(inst.Carpeta()), antes);
}

// What a killed restore left beside the working database goes with the
// next run of tarvo-setup; what a live one holds locked stays, and a
// restore meanwhile changes nothing.
void TstCopias::restosDeRestauracion()
{
    Instalacion inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Copiar().estado == ResultadoCopia::Hecha);
    const QString restaurada = inst.Trabajo() + QStringLiteral(".restaurada");
    const QString parcial = inst.Datos() + QStringLiteral("/.TARVO.db.antes-20261214-101010.parcial-999999");
    for (const QString& ruta : {restaurada, parcial}) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const int cerrojo = ::open(QFile::encodeName(restaurada).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(cerrojo >= 0 && ::flock(cerrojo, LOCK_EX) == 0);
    const auto antes = Fotografia(inst.Carpeta());
    const SalidaProceso ocupada = Restaurar(inst.Copia(), inst.Carpeta());
    const SalidaProceso limpieza = Ejecutar_Programa(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), inst.Carpeta()});
    const auto despues = Fotografia(inst.Carpeta());
    ::close(cerrojo);
    QCOMPARE(ocupada.estado, 1);
    QVERIFY2(ocupada.error.contains(QStringLiteral("nothing was changed")), qPrintable(ocupada.error));
    QCOMPARE(limpieza.estado, 0);
    QVERIFY(QFile::exists(restaurada));
    QVERIFY(!QFile::exists(parcial));
    auto sinParcial = antes;
    sinParcial.remove(parcial.mid(inst.Carpeta().size()));
    QCOMPARE(despues, sinParcial);

    const SalidaProceso libre = Ejecutar_Programa(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), inst.Carpeta()});
    QCOMPARE(libre.estado, 0);
    QVERIFY2(libre.salida.contains(restaurada), qPrintable(libre.salida));
    QVERIFY(!QFile::exists(restaurada));
}

QTEST_GUILESS_MAIN(TstCopias)
#include "tst_copias.moc"
