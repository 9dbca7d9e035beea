// The export procedures on a real installation: names from the
// configuration and the entity, the folder and medium exports with their
// messages, what the export file holds (read with the stock sqlite3 shell),
// and what happens when a folder, the template or the medium fails.

#include <QTest>

#include <cerrno>
#include <cstring>

#include "ApoyoExportacion.h"
#include "controls/MessageDialog.h"
#include "export/ModDisk.h"

namespace {

const char* const TABLAS[] = {"TBBSDAGE", "TBBSCNAE", "TBBSCUBA", "TBBSDOCU", "TBBSREPR", "TBBSPECO"};

// Row counts of the six tables, as the stock shell reads them.
const QString CUENTA_FILAS = QStringLiteral(
    "SELECT (SELECT count(*) FROM TBBSDAGE) || ' ' || (SELECT count(*) FROM TBBSCNAE) || ' ' || "
    "(SELECT count(*) FROM TBBSCUBA) || ' ' || (SELECT count(*) FROM TBBSDOCU) || ' ' || "
    "(SELECT count(*) FROM TBBSREPR) || ' ' || (SELECT count(*) FROM TBBSPECO);");

bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size();
}

QByteArray Leer(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray("<missing>");
}

}  // namespace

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
    void erroresDisquete_data();
    void erroresDisquete();

private:
    QString Exportado() const { return gsCarpetaExportacion + gsFicheroExportacion; }

    EntornoExportacion* entorno_ = nullptr;
};

void TstExportacion::init()
{
    entorno_ = new EntornoExportacion;
    QVERIFY(entorno_->Valido());
}

void TstExportacion::cleanup()
{
    delete entorno_;
    entorno_ = nullptr;
}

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
    Preparar_Nombres_Exportacion();
    QCOMPARE(gsCarpetaExportacion, entorno_->Carpeta("exportar") + carpeta);
    QCOMPARE(gsFicheroExportacion, fichero);
    QCOMPARE(gsBaseDisco, QStringLiteral("TARVODISK.db"));
    QCOMPARE(gsUbicacionDisco, entorno_->Carpeta("disco"));
    QCOMPARE(gsUbicacionTemporal, entorno_->Carpeta("tmp"));
    QCOMPARE(gsUbicacionDisquete, entorno_->Carpeta("disquete"));
    QVERIFY(Existe_Base_Disco());
    // The current entity itself is left as it was.
    QCOMPARE(gsRazonSocial, razon);
}

void TstExportacion::exportarCarpeta()
{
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
    QCOMPARE(entorno_->mensaje.Llamadas().size(), 1);
    const auto& llamada = entorno_->mensaje.Llamadas().first();
    QCOMPARE(llamada.titulo, QStringLiteral("Exportar"));
    QCOMPARE(llamada.mensaje, QStringLiteral("Exportación completada."));
    QCOMPARE(llamada.tipo, MessageDialog::FINALIZADO);
    QCOMPARE(llamada.botones, MessageDialog::ACEPTAR);
    QVERIFY(entorno_->avisos.Avisos().empty());

    const QString fichero = entorno_->Carpeta("exportar") + "EJEMPLO, S.L./TARVO_B12345678ZA.db";
    QCOMPARE(Exportado(), fichero);
    // Opened without password by the stock shell, sound, with the entity's rows only.
    QCOMPARE(EntornoExportacion::Shell(fichero, "PRAGMA integrity_check;"), QStringLiteral("ok"));
    QCOMPARE(EntornoExportacion::Shell(fichero, CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT DISTINCT '[' || DAGENIF || '|' || DAGEDISCRI || ']' FROM TBBSDAGE;"),
             QStringLiteral("[ 12345678|ZA]"));
    for (const char* tabla : TABLAS)
        QCOMPARE(entorno_->Diferencias(fichero, tabla, entidad), 0);
    // Only the export file, no left-over of the copy.
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{"TARVO_B12345678ZA.db"});
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp")), QStringList{"TARVO_B12345678ZA.db"});
    // The template is untouched.
    QCOMPARE(EntornoExportacion::Shell(gsUbicacionDisco + gsBaseDisco, CUENTA_FILAS),
             QStringLiteral("0 0 0 0 0 0"));
}

