// The export procedures on a real installation: names from the
// configuration and the entity, the folder and medium exports with their
// messages, what the export file holds (read with the stock sqlite3 shell),
// and what happens when a folder, the template or the medium fails.

#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "ApoyoExportacion.h"
#include "controls/MessageDialog.h"
#include "export/ModDisk.h"
#include "export/ObservadorExportacion.h"
#include "shell/Catalogo.h"

namespace {

// The six tables of an export. They are in the same order as the counts that CUENTA_FILAS prints,
// so "1 5 3 14 5 1" means one row in TBBSDAGE, five in TBBSCNAE, and so on. The folder and medium
// tests compare each of these tables row by row against the test entity.
const char* const TABLAS[] = {"TBBSDAGE", "TBBSCNAE", "TBBSCUBA", "TBBSDOCU", "TBBSREPR", "TBBSPECO"};

// Row counts of the six tables, as the stock shell reads them.
const QString CUENTA_FILAS = QStringLiteral(
    "SELECT (SELECT count(*) FROM TBBSDAGE) || ' ' || (SELECT count(*) FROM TBBSCNAE) || ' ' || "
    "(SELECT count(*) FROM TBBSCUBA) || ' ' || (SELECT count(*) FROM TBBSDOCU) || ' ' || "
    "(SELECT count(*) FROM TBBSREPR) || ' ' || (SELECT count(*) FROM TBBSPECO);");

// Opening with WriteOnly truncates an existing file, so the result is exactly `contenido`. The
// function returns true only if the open succeeds and a single write stores every byte. The QFile
// closes when it goes out of scope.
bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size();
}

// A file that cannot be opened reads as "<missing>", not as empty. A vanished file therefore never
// compares equal to an expected empty or earlier content.
QByteArray Leer(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray("<missing>");
}

// A process number that was just in use and is gone now.
pid_t Proceso_Terminado()
{
    // The child leaves at once through _exit, so no exit handlers or Qt teardown run twice.
    // Reaping it with waitpid frees the number, which then names no live process unless the system
    // hands it out again.
    const pid_t hijo = ::fork();
    if (hijo == 0)
        ::_exit(0);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return hijo;
}

// Mode bits (with the set-group-ID bit) of a file or folder, never through a link.
QString Modo(const QString& ruta)
{
    // lstat describes a link itself rather than its target, so a swapped-in link shows up as a
    // link and not as the file it points to.
    struct stat estado {};
    if (::lstat(QFile::encodeName(ruta).constData(), &estado) != 0)
        return QStringLiteral("<missing>");
    // Masking with 07777 keeps the permission bits plus the set-ID and sticky bits, and drops the
    // file type. A folder made with mode 0700 reads as "700".
    return QString::number(estado.st_mode & 07777, 8);
}

// What the test does at a step of the export it runs (see ObservadorExportacion.h).
std::function<void(PasoExportacion)> gEnElPaso;

// A plain function pointer that can be handed to Establecer_Observador_Exportacion. It forwards
// each step to gEnElPaso, so a test can react with a capturing lambda. Steps are ignored while no
// lambda is set.
void Observar_Para_La_Prueba(PasoExportacion paso)
{
    if (gEnElPaso)
        gEnElPaso(paso);
}

}  // namespace

// Each test slot gets a freshly built installation from init and loses it in cleanup. State from
// one test therefore does not leak into the next, apart from the globals the tests themselves
// reset.
class TstExportacion : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nombres_data();
    void nombres();
    void exportarCarpeta();
    void segundaExportacion();
    void sinCuentasNiActividades();
    void plantillaAusente_data();
    void plantillaAusente();
    void disquete();
    void disqueteNoVacio();
    void destinoNoEscribible_data();
    void destinoNoEscribible();
    void errorDesconocidoDisquete();
    void temporalNoPreparado_data();
    void temporalNoPreparado();
    void nombreNoSaleDeLaCarpeta_data();
    void nombreNoSaleDeLaCarpeta();
    void volcadoFallidoConservaAnterior();
    void entidadDesaparecida_data();
    void entidadDesaparecida();
    void copiaFallidaConservaAnterior();
    void temporalConApostrofo();
    void restosDeExportacionesInterrumpidas_data();
    void restosDeExportacionesInterrumpidas();
    void borradorPrivado();
    void borradorSustituido_data();
    void borradorSustituido();
    void erroresDisquete_data();
    void erroresDisquete();
    void discoLleno_data();
    void discoLleno();

private:
    // Full path of the delivered file, built from the folder and file name that the last naming
    // step stored in the globals.
    QString Exportado() const { return gsCarpetaExportacion + gsFicheroExportacion; }

    // Owned by the fixture: created in init, deleted in cleanup, null between tests.
    EntornoExportacion* entorno_ = nullptr;
};

void TstExportacion::init()
{
    // If the environment cannot be built, QVERIFY fails here and QtTest skips the test body, but
    // cleanup still runs and deletes the object.
    entorno_ = new EntornoExportacion;
    QVERIFY(entorno_->Valido());
}

void TstExportacion::cleanup()
{
    // The observer and its lambda are cleared first, so no export step can reach a lambda that
    // captured a finished test's locals.
    gEnElPaso = nullptr;
    Establecer_Observador_Exportacion(nullptr);
    delete entorno_;
    entorno_ = nullptr;
}

