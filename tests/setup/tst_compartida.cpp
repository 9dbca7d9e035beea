// An installation shared by a group (tarvo-setup --group): who owns what
// and with which mode, the groups refused, and the program run by members
// and by a user outside the group.
//
// The program's part runs this same binary again as another user through
// setpriv (util-linux), with the user's groups set for that process alone;
// that needs root, as the tests have in CI.

#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "Apoyo.h"
#include "ApoyoExportacion.h"
#include "ApoyoIdentificacion.h"
#include "setup/Instalacion.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Mode (with the set-group-ID bit) and group of a file, never through a link.
struct Estado {
    mode_t modo = 0;
    gid_t grupo = 0;
    uid_t dueno = 0;
    bool enlace = false;
};

Estado EstadoDe(const QString& ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_gid, st.st_uid, S_ISLNK(st.st_mode)};
}

// What every entry of a shared installation must be, by its path. The
// lookup tables (TARVOAUX.db) the program only reads.
mode_t ModoCompartido(const QString& relativa, bool carpeta)
{
    const QString primera = relativa.section(QLatin1Char('/'), 0, 0);
    const bool escrita = QStringList{"datos", "tmp", "exportar", "disquete"}.contains(primera);
    if (carpeta)
        return escrita ? 02770 : 02750;
    return primera == QLatin1String("datos") && relativa.endsWith(QLatin1String(".db"))
                   && relativa != QLatin1String("datos/TARVOAUX.db")
               ? 0660
               : 0640;
}

struct Salida {
    int estado = -1;
    QString texto;  // standard output and error together
};

Salida Ejecutar(const QString& programa, const QStringList& argumentos,
                const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment(),
                const std::function<void()>& enElHijo = {})
{
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    if (enElHijo)
        proceso.setChildProcessModifier(enElHijo);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish")};
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAll())};
}

// A group or user number that the system does not know.
gid_t GrupoLibre(gid_t desde)
{
    while (::getgrgid(desde))
        ++desde;
    return desde;
}

// An existing group that nobody belongs to, neither as a listed member nor
// as a user's own group, and which is not this process's: what the tests
// give their installation to and make the other users members of, through
// setpriv, for their runs alone. 0 when the system has none.
gid_t GrupoSinMiembros()
{
    std::set<gid_t> propios{0, ::getegid()};
    ::setpwent();
    while (const passwd* usuario = ::getpwent())
        propios.insert(usuario->pw_gid);
    ::endpwent();
    gid_t hallado = 0;
    ::setgrent();
    while (const group* g = ::getgrent())
        if (!propios.count(g->gr_gid) && (!g->gr_mem || !g->gr_mem[0])) {
            hallado = g->gr_gid;
            break;
        }
    ::endgrent();
    return hallado;
}

QString NombreDeGrupo(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

uid_t UsuarioLibre(uid_t desde)
{
    while (::getpwuid(desde))
        ++desde;
    return desde;
}

// The entity the first member creates.
const QString RAZON = QStringLiteral("COMPARTIDA SL");
const QString EXPORTACION = QStringLiteral("exportar/COMPARTIDA SL/TARVO_B87654323ZA.db");

}  // namespace

// The program as one user, in the child process: the role and the
// installation come in the environment.
class TstComoUsuario : public QObject {
    Q_OBJECT

private slots:
    void papel();

private:
    void CrearEntidad(MDITARVO& ventana);
    void Exportar(MDITARVO& ventana, MensajeGrabado& mensaje);
    void Consultar(MDITARVO& ventana, MensajeGrabado& mensaje, bool pendiente);
};

void TstComoUsuario::papel()
{
    const QString papel = qEnvironmentVariable("TARVO_PAPEL");
    const QString carpeta = qEnvironmentVariable("TARVO_INSTALACION");
    QVERIFY(::geteuid() != 0 && ::getegid() != 0);
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    MensajeGrabado mensaje;
    MDITARVO ventana;
    const bool cargada = ventana.Cargar(carpeta + QStringLiteral("/TARVO"), &mensaje);
    if (papel == QLatin1String("ajeno")) {
        QVERIFY(!cargada);
        QCOMPARE(mensaje.Mensajes().size(), 1);
        QCOMPARE(mensaje.Mensajes().first(),
                 QStringLiteral("No se puede leer la clave de la instalación:\n%1/TARVO.key\n\nEl usuario %2 no tiene "
                                "permiso para leer los ficheros de la instalación. Solo la pueden usar los miembros "
                                "del grupo %3: pida que le añadan a él.")
                     .arg(carpeta, gsUsuario, qEnvironmentVariable("TARVO_GRUPO")));
        return;
    }
    // The same in Basque, the language of this user's locale.
    if (papel == QLatin1String("ajeno-eu")) {
        QVERIFY(!cargada);
        QCOMPARE(mensaje.Mensajes().size(), 1);
        QCOMPARE(mensaje.Mensajes().first(),
                 QStringLiteral("Ezin da irakurri instalazioaren gakoa:\n%1/TARVO.key\n\n%2 erabiltzaileak ez du "
                                "instalazioaren fitxategiak irakurtzeko baimenik. %3 taldeko kideek bakarrik erabil "
                                "dezakete: eskatu talde horretara gehi zaitzatela.")
                     .arg(carpeta, gsUsuario, qEnvironmentVariable("TARVO_GRUPO")));
        QCOMPARE(mensaje.Llamadas().first().titulo, QStringLiteral("ZELTIRA 2005 - DATU OROKORRAK"));
        QCOMPARE(mensaje.Llamadas().first().idioma, QStringLiteral("E"));
        return;
    }
    // No word about the working database: this user may write it.
    QVERIFY2(cargada && mensaje.Llamadas().isEmpty(), qPrintable(mensaje.Mensajes().join(QLatin1Char('\n'))));
    if (papel == QLatin1String("diario") || papel == QLatin1String("consulta")) {
        Consultar(ventana, mensaje, papel == QLatin1String("diario"));
        return;
    }
    // The lookup tables this user reads (the list of legal forms below) and
    // cannot change.
    const QByteArray auxiliar = QFile::encodeName(carpeta + QStringLiteral("/datos/TARVOAUX.db"));
    QCOMPARE(::access(auxiliar.constData(), R_OK), 0);
    QVERIFY(::access(auxiliar.constData(), W_OK) != 0);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QTRY_VERIFY(ventana.Lista()->isVisible());
    if (papel == QLatin1String("crear"))
        CrearEntidad(ventana);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ventana.Lista()->Entidades()->ContarFilas(), 1);
    Exportar(ventana, mensaje);
}