void TstExportacion::segundaExportacion()
{
    EntidadPrueba entidad;
    QVERIFY(entorno_->Crear(entidad));
    QVERIFY(Exportar_Carpeta());
    // Something else in the scratch folder, and a change to the data.
    QVERIFY(Escribir(entorno_->Carpeta("tmp") + "TARVO_B99999999ZA.db", "earlier"));
    QVERIFY(QDir().mkdir(entorno_->Carpeta("tmp") + "guardado"));
    QVERIFY(entorno_->instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGEDOMSOCIAL = 'CALLE NUEVA 2'"));
    QVERIFY(entorno_->instalacion.Ejecutar("DELETE FROM TBBSCUBA WHERE CUBANCU = 3"));

    QVERIFY(Exportar_Carpeta());
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList({"Exportación completada.", "Exportación completada."}));
    QCOMPARE(EntornoExportacion::Shell(Exportado(), "SELECT DAGEDOMSOCIAL FROM TBBSDAGE;"),
             QStringLiteral("CALLE NUEVA 2"));
    QCOMPARE(EntornoExportacion::Shell(Exportado(), CUENTA_FILAS), QStringLiteral("1 5 2 14 5 1"));
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{"TARVO_B12345678ZA.db"});
    // The scratch folder holds the new copy only; folders in it stay.
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp")), QStringList{"TARVO_B12345678ZA.db"});
    QVERIFY(QFileInfo(entorno_->Carpeta("tmp") + "guardado").isDir());
}

void TstExportacion::sinCuentasNiActividades()
{
    EntidadPrueba entidad;
    entidad.razon = "COMUNIDAD \"ARRANBIDE\"";
    entidad.departamento = "ADMINISTRACIÓN";
    entidad.cuentas = 0;
    entidad.actividades = 0;
    QVERIFY(entorno_->Crear(entidad));
    QVERIFY(Exportar_Carpeta());
    const QString fichero =
        entorno_->Carpeta("exportar") + "COMUNIDAD 'ARRANBIDE' - ADMINISTRACIÓN/TARVO_B12345678ZA.db";
    QVERIFY(QFileInfo(fichero).isFile());
    QCOMPARE(EntornoExportacion::Shell(fichero, CUENTA_FILAS), QStringLiteral("1 0 0 14 5 1"));
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT DAGERAZSOCIAL FROM TBBSDAGE;"),
             QStringLiteral("COMUNIDAD \"ARRANBIDE\""));
}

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
    QVERIFY(QFile::remove(entorno_->Carpeta("disco") + "TARVODISK.db"));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{titulo});
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    QCOMPARE(entorno_->mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    QVERIFY(!QFileInfo::exists(gsCarpetaExportacion));
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp")).isEmpty());
}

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

void TstExportacion::disqueteNoVacio()
{
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(Escribir(entorno_->Carpeta("disquete") + ".oculto", "a file of the user"));
    QVERIFY(!Exportar_Disquete());
    QCOMPARE(entorno_->mensaje.Titulos(), QStringList{"Generar Disquete"});
    QCOMPARE(entorno_->mensaje.Mensajes(),
             QStringList{"El diskette no está vacío. Borre su contenido o introduzca uno limpio."});
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")), QStringList{".oculto"});
    QCOMPARE(Leer(entorno_->Carpeta("disquete") + ".oculto"), QByteArray("a file of the user"));
}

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
                                           << "El diskette es incorrecto. Verifique que está formateado.";
    QTest::newRow("no medium") << true << "DISQUETE" << "{raiz}no-hay/"
                               << "El diskette es incorrecto. Verifique que está formateado.";
    QTest::newRow("medium not configured") << true << "DISQUETE" << ""
                                           << "El diskette es incorrecto. Verifique que está formateado.";
    QTest::newRow("medium a file") << true << "DISQUETE" << "{raiz}TARVO.ini"
                                   << "El diskette es incorrecto. Verifique que está formateado.";
}