// Each row feeds the five entity globals and gives the expected folder (under UBIFICH) and file
// name. For example, fj "B", nif " 12345678" and discriminant "ZA" give "TARVO_B12345678ZA.db",
// with the NIF's leading space dropped. Slashes and backslashes become "-" in the folder and in
// the file name ("Z/\\" gives "Z--"). Double quotes become apostrophes, and a department follows
// the name after " - ". A bare ".." or "." becomes "__" or "_", while ".. - .." stays as it is
// because it names no special folder.
void TstExportacion::nombres_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("discri");
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<QString>("carpeta");  // below UBIFICH
    QTest::addColumn<QString>("fichero");

    QTest::newRow("legal form, no department")
        << "B" << " 12345678" << "ZA" << "EJEMPLO, S.L." << "" << "EJEMPLO, S.L./" << "TARVO_B12345678ZA.db";
    QTest::newRow("natural person") << "" << "012345678" << "ZB" << "IÑAKI PÉREZ" << "" << "IÑAKI PÉREZ/"
                                    << "TARVO_012345678ZB.db";
    QTest::newRow("quotes and department") << "P" << " 4803971C" << "01" << "ASOCIACIÓN \"IZAR\" BERRI"
                                           << "COMPRAS \"A\"" << "ASOCIACIÓN 'IZAR' BERRI - COMPRAS 'A'/"
                                           << "TARVO_P4803971C01.db";
    QTest::newRow("separators") << "B" << " 12345678" << "Z/\\" << "TALLERES A/B\\C" << "I+D/2"
                                << "TALLERES A-B-C - I+D-2/" << "TARVO_B12345678Z--.db";
    QTest::newRow("parent folder") << "B" << " 12345678" << "ZA" << ".." << "" << "__/" << "TARVO_B12345678ZA.db";
    QTest::newRow("this folder") << "B" << " 12345678" << "ZA" << "." << "" << "_/" << "TARVO_B12345678ZA.db";
    QTest::newRow("dots with a department") << "B" << " 12345678" << "ZA" << ".." << ".."
                                            << ".. - ../" << "TARVO_B12345678ZA.db";
    QTest::newRow("climbing") << "B" << " 12345678" << "ZA" << "../../FUERA" << "" << "..-..-FUERA/"
                              << "TARVO_B12345678ZA.db";
}

void TstExportacion::nombres()
{
    // QFETCH reads the columns declared by nombres_data under the same names and types.
    QFETCH(QString, fj);
    QFETCH(QString, nif);
    QFETCH(QString, discri);
    QFETCH(QString, razon);
    QFETCH(QString, departamento);
    QFETCH(QString, carpeta);
    QFETCH(QString, fichero);
    gsFJ = fj;
    gsNIF = nif;
    gsDiscriminante = discri;
    gsRazonSocial = razon;
    gsDepartamento = departamento;
    // Every name global is derived from the five values set just above. The checks below cover
    // both the entity-specific names and the fixed locations read from the configuration.
    Preparar_Nombres_Exportacion();
    QCOMPARE(gsCarpetaExportacion, entorno_->Carpeta("exportar") + carpeta);
    QCOMPARE(gsFicheroExportacion, fichero);
    QCOMPARE(gsBaseDisco, QStringLiteral("TARVODISK.db"));
    QCOMPARE(gsUbicacionDisco, entorno_->Carpeta("disco"));
    QCOMPARE(gsUbicacionTemporal, entorno_->Carpeta("tmp"));
    QCOMPARE(gsUbicacionDisquete, entorno_->Carpeta("disquete"));
    // The naming step also requires the empty template database to be present in the disk folder.
    QVERIFY(Existe_Base_Disco());
    // The current entity itself is left as it was.
    QCOMPARE(gsRazonSocial, razon);
}

void TstExportacion::exportarCarpeta()
{
    // Three entities are created so that the export can be seen to pick one. The sibling shares
    // the NIF but has another discriminant and department, and the other entity has another NIF.
    EntidadPrueba entidad;
    // Same identifier, another discriminant; and another identifier.
    EntidadPrueba hermana = entidad;
    hermana.discri = "ZB";
    hermana.departamento = "OTRO";
    EntidadPrueba otra;
    otra.nif = " 87654321";
    QVERIFY(entorno_->Crear(hermana, false));
    QVERIFY(entorno_->Crear(otra, false));
    QVERIFY(entorno_->Crear(entidad));

    QVERIFY(Exportar_Carpeta());
    // A successful folder export shows exactly one dialog: a "finished" box with only an accept
    // button.
    QCOMPARE(entorno_->mensaje.Llamadas().size(), 1);
    const auto& llamada = entorno_->mensaje.Llamadas().first();
    QCOMPARE(llamada.titulo, QStringLiteral("Exportar"));
    QCOMPARE(llamada.mensaje, QStringLiteral("Exportación completada."));
    QCOMPARE(llamada.tipo, MessageDialog::FINALIZADO);
    QCOMPARE(llamada.botones, MessageDialog::ACEPTAR);
    // The second channel, for plain alert boxes, must stay silent on success.
    QVERIFY(entorno_->avisos.Avisos().empty());

    const QString fichero = entorno_->Carpeta("exportar") + "EJEMPLO, S.L./TARVO_B12345678ZA.db";
    QCOMPARE(Exportado(), fichero);
    // Opened without password by the stock shell, sound, with the entity's rows only.
    QCOMPARE(EntornoExportacion::Shell(fichero, "PRAGMA integrity_check;"), QStringLiteral("ok"));
    // Counts in TABLAS order. The rows of the sibling and of the other entity must not appear,
    // which the DISTINCT check below confirms with the single pair " 12345678|ZA".
    QCOMPARE(EntornoExportacion::Shell(fichero, CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT DISTINCT '[' || DAGENIF || '|' || DAGEDISCRI || ']' FROM TBBSDAGE;"),
             QStringLiteral("[ 12345678|ZA]"));
    // Diferencias is expected to report zero differing rows between the export and the
    // installation for this entity, table by table.
    for (const char* tabla : TABLAS)
        QCOMPARE(entorno_->Diferencias(fichero, tabla, entidad), 0);
    // Only the export file, no left-over of the copy; no scratch copy either.
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{"TARVO_B12345678ZA.db"});
    // The scratch folder must be left empty: the copy made while filling the file is removed once
    // the file is delivered.
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp")), QStringList());
    // The template is untouched.
    QCOMPARE(EntornoExportacion::Shell(gsUbicacionDisco + gsBaseDisco, CUENTA_FILAS),
             QStringLiteral("0 0 0 0 0 0"));
}