void TstComoUsuario::CrearEntidad(MDITARVO& ventana)
{
    QCOMPARE(ventana.Lista()->Entidades()->ContarFilas(), 0);
    Pulsar(ventana.Lista()->Boton(0));
    EntornoIdentificacion::Asentar();
    auto* paso1 = ventana.findChild<FrmIDen1*>();
    QVERIFY(paso1);
    Elegir(paso1->TIPENT(Opcion(QStringLiteral("B"))));
    Pulsar(paso1->Boton(1));
    EntornoIdentificacion::Asentar();
    auto* paso2 = ventana.findChild<FrmIDen2*>();
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("87654323"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(5));
    Teclear(paso2->Dato(3), RAZON);
    Pulsar(paso2->Boton(3));
    EntornoIdentificacion::Asentar();
    QVERIFY(!ventana.findChild<FrmIDen2*>());
    QCOMPARE(ventana.Lista()->Entidades()->ContarFilas(), 1);

    // Its data are entered in the data wizard, whose way back marks the
    // entity complete; here the mark is set straight away.
    clsAdo05 ado;
    ConexionADO conexion;
    QVERIFY(ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()));
    QVERIFY(conexion->Ejecutar("UPDATE TBBSDAGE SET DAGEDATOSCOR = 1 WHERE DAGERAZSOCIAL = ?", {RAZON.toStdString()}));
    ado.DesConectaADO(conexion);
    ventana.Lista()->Activar();
}

void TstComoUsuario::Exportar(MDITARVO& ventana, MensajeGrabado& mensaje)
{
    // To the folder on the hard disk, as offered.
    QVERIFY(Exportar_Desde_Lista(ventana.Lista(), 1, [](FrmTiEnv* dialogo) {
        QVERIFY(dialogo->TipoGen(1)->isChecked());
        dialogo->Boton(0)->click();
    }));
    QCOMPARE(mensaje.Mensajes(), QStringList{QStringLiteral("Exportación completada.")});
}

// A lookup in the tables this user may only read (the legal forms of a new
// entity's first step), with the library's messages routed as the program
// routes them. With a change left half made in them the user is told, in
// the program's language, whom to ask; no engine text.
void TstComoUsuario::Consultar(MDITARVO& ventana, MensajeGrabado& mensaje, bool pendiente)
{
    Encaminar_Avisos_Libreria();
    // A box of the library's own (its raw text) is taken down and kept, so
    // that it fails the test rather than wait for a click.
    QStringList cajas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&cajas] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            cajas << caja->text();
            caja->done(QMessageBox::Ok);
        }
    });
    vigia.start(50);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QTRY_VERIFY(ventana.Lista()->isVisible());
    Pulsar(ventana.Lista()->Boton(0));
    EntornoIdentificacion::Asentar();
    vigia.stop();
    QVERIFY2(cajas.isEmpty(), qPrintable(cajas.join(QLatin1Char('\n'))));
    const QStringList dichos = mensaje.Mensajes();
    for (const QString& dicho : dichos)
        QVERIFY2(!dicho.contains(QLatin1String("readonly")), qPrintable(dicho));
    if (!pendiente) {
        QVERIFY2(dichos.isEmpty(), qPrintable(dichos.join(QLatin1Char('\n'))));
        auto* paso1 = ventana.findChild<FrmIDen1*>();
        QVERIFY(paso1);
        QVERIFY(!paso1->TIPENT(0)->text().isEmpty());
        return;
    }
    const QString carpeta = qEnvironmentVariable("TARVO_INSTALACION");
    const QString esperado = QStringLiteral("No se puede leer la base de datos:\n%1/datos/TARVOAUX.db\n\nUn programa se "
                                            "interrumpió mientras la cambiaba y el cambio quedó a medias; el usuario %2 "
                                            "no tiene permiso para deshacerlo. Pida al administrador de la instalación "
                                            "que ejecute:\n%1/tarvo-setup --recover %1")
                                 .arg(carpeta, gsUsuario);
    QVERIFY2(dichos.contains(esperado), qPrintable(dichos.join(QLatin1Char('\n'))));
}

class TstCompartida : public QObject {
    Q_OBJECT

private slots:
    void modosDelGrupo_data();
    void modosDelGrupo();
    void grupoRechazado_data();
    void grupoRechazado();
    void reemplazarComparteLasCarpetas();
    void miembrosYAjenos();
    void ajenoConTarvoSetup_data();
    void ajenoConTarvoSetup();
    void roboPorElBorrador_data();
    void roboPorElBorrador();
    void privadaSinGrupo_data();
    void privadaSinGrupo();
    void modosConMascara_data();
    void modosConMascara();
    void carpetaAbiertaRechazada_data();
    void carpetaAbiertaRechazada();
    void enlaceComoCarpetaDeExportacion();
    void cargaInterrumpida();
};

void TstCompartida::modosDelGrupo_data()
{
    QTest::addColumn<bool>("porNombre");
    QTest::newRow("group by number") << false;
    QTest::newRow("group by name") << true;
}

