// Exports run by processes of their own on one installation, as two users
// (or two copies of the program) run them: at the same time, stopped half-way
// while another runs, and killed half-way; and what the next export does
// with what a killed one left.

#include <QtTest>

#include "ApoyoExportacion.h"

namespace {

// The rows of the six tables, as the stock shell reads them.
const QString CUENTA_FILAS = QStringLiteral(
    "SELECT (SELECT count(*) FROM TBBSDAGE) || ' ' || (SELECT count(*) FROM TBBSCNAE) || ' ' || "
    "(SELECT count(*) FROM TBBSCUBA) || ' ' || (SELECT count(*) FROM TBBSDOCU) || ' ' || "
    "(SELECT count(*) FROM TBBSREPR) || ' ' || (SELECT count(*) FROM TBBSPECO);");

EntidadPrueba Otra()
{
    EntidadPrueba e;
    e.nif = " 87654321";
    e.razon = "OTRA ENTIDAD, S.A.";
    e.representantes = 2;
    e.cuentas = 1;
    return e;
}

const char* const SIN_MENSAJE = "";

}  // namespace

class TstSimultaneas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dosALaVez_data();
    void dosALaVez();
    void matadaAMedias_data();
    void matadaAMedias();

private:
    // Where an export of the entity lands.
    QString Destino(const EntidadPrueba& e, bool disquete) const
    {
        return disquete ? entorno_->Carpeta("disquete") + Nombre_Fichero_Exportacion(QString::fromStdString(e.fj),
                                                                                      QString::fromStdString(e.nif),
                                                                                      QString::fromStdString(e.discri),
                                                                                      QStringLiteral("db"))
                        : entorno_->Carpeta("exportar")
                              + Nombre_Carpeta_Entidad(QString::fromStdString(e.razon),
                                                       QString::fromStdString(e.departamento))
                              + QLatin1Char('/')
                              + Nombre_Fichero_Exportacion(QString::fromStdString(e.fj), QString::fromStdString(e.nif),
                                                           QString::fromStdString(e.discri), QStringLiteral("db"));
    }

    // Starts the export of `e` in a process of its own, stopping at `pausa`.
    void Empezar(ExportacionHija& hija, const EntidadPrueba& e, bool disquete, const QString& pausa,
                 const QString& senales)
    {
        hija.Empezar(QCoreApplication::applicationFilePath(), {},
                     Entorno_Exportacion_Hija(entorno_->instalacion.Carpeta().chopped(1), e, disquete, pausa, senales));
    }

    // The export file holds the entity's rows, and only them.
    void Comprobar(const QString& fichero, const EntidadPrueba& e)
    {
        QCOMPARE(EntornoExportacion::Shell(fichero, "PRAGMA integrity_check;"), QStringLiteral("ok"));
        for (const char* tabla : {"TBBSDAGE", "TBBSCNAE", "TBBSCUBA", "TBBSDOCU", "TBBSREPR", "TBBSPECO"})
            QCOMPARE(entorno_->Diferencias(fichero, tabla, e), 0);
    }

    EntornoExportacion* entorno_ = nullptr;
    QTemporaryDir senales_;
};

void TstSimultaneas::init()
{
    entorno_ = new EntornoExportacion;
    QVERIFY(entorno_->Valido());
    QVERIFY(senales_.isValid());
    QVERIFY(entorno_->Crear(EntidadPrueba(), false));
    QVERIFY(entorno_->Crear(Otra(), false));
}

void TstSimultaneas::cleanup()
{
    delete entorno_;
    entorno_ = nullptr;
}

void TstSimultaneas::dosALaVez_data()
{
    QTest::addColumn<bool>("otraEntidad");  // the second export is of the other entity
    QTest::addColumn<bool>("disquete");     // the first goes to the medium
    QTest::addColumn<QString>("pausa");     // where the first stops while the second runs
    QTest::newRow("two entities") << true << false << "volcado";
    QTest::newRow("one entity") << false << false << "volcado";
    QTest::newRow("one entity, the first renaming into place") << false << false << "copia";
    QTest::newRow("the medium and the folder") << true << true << "volcado";
    QTest::newRow("the medium and the folder, one entity") << false << true << "copia";
}