// A second export of the same entity replaces the first one with current data. It also clears a
// stray plain file from the scratch folder but leaves folders there untouched.
void TstExportacion::segundaExportacion()
{
    EntidadPrueba entidad;
    QVERIFY(entorno_->Crear(entidad));
    QVERIFY(Exportar_Carpeta());
    // The scratch copy an earlier version kept, a folder of someone else's
    // in the scratch folder, and a change to the data.
    QVERIFY(Escribir(entorno_->Carpeta("tmp") + "TARVO_B99999999ZA.db", "earlier"));
    QVERIFY(QDir().mkdir(entorno_->Carpeta("tmp") + "guardado"));
    // These changes make the second export visibly different: a new address, and one TBBSCUBA row
    // fewer, so the third count drops from 3 to 2.
    QVERIFY(entorno_->instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGEDOMSOCIAL = 'CALLE NUEVA 2'"));
    QVERIFY(entorno_->instalacion.Ejecutar("DELETE FROM TBBSCUBA WHERE CUBANCU = 3"));

    QVERIFY(Exportar_Carpeta());
    // Both exports report success, one message each.
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList({"Exportación completada.", "Exportación completada."}));
    QCOMPARE(EntornoExportacion::Shell(Exportado(), "SELECT DAGEDOMSOCIAL FROM TBBSDAGE;"),
             QStringLiteral("CALLE NUEVA 2"));
    QCOMPARE(EntornoExportacion::Shell(Exportado(), CUENTA_FILAS), QStringLiteral("1 5 2 14 5 1"));
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{"TARVO_B12345678ZA.db"});
    // No plain copy stays in the scratch folder; other folders in it do.
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp")), QStringList{"guardado"});
}

// An entity with no rows behind two of the tables still exports. The counts become "1 0 0 14 5 1".
void TstExportacion::sinCuentasNiActividades()
{
    EntidadPrueba entidad;
    entidad.razon = "COMUNIDAD \"ARRANBIDE\"";
    entidad.departamento = "ADMINISTRACIÓN";
    entidad.cuentas = 0;
    entidad.actividades = 0;
    QVERIFY(entorno_->Crear(entidad));
    QVERIFY(Exportar_Carpeta());
    // Only the folder name is cleaned: the quotes become apostrophes and the department is
    // appended. Inside the file, the company name keeps its double quotes, as the second check
    // shows.
    const QString fichero =
        entorno_->Carpeta("exportar") + "COMUNIDAD 'ARRANBIDE' - ADMINISTRACIÓN/TARVO_B12345678ZA.db";
    QVERIFY(QFileInfo(fichero).isFile());
    QCOMPARE(EntornoExportacion::Shell(fichero, CUENTA_FILAS), QStringLiteral("1 0 0 14 5 1"));
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT DAGERAZSOCIAL FROM TBBSDAGE;"),
             QStringLiteral("COMUNIDAD \"ARRANBIDE\""));
}

// The same missing template is reported differently on each path. Each message ends with the file
// name in parentheses.
void TstExportacion::plantillaAusente_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("folder") << false << "Exportar" << "No se ha podido completar la operación. (TARVO_B12345678ZA.db)";
    QTest::newRow("medium") << true << "Generar Disquete"
                            << "No se ha podido encontrar la base de datos del disquete. (TARVO_B12345678ZA.db)";
}

void TstExportacion::plantillaAusente()
{
    QFETCH(bool, disquete);
    QFETCH(QString, titulo);
    QFETCH(QString, mensaje);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    // Removing the template after the entity exists makes the export fail at the point where it
    // needs the template.
    QVERIFY(QFile::remove(entorno_->Carpeta("disco") + "TARVODISK.db"));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{titulo});
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    QCOMPARE(entorno_->mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    // A failed export does not even create the entity's folder, and it leaves no file on the
    // medium or in the scratch folder.
    QVERIFY(!QFileInfo::exists(gsCarpetaExportacion));
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp")).isEmpty());
}

