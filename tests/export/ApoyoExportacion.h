#pragma once
// What the export suites share: an installation made as tarvo-setup makes
// it, the application state read from its configuration file, a recording
// message dialog and a recorder of plain boxes, and readers of what an
// export wrote, the export dialog driven from the entity list, and an
// export run by a process of its own, which a test can stop at a step.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "export/FrmTiEnv.h"
#include "export/ModDisk.h"
#include "export/ObservadorExportacion.h"
#include "register/FrmEntid.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

class EntornoExportacion {
public:
    EntornoExportacion()
    {
        giIdioma = 1;
        gsIdioma = QStringLiteral("C");
        Leer_Configuracion(instalacion.Programa());
        goAdo = &ado_;
        goDatos = &datos_;
    }
    ~EntornoExportacion()
    {
        goAdo = nullptr;
        goDatos = nullptr;
    }
    EntornoExportacion(const EntornoExportacion&) = delete;
    EntornoExportacion& operator=(const EntornoExportacion&) = delete;

    bool Valido() const { return instalacion.Valida(); }

    // Writes the entity and makes it the current one, as the export dialog
    // takes it from the list.
    bool Crear(const EntidadPrueba& entidad, bool actual = true)
    {
        std::string error;
        if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), entidad, error)) {
            qWarning("%s", error.c_str());
            return false;
        }
        if (actual) {
            gsFJ = QString::fromStdString(entidad.fj);
            gsNIF = QString::fromStdString(entidad.nif);
            gsDiscriminante = QString::fromStdString(entidad.discri);
            gsRazonSocial = QString::fromStdString(entidad.razon);
            gsDepartamento = QString::fromStdString(entidad.departamento);
        }
        return true;
    }

    // Sets a key of section "Disk" of the configuration file.
    bool Configurar(const QString& clave, const QString& valor) const
    {
        QFile ini(gsFicheroIni);
        if (!ini.open(QIODevice::ReadOnly))
            return false;
        QString texto = QString::fromLatin1(ini.readAll());
        ini.close();
        const QRegularExpression linea(QStringLiteral("^%1=[^\r\n]*").arg(clave),
                                       QRegularExpression::MultilineOption);
        if (!texto.contains(linea))
            return false;
        texto.replace(linea, clave + QLatin1Char('=') + valor);
        return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(texto.toLatin1()) > 0;
    }

    QString Carpeta(const char* nombre) const { return instalacion.Carpeta() + QString::fromLatin1(nombre) + "/"; }

    // What the stock sqlite3 shell prints for the statements on the file, no
    // password given; empty when it fails.
    static QString Shell(const QString& fichero, const QString& sql, bool soloLectura = true)
    {
        QProcess shell;
        QStringList argumentos{fichero, sql};
        if (soloLectura)
            argumentos.prepend(QStringLiteral("-readonly"));
        shell.start(QStringLiteral("sqlite3"), argumentos);
        if (!shell.waitForFinished(30000) || shell.exitCode() != 0) {
            qWarning("sqlite3: %s", shell.readAllStandardError().constData());
            return {};
        }
        return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    }

    // Rows of the table that the export file and the working database's
    // rows of the entity do not share, in either direction; -1 on failure.
    int Diferencias(const QString& fichero, const char* tabla, const EntidadPrueba& e) const
    {
        const std::string nombre = tabla;
        const std::string codigo = nombre.substr(4);
        const std::string entidad =
            "SELECT * FROM main." + nombre + " WHERE " + codigo + "NIF = ? AND " + codigo + "DISCRI = ?";
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        int diferencias = -1;
        if (ado.ConectaADO(conexion, instalacion.Trabajo().toStdString(), instalacion.Contrasena())
            && conexion->Ejecutar("ATTACH DATABASE ? AS exportado KEY ''", {fichero.toStdString()})
            && ado.RsADO(filas, conexion,
                         "SELECT (SELECT count(*) FROM (" + entidad + " EXCEPT SELECT * FROM exportado." + nombre
                             + ")) + (SELECT count(*) FROM (SELECT * FROM exportado." + nombre + " EXCEPT " + entidad
                             + "))",
                         {e.nif, e.discri, e.nif, e.discri}))
            diferencias = static_cast<int>(filas->Campo(0).Entero());
        filas.reset();
        ado.DesConectaADO(conexion);
        return diferencias;
    }

    // The files of a folder, by name.
    static QStringList Ficheros(const QString& carpeta)
    {
        return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Every file under the folder whose bytes contain `texto`.
    static QStringList Ficheros_Con(const QString& carpeta, const QByteArray& texto)
    {
        QStringList hallados;
        QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile fichero(it.next());
            if (fichero.open(QIODevice::ReadOnly) && fichero.readAll().contains(texto))
                hallados << fichero.fileName();
        }
        return hallados;
    }

    // Everything in a folder (files, folders, links), by name.
    static QStringList Contenido(const QString& carpeta)
    {
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }

    InstalacionPrueba instalacion;
    MensajeGrabado mensaje;
    RegistroAvisos avisos;