// Made with one of this user's own groups, so that it runs as any user.
void TstCompartida::modosDelGrupo()
{
    QFETCH(bool, porNombre);
    const gid_t grupo = ::getegid();
    const group* entrada = ::getgrgid(grupo);
    if (porNombre && !entrada)
        QSKIP("this user's group has no name");
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP),
                                   {QStringLiteral("--empty"), QStringLiteral("--group"),
                                    porNombre ? QString::fromLocal8Bit(entrada->gr_name) : QString::number(grupo), carpeta});
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));

    QStringList vistos;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = ruta.mid(carpeta.size() + 1);
        const Estado estado = EstadoDe(ruta);
        QVERIFY2(!estado.enlace, qPrintable(relativa));
        QCOMPARE(estado.grupo, grupo);
        QCOMPARE(QString::number(estado.modo, 8), QString::number(ModoCompartido(relativa, it.fileInfo().isDir()), 8));
        vistos << relativa;
    }
    vistos.sort();
    // The files the issue names, and no work folder left behind.
    for (const char* nombre : {"TARVO.ini", "TARVO.key", "datos", "datos/TARVO.db", "datos/TARVOAUX.db",
                               "datos/TARVOREF.db", "datos/System.mdw", "disco/TARVODISK.db", "tmp", "exportar",
                               "disquete", "informes"})
        QVERIFY2(vistos.contains(QString::fromLatin1(nombre)), nombre);
    for (const QString& visto : vistos)
        QVERIFY2(!visto.startsWith(QLatin1Char('.')), qPrintable(visto));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/TARVO.key").modo, 8), QStringLiteral("640"));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/datos").modo, 8), QStringLiteral("2770"));
}

void TstCompartida::grupoRechazado_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("soloSinPrivilegios");
    QTest::newRow("no such name") << "no-hay-tal-grupo"
                                  << "tarvo-setup: there is no group named \"no-hay-tal-grupo\" (give the name or the number "
                                     "of an existing group)"
                                  << false;
    QTest::newRow("the number that means no change") << "4294967295" << "tarvo-setup: no group numbered 4294967295"
                                                    << false;
    QTest::newRow("a name with blanks") << "tarvo usuarios" << "there is no group named \"tarvo usuarios\"" << false;
    // Only root may give files to a group it is not in.
    QTest::newRow("a number no group has") << QString::number(GrupoLibre(47000))
                                           << QStringLiteral("tarvo-setup: no group numbered %1").arg(GrupoLibre(47000))
                                           << false;
    QTest::newRow("not a member") << QString::number(GrupoSinMiembros())
                                  << QStringLiteral("tarvo-setup: you are not a member of the group %1: only root can give "
                                                    "an installation to it")
                                         .arg(GrupoSinMiembros())
                                  << true;
}

void TstCompartida::grupoRechazado()
{
    QFETCH(QString, grupo);
    QFETCH(QString, error);
    QFETCH(bool, soloSinPrivilegios);
    if (soloSinPrivilegios && ::geteuid() == 0)
        QSKIP("root may give an installation to any group");
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--group"), grupo, carpeta});
    QCOMPARE(salida.estado, 2);
    QVERIFY2(salida.texto.contains(error), qPrintable(salida.texto));
    // Refused before anything was made.
    QVERIFY(!QFileInfo::exists(carpeta));
}

// An installation of its owner alone, replaced by a shared one: the folders
// kept from before change hands too, but not a folder that is a link.
void TstCompartida::reemplazarComparteLasCarpetas()
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--empty"), carpeta});
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/TARVO.key").modo, 8), QStringLiteral("600"));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/TARVO.ini").modo, 8), QStringLiteral("600"));
    const QString medio = dir.filePath(QStringLiteral("medio"));
    QVERIFY(QDir().mkpath(medio));
    QVERIFY(QFile::setPermissions(medio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(carpeta).rmdir(QStringLiteral("disquete")));
    QVERIFY(QFile::link(medio, carpeta + QStringLiteral("/disquete")));

    salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--force"), QStringLiteral("--empty"),
                                                     QStringLiteral("--group"), QString::number(::getegid()), carpeta});
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    for (const char* nombre : {"datos", "tmp", "exportar"})
        QCOMPARE(QString::number(EstadoDe(carpeta + "/" + nombre).modo, 8), QStringLiteral("2770"));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/informes").modo, 8), QStringLiteral("2750"));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/TARVO.key").modo, 8), QStringLiteral("640"));
    QVERIFY(EstadoDe(carpeta + "/disquete").enlace);
    QCOMPARE(QString::number(EstadoDe(medio).modo, 8), QStringLiteral("700"));
}

// The users the tests switch to, as root, through setpriv: nobody, and a
// user the system does not know, both members of a group the system does not
// know either; they run a copy of this binary on an installation given to
// that group.
class OtrosUsuarios {
public:
    // Empty when all is ready; otherwise why the test cannot run here.
    QString Preparar()
    {
        if (::geteuid() != 0)
            return QStringLiteral("switching to other users needs root (the tests run as root in CI)");
        setpriv_ = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv_.isEmpty())
            return QStringLiteral("setpriv (util-linux) is not installed");
        const passwd* nadie = ::getpwnam("nobody");
        if (!nadie)
            return QStringLiteral("there is no user nobody to run as");
        uidNadie = nadie->pw_uid;
        gidNadie = nadie->pw_gid;
        grupo = GrupoSinMiembros();
        if (grupo == 0)
            return QStringLiteral("the system has no group without members to share an installation with");
        otro = UsuarioLibre(47000);

        const QFileDevice::Permissions lectura =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFileDevice::Permissions ejecucion = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        // The other users run a copy of this binary and of the library beside
        // it (found there through its run path): the build tree may lie where
        // only root can enter, such as /root.
        programa_ = dir.filePath(QStringLiteral("pruebas/tst_compartida"));
        if (!dir.isValid() || !QFile::setPermissions(dir.path(), lectura | ejecucion)
            || !QDir(dir.path()).mkpath(QStringLiteral("pruebas"))
            || !QFile::copy(QCoreApplication::applicationFilePath(), programa_)
            || !QFile::copy(QStringLiteral(TARVO_LIB), dir.filePath(QStringLiteral(TARVO_LIB_SONAME)))
            || !QFile::setPermissions(dir.filePath(QStringLiteral("pruebas")), lectura | ejecucion)
            || !QFile::setPermissions(programa_, lectura | ejecucion)
            || !QFile::setPermissions(dir.filePath(QStringLiteral(TARVO_LIB_SONAME)), lectura))
            return QStringLiteral("cannot copy this suite for the other users into %1").arg(dir.path());