// Exporting to the medium writes the file straight into the medium folder and shows no dialog at
// all on success, unlike the folder export.
void TstExportacion::disquete()
{
    EntidadPrueba entidad;
    QVERIFY(entorno_->Crear(entidad));
    // A folder on the medium does not make it "not empty".
    QVERIFY(QDir().mkdir(entorno_->Carpeta("disquete") + "lost+found"));
    QVERIFY(Exportar_Disquete());
    QVERIFY(entorno_->mensaje.Llamadas().isEmpty());
    const QString fichero = entorno_->Carpeta("disquete") + "TARVO_B12345678ZA.db";
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")), QStringList{"TARVO_B12345678ZA.db"});
    QCOMPARE(EntornoExportacion::Shell(fichero, CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    for (const char* tabla : TABLAS)
        QCOMPARE(entorno_->Diferencias(fichero, tabla, entidad), 0);
    // Nothing went to the hard-disk folder.
    QVERIFY(!QFileInfo::exists(gsCarpetaExportacion));
}

// A single hidden file is enough for the medium to be refused. The user's file is neither removed
// nor changed.
void TstExportacion::disqueteNoVacio()
{
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(Escribir(entorno_->Carpeta("disquete") + ".oculto", "a file of the user"));
    QVERIFY(!Exportar_Disquete());
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{"Generar Disquete"});
    QCOMPARE(entorno_->mensaje.Mensajes(),
             QStringList{"El disquete no está vacío. Borre su contenido o introduzca uno limpio."});
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")), QStringList{".oculto"});
    QCOMPARE(Leer(entorno_->Carpeta("disquete") + ".oculto"), QByteArray("a file of the user"));
}

// {raiz} is replaced with the installation folder before the value is written to the configuration
// key. The medium rows show that a path through a file, a missing folder, an empty value and a
// plain file all give the same medium message.
void TstExportacion::destinoNoEscribible_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");  // {raiz}: the installation folder
    QTest::addColumn<QString>("mensaje");
    // A folder path through a regular file cannot be written, not even by root.
    QTest::newRow("folder through a file") << false << "UBIFICH" << "{raiz}TARVO.ini/exportar/"
                                           << "No se ha podido completar la operación.";
    QTest::newRow("medium through a file") << true << "DISQUETE" << "{raiz}TARVO.ini/"
                                           << "El disquete es incorrecto. Verifique que está formateado.";
    QTest::newRow("no medium") << true << "DISQUETE" << "{raiz}no-hay/"
                               << "El disquete es incorrecto. Verifique que está formateado.";
    QTest::newRow("medium not configured") << true << "DISQUETE" << ""
                                           << "El disquete es incorrecto. Verifique que está formateado.";
    QTest::newRow("medium a file") << true << "DISQUETE" << "{raiz}TARVO.ini"
                                   << "El disquete es incorrecto. Verifique que está formateado.";
}

void TstExportacion::destinoNoEscribible()
{
    QFETCH(bool, disquete);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    // QString::replace changes `valor` in place, and the result is what Configurar receives.
    QVERIFY(entorno_->Configurar(clave, valor.replace("{raiz}", entorno_->instalacion.Carpeta())));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    // These failures show only the titled dialog, not the second plain alert box that
    // errorDesconocidoDisquete expects.
    QVERIFY(entorno_->avisos.Avisos().empty());
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

// A link that points to itself makes any path through it fail with ELOOP. The test expects that
// error to fall into the "other error" case.
void TstExportacion::errorDesconocidoDisquete()
{
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    const QString bucle = entorno_->instalacion.Carpeta() + "bucle";
    // QFile::link creates a symbolic link at `bucle` whose target is `bucle` itself.
    QVERIFY(QFile::link(bucle, bucle));
    QVERIFY(entorno_->Configurar("DISQUETE", bucle + "/"));
    QVERIFY(!Exportar_Disquete());
    // The detail is the number, " - ", and the system's text for it. On Linux with glibc this
    // reads "40 - Too many levels of symbolic links".
    const QString detalle = QString::number(ELOOP) + " - " + QString::fromLocal8Bit(std::strerror(ELOOP));
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{"Generar Disquete"});
    QCOMPARE(entorno_->mensaje.Mensajes(),
             QStringList{"Se ha producido un error al realizar la operación: " + detalle});
    QCOMPARE(entorno_->mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    // Then a plain box titled TARVO with the error again.
    QCOMPARE(entorno_->avisos.Avisos().size(), size_t(1));
    const AvisoRegistrado& aviso = entorno_->avisos.Avisos().front();
    QCOMPARE(aviso.titulo, std::string("TARVO"));
    QCOMPARE(QString::fromStdString(aviso.mensaje), detalle);
    QCOMPARE(aviso.tipo, TipoAviso::Simple);
}

// When the scratch folder cannot be prepared, only the folder path adds the file name to its
// message.
void TstExportacion::temporalNoPreparado_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("folder") << false << "No se ha podido completar la operación. (TARVO_B12345678ZA.db)";
    QTest::newRow("medium") << true << "No se ha podido completar la operación.";
}

