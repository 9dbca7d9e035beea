#pragma once
// What the export suites share: an installation made as tarvo-setup makes
// it, the application state read from its configuration file, a recording
// message dialog and a recorder of plain boxes, and readers of what an
// export wrote, and the export dialog driven from the entity list.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "controls/DataGrid.h"
#include "export/FrmTiEnv.h"
#include "register/FrmEntid.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

class EntornoExportacion {
public:
    EntornoExportacion()
    {
        giIdioma = 1;
        gsIdioma = QStringLiteral("C");
        Leer_Configuracion(instalacion.Programa());
        goAdo = &ado_;
    }
    ~EntornoExportacion() { goAdo = nullptr; }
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