        carpeta = dir.filePath(QStringLiteral("tarvo"));
        const Salida setup = Ejecutar(QStringLiteral(TARVO_SETUP),
                                      {QStringLiteral("--empty"), QStringLiteral("--password"), QString::fromStdString(CONTRASENA),
                                       QStringLiteral("--group"), QString::number(grupo), carpeta});
        if (setup.estado != 0)
            return QStringLiteral("tarvo-setup failed: ") + setup.texto;

        // Whatever keeps another user from running the copy (a temporary
        // folder mounted noexec, a setpriv that cannot switch) is said, not
        // taken for a fault of the installation.
        const Salida sondeo = Como(Entorno(QStringLiteral("crear")), uidNadie, gidNadie, true, {QStringLiteral("-functions")});
        if (sondeo.estado != 0)
            return QStringLiteral("the user nobody cannot run this suite's copy %1 through setpriv: %2")
                .arg(programa_, sondeo.texto.trimmed());
        return {};
    }

    // The environment of the copy for a role of TstComoUsuario.
    QProcessEnvironment Entorno(const QString& papel,
                                QProcessEnvironment variables = QProcessEnvironment::systemEnvironment()) const
    {
        variables.insert(QStringLiteral("TARVO_PAPEL"), papel);
        variables.insert(QStringLiteral("TARVO_INSTALACION"), carpeta);
        variables.insert(QStringLiteral("TARVO_GRUPO"), NombreDeGrupo(grupo));
        return SinSesion(variables);
    }

    // What the copy (or another program) needs from the environment of a
    // user without a session of their own.
    QProcessEnvironment SinSesion(QProcessEnvironment variables) const
    {
        variables.insert(QStringLiteral("HOME"), dir.path());
        variables.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return variables;
    }

    // The setpriv arguments that run what follows them as `usuario`.
    QStringList ComoUsuario(uid_t usuario, gid_t principal, bool miembro) const
    {
        return {QStringLiteral("--reuid=%1").arg(usuario), QStringLiteral("--regid=%1").arg(principal),
                miembro ? QStringLiteral("--groups=%1").arg(grupo) : QStringLiteral("--clear-groups"),
                QStringLiteral("--")};
    }

    // Runs the copy as `usuario`.
    Salida Como(const QProcessEnvironment& entorno, uid_t usuario, gid_t principal, bool miembro,
                const QStringList& argumentos = {}) const
    {
        return Ejecutar(setpriv_, ComoUsuario(usuario, principal, miembro) + QStringList{programa_} + argumentos, entorno);
    }

    const QString& Setpriv() const { return setpriv_; }
    const QString& Programa() const { return programa_; }

    static constexpr const char* CONTRASENA = "contraseña compartida";

    QTemporaryDir dir;
    QString carpeta;  // the installation
    uid_t uidNadie = 0;
    gid_t gidNadie = 0;
    gid_t grupo = 0;
    uid_t otro = 0;

private:
    QString setpriv_;
    QString programa_;
};