void TstExportacion::temporalNoPreparado()
{
    QFETCH(bool, disquete);
    QFETCH(QString, mensaje);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    // An earlier export is still in the scratch folder, which then moves
    // somewhere that cannot be made.
    QVERIFY(Exportar_Carpeta());
    entorno_->mensaje.Limpiar();
    // A folder path that runs through the regular file TARVO.ini can never be created, so
    // preparing the scratch folder must fail.
    QVERIFY(entorno_->Configurar("UBITMP", entorno_->instalacion.Carpeta() + "TARVO.ini/tmp/"));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

// Company names or departments that try to leave UBIFICH through "..", an absolute path, or
// backslash separators.
void TstExportacion::nombreNoSaleDeLaCarpeta_data()
{
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("departamento");
    QTest::newRow("parent folder") << ".." << "";
    QTest::newRow("climbing") << "../../FUERA" << "";
    QTest::newRow("absolute") << "/tmp/FUERA" << "";
    QTest::newRow("backslashes") << "..\\..\\FUERA" << "";
    QTest::newRow("department climbing") << "EJEMPLO" << "../../FUERA";
}

void TstExportacion::nombreNoSaleDeLaCarpeta()
{
    QFETCH(QString, razon);
    QFETCH(QString, departamento);
    EntidadPrueba entidad;
    entidad.razon = razon.toStdString();
    entidad.departamento = departamento.toStdString();
    QVERIFY(entorno_->Crear(entidad));
    // A pointer to the static member function, so the listings below read shorter.
    const auto Contenido = &EntornoExportacion::Contenido;
    const QStringList antes = Contenido(entorno_->instalacion.Carpeta());
    QVERIFY(Exportar_Carpeta());
    // One new folder directly under UBIFICH holds the file; nothing else changed.
    const QFileInfo fichero(Exportado());
    QVERIFY(fichero.isFile());
    // The file's grandparent is the export root. In other words, the entity folder sits directly
    // under UBIFICH and not anywhere above it.
    QCOMPARE(QFileInfo(fichero.absolutePath()).absolutePath(), QDir(entorno_->Carpeta("exportar")).absolutePath());
    QCOMPARE(Contenido(entorno_->Carpeta("exportar")).size(), 1);
    // The installation folder's listing, as Contenido reports it, is the same before and after the
    // export.
    QCOMPARE(Contenido(entorno_->instalacion.Carpeta()), antes);
    // The absolute-path row must not create anything at the path it names.
    QVERIFY(!QFileInfo::exists("/tmp/FUERA"));
}

// A failed filling must not touch the good file delivered earlier.
void TstExportacion::volcadoFallidoConservaAnterior()
{
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(Exportar_Carpeta());
    const QByteArray bueno = Leer(Exportado());
    // A template without one of the tables: the filling stops there.
    const QString plantilla = gsUbicacionDisco + gsBaseDisco;
    QVERIFY(QFile::remove(plantilla));
    QCOMPARE(EntornoExportacion::Shell(plantilla, "CREATE TABLE TBBSDAGE (DAGEFJ TEXT); SELECT 'made';", false),
             QStringLiteral("made"));
    entorno_->mensaje.Limpiar();
    QVERIFY(!Exportar_Carpeta());
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{"No se ha podido completar la operación."});
    // The earlier export stays byte for byte, and nothing else appears beside it.
    QCOMPARE(Leer(Exportado()), bueno);
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{gsFicheroExportacion});

    entorno_->mensaje.Limpiar();
    // Through the medium, the same broken template leaves the medium empty.
    QVERIFY(!Exportar_Disquete());
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{"No se ha podido completar la operación."});
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

void TstExportacion::entidadDesaparecida_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::newRow("folder") << false;
    QTest::newRow("medium") << true;
}

// The entity's rows are deleted after it is created. An export that would contain none of its data
// is therefore reported as a failure on both paths, and no folder is made.
void TstExportacion::entidadDesaparecida()
{
    // Deleted after the list showed it: an export without the entity is no success.
    QFETCH(bool, disquete);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(entorno_->instalacion.Ejecutar("DELETE FROM TBBSDAGE"));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{"No se ha podido completar la operación."});
    QVERIFY(!QFileInfo::exists(gsCarpetaExportacion));
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

// Copiar_Fichero reports failure as a std::error_code, and an empty code means success. A failed
// definitive copy leaves whatever the destination held before.
void TstExportacion::copiaFallidaConservaAnterior()
{
    const QString destino = entorno_->Carpeta("exportar") + "TARVO_B12345678ZA.db";
    QVERIFY(Escribir(destino, "the good earlier export"));
    // A folder opens but cannot be read: the copy fails half-way.
    const std::error_code error = Copiar_Fichero(entorno_->Carpeta("disco"), destino, Copia::Definitiva);
    QCOMPARE(error.value(), EISDIR);
    QCOMPARE(Leer(destino), QByteArray("the good earlier export"));
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("exportar")), QStringList{"TARVO_B12345678ZA.db"});

    // A missing source fails with ENOENT, again without touching the destination.
    QCOMPARE(Copiar_Fichero(entorno_->Carpeta("no-hay") + "x", destino, Copia::Definitiva).value(), ENOENT);
    QCOMPARE(Leer(destino), QByteArray("the good earlier export"));
    // A successful copy returns an empty code, which `!` turns true, and replaces the destination
    // with the source's bytes.
    QVERIFY(!Copiar_Fichero(gsFicheroIni, destino, Copia::Definitiva));
    QCOMPARE(Leer(destino), Leer(gsFicheroIni));

    // A scratch copy fails without a half file, and never writes through a link.
    const QString borrador = entorno_->Carpeta("tmp") + "borrador.db";
    // In scratch mode, a failed copy leaves no partial file behind.
    QCOMPARE(Copiar_Fichero(entorno_->Carpeta("disco"), borrador, Copia::Borrador).value(), EISDIR);
    QVERIFY(!QFileInfo::exists(borrador));
    // A link is placed where the scratch copy would go. The copy must refuse it with ELOOP instead
    // of writing through the link into `destino`.
    QVERIFY(QFile::link(destino, borrador));
    QCOMPARE(Copiar_Fichero(gsFicheroIni, borrador, Copia::Borrador).value(), ELOOP);
    QCOMPARE(Leer(destino), Leer(gsFicheroIni));
}