private:
    clsAdo05 ado_;
    clsTARVO datos_;
};

// Presses the list's Exportar with row `fila` selected; `mientras` runs
// while the dialog shows, with the focus in it. False when no dialog showed.
inline bool Exportar_Desde_Lista(FrmEntid* lista, int fila, const std::function<void(FrmTiEnv*)>& mientras)
{
    lista->Entidades()->EstablecerFilaActual(fila);
    if (!lista->Boton(4)->isEnabled())
        return false;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<FrmTiEnv*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        visto = true;
        if (!QTest::qWaitForWindowActive(dialogo))
            qWarning("the dialog did not become active");
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialogo);
        mientras(dialogo);
        // Whatever the test did, the dialog must not stay open.
        if (dialogo->isVisible()) {
            qWarning("the dialog is still open");
            dialogo->reject();
        }
    });
    QTest::mouseClick(lista->Boton(4), Qt::LeftButton);
    return visto;
}

// An export run by a process of its own, as the program runs it (the
// installation loaded by the main window, the entity made current, the
// export's own messages). A suite's main() runs Exportacion_Hija() instead
// of its tests when TARVO_EXPORTAR is set in its environment, which
// Entorno_Exportacion_Hija() fills:
//   TARVO_EXPORTAR     "carpeta" or "disquete"
//   TARVO_INSTALACION  the installation folder
//   TARVO_ENTIDAD      FJ|NIF|discriminant|corporate name|department
//   TARVO_PAUSA        optional: "volcado" or "copia", the step to stop at
//                      (PasoExportacion::Volcado, ::CopiaEscrita)
//   TARVO_SENALES      with a pause: a folder where the export writes
//                      "listo" once stopped, and goes on when "sigue" is there
// It prints the export's messages, one a line, and ends with 0 when the
// export succeeded, 1 when it failed, 2 when the installation did not load.
inline QProcessEnvironment Entorno_Exportacion_Hija(const QString& instalacion, const EntidadPrueba& e, bool disquete,
                                                    const QString& pausa = {}, const QString& senales = {})
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TARVO_EXPORTAR"), disquete ? QStringLiteral("disquete") : QStringLiteral("carpeta"));
    entorno.insert(QStringLiteral("TARVO_INSTALACION"), instalacion);
    entorno.insert(QStringLiteral("TARVO_ENTIDAD"),
                   QStringList{QString::fromStdString(e.fj), QString::fromStdString(e.nif),
                               QString::fromStdString(e.discri), QString::fromStdString(e.razon),
                               QString::fromStdString(e.departamento)}
                       .join(QLatin1Char('|')));
    entorno.insert(QStringLiteral("TARVO_PAUSA"), pausa);
    entorno.insert(QStringLiteral("TARVO_SENALES"), senales);
    return entorno;
}

inline void Pausa_Exportacion_Hija(PasoExportacion paso)
{
    const QString pausa = qEnvironmentVariable("TARVO_PAUSA");
    const bool aqui = (paso == PasoExportacion::Volcado && pausa == QLatin1String("volcado"))
                      || (paso == PasoExportacion::CopiaEscrita && pausa == QLatin1String("copia"));
    if (!aqui)
        return;
    const QString senales = qEnvironmentVariable("TARVO_SENALES") + QLatin1Char('/');
    QFile listo(senales + QStringLiteral("listo"));
    if (!listo.open(QIODevice::WriteOnly))
        return;
    listo.close();
    QDeadlineTimer plazo(120000);
    while (!QFileInfo::exists(senales + QStringLiteral("sigue")) && !plazo.hasExpired())
        QThread::msleep(10);
}