// Two members use the installation one after the other: the first creates
// an entity and exports it, the second replaces that export. A user outside
// the group is told why the program cannot start.
void TstCompartida::miembrosYAjenos()
{
    OtrosUsuarios usuarios;
    if (const QString motivo = usuarios.Preparar(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    const QString& carpeta = usuarios.carpeta;
    const gid_t grupo = usuarios.grupo;

    Salida salida = usuarios.Como(usuarios.Entorno("crear"), usuarios.uidNadie, usuarios.gidNadie, true);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    const QString exportacion = carpeta + QLatin1Char('/') + EXPORTACION;
    Estado estado = EstadoDe(exportacion);
    QCOMPARE(estado.dueno, usuarios.uidNadie);
    QCOMPARE(estado.grupo, grupo);
    // What a member makes, the other members may replace; others cannot even reach it.
    QVERIFY((estado.modo & 0060) == 0060);
    QCOMPARE(EstadoDe(QFileInfo(exportacion).path()).grupo, grupo);
    QVERIFY(EstadoDe(QFileInfo(exportacion).path()).modo & S_IWGRP);

    // Another member, with another main group.
    salida = usuarios.Como(usuarios.Entorno("reexportar"), usuarios.otro, usuarios.gidNadie, true);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    estado = EstadoDe(exportacion);
    QCOMPARE(estado.dueno, usuarios.otro);
    QCOMPARE(estado.grupo, grupo);
    QCOMPARE(QString::number(EstadoDe(carpeta + "/datos/TARVO.db").modo, 8), QStringLiteral("660"));
    QCOMPARE(QString::number(EstadoDe(carpeta + "/datos/TARVOAUX.db").modo, 8), QStringLiteral("640"));

    salida = usuarios.Como(usuarios.Entorno("ajeno"), usuarios.uidNadie, usuarios.gidNadie, false);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    QProcessEnvironment enEuskera = QProcessEnvironment::systemEnvironment();
    enEuskera.insert(QStringLiteral("LC_ALL"), QStringLiteral("eu_ES.UTF-8"));
    salida = usuarios.Como(usuarios.Entorno("ajeno-eu", enEuskera), usuarios.uidNadie, usuarios.gidNadie, false);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
}

// A user outside the group runs tarvo-setup on the installation: refused
// (status 2) with the file, the reason, the group by name and what to do, in
// the language of their locale.
void TstCompartida::ajenoConTarvoSetup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mensaje");  // %1 the installation, %2 the user, %3 the group
    QTest::newRow("English") << "C"
                             << "tarvo-setup: cannot read the installation's key %1/TARVO.key: permission denied to the "
                                "user %2 on %1. Only the members of the group %3 may read it: ask the installation's "
                                "administrator to add you to that group.\n";
    QTest::newRow("Spanish") << "es_ES.UTF-8"
                             << "tarvo-setup: no se puede leer la clave de la instalación %1/TARVO.key: el usuario %2 no "
                                "tiene permiso sobre %1. Solo pueden leerla los miembros del grupo %3: pida al "
                                "administrador de la instalación que le añada a ese grupo.\n";
    QTest::newRow("Basque") << "eu_ES.UTF-8"
                            << "tarvo-setup: ezin da instalazioaren gakoa irakurri (%1/TARVO.key): %2 erabiltzaileak "
                               "ez du baimenik %1 erabiltzeko. %3 taldeko kideek bakarrik irakur dezakete: eskatu "
                               "instalazioaren administratzaileari talde horretara gehi zaitzala.\n";
}

void TstCompartida::ajenoConTarvoSetup()
{
    QFETCH(QString, locale);
    QFETCH(QString, mensaje);
    OtrosUsuarios usuarios;
    if (const QString motivo = usuarios.Preparar(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    // A copy the other user can run, beside the copy of the library.
    const QString setup = usuarios.dir.filePath(QStringLiteral("tarvo-setup"));
    QVERIFY(QFile::copy(QStringLiteral(TARVO_SETUP), setup));
    QVERIFY(QFile::setPermissions(setup, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QProcessEnvironment entorno = usuarios.SinSesion(QProcessEnvironment::systemEnvironment());
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        entorno.remove(QString::fromLatin1(variable));
    entorno.insert(QStringLiteral("LC_ALL"), locale);
    const auto antes = Fotografia(usuarios.carpeta);
    for (const char* accion : {"--update", "--recover"}) {
        const Salida salida =
            Ejecutar(usuarios.Setpriv(),
                     usuarios.ComoUsuario(usuarios.uidNadie, usuarios.gidNadie, false)
                         + QStringList{setup, QString::fromLatin1(accion), usuarios.carpeta},
                     entorno);
        QCOMPARE(salida.estado, 2);
        QCOMPARE(salida.texto, mensaje.arg(usuarios.carpeta, QString::fromLocal8Bit(::getpwuid(usuarios.uidNadie)->pw_name),
                                           NombreDeGrupo(usuarios.grupo)));
    }
    QCOMPARE(Fotografia(usuarios.carpeta), antes);
}

void TstCompartida::roboPorElBorrador_data()
{
    QTest::addColumn<QString>("ataque");  // a shell script run by the other member in tmp/ of the installation
    QTest::addColumn<bool>("exportada");
    // Where the scratch copy lies, another member can see in tmp/.
    QTest::newRow("the scratch copy replaced by a link")
        << "for f in TARVO_*.db */TARVO_*.db; do [ -e \"$f\" ] || continue; "
           "rm -f \"$f\" && ln -s \"$SECRETO\" \"$f\"; done; true"
        << true;
    QTest::newRow("the scratch folder swapped, with a link")
        << "for d in exportacion-*; do [ -d \"$d\" ] || continue; mv \"$d\" \"$d.apartada\" && mkdir \"$d\" "
           "&& chmod 755 \"$d\" && ln -s \"$SECRETO\" \"$d/$FICHERO\"; done; true"
        << false;
    QTest::newRow("the scratch folder swapped, with a file of the other member's")
        << "for d in exportacion-*; do [ -d \"$d\" ] || continue; mv \"$d\" \"$d.apartada\" && mkdir \"$d\" "
           "&& chmod 755 \"$d\" && echo FALSO > \"$d/$FICHERO\" && chmod 644 \"$d/$FICHERO\"; done; true"
        << false;
}

// A member exports; between the filling of the scratch copy and its copy
// to exportar/ another member tries to have the export copy a private file
// of the first (anything the first may read) where the group can read it.
void TstCompartida::roboPorElBorrador()
{
    QFETCH(QString, ataque);
    QFETCH(bool, exportada);
    OtrosUsuarios usuarios;
    if (const QString motivo = usuarios.Preparar(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    const QString& carpeta = usuarios.carpeta;
    EntidadPrueba entidad;
    std::string error;
    QVERIFY2(Escribir_Entidad((carpeta + QStringLiteral("/datos/TARVO.db")).toStdString(), OtrosUsuarios::CONTRASENA,
                              entidad, error),
             error.c_str());
    // The victim's file, which only the victim may read.
    const QString secreto = usuarios.dir.filePath(QStringLiteral("secreto"));
    QFile fichero(secreto);
    QVERIFY(fichero.open(QIODevice::WriteOnly) && fichero.write("SECRETO DE NOBODY") > 0);
    fichero.close();
    QVERIFY(QFile::setPermissions(secreto, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(::chown(QFile::encodeName(secreto).constData(), usuarios.uidNadie, usuarios.gidNadie), 0);
    const QString senales = usuarios.dir.filePath(QStringLiteral("senales"));
    QVERIFY(QDir().mkdir(senales));
    QVERIFY(QFile::setPermissions(senales, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ExeOther));

    ExportacionHija victima(senales);
    victima.Empezar(usuarios.Setpriv(),
                    usuarios.ComoUsuario(usuarios.uidNadie, usuarios.gidNadie, true) + QStringList{usuarios.Programa()},
                    usuarios.SinSesion(Entorno_Exportacion_Hija(carpeta, entidad, false, QStringLiteral("volcado"), senales)));
    QVERIFY(victima.Parada());
    QProcessEnvironment variables = usuarios.SinSesion(QProcessEnvironment::systemEnvironment());
    variables.insert(QStringLiteral("SECRETO"), secreto);
    variables.insert(QStringLiteral("FICHERO"), QStringLiteral("TARVO_B12345678ZA.db"));
    const Salida atacante =
        Ejecutar(usuarios.Setpriv(),
                 usuarios.ComoUsuario(usuarios.otro, usuarios.gidNadie, true)
                     + QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                   QStringLiteral("cd \"%1/tmp\" && ").arg(carpeta) + ataque},
                 variables);
    QVERIFY2(atacante.estado == 0, qPrintable(atacante.texto));
    victima.Seguir();
    const int estado = victima.Terminar();
    // The victim's file reached no place of the installation.
    QCOMPARE(EntornoExportacion::Ficheros_Con(carpeta + QStringLiteral("/exportar"), "SECRETO"), QStringList());
    QCOMPARE(estado, exportada ? 0 : 1);
    if (exportada) {
        QCOMPARE(victima.Salida(), QStringLiteral("Exportación completada."));
        QCOMPARE(EntornoExportacion::Shell(carpeta + QStringLiteral("/exportar/EJEMPLO, S.L./TARVO_B12345678ZA.db"),
                                           QStringLiteral("SELECT DAGERAZSOCIAL FROM TBBSDAGE;")),
                 QStringLiteral("EJEMPLO, S.L."));
    } else {
        QVERIFY2(victima.Salida().startsWith(QStringLiteral("No se ha exportado nada: el fichero temporal de la "
                                                            "exportación (%1/tmp/exportacion-")
                                                 .arg(carpeta)),
                 qPrintable(victima.Todo()));
        QVERIFY(!QFileInfo::exists(carpeta + QStringLiteral("/exportar/EJEMPLO, S.L./TARVO_B12345678ZA.db")));
    }
}

void TstCompartida::privadaSinGrupo_data()
{
    QTest::addColumn<int>("mascara");
    QTest::newRow("umask 0022") << 0022;
    QTest::newRow("umask 0002") << 0002;
    QTest::newRow("umask 0000") << 0000;
}

// Without --group an installation is its owner's alone: its folders, and
// what the program writes there, whatever the umask.
void TstCompartida::privadaSinGrupo()
{
    QFETCH(int, mascara);
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    const auto conMascara = [mascara] { ::umask(static_cast<mode_t>(mascara)); };
    Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP),
                             {QStringLiteral("--empty"), QStringLiteral("--password"),
                              QString::fromStdString(OtrosUsuarios::CONTRASENA), carpeta},
                             QProcessEnvironment::systemEnvironment(), conMascara);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    const char* const CARPETAS[] = {"datos", "disco", "informes", "exportar", "tmp", "disquete"};
    for (const char* nombre : CARPETAS)
        QCOMPARE(QString::number(EstadoDe(carpeta + "/" + nombre).modo, 8) + " " + nombre, QStringLiteral("700 ") + nombre);
    QCOMPARE(QString::number(EstadoDe(carpeta + "/TARVO.key").modo, 8), QStringLiteral("600"));

    // The program's export, as it runs it.
    EntidadPrueba entidad;
    std::string error;
    QVERIFY2(Escribir_Entidad((carpeta + QStringLiteral("/datos/TARVO.db")).toStdString(), OtrosUsuarios::CONTRASENA,
                              entidad, error),
             error.c_str());
    for (const bool disquete : {false, true}) {
        ExportacionHija exportacion(dir.path());
        exportacion.Mascara(static_cast<mode_t>(mascara));
        exportacion.Empezar(QCoreApplication::applicationFilePath(), {},
                            Entorno_Exportacion_Hija(carpeta, entidad, disquete));
        QVERIFY2(exportacion.Terminar() == 0, qPrintable(exportacion.Todo()));
    }
    const QString exportado = carpeta + QStringLiteral("/exportar/EJEMPLO, S.L./TARVO_B12345678ZA.db");
    QCOMPARE(QString::number(EstadoDe(exportado).modo, 8), QStringLiteral("600"));
    QCOMPARE(QString::number(EstadoDe(QFileInfo(exportado).path()).modo, 8), QStringLiteral("700"));
    QCOMPARE(QString::number(EstadoDe(carpeta + QStringLiteral("/disquete/TARVO_B12345678ZA.db")).modo, 8),
             QStringLiteral("600"));

    // Made again over it, the folders kept from before are made private too;
    // a folder that is a link is left as it is.
    for (const char* nombre : CARPETAS)
        QVERIFY(QFile::setPermissions(carpeta + "/" + nombre, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                    | QFile::ReadGroup | QFile::ExeGroup
                                                                    | QFile::ReadOther | QFile::ExeOther));
    const QString medio = dir.filePath(QStringLiteral("medio"));
    QVERIFY(QDir().mkdir(medio));
    QVERIFY(QFile::setPermissions(medio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QDir(carpeta + QStringLiteral("/disquete")).removeRecursively());
    QVERIFY(QFile::link(medio, carpeta + QStringLiteral("/disquete")));
    salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--force"), QStringLiteral("--empty"), carpeta},
                      QProcessEnvironment::systemEnvironment(), conMascara);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    for (const char* nombre : {"datos", "disco", "informes", "exportar", "tmp"})
        QCOMPARE(QString::number(EstadoDe(carpeta + "/" + nombre).modo, 8) + " " + nombre, QStringLiteral("700 ") + nombre);
    QVERIFY(EstadoDe(carpeta + "/disquete").enlace);
    QCOMPARE(QString::number(EstadoDe(medio).modo, 8), QStringLiteral("755"));
}


// The folders of an installation and of an export, by the umask tarvo-setup
// and the program start with: an installation its owner's alone (0700 and
// 0600 inside) or its group's (the folder itself 2750, which members only
// read in; the folders the program writes in, 2770, and what it makes there,
// 2770 and 0660).
void TstCompartida::modosConMascara_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<bool>("grupo");
    for (const int mascara : {0000, 0002, 0022, 0077})
        for (const bool grupo : {false, true})
            QTest::addRow("umask %04o, %s", mascara, grupo ? "--group" : "private") << mascara << grupo;
}

void TstCompartida::modosConMascara()
{
    QFETCH(int, mascara);
    QFETCH(bool, grupo);
    QTemporaryDir dir;
    // A folder above it that tarvo-setup makes too.
    const QString carpeta = dir.filePath(QStringLiteral("nueva/tarvo"));
    const auto conMascara = [mascara] { ::umask(static_cast<mode_t>(mascara)); };
    QStringList argumentos{QStringLiteral("--empty"), QStringLiteral("--password"),
                           QString::fromStdString(OtrosUsuarios::CONTRASENA), carpeta};
    if (grupo)
        argumentos = QStringList{QStringLiteral("--group"), QString::number(::getegid())} + argumentos;
    const Salida salida =
        Ejecutar(QStringLiteral(TARVO_SETUP), argumentos, QProcessEnvironment::systemEnvironment(), conMascara);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    EntidadPrueba entidad;
    std::string error;
    QVERIFY2(Escribir_Entidad((carpeta + QStringLiteral("/datos/TARVO.db")).toStdString(), OtrosUsuarios::CONTRASENA,
                              entidad, error),
             error.c_str());
    ExportacionHija exportacion(dir.path());
    exportacion.Mascara(static_cast<mode_t>(mascara));
    exportacion.Empezar(QCoreApplication::applicationFilePath(), {}, Entorno_Exportacion_Hija(carpeta, entidad, false));
    QVERIFY2(exportacion.Terminar() == 0, qPrintable(exportacion.Todo()));

    const QString exportado = QStringLiteral("exportar/EJEMPLO, S.L./TARVO_B12345678ZA.db");
    const QList<std::pair<QString, mode_t>> esperados = {
        {QString(), grupo ? 02750 : 0700},
        {QStringLiteral("datos"), grupo ? 02770 : 0700},
        {QStringLiteral("exportar"), grupo ? 02770 : 0700},
        {QStringLiteral("tmp"), grupo ? 02770 : 0700},
        {QFileInfo(exportado).path(), grupo ? 02770 : 0700},
        {exportado, grupo ? 0660 : 0600}};
    for (const auto& [relativa, modo] : esperados) {
        const Estado estado = EstadoDe(relativa.isEmpty() ? carpeta : carpeta + QLatin1Char('/') + relativa);
        QCOMPARE(QString::number(estado.modo, 8) + QLatin1Char(' ') + relativa,
                 QString::number(modo, 8) + QLatin1Char(' ') + relativa);
        if (grupo)
            QCOMPARE(estado.grupo, ::getegid());
    }
    QCOMPARE(EstadoDe(dir.filePath(QStringLiteral("nueva"))).modo & 022, mode_t(0));
}

void TstCompartida::carpetaAbiertaRechazada_data()
{
    QTest::addColumn<bool>("grupo");
    QTest::addColumn<QString>("relativa");  // the folder opened; empty: the installation's own
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("rechazada");
    for (const bool grupo : {false, true}) {
        const char* tipo = grupo ? "--group" : "private";
        for (const char* relativa : {"", "datos", "exportar", "tmp"}) {
            const QString nombre = *relativa ? QString::fromLatin1(relativa) : QStringLiteral("the installation");
            QTest::addRow("%s, %s writable by all", tipo, qPrintable(nombre))
                << grupo << QString::fromLatin1(relativa) << (grupo ? 02777 : 0777) << true;
            // The group's writing is the group installation's own.
            QTest::addRow("%s, %s writable by its group", tipo, qPrintable(nombre))
                << grupo << QString::fromLatin1(relativa) << (grupo ? 02770 : 0770) << !grupo;
        }
        QTest::addRow("%s, informes writable by all (not written through)", tipo)
            << grupo << QStringLiteral("informes") << 0777 << false;
    }
}

// A folder that users besides the installation's may write: the program
// does not start (one message in the user's language, the command that
// closes it), tarvo-setup refuses to work on it; nothing is written.
void TstCompartida::carpetaAbiertaRechazada()
{
    QFETCH(bool, grupo);
    QFETCH(QString, relativa);
    QFETCH(int, modo);
    QFETCH(bool, rechazada);
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    QStringList argumentos{QStringLiteral("--empty"), QStringLiteral("--password"),
                           QString::fromStdString(OtrosUsuarios::CONTRASENA), carpeta};
    if (grupo)
        argumentos = QStringList{QStringLiteral("--group"), QString::number(::getegid())} + argumentos;
    Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), argumentos);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    const QString abierta = relativa.isEmpty() ? carpeta : carpeta + QLatin1Char('/') + relativa;
    QCOMPARE(::chmod(QFile::encodeName(abierta).constData(), static_cast<mode_t>(modo)), 0);
    const auto antes = Fotografia(carpeta);

    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QCOMPARE(ventana.Cargar(carpeta + QStringLiteral("/TARVO"), &mensaje), !rechazada);
    }
    salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), carpeta});
    if (!rechazada) {
        QVERIFY2(mensaje.Llamadas().isEmpty(), qPrintable(mensaje.Mensajes().join(QLatin1Char('\n'))));
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        return;
    }
    const bool otros = modo & S_IWOTH;
    const QString orden = QStringLiteral("chmod %1 '%2'").arg(otros && !grupo ? QStringLiteral("go-w")
                                                              : otros         ? QStringLiteral("o-w")
                                                                              : QStringLiteral("g-w"),
                                                              abierta);
    QCOMPARE(mensaje.Mensajes(),
             QStringList{QStringLiteral("Otros usuarios pueden escribir en la carpeta de la instalación:\n%1\n(permisos "
                                        "%2)\n\nCualquiera de ellos podría poner carpetas o ficheros suyos en lugar de "
                                        "los de la instalación, así que el programa no trabaja en ella. Pida al "
                                        "administrador de la instalación que la cierre, por ejemplo con:\n%3")
                             .arg(abierta + (relativa.isEmpty() ? QString() : QStringLiteral("/")),
                                  QString::number(modo, 8).rightJustified(4, QLatin1Char('0')), orden)});
    QCOMPARE(salida.estado, 2);
    QVERIFY2(salida.texto.contains(QStringLiteral("tarvo-setup writes nothing through it. Close it first: ") + orden),
             qPrintable(salida.texto));
    QCOMPARE(Fotografia(carpeta), antes);
}