// Apostrophes and double quotes in the scratch path must not break the export. The copy inside
// that folder is also removed afterwards.
void TstExportacion::temporalConApostrofo()
{
    // The file's path reaches the engine as a bound value.
    QVERIFY(entorno_->Configurar("UBITMP", entorno_->instalacion.Carpeta() + "tmp/l'aux \"x\"/"));
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(Exportar_Carpeta());
    QCOMPARE(EntornoExportacion::Shell(Exportado(), CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp") + "l'aux \"x\"/"), QStringList());
}

// The expected rule, as the rows give it: a leftover stays if it is a link, or if its number
// belongs to a live process and it is either locked or less than two hours old. Leftovers from a
// dead process, or with no number in the name, are removed. So are old, unlocked leftovers of a
// live number. This holds beside the destination and in the scratch folder alike.
void TstExportacion::restosDeExportacionesInterrumpidas_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<QString>("donde");   // "tmp", or "destino": the entity's folder or the medium
    QTest::addColumn<QString>("nombre");  // {muerto}: a process that is gone; {vivo}: a live one
    QTest::addColumn<QString>("tipo");    // "fichero", "carpeta" (holding a file) or "enlace" (to a folder)
    QTest::addColumn<bool>("bloqueado");  // locked, as the export that made it keeps it
    QTest::addColumn<bool>("viejo");      // untouched for two hours
    QTest::addColumn<bool>("queda");

    const QString parcial = QStringLiteral("TARVO_B12345678ZA.db.parcial-");
    // Beside the destination: the new file of a copy never renamed into place.
    QTest::newRow("folder: an earlier version's new file")
        << false << "destino" << parcial + "k3j2x" << "fichero" << false << false << false;
    QTest::newRow("folder: new file of a killed export")
        << false << "destino" << parcial + "{muerto}-a1" << "fichero" << false << false << false;
    QTest::newRow("folder: new file of a running export")
        << false << "destino" << parcial + "{vivo}-a1" << "fichero" << true << false << true;
    QTest::newRow("folder: new file being made")
        << false << "destino" << parcial + "{vivo}-a2" << "fichero" << false << false << true;
    QTest::newRow("folder: new file abandoned long ago, its number taken again")
        << false << "destino" << parcial + "{vivo}-a3" << "fichero" << false << true << false;
    QTest::newRow("medium: an earlier version's new file")
        << true << "destino" << parcial + "k3j2x" << "fichero" << false << false << false;
    QTest::newRow("medium: another entity's new file of a killed export")
        << true << "destino" << "TARVO_B99999999ZA.db.parcial-{muerto}-b" << "fichero" << false << false << false;
    QTest::newRow("medium: new file of a running export")
        << true << "destino" << parcial + "{vivo}-a1" << "fichero" << true << false << true;
    // In the scratch folder: a killed export's own folder with its copy.
    QTest::newRow("scratch folder of a killed export")
        << false << "tmp" << "exportacion-{muerto}-Ab12Cd" << "carpeta" << false << false << false;
    QTest::newRow("scratch folder of a killed export, medium")
        << true << "tmp" << "exportacion-{muerto}-Ab12Cd" << "carpeta" << false << false << false;
    QTest::newRow("scratch folder of a running export")
        << false << "tmp" << "exportacion-{vivo}-Ab12Cd" << "carpeta" << true << false << true;
    QTest::newRow("scratch folder being made")
        << false << "tmp" << "exportacion-{vivo}-Ab12Cd" << "carpeta" << false << false << true;
    QTest::newRow("scratch folder abandoned long ago, its number taken again")
        << false << "tmp" << "exportacion-{vivo}-Ab12Cd" << "carpeta" << false << true << false;
    QTest::newRow("a link named like a scratch folder")
        << false << "tmp" << "exportacion-{muerto}-Ab12Cd" << "enlace" << false << false << true;
}

// Each row plants one leftover, optionally locks or ages it, runs an export, and then checks both
// the delivered file and whether the leftover was removed.
void TstExportacion::restosDeExportacionesInterrumpidas()
{
    QFETCH(bool, disquete);
    QFETCH(QString, donde);
    QFETCH(QString, nombre);
    QFETCH(QString, tipo);
    QFETCH(bool, bloqueado);
    QFETCH(bool, viejo);
    QFETCH(bool, queda);
    EntidadPrueba entidad;
    QVERIFY(entorno_->Crear(entidad));
    // The names are prepared first, because the destination folder path is needed before any
    // export creates it.
    Preparar_Nombres_Exportacion();
    const QString carpeta = donde == QLatin1String("tmp") ? entorno_->Carpeta("tmp")
                            : disquete                    ? entorno_->Carpeta("disquete")
                                                          : gsCarpetaExportacion;
    // mkpath, because the entity folder does not exist before the first export.
    QVERIFY(QDir().mkpath(carpeta));
    // The placeholders become real process numbers. With a dead child numbered 4321, "{muerto}-a1"
    // turns into "TARVO_B12345678ZA.db.parcial-4321-a1". {vivo} becomes this test's own process,
    // which stays alive throughout.
    nombre.replace(QLatin1String("{muerto}"), QString::number(Proceso_Terminado()))
        .replace(QLatin1String("{vivo}"), QString::number(::getpid()));
    const QString resto = carpeta + nombre;
    // What a killed export leaves: the entity's data in plain text.
    const QByteArray datos("DATOS DE LA ENTIDAD EN CLARO");
    QString fichero = resto;
    // A scratch-folder leftover holds a copy inside it, just as an interrupted export would leave
    // it.
    if (tipo == QLatin1String("carpeta")) {
        QVERIFY(QDir().mkdir(resto));
        fichero = resto + QStringLiteral("/TARVO_B12345678ZA.db");
    } else if (tipo == QLatin1String("enlace")) {
        const QString ajena = entorno_->instalacion.Carpeta() + QStringLiteral("ajena");
        QVERIFY(QDir().mkdir(ajena));
        QVERIFY(QFile::link(ajena, resto));
        fichero = ajena + QStringLiteral("/TARVO_B12345678ZA.db");
    }
    QVERIFY(Escribir(fichero, datos));
    // The descriptor both carries the lock and, for links, opens the target folder. Opening a
    // folder read-only is allowed.
    const int fd = ::open(QFile::encodeName(resto).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // LOCK_NB makes a failed lock attempt return at once instead of blocking the test. The lock is
    // held by this live process until the close below.
    if (bloqueado)
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    if (viejo) {
        // Both access and modification times move back 7200 seconds, which puts the leftover past
        // the two-hour age.
        const timeval antes[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
        QCOMPARE(::utimes(QFile::encodeName(resto).constData(), antes), 0);
    }

    const bool exportada = disquete ? Exportar_Disquete() : Exportar_Carpeta();
    ::close(fd);
    // On failure, the recorded messages are printed to explain why.
    QVERIFY2(exportada, qPrintable(entorno_->mensaje.Mensajes().join(QLatin1Char('\n'))));
    // The medium was not taken for "not empty", and got the export.
    QCOMPARE(entorno_->mensaje.Mensajes(), disquete ? QStringList() : QStringList{"Exportación completada."});
    const QString exportado = (disquete ? entorno_->Carpeta("disquete") : gsCarpetaExportacion) + gsFicheroExportacion;
    QCOMPARE(EntornoExportacion::Shell(exportado, CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    // exists() follows links, so a kept link is also checked with isSymLink.
    QCOMPARE(QFileInfo::exists(resto) || QFileInfo(resto).isSymLink(), queda);
    if (queda)
        QCOMPARE(Leer(fichero), datos);
    // Of this export nothing is left but the delivered file.
    QStringList esperado{gsFicheroExportacion};
    if (queda && donde == QLatin1String("destino"))
        esperado << nombre;
    esperado.sort();
    QCOMPARE(EntornoExportacion::Contenido(disquete ? entorno_->Carpeta("disquete") : gsCarpetaExportacion), esperado);
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp")),
             queda && donde == QLatin1String("tmp") ? QStringList{nombre} : QStringList());
}

// The scratch copy lies in a folder of this export's own that nobody else
// may enter, and nobody else may read it, whatever the umask.
void TstExportacion::borradorPrivado()
{
    // The umask is set to zero for the export, so the modes checked below come from the export
    // itself and not from the process's mask. The old mask is restored before any check can
    // return.
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    const mode_t mascara = ::umask(0);
    QString fichero, modoFichero, modoCarpeta;
    uid_t dueno = 0;
    // At the filling step, the scratch file and its folder are inspected while they still exist,
    // since the export removes them later.
    gEnElPaso = [&](PasoExportacion paso) {
        if (paso != PasoExportacion::Volcado)
            return;
        fichero = Fichero_Temporal();
        modoFichero = Modo(fichero);
        modoCarpeta = Modo(QFileInfo(fichero).path());
        dueno = QFileInfo(QFileInfo(fichero).path()).ownerId();
    };
    Establecer_Observador_Exportacion(Observar_Para_La_Prueba);
    const bool exportada = Exportar_Carpeta();
    ::umask(mascara);
    QVERIFY(exportada);
    // The private folder lies directly in the scratch folder and is named "exportacion-<pid>-".
    // This matches the pattern that restosDeExportacionesInterrumpidas treats as removable once
    // its process is gone.
    QCOMPARE(QFileInfo(QFileInfo(fichero).path()).path() + QLatin1Char('/'), entorno_->Carpeta("tmp"));
    QVERIFY2(QFileInfo(fichero).dir().dirName().startsWith(QStringLiteral("exportacion-%1-").arg(::getpid())),
             qPrintable(fichero));
    QCOMPARE(modoCarpeta, QStringLiteral("700"));
    QCOMPARE(modoFichero, QStringLiteral("600"));
    QCOMPARE(dueno, ::geteuid());
    // Once the export has finished, its private folder is removed.
    QVERIFY(!QFileInfo::exists(QFileInfo(fichero).path()));
}

void TstExportacion::borradorSustituido_data()
{
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<QString>("como");
    // Three kinds of substitution, each tried on both destinations, give six rows.
    for (const bool disquete : {false, true}) {
        const char* destino = disquete ? "medium: " : "folder: ";
        QTest::addRow("%sa link to another file", destino) << disquete << "enlace";
        QTest::addRow("%sanother file", destino) << disquete << "otro";
        QTest::addRow("%sthe folder swapped, with a link", destino) << disquete << "carpeta";
    }
}

// Between the filling and the copy someone puts something else in place of
// the scratch copy: nothing is copied, and the user is told why.
void TstExportacion::borradorSustituido()
{
    // Between filling and copying, the scratch copy is replaced by a link, by another file, or by
    // a fresh folder holding a link. Each case must be refused, with no data reaching any
    // destination.
    QFETCH(bool, disquete);
    QFETCH(QString, como);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    // A first good export gives a file that must survive the failed one.
    QVERIFY(Exportar_Carpeta());
    const QByteArray anterior = Leer(Exportado());
    entorno_->mensaje.Limpiar();
    // A file only its owner may read, which the exporting user can read too.
    const QString secreto = entorno_->instalacion.Carpeta() + QStringLiteral("secreto");
    QVERIFY(Escribir(secreto, "SECRETO DEL USUARIO"));
    // Owner-only permissions. The exporting user is the owner and can read it, so only the
    // export's own checks can keep it out.
    QVERIFY(QFile::setPermissions(secreto, QFile::ReadOwner | QFile::WriteOwner));

    QString fichero;
    gEnElPaso = [&](PasoExportacion paso) {
        if (paso != PasoExportacion::Volcado)
            return;
        fichero = Fichero_Temporal();
        const QString carpeta = QFileInfo(fichero).path();
        // In the folder case, the whole private folder is moved aside and an empty one is made at
        // the same path, so the file's folder is no longer the one the export made.
        if (como == QLatin1String("carpeta")) {
            QVERIFY(QDir().rename(carpeta, carpeta + QStringLiteral(".apartada")));
            QVERIFY(QDir().mkdir(carpeta));
        } else {
            QVERIFY(QFile::remove(fichero));
        }
        if (como == QLatin1String("otro"))
            QVERIFY(QFile::copy(secreto, fichero));
        else
            QVERIFY(QFile::link(secreto, fichero));
    };
    Establecer_Observador_Exportacion(Observar_Para_La_Prueba);
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{disquete ? "Generar Disquete" : "Exportar"});
    // The message is the catalog text, filled with the path of the substituted file.
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{Texto(7501).arg(fichero)});
    QCOMPARE(entorno_->mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    QVERIFY(entorno_->mensaje.Mensajes().first().contains(QStringLiteral("sustituido")));
    // Nothing of the file reached a destination; the earlier export stays.
    QCOMPARE(EntornoExportacion::Ficheros_Con(entorno_->Carpeta("exportar"), "SECRETO"), QStringList());
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("disquete")), QStringList());
    QCOMPARE(Leer(Exportado()), anterior);
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{gsFicheroExportacion});
    // The export's own copy went, wherever its folder was moved.
    QCOMPARE(EntornoExportacion::Ficheros_Con(entorno_->Carpeta("tmp"), "TBBSDAGE"), QStringList());
}

