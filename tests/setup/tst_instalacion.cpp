// A fresh installation: its files, and the program's way of reading it back.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "Apoyo.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModIni.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace {

bool Abre(const QString& ruta, const QString& contrasena)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta.toStdString(), contrasena.toStdString()))
        return false;
    RecordsetADO filas;
    const bool ok = ado.RsADO(filas, conexion, "SELECT count(*) FROM sqlite_master");
    ado.DesConectaADO(conexion);
    return ok;
}

// An installation without sample entities in `dir`.
OpcionesInstalacion Opciones(const QTemporaryDir& dir, const QString& contrasena = {})
{
    OpcionesInstalacion opciones;
    opciones.carpeta = dir.path().toStdString();
    opciones.contrasena = contrasena.toStdString();
    opciones.datosDemo = false;
    return opciones;
}

long long Contar(const QString& ruta, const QString& contrasena, const std::string& sql)
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    if (!ado.ConectaADO(conexion, ruta.toStdString(), contrasena.toStdString())
        || !ado.RsADO(filas, conexion, sql))
        return -1;
    const long long n = filas->Campo(0).Entero();
    ado.DesConectaADO(conexion);
    return n;
}

QString Shell(const QString& programa, const QString& fichero, const QByteArray& entrada)
{
    QProcess proceso;
    proceso.start(programa, {fichero});
    proceso.write(entrada);
    proceso.closeWriteChannel();
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput()).trimmed();
}

}  // namespace

class TstInstalacion : public QObject {
    Q_OBJECT

private slots:
    void laInstalacionSeLeeDeVuelta_data()
    {
        QTest::addColumn<QString>("contrasena");
        QTest::newRow("given password") << QString::fromUtf8("Contraseña con ñ y blancos");
        QTest::newRow("random password") << QString();
    }