// A member puts a link to another place as an entity's folder under
// exportar/: the export writes nothing through it, removes nothing there,
// and says so.
void TstCompartida::enlaceComoCarpetaDeExportacion()
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("tarvo"));
    const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP),
                                   {QStringLiteral("--empty"), QStringLiteral("--password"),
                                    QString::fromStdString(OtrosUsuarios::CONTRASENA), QStringLiteral("--group"),
                                    QString::number(::getegid()), carpeta});
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    EntidadPrueba entidad;
    std::string error;
    QVERIFY2(Escribir_Entidad((carpeta + QStringLiteral("/datos/TARVO.db")).toStdString(), OtrosUsuarios::CONTRASENA,
                              entidad, error),
             error.c_str());
    // Elsewhere: a file the export would replace, and one an interrupted
    // export would have left (which the next export removes).
    const QString fuera = dir.filePath(QStringLiteral("fuera"));
    QVERIFY(QDir().mkdir(fuera));
    for (const char* nombre : {"TARVO_B12345678ZA.db", "TARVO_B12345678ZA.db.parcial-1-x"}) {
        QFile f(fuera + QLatin1Char('/') + QString::fromLatin1(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("DE OTRO") == 7);
    }
    const QString entidadCarpeta = carpeta + QStringLiteral("/exportar/EJEMPLO, S.L.");
    QVERIFY(QFile::link(fuera, entidadCarpeta));
    const auto antes = Fotografia(fuera);

    ExportacionHija exportacion(dir.path());
    exportacion.Empezar(QCoreApplication::applicationFilePath(), {}, Entorno_Exportacion_Hija(carpeta, entidad, false));
    QCOMPARE(exportacion.Terminar(), 1);
    QCOMPARE(exportacion.Salida(), QStringLiteral("No se ha exportado nada: %1 no es una carpeta sino un enlace a otro "
                                                  "sitio, y el programa no escribe a través de enlaces. Pida al "
                                                  "administrador de la instalación que lo quite.")
                                       .arg(entidadCarpeta));
    QCOMPARE(Fotografia(fuera), antes);
    QVERIFY(EstadoDe(entidadCarpeta).enlace);
}