// Maps errno values to the catalog number of the medium message. Four errors share one number;
// full disk and quota share another; read-only, access denied and not permitted share a third; and
// ELOOP stands for every other error.
void TstExportacion::erroresDisquete_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("mensaje");
    QTest::newRow("no such folder") << ENOENT << 5042;
    QTest::newRow("not a folder") << ENOTDIR << 5042;
    QTest::newRow("no medium") << ENOMEDIUM << 5042;
    QTest::newRow("input/output") << EIO << 5042;
    // A full medium is no medium that is not empty (5041): that was seen before the copy.
    QTest::newRow("full") << ENOSPC << 7622;
    QTest::newRow("quota") << EDQUOT << 7622;
    QTest::newRow("read-only") << EROFS << 5043;
    QTest::newRow("denied") << EACCES << 5043;
    QTest::newRow("not permitted") << EPERM << 5043;
    QTest::newRow("other") << ELOOP << 5044;
}

void TstExportacion::erroresDisquete()
{
    QFETCH(int, numero);
    QFETCH(int, mensaje);
    // The errno value is wrapped as a generic-category error_code, which is what the mapping
    // function receives.
    QCOMPARE(Mensaje_Error_Disquete(std::error_code(numero, std::generic_category())), mensaje);
}

// A disk that fills up during an export is named, in the user's language:
// the scratch folder's, the entity folder's, or an empty medium too small
// for the file (which is not "not empty"). Nothing is left half written.
void TstExportacion::discoLleno_data()
{
    QTest::addColumn<QString>("lleno");  // the folder on a small disk
    QTest::addColumn<bool>("disquete");
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("dice");  // what the message says of it
    QTest::newRow("entity folder") << "exportar" << false << 1 << "no queda espacio en el disco de la carpeta";
    QTest::newRow("entity folder, Basque") << "exportar" << false << 2 << "ez dago lekurik karpeta honen diskoan";
    QTest::newRow("scratch folder") << "tmp" << false << 1 << "no queda espacio en el disco de la carpeta";
    QTest::newRow("scratch folder, medium") << "tmp" << true << 2 << "ez dago lekurik karpeta honen diskoan";
    QTest::newRow("medium too small") << "disquete" << true << 1 << "no cabe en el disquete";
    QTest::newRow("medium too small, Basque") << "disquete" << true << 2 << "ez da sartzen";
}