inline int Exportacion_Hija()
{
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    MensajeGrabado mensaje;
    MDITARVO ventana;
    const auto Escribir = [&mensaje] {
        for (const QString& texto : mensaje.Mensajes())
            std::printf("%s\n", texto.toUtf8().constData());
        std::fflush(stdout);
    };
    if (!ventana.Cargar(qEnvironmentVariable("TARVO_INSTALACION") + QStringLiteral("/TARVO"), &mensaje)) {
        Escribir();
        return 2;
    }
    const QStringList entidad = qEnvironmentVariable("TARVO_ENTIDAD").split(QLatin1Char('|'));
    if (entidad.size() != 5)
        return 2;
    gsFJ = entidad[0];
    gsNIF = entidad[1];
    gsDiscriminante = entidad[2];
    gsRazonSocial = entidad[3];
    gsDepartamento = entidad[4];
    Establecer_Observador_Exportacion(Pausa_Exportacion_Hija);
    const bool exportada = qEnvironmentVariable("TARVO_EXPORTAR") == QLatin1String("disquete") ? Exportar_Disquete()
                                                                                                 : Exportar_Carpeta();
    Escribir();
    return exportada ? 0 : 1;
}

// The parent's side: starts such a process, waits for it to stop at its
// step, lets it go on or kills it, and collects what it printed.
class ExportacionHija {
public:
    // `senales` must be a folder the child may write.
    explicit ExportacionHija(QString senales) : senales_(std::move(senales) + QLatin1Char('/')) {}
    ~ExportacionHija()
    {
        if (proceso_.state() != QProcess::NotRunning)
            Matar();
    }
    ExportacionHija(const ExportacionHija&) = delete;
    ExportacionHija& operator=(const ExportacionHija&) = delete;

    // The umask the process starts with (the program then sets its own).
    void Mascara(mode_t mascara)
    {
        proceso_.setChildProcessModifier([mascara] { ::umask(mascara); });
    }

    void Empezar(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno)
    {
        QFile::remove(senales_ + QStringLiteral("listo"));
        QFile::remove(senales_ + QStringLiteral("sigue"));
        proceso_.setProcessEnvironment(entorno);
        proceso_.setStandardInputFile(QProcess::nullDevice());
        proceso_.start(programa, argumentos);
    }

    // Waits until it has stopped at its step; false when it ended first.
    bool Parada()
    {
        QDeadlineTimer plazo(120000);
        while (!QFileInfo::exists(senales_ + QStringLiteral("listo")) && !plazo.hasExpired()) {
            // (Its end is noticed by the event loop; waitForFinished() with a
            // short time may wait far longer once the child has written.)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (proceso_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(10);
        }
        return QFileInfo::exists(senales_ + QStringLiteral("listo"));
    }

    void Seguir()
    {
        QFile sigue(senales_ + QStringLiteral("sigue"));
        if (sigue.open(QIODevice::WriteOnly))
            sigue.close();
    }

    void Matar()
    {
        proceso_.kill();
        proceso_.waitForFinished(30000);
    }

    // Its exit status once it has ended; -1 when it crashed or did not end.
    int Terminar()
    {
        if (!proceso_.waitForFinished(120000) || proceso_.exitStatus() != QProcess::NormalExit)
            return -1;
        salida_ += QString::fromUtf8(proceso_.readAllStandardOutput());
        errores_ += QString::fromUtf8(proceso_.readAllStandardError());
        return proceso_.exitCode();
    }

    // What it printed: its messages.
    QString Salida() const { return salida_.trimmed(); }
    // Its messages and what went to its standard error, to tell why it failed.
    QString Todo() const { return (salida_ + errores_).trimmed(); }

private:
    QString senales_;
    QProcess proceso_;
    QString salida_;
    QString errores_;
};