    void laInstalacionSeLeeDeVuelta()
    {
        QFETCH(QString, contrasena);
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, contrasena);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());

        // The program reads it as it starts: configuration beside the program file.
        RegistroAvisos avisos;
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsFicheroIni, dir.filePath("TARVO.ini"));
        QCOMPARE(gsUbicacion, dir.path() + "/datos/");
        QCOMPARE(gsBaseDatos, QStringLiteral("TARVO.db"));
        QCOMPARE(gsBaseReef, QStringLiteral("TARVOREF.db"));
        QCOMPARE(gsBaseAux, QStringLiteral("TARVOAUX.db"));
        QCOMPARE(gsUbicacionInformes, dir.path() + "/informes/");
        QVERIFY(!gsContrasena.isEmpty());
        if (!contrasena.isEmpty())
            QCOMPARE(gsContrasena, contrasena);
        for (const QString& base : {RutaBaseDatos(), RutaBaseReef(), RutaBaseAux()}) {
            QVERIFY2(Abre(base, gsContrasena), qPrintable(base));
            QVERIFY2(!Abre(base, QString()), qPrintable(base));
        }
        // Two failures above (no password), nothing else.
        QCOMPARE(avisos.Avisos().size(), size_t(3));

        // The password is not in the configuration file in the clear.
        QFile ini(gsFicheroIni);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(gsContrasena.toUtf8()));

        const QString disco = LeerIni("Disk", "UBIDISK");
        QCOMPARE(disco, dir.path() + "/disco/");
        // The export template has no password: a plain database file.
        QFile plantilla(disco + LeerIni("Disk", "BASDISK") + "." + gsExtension);
        QVERIFY(plantilla.open(QIODevice::ReadOnly));
        QCOMPARE(plantilla.read(16), QByteArray("SQLite format 3", 16));
    }

    void todasLasClaves()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        gsFicheroIni = dir.filePath("TARVO.ini");
        const QStringList parametros{"UBICA", "EXTENBAS", "BASDG", "BASREEF", "BASAX", "BASPWD", "UBIRPT", "FICHA"};
        for (const QString& clave : parametros)
            QVERIFY2(!LeerIni("Parametros", clave).isEmpty(), qPrintable(clave));
        for (const QString& clave : QStringList{"BASDISK", "UBIDISK", "UBIFICH", "UBITMP", "DISQUETE"})
            QVERIFY2(!LeerIni("Disk", clave).isEmpty(), qPrintable(clave));
        for (const QString& clave : QStringList{"UBICA", "UBIRPT"})
            QVERIFY(LeerIni("Parametros", clave).endsWith('/'));
        for (const QString& clave : QStringList{"UBIDISK", "UBIFICH", "UBITMP", "DISQUETE"}) {
            const QString carpeta = LeerIni("Disk", clave);
            QVERIFY(carpeta.startsWith('/') && carpeta.endsWith('/'));
            QVERIFY2(QFileInfo(carpeta).isDir(), qPrintable(carpeta));
        }
        QVERIFY(QFileInfo(dir.filePath("datos/System.mdw")).isFile());

        // The scrambling key: nine characters, readable by its owner only.
        struct stat info {};
        QCOMPARE(::stat(dir.filePath("TARVO.key").toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(Leer_Clave_Instalacion(dir.filePath("TARVO.key").toStdString()).size(), size_t(LONGITUD_CLAVE_INSTALACION));
    }

    void noSobrescribeSinForzar()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, "primera");
        std::string error;
        QVERIFY(CrearInstalacion(opciones, error));

        opciones.contrasena = "segunda";
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY(QString::fromStdString(error).contains("--force"));
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsContrasena, QStringLiteral("primera"));

        opciones.forzar = true;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsContrasena, QStringLiteral("segunda"));
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
    }

    void carpetaQueNoSePuedeEscribir()
    {
        QTemporaryDir dir;
        QFile fichero(dir.filePath("fichero"));
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.close();
        OpcionesInstalacion opciones;
        opciones.carpeta = dir.filePath("fichero/instalacion").toStdString();
        std::string error;
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY2(QString::fromStdString(error).contains("cannot"), error.c_str());
    }

    void sinDatosDeMuestraLlevaLasTablasAuxiliares()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM CONFORJUR"), 12LL);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI") > 0);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSCNAE93") > 0);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM CONDOCU") > 0);
        QVERIFY(Contar(RutaBaseDatos(), gsContrasena, "SELECT count(*) FROM DOCUMENTOS") > 0);
        QCOMPARE(Contar(RutaBaseDatos(), gsContrasena, "SELECT count(*) FROM TBBSDAGE"), 0LL);
        QCOMPARE(Contar(RutaBaseReef(), gsContrasena, "SELECT count(*) FROM TBBSREEF"), 0LL);
    }

    void importarMunicipios()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        const long long antes = Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI");

        auto escribir = [&dir](const QByteArray& contenido) {
            QFile f(dir.filePath("municipios.tsv"));
            f.open(QIODevice::WriteOnly);
            f.write(contenido);
            return dir.filePath("municipios.tsv").toStdString();
        };
        const QByteArray cabecera = "municipio_id\tprovincia_id\tcmun\tdc\tnombre\tprovincia_nombre\n";
        long filas = 0;
        // A bad line loads nothing and names the line.
        QVERIFY(!ImportarMunicipios(opciones.carpeta, escribir(cabecera + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n1\t\n"),
                                    filas, error));
        QVERIFY2(error.find(":3:") != std::string::npos, error.c_str());
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI"), antes);

        QVERIFY2(ImportarMunicipios(opciones.carpeta,
                                    escribir(cabecera + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n"
                                                        "28079\t28\t079\t6\tMadrid\tMadrid\n"),
                                    filas, error),
                 error.c_str());
        QCOMPARE(filas, 2L);
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI"), 2LL);
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI WHERE MUNICINE = '28079' AND MUNIPROV = 'Madrid'"), 1LL);

        QVERIFY(!ImportarMunicipios(dir.filePath("no-installation").toStdString(), escribir(cabecera + "28079\t28\t079\t6\tMadrid\tMadrid\n"),
                                    filas, error));
    }

    void abrenLosShellsDeSerie()
    {
        const QString sqlcipher = QStandardPaths::findExecutable("sqlcipher");
        const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
        if (sqlcipher.isEmpty() || sqlite3.isEmpty())
            QSKIP("the stock shells are not installed");
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, "clave de serie");
        std::string error;
        QVERIFY(CrearInstalacion(opciones, error));
        QCOMPARE(Shell(sqlcipher, dir.filePath("datos/TARVO.db"),
                       "PRAGMA key='clave de serie';\nSELECT count(*) FROM TBBSDAGE;\n"),
                 QStringLiteral("0"));
        QCOMPARE(Shell(sqlite3, dir.filePath("disco/TARVODISK.db"), "SELECT count(*) FROM sqlite_master WHERE type='table';\n"),
                 QStringLiteral("6"));
    }
};

QTEST_GUILESS_MAIN(TstInstalacion)
#include "tst_instalacion.moc"