void TstExportacion::discoLleno()
{
    QFETCH(QString, lleno);
    QFETCH(bool, disquete);
    QFETCH(int, idioma);
    QFETCH(QString, dice);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    // The folder for the row's key, which is the one placed on the small disk.
    const QString carpeta = entorno_->Carpeta(lleno.toLatin1().constData());
    // An empty medium of 8 KB, smaller than any export; the others full.
    DiscoPequeno disco(carpeta, lleno == QLatin1String("disquete") ? 8 : 64);
    // Mounting needs root. Where it is impossible, the row is skipped rather than failed.
    if (!disco.Valido())
        QSKIP("a small file system cannot be mounted here (root only)");
    if (lleno != QLatin1String("disquete"))
        QVERIFY(disco.Llenar());
    // The language is set in both globals. Language 1 uses "C" and any other value uses "E".
    giIdioma = static_cast<qint16>(idioma);
    gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Llamadas().size(), 1);
    const QString mensaje = entorno_->mensaje.Mensajes().first();
    QVERIFY2(mensaje.contains(dice, Qt::CaseInsensitive), qPrintable(mensaje));
    // The folder that is full, as the export names it.
    const QString nombrada = lleno == QLatin1String("exportar") ? gsCarpetaExportacion : carpeta;
    QVERIFY2(mensaje.contains(QDir::cleanPath(nombrada)), qPrintable(mensaje));
    if (lleno == QLatin1String("disquete"))
        QVERIFY2(mensaje.contains(gsFicheroExportacion), qPrintable(mensaje));
    QCOMPARE(entorno_->mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    // The catalog numbers are the language times 10000 plus the base, so language 2 checks 25040
    // and 25041. The message must be neither of those texts, so a full disk is not mistaken for
    // "not empty".
    for (const int otro : {5040, 5041})
        QVERIFY2(mensaje != TextoCatalogo(idioma * 10000 + otro), qPrintable(mensaje));
    // The database engine's own error wording must not reach the user.
    for (const QString& motor : TextosDelMotor())
        QVERIFY2(!mensaje.contains(motor, Qt::CaseInsensitive), qPrintable(mensaje));
    QVERIFY(entorno_->avisos.Avisos().empty());
    // Nothing of the export stays on the full disk.
    QCOMPARE(EntornoExportacion::Ficheros_Con(carpeta, "TBBSDAGE"), QStringList());
}

// Generates main, which runs every private slot of the class, and each data-driven slot once per
// row. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstExportacion)
#include "tst_exportacion.moc"