// tarvo-setup --municipios killed (as root) while it writes the lookup
// tables of a shared installation leaves the engine's journal beside them,
// which the members, who may only read the tables, cannot roll back: a
// member's lookup says whom to ask; tarvo-setup --recover rolls it back,
// keeping the file's owner, group and mode, and the lookup works again.
void TstCompartida::cargaInterrumpida()
{
    OtrosUsuarios usuarios;
    if (const QString motivo = usuarios.Preparar(); !motivo.isEmpty())
        QSKIP(qPrintable(motivo));
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/install-deps installs it)");
    const QString& carpeta = usuarios.carpeta;
    const QString auxiliar = carpeta + QStringLiteral("/datos/TARVOAUX.db");
    const QString diario = auxiliar + QStringLiteral("-journal");
    const Estado antes = EstadoDe(auxiliar);

    const QString lista = usuarios.dir.filePath(QStringLiteral("municipios.tsv"));
    {
        QFile f(lista);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray texto = "municipio_id\tnombre\tprovincia_nombre\n";
        for (int provincia = 1; provincia <= 50; ++provincia)
            for (int numero = 1; numero <= 60; ++numero)
                texto += QStringLiteral("%1%2\tPueblo %1-%2\tProvincia %1\n")
                             .arg(provincia, 2, 10, QLatin1Char('0'))
                             .arg(numero, 3, 10, QLatin1Char('0'))
                             .toUtf8();
        QVERIFY(f.write(texto) == texto.size());
    }
    // Killed as the engine removes the journal of the import's commit.
    const Salida muerta = Ejecutar(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                            QStringLiteral("/dev/null"), QStringLiteral("-P"), diario, QStringLiteral("-e"),
                                            QStringLiteral("inject=unlink,unlinkat:signal=SIGKILL:when=1"),
                                            QStringLiteral(TARVO_SETUP), QStringLiteral("--municipios"), lista, carpeta});
    QVERIFY2(muerta.estado == -1, qPrintable(muerta.texto));
    QVERIFY(QFileInfo(diario).size() > 0);

    Salida salida = usuarios.Como(usuarios.Entorno(QStringLiteral("diario")), usuarios.uidNadie, usuarios.gidNadie, true);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));

    salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), carpeta});
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
    QVERIFY2(salida.texto.contains(auxiliar + QStringLiteral(": rolled back the change an interrupted run had left half "
                                                             "made")),
             qPrintable(salida.texto));
    QVERIFY(!QFileInfo::exists(diario));
    const Estado despues = EstadoDe(auxiliar);
    QCOMPARE(QString::number(despues.modo, 8), QString::number(antes.modo, 8));
    QCOMPARE(despues.grupo, antes.grupo);
    QCOMPARE(despues.dueno, antes.dueno);

    salida = usuarios.Como(usuarios.Entorno(QStringLiteral("consulta")), usuarios.uidNadie, usuarios.gidNadie, true);
    QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
}

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    aplicacion.setAttribute(Qt::AA_Use96Dpi, true);
    if (qEnvironmentVariableIsSet("TARVO_EXPORTAR"))
        return Exportacion_Hija();
    if (qEnvironmentVariableIsSet("TARVO_PAPEL")) {
        TstComoUsuario prueba;
        return QTest::qExec(&prueba, argc, argv);
    }
    TstCompartida prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_compartida.moc"