// The first export stops half-way, the second runs from start to end, then
// the first goes on: both succeed, with the data of their entities.
void TstSimultaneas::dosALaVez()
{
    QFETCH(bool, otraEntidad);
    QFETCH(bool, disquete);
    QFETCH(QString, pausa);
    const EntidadPrueba primera;
    const EntidadPrueba segunda = otraEntidad ? Otra() : EntidadPrueba();

    ExportacionHija a(senales_.path());
    Empezar(a, primera, disquete, pausa, senales_.path());
    QVERIFY(a.Parada());
    ExportacionHija b(senales_.path());
    Empezar(b, segunda, false, {}, senales_.path());
    QVERIFY2(b.Terminar() == 0, qPrintable(b.Todo()));
    QCOMPARE(b.Salida(), QStringLiteral("Exportación completada."));
    a.Seguir();
    QVERIFY2(a.Terminar() == 0, qPrintable(a.Todo()));
    QCOMPARE(a.Salida(), disquete ? QString::fromLatin1(SIN_MENSAJE) : QStringLiteral("Exportación completada."));

    Comprobar(Destino(primera, disquete), primera);
    Comprobar(Destino(segunda, false), segunda);
    // Nothing of either is left but the delivered files.
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp")), QStringList());
    QCOMPARE(EntornoExportacion::Contenido(QFileInfo(Destino(segunda, false)).path()),
             QStringList{QFileInfo(Destino(segunda, false)).fileName()});
    QCOMPARE(EntornoExportacion::Contenido(QFileInfo(Destino(primera, disquete)).path()),
             QStringList{QFileInfo(Destino(primera, disquete)).fileName()});
}

void TstSimultaneas::matadaAMedias_data()
{
    QTest::addColumn<QString>("pausa");      // where the first is killed
    QTest::addColumn<bool>("disquete");      // both go to the medium
    QTest::addColumn<bool>("otraEntidad");   // the next export is of the other entity
    QTest::newRow("killed after filling, then another entity") << "volcado" << false << true;
    QTest::newRow("killed after filling, medium") << "volcado" << true << false;
    QTest::newRow("killed renaming into place, folder") << "copia" << false << false;
    QTest::newRow("killed renaming into place, medium") << "copia" << true << false;
    QTest::newRow("killed renaming into place, medium, then another entity") << "copia" << true << true;
}

// An export killed half-way leaves its plain copy behind; the next export
// to the same place removes it, and an earlier export stays as it was.
void TstSimultaneas::matadaAMedias()
{
    QFETCH(QString, pausa);
    QFETCH(bool, disquete);
    QFETCH(bool, otraEntidad);
    const EntidadPrueba primera;
    const EntidadPrueba siguiente = otraEntidad ? Otra() : EntidadPrueba();
    // An earlier export of the first entity to the folder.
    ExportacionHija antes(senales_.path());
    Empezar(antes, primera, false, {}, senales_.path());
    QCOMPARE(antes.Terminar(), 0);
    QFile anterior(Destino(primera, false));
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    anterior.close();

    ExportacionHija matada(senales_.path());
    Empezar(matada, primera, disquete, pausa, senales_.path());
    QVERIFY(matada.Parada());
    matada.Matar();
    const QString lugar = pausa == QLatin1String("volcado") ? entorno_->Carpeta("tmp")
                                                            : QFileInfo(Destino(primera, disquete)).path();
    // What it left: the entity's data in plain text.
    QCOMPARE(EntornoExportacion::Contenido(lugar).size(), disquete || pausa == QLatin1String("volcado") ? 1 : 2);
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), bytes);
    anterior.close();

    ExportacionHija despues(senales_.path());
    Empezar(despues, siguiente, disquete, {}, senales_.path());
    QVERIFY2(despues.Terminar() == 0, qPrintable(despues.Todo()));
    QCOMPARE(despues.Salida(), disquete ? QString::fromLatin1(SIN_MENSAJE) : QStringLiteral("Exportación completada."));
    Comprobar(Destino(siguiente, disquete), siguiente);
    QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("tmp")), QStringList());
    if (disquete)
        QCOMPARE(EntornoExportacion::Contenido(entorno_->Carpeta("disquete")),
                 QStringList{QFileInfo(Destino(siguiente, true)).fileName()});
    else
        QCOMPARE(EntornoExportacion::Contenido(QFileInfo(Destino(primera, false)).path()),
                 QStringList{QFileInfo(Destino(primera, false)).fileName()});
}

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    if (qEnvironmentVariableIsSet("TARVO_EXPORTAR"))
        return Exportacion_Hija();
    TstSimultaneas prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_simultaneas.moc"