void TstExportacion::destinoNoEscribible()
{
    QFETCH(bool, disquete);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(entorno_->Configurar(clave, valor.replace("{raiz}", entorno_->instalacion.Carpeta())));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    QVERIFY(entorno_->avisos.Avisos().empty());
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

void TstExportacion::errorDesconocidoDisquete()
{
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    const QString bucle = entorno_->instalacion.Carpeta() + "bucle";
    QVERIFY(QFile::link(bucle, bucle));
    QVERIFY(entorno_->Configurar("DISQUETE", bucle + "/"));
    QVERIFY(!Exportar_Disquete());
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
    QVERIFY(entorno_->Configurar("UBITMP", entorno_->instalacion.Carpeta() + "TARVO.ini/tmp/"));
    QVERIFY(!(disquete ? Exportar_Disquete() : Exportar_Carpeta()));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{mensaje});
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("disquete")).isEmpty());
}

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
    const auto Contenido = [](const QString& carpeta) {
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList antes = Contenido(entorno_->instalacion.Carpeta());
    QVERIFY(Exportar_Carpeta());
    // One new folder directly under UBIFICH holds the file; nothing else changed.
    const QFileInfo fichero(Exportado());
    QVERIFY(fichero.isFile());
    QCOMPARE(QFileInfo(fichero.absolutePath()).absolutePath(), QDir(entorno_->Carpeta("exportar")).absolutePath());
    QCOMPARE(Contenido(entorno_->Carpeta("exportar")).size(), 1);
    QCOMPARE(Contenido(entorno_->instalacion.Carpeta()), antes);
    QVERIFY(!QFileInfo::exists("/tmp/FUERA"));
}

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
    QCOMPARE(Leer(Exportado()), bueno);
    QCOMPARE(EntornoExportacion::Ficheros(gsCarpetaExportacion), QStringList{gsFicheroExportacion});

    entorno_->mensaje.Limpiar();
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

void TstExportacion::copiaFallidaConservaAnterior()
{
    const QString destino = entorno_->Carpeta("exportar") + "TARVO_B12345678ZA.db";
    QVERIFY(Escribir(destino, "the good earlier export"));
    // A folder opens but cannot be read: the copy fails half-way.
    const std::error_code error = Copiar_Fichero(entorno_->Carpeta("disco"), destino, Copia::Definitiva);
    QCOMPARE(error.value(), EISDIR);
    QCOMPARE(Leer(destino), QByteArray("the good earlier export"));
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("exportar")), QStringList{"TARVO_B12345678ZA.db"});

    QCOMPARE(Copiar_Fichero(entorno_->Carpeta("no-hay") + "x", destino, Copia::Definitiva).value(), ENOENT);
    QCOMPARE(Leer(destino), QByteArray("the good earlier export"));
    QVERIFY(!Copiar_Fichero(gsFicheroIni, destino, Copia::Definitiva));
    QCOMPARE(Leer(destino), Leer(gsFicheroIni));

    // A scratch copy fails without a half file, and never writes through a link.
    const QString borrador = entorno_->Carpeta("tmp") + "borrador.db";
    QCOMPARE(Copiar_Fichero(entorno_->Carpeta("disco"), borrador, Copia::Borrador).value(), EISDIR);
    QVERIFY(!QFileInfo::exists(borrador));
    QVERIFY(QFile::link(destino, borrador));
    QCOMPARE(Copiar_Fichero(gsFicheroIni, borrador, Copia::Borrador).value(), ELOOP);
    QCOMPARE(Leer(destino), Leer(gsFicheroIni));
}

void TstExportacion::temporalConApostrofo()
{
    // The file's path reaches the engine as a bound value.
    QVERIFY(entorno_->Configurar("UBITMP", entorno_->instalacion.Carpeta() + "tmp/l'aux \"x\"/"));
    QVERIFY(entorno_->Crear(EntidadPrueba()));
    QVERIFY(Exportar_Carpeta());
    QCOMPARE(EntornoExportacion::Shell(Exportado(), CUENTA_FILAS), QStringLiteral("1 5 3 14 5 1"));
    QCOMPARE(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp") + "l'aux \"x\"/"),
             QStringList{"TARVO_B12345678ZA.db"});
}

void TstExportacion::erroresDisquete_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("mensaje");
    QTest::newRow("no such folder") << ENOENT << 5042;
    QTest::newRow("not a folder") << ENOTDIR << 5042;
    QTest::newRow("no medium") << ENOMEDIUM << 5042;
    QTest::newRow("input/output") << EIO << 5042;
    QTest::newRow("full") << ENOSPC << 5041;
    QTest::newRow("quota") << EDQUOT << 5041;
    QTest::newRow("read-only") << EROFS << 5043;
    QTest::newRow("denied") << EACCES << 5043;
    QTest::newRow("not permitted") << EPERM << 5043;
    QTest::newRow("other") << ELOOP << 5044;
}

void TstExportacion::erroresDisquete()
{
    QFETCH(int, numero);
    QFETCH(int, mensaje);
    QCOMPARE(Mensaje_Error_Disquete(std::error_code(numero, std::generic_category())), mensaje);
}

QTEST_MAIN(TstExportacion)
#include "tst_exportacion.moc"
