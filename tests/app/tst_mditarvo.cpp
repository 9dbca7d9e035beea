// The main window on a real installation in a temporary folder: start-up,
// fixed size, no close, toolbar, the language switch kept per user, the
// message calling convention, and start-ups that cannot go on.

#include <QAction>
#include <QDir>
#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "config/ModIni.h"
#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "shell/Catalogo.h"
#include "shell/FrmIdioma.h"
#include "shell/Mensajes.h"
#include "shell/ModIdioma.h"
#include "shell/ModVar.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

#include <pwd.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The password every installation in this file is made with; Fila, the check of the daily copy and
// the page damage all open the working database with it, and arranqueFallido checks that no
// message ever contains it.
const std::string CONTRASENA = "contraseña de prueba";

// An installation without sample data, as tarvo-setup makes it.
// The language this process's user has chosen ("C" or "E") in `inst`.
bool Idioma_Del_Usuario(InstalacionPrueba& inst, const QString& idioma)
{
    // Inserts the CONFIGURA row for the user this process runs as, with NEGRITA 1, and returns
    // whether the statement ran; tests call it before MDITARVO::Cargar so that the start reads
    // that language.
    return inst.Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, 1)",
                         {Obtener_Usuario(), idioma.toStdString()});
}

// An installation made with CONTRASENA, so that Fila and the tests that damage pages can open its
// working database directly; tests that need neither use plain InstalacionPrueba.
class InstalacionMdi : public InstalacionPrueba {
public:
    InstalacionMdi() : InstalacionPrueba(CONTRASENA) {}

    // The user's CONFIGURA row: IDIOMA, and NEGRITA; "-" when there is none.
    QString Fila(const QString& usuario) const
    {
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        // "?" means the database did not open, as opposed to "-" for no row; a user stored in
        // Basque with NEGRITA 1 reads back as "E/true".
        if (!ado.ConectaADO(conexion, Trabajo().toStdString(), CONTRASENA))
            return QStringLiteral("?");
        QString fila = QStringLiteral("-");
        if (ado.RsADO(filas, conexion, "SELECT IDIOMA, NEGRITA FROM CONFIGURA WHERE USUARIO = ?",
                      {usuario.toStdString()})
            && filas->RecordCount() > 0)
            fila = QString::fromStdString(filas->Campo("IDIOMA").Texto())
                   + (filas->Campo("NEGRITA").Booleano() ? QStringLiteral("/true") : QStringLiteral("/false"));
        ado.DesConectaADO(conexion);
        return fila;
    }
};

QAction* Accion(const MDITARVO& ventana, const char* nombre)
{
    // Looks the action up by object name, such as SALIR or IDIOMA, among the toolbar's children;
    // null when none has that name.
    return ventana.Barra()->findChild<QAction*>(QString::fromLatin1(nombre));
}

// Answers the language dialog once it shows: picks an option and presses a
// button, with the mouse or with Enter on the focused button.
void ResponderIdioma(int opcion, int boton, bool teclado = false)
{
    // The answer is queued with a zero timeout so that it runs inside the dialog's own event loop
    // once trigger() has opened it modally; the caller must call this before triggering the
    // action.
    QTimer::singleShot(0, [opcion, boton, teclado] {
        auto* dialogo = qobject_cast<FrmIdioma*>(QApplication::activeModalWidget());
        // QVERIFY inside the lambda only returns from it, while the failure is still recorded
        // against the running test.
        QVERIFY(dialogo);
        // Option 1 is Basque and option 0 Spanish, and button 0 accepts while button 1 cancels, as
        // the tests below show: option 1 with button 0 gives giIdioma 2.
        dialogo->Idioma(opcion)->setChecked(true);
        if (teclado) {
            // The focus is moved to the button first, so that Return presses that button;
            // enterEnElDialogo tells the focused button apart from the default one this way.
            dialogo->Boton(boton)->setFocus();
            QTest::keyClick(dialogo->Boton(boton), Qt::Key_Return);
        } else {
            QTest::mouseClick(dialogo->Boton(boton), Qt::LeftButton);
        }
    });
}

void OlvidarEstado()
{
    // Clears the globals a start fills in, so that each Cargar starts from nothing; init runs it
    // before every test, and cambioIdioma runs it between two windows to see what is read back
    // from the database.
    gsUsuario.clear();
    gsUbicacion.clear();
    gsBaseDatos.clear();
    gsContrasena.clear();
    giIdioma = 0;
    gsIdioma.clear();
}

// Answers every message with a fixed language code, to see what the wrapper
// does with the code handed back.
class MensajeIdioma : public MessageDialog {
public:
    QString recibido;
    QString devuelto;
    QString titulo;
    QString mensaje;
    // Writes devuelto back through the idioma reference, as a box that switches language would,
    // and always answers SI, so convencionMensaje can see what Mensaje then does with gsIdioma.
    qint16 Mostrar(QString& t, QString& m, qint16&, qint16&, QString& idioma) override
    {
        titulo = t;
        mensaje = m;
        recibido = idioma;
        idioma = devuelto;
        return SI;
    }
};

QByteArray Basura(qsizetype largo)
{
    // Every byte is drawn from the global generator, so each run gets different garbage of the
    // length asked for.
    QByteArray bytes(largo, Qt::Uninitialized);
    for (qsizetype i = 0; i < largo; ++i)
        bytes[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    // True only when the file opened truncated and every byte was written; an empty array writes 0
    // of 0 bytes and still counts, which the zero-byte database case relies on.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

// A file's bytes, or a mark for a folder or nothing.
QByteArray Contenido(const QString& ruta)
{
    // The marks let arranqueFallido compare the database before and after a failed start in every
    // case, including one where the file was removed or replaced by a folder.
    if (QFileInfo(ruta).isDir())
        return "(folder)";
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// An unencrypted database with the working tables, in place of `ruta`.
bool CopiarSinCifrar(const QString& ruta)
{
    ErrorMotor error;
    // CrearBaseDatos is given an empty password, so the working tables exist but the
    // installation's password is not the one that opens them.
    return CrearBaseDatos(TipoBase::Trabajo, ruta.toStdString(), "", error);
}

// Runs the rest of a test as a user without privileges, who owns the
// installation: root writes into read-only folders. Nothing to do for
// another user.
class UsuarioSinPrivilegios {
public:
    explicit UsuarioSinPrivilegios(const QString& carpeta)
    {
        // Any other effective user leaves the process as it is and Valido stays true.
        if (::geteuid() != 0)
            return;
        // Without a nobody account the guard reports itself invalid, and the caller's QVERIFY
        // stops the test.
        const passwd* nadie = ::getpwnam("nobody");
        if (!nadie) {
            valido_ = false;
            return;
        }
        // Every entry under the folder, hidden files and subfolders included, plus the folder
        // itself, is handed to nobody, so that the lowered user owns the whole installation and
        // can change its permissions.
        QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList rutas{carpeta};
        while (it.hasNext())
            rutas << it.next();
        for (const QString& ruta : rutas)
            valido_ = valido_ && ::lchown(ruta.toLocal8Bit().constData(), nadie->pw_uid, nadie->pw_gid) == 0;
        // The group is set first, because once the effective user is no longer root the process
        // can no longer set the group to another one.
        valido_ = valido_ && ::setegid(nadie->pw_gid) == 0 && ::seteuid(nadie->pw_uid) == 0;
        // cambiado_ is set even when a step failed, so the destructor still goes back to root.
        cambiado_ = true;
    }
    ~UsuarioSinPrivilegios()
    {
        if (cambiado_) {
            // Root is restored first and then the group, the reverse order of the constructor,
            // since only root may set the group back; the results are ignored because a destructor
            // has nowhere to report them.
            [[maybe_unused]] const int a = ::seteuid(0);
            [[maybe_unused]] const int b = ::setegid(0);
        }
    }
    bool Valido() const { return valido_; }

private:
    bool valido_ = true;
    bool cambiado_ = false;
};

}  // namespace

// One private slot per behaviour of the main window; each builds its own installation in a
// temporary folder, and the _data slots feed rows to the slot of the same name.
class TstMDITARVO : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the start-up globals cleared, so none sees the user or language of
    // the test before it.
    void init() { OlvidarEstado(); }
    void arranque();
    void tamanoFijo();
    void noSeCierra();
    void estadoBarra();
    void cambioIdioma();
    void cancelarNoCambiaNada();
    void enterEnElDialogo_data();
    void enterEnElDialogo();
    void aceptarRecargaLaLista();
    void leerIdioma_data();
    void leerIdioma();
    void arranqueFallido_data();
    void arranqueFallido();
    void arranqueEnElIdiomaDelSistema_data();
    void arranqueEnElIdiomaDelSistema();
    void sinInstalacionOrdenEntera_data();
    void sinInstalacionOrdenEntera();
    void baseDeSoloLectura_data();
    void baseDeSoloLectura();
    void baseDeUnaVersionAnterior();
    void copiaDeOtraInstalacion();
    void discoLleno_data();
    void discoLleno();
    void fallosEnElIdioma_data();
    void fallosEnElIdioma();
    void copiaAlArrancar();
    void copiaFallida_data();
    void copiaFallida();
    void salirDuranteLaCopia();
    void copiaDeBaseDanada_data();
    void copiaDeBaseDanada();
    void convencionMensaje();
    void avisosDeLaLibreria_data();
    void avisosDeLaLibreria();
};

// A good start: the globals the start fills in, the window's texts in Spanish for a new user, the
// CONFIGURA row written for that user, and nothing shown to the user; the window lives in an inner
// block so that its destruction can be checked after it.
void TstMDITARVO::arranque()
{
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    RegistroAvisos avisos;
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        // The recorder is passed to Cargar as the message dialog, and goMensaje must then be that
        // same recorder.
        QVERIFY(ventana.Cargar(inst.Programa(), &mensaje));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        QCOMPARE(gsUsuario, QString::fromStdString(Obtener_Usuario()));
        QCOMPARE(gsUbicacion, inst.Carpeta() + QStringLiteral("datos/"));
        QCOMPARE(giIdioma, qint16(1));
        QCOMPARE(gsIdioma, QStringLiteral("C"));
        QVERIFY(goAdo && goDatos);
        QCOMPARE(goMensaje, &mensaje);
        QCOMPARE(VentanaPrincipal(), &ventana);

        QCOMPARE(ventana.windowTitle(), QStringLiteral("ZELTIRA 2005 - DATOS GENERALES"));
        QCOMPARE(Accion(ventana, "SALIR")->text(), QStringLiteral("Salir"));
        QCOMPARE(Accion(ventana, "IDIOMA")->text(), QStringLiteral("Cambiar Idioma"));
        QVERIFY(!Accion(ventana, "SALIR")->icon().isNull());
        QVERIFY(!Accion(ventana, "IDIOMA")->icon().isNull());
        auto* panel = ventana.findChild<QLabel*>(QStringLiteral("Panel2"));
        QVERIFY(panel);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        // The status panel shows whatever text it is handed, and keeps it plain text.
        ventana.Establecer_Panel_Estado(QStringLiteral("ENTIDAD DEPARTAMENTO"));
        QCOMPARE(panel->text(), QStringLiteral("ENTIDAD DEPARTAMENTO"));
        // An entity's name is never taken for markup.
        QCOMPARE(panel->textFormat(), Qt::PlainText);

        QVERIFY(ventana.Lista());
        // QTRY because the list becomes visible only once the event loop has run.
        QTRY_VERIFY(ventana.Lista()->isVisible());
        QCOMPARE(ventana.Lista()->Entidades()->ContarFilas(), 0);
        // A new user gets a row in Spanish.
        QCOMPARE(inst.Fila(gsUsuario), QStringLiteral("C/true"));
        // A first start on a sound installation asks nothing through the message dialog and raises
        // no library notice.
        QVERIFY(mensaje.Llamadas().isEmpty());
        QVERIFY(avisos.Avisos().empty());
    }
    // The window releases what it made.
    QVERIFY(!goAdo && !goDatos);
    // Destroying the window also cleared the pointer to the main window.
    QCOMPARE(VentanaPrincipal(), nullptr);
}

// The window stays 800 by 600 whatever is asked: a resize, maximising and full screen are all
// undone, while minimising and restoring work.
void TstMDITARVO::tamanoFijo()
{
    InstalacionMdi inst;
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    const QSize tamano(800, 600);
    QCOMPARE(ventana.size(), tamano);

    ventana.resize(1024, 700);
    // processEvents lets the resize and any reaction to it happen before the size is compared.
    QCoreApplication::processEvents();
    QCOMPARE(ventana.size(), tamano);

    ventana.showMaximized();
    // QTRY waits until the window no longer reports the maximised state, then the size is checked
    // again.
    QTRY_VERIFY(!(ventana.windowState() & Qt::WindowMaximized));
    QCOMPARE(ventana.size(), tamano);

    ventana.showFullScreen();
    QTRY_VERIFY(!(ventana.windowState() & Qt::WindowFullScreen));
    QCOMPARE(ventana.size(), tamano);

    // Minimising is allowed.
    ventana.showMinimized();
    QTRY_VERIFY(ventana.windowState() & Qt::WindowMinimized);
    ventana.showNormal();
    QTRY_COMPARE(ventana.size(), tamano);
    // The frame offers no maximise button but does offer a minimise one.
    QVERIFY(!(ventana.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(ventana.windowFlags() & Qt::WindowMinimizeButtonHint);
}

void TstMDITARVO::noSeCierra()
{
    InstalacionMdi inst;
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // No close button in the frame, and close() returns false because the close is refused, so the
    // window stays visible.
    QVERIFY(!(ventana.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!ventana.close());
    QVERIFY(ventana.isVisible());
    // A language change sets the window up again; it stays shown and closed to closing.
    ventana.Configurar_Ventana();
    // Configurar_Ventana is what a language change runs; after it the window must still be shown
    // and still refuse to close.
    QVERIFY(ventana.isVisible());
    QVERIFY(!ventana.close());
}

void TstMDITARVO::estadoBarra()
{
    InstalacionMdi inst;
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    QVERIFY(Accion(ventana, "SALIR")->isEnabled() && Accion(ventana, "IDIOMA")->isEnabled());
    // The test pairs OcultarLista with Estado_Barra(false), as when a screen is opened;
    // VolverALista alone brings back both the list and the two actions.
    ventana.OcultarLista();
    ventana.Estado_Barra(false);
    QVERIFY(!ventana.Lista()->isVisible());
    QVERIFY(!Accion(ventana, "SALIR")->isEnabled());
    QVERIFY(!Accion(ventana, "IDIOMA")->isEnabled());
    ventana.VolverALista();
    QVERIFY(ventana.Lista()->isVisible());
    QVERIFY(Accion(ventana, "SALIR")->isEnabled() && Accion(ventana, "IDIOMA")->isEnabled());

    // A screen opened inside the window fills it and goes when it closes.
    auto* pantalla = new QWidget;
    // AbrirPantalla wraps the widget in a frameless MDI subwindow shown maximised; the QPointers
    // let the test see when Qt deletes the screen and its subwindow.
    QPointer<QMdiSubWindow> sub = ventana.AbrirPantalla(pantalla);
    QVERIFY(sub->isMaximized());
    QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
    QPointer<QWidget> vigilada = pantalla;
    // The way back: the list first, then the screen closes.
    ventana.VolverALista();
    // Closing the screen deletes it and then its subwindow; QTRY waits through the QPointers until
    // both are gone.
    pantalla->close();
    QTRY_VERIFY(!vigilada);
    QTRY_VERIFY(!sub);
    // Only the list's subwindow is left, back to its normal geometry of 788 by 502 at the area's
    // origin.
    QMdiSubWindow* lista = ventana.Area()->subWindowList().value(0);
    QCOMPARE(ventana.Area()->subWindowList().size(), 1);
    QVERIFY(!lista->isMaximized());
    QCOMPARE(lista->geometry(), QRect(0, 0, 788, 502));
}

void TstMDITARVO::cambioIdioma()
{
    InstalacionMdi inst;
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // The old list must be gone: a new one may well reuse its address.
        const QPointer<FrmEntid> antes = ventana.Lista();
        QVERIFY(antes);

        // Option 1 (Basque) with button 0 (accept); the answer is queued before trigger opens the
        // modal dialog, and trigger returns only once it has closed.
        ResponderIdioma(1, 0);
        Accion(ventana, "IDIOMA")->trigger();

        // After accepting, the globals, the stored row and every text of the window and of the new
        // list are in Basque.
        QCOMPARE(giIdioma, qint16(2));
        QCOMPARE(gsIdioma, QStringLiteral("E"));
        QCOMPARE(inst.Fila(gsUsuario), QStringLiteral("E/true"));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("ZELTIRA 2005 - DATU OROKORRAK"));
        QCOMPARE(Accion(ventana, "SALIR")->text(), QStringLiteral("Irten"));
        QCOMPARE(Accion(ventana, "IDIOMA")->text(), QStringLiteral("Hizkuntza aldatu"));
        // The list was loaded afresh, in Basque.
        FrmEntid* lista = ventana.Lista();
        // A new list object exists and the old one was deleted; the QPointer going null shows
        // that, where comparing addresses would not.
        QVERIFY(lista && antes.isNull());
        QTRY_VERIFY(lista->isVisible());
        QCOMPARE(lista->findChild<CaptionBar*>(QStringLiteral("BarraTitulo"))->Titulo(),
                 QStringLiteral("ERAKUNDEAREN IDENTIFIKAZIOA"));
        QCOMPARE(lista->Boton(0)->text(), QStringLiteral("Berria"));
        QCOMPARE(lista->Entidades()->Titulo(FrmEntid::COL_NIF), QStringLiteral("IFZ"));
        QCOMPARE(lista->Entidades()->Titulo(FrmEntid::COL_RAZON_SOCIAL), QStringLiteral("SOZIETATEAREN IZENA"));
    }
    // The same user comes back in Basque; another user in his own language.
    const QString usuario = gsUsuario;
    OlvidarEstado();
    {
        MDITARVO ventana;
        // A second Cargar on the same installation reads the stored choice back: language 2 and a
        // Basque title, with no dialog.
        QVERIFY(ventana.Cargar(inst.Programa()));
        QCOMPARE(gsUsuario, usuario);
        QCOMPARE(giIdioma, qint16(2));
        QCOMPARE(gsIdioma, QStringLiteral("E"));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("ZELTIRA 2005 - DATU OROKORRAK"));
    }
    // Cargar_Con_Estado runs with the globals left by the previous Cargar and only the user
    // changed; OTRO has no row, so it gets Spanish and a new C/true row, while the first user's
    // row stays E/true.
    gsUsuario = QStringLiteral("OTRO");
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar_Con_Estado());
        QCOMPARE(giIdioma, qint16(1));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("ZELTIRA 2005 - DATOS GENERALES"));
        QCOMPARE(inst.Fila(QStringLiteral("OTRO")), QStringLiteral("C/true"));
        QCOMPARE(inst.Fila(usuario), QStringLiteral("E/true"));
    }
    // No step of the language change went through the message dialog.
    QVERIFY(mensaje.Llamadas().isEmpty());
}

void TstMDITARVO::cancelarNoCambiaNada()
{
    InstalacionMdi inst;
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    const FrmEntid* antes = ventana.Lista();
    // Button 1 cancels: although Basque was picked, the language, the stored row, the title and
    // the very list object all stay as they were.
    ResponderIdioma(1, 1);
    Accion(ventana, "IDIOMA")->trigger();
    QCOMPARE(giIdioma, qint16(1));
    QCOMPARE(gsIdioma, QStringLiteral("C"));
    QCOMPARE(inst.Fila(gsUsuario), QStringLiteral("C/true"));
    QCOMPARE(ventana.Lista(), antes);
    QCOMPARE(ventana.windowTitle(), QStringLiteral("ZELTIRA 2005 - DATOS GENERALES"));
}

void TstMDITARVO::enterEnElDialogo_data()
{
    QTest::addColumn<int>("boton");
    QTest::addColumn<int>("idioma");
    // Enter presses the focused button, not the default one (ACEPTAR).
    QTest::newRow("CANCELAR") << 1 << 1;
    // boton is the button that gets the focus, and idioma the giIdioma expected after Return with
    // option 1 (Basque) picked: Cancelar leaves 1 and Aceptar gives 2.
    QTest::newRow("ACEPTAR") << 0 << 2;
}

void TstMDITARVO::enterEnElDialogo()
{
    QFETCH(int, boton);
    QFETCH(int, idioma);
    // Plain InstalacionPrueba, since this test reads no CONFIGURA row.
    InstalacionPrueba inst;
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    ResponderIdioma(1, boton, true);
    Accion(ventana, "IDIOMA")->trigger();
    QCOMPARE(giIdioma, qint16(idioma));
    // The dialog is gone once trigger returns, whichever button Return pressed.
    QVERIFY(!QApplication::activeModalWidget());
}

void TstMDITARVO::aceptarRecargaLaLista()
{
    InstalacionMdi inst;
    // Three entities whose NIF texts begin with a space; every other column is the same in all
    // three.
    for (const char* nif : {" 00000001", " 00000002", " 00000003"})
        QVERIFY(inst.Ejecutar("INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDATOSCOR) "
                              "VALUES ('B', ?, '01', 'ENTIDAD', 0)",
                              {nif}));
    MensajeGrabado mensaje;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.show();
    QTRY_COMPARE(ventana.Lista()->Entidades()->ContarFilas(), 3);
    // An entity chosen earlier, then another row picked.
    ventana.Lista()->Elegir_Entidad({QStringLiteral(" 00000002"), QStringLiteral("01")});
    ventana.Lista()->Entidades()->EstablecerFilaActual(3);
    // Accepting the language in force still reloads the list, on the entity it showed selected.
    ResponderIdioma(0, 0);
    Accion(ventana, "IDIOMA")->trigger();
    QCOMPARE(giIdioma, qint16(1));
    QTRY_VERIFY(ventana.Lista()->isVisible());
    // Rows count from 1 here: row 3 of three is NIF " 00000003" with discriminator "01", so the
    // reload kept the selected row rather than going back to the entity chosen earlier.
    QCOMPARE(ventana.Lista()->Entidades()->FilaActual(), 3);
    QVERIFY(ventana.Lista()->Entidad_De_La_Fila() == (ClaveEntidad{QStringLiteral(" 00000003"), QStringLiteral("01")}));
}

void TstMDITARVO::leerIdioma_data()
{
    QTest::addColumn<QString>("guardado");  // "(none)": no row; "(null)": IDIOMA Null
    QTest::addColumn<QString>("idioma");
    // Only an exact C reads as "1", and so does a missing row; lower-case c, E, an empty value and
    // NULL all read as "2".
    QTest::newRow("no row") << QStringLiteral("(none)") << QStringLiteral("1");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("1");
    QTest::newRow("c") << QStringLiteral("c") << QStringLiteral("2");
    QTest::newRow("E") << QStringLiteral("E") << QStringLiteral("2");
    QTest::newRow("empty") << QString() << QStringLiteral("2");
    QTest::newRow("null") << QStringLiteral("(null)") << QStringLiteral("2");
}

void TstMDITARVO::leerIdioma()
{
    QFETCH(QString, guardado);
    QFETCH(QString, idioma);
    // No window is started here: gsUbicacion, gsBaseDatos and gsContrasena are set by hand to the
    // folder, file name and password of BasesPrueba for Leer_Idioma_Usuario.
    BasesPrueba bases;
    QVERIFY(bases.Valida());
    gsUbicacion = QString::fromStdString(bases.Carpeta());
    gsBaseDatos = QStringLiteral("TARVO.db");
    gsContrasena = QString::fromStdString(bases.Contrasena());
    // "(null)" stores a NULL IDIOMA without NEGRITA, "(none)" stores nothing, and any other value,
    // the empty one included, is stored as text.
    if (guardado == QLatin1String("(null)"))
        QVERIFY(bases.Ejecutar(bases.Trabajo(), "INSERT INTO CONFIGURA (USUARIO, IDIOMA) VALUES ('ANA', NULL)"));
    else if (guardado != QLatin1String("(none)"))
        QVERIFY(bases.Ejecutar(bases.Trabajo(), "INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('ANA', ?, 0)",
                               {guardado.toStdString()}));
    QCOMPARE(Leer_Idioma_Usuario(QStringLiteral("ANA")), idioma);
    // Only the user's own row counts.
    QCOMPARE(Leer_Idioma_Usuario(QStringLiteral("ANA2")), QStringLiteral("1"));
}

void TstMDITARVO::arranqueFallido_data()
{
    // rotura names how the installation is broken, and enMensaje a piece the one message must
    // contain; each @ in it becomes the program's absolute folder before the check.
    QTest::addColumn<QString>("rotura");
    QTest::addColumn<QString>("enMensaje");
    QTest::newRow("no configuration file") << QStringLiteral("ini") << QStringLiteral("TARVO.ini");
    // A folder without an installation: how one is made.
    QTest::newRow("no configuration file, the way to make one")
        << QStringLiteral("ini") << QStringLiteral("\n\nEsta carpeta no tiene una instalación. Las instalaciones se hacen "
                                                   "con tarvo-setup (man tarvo-setup); por ejemplo, una para los miembros "
                                                   "del grupo tarvo se hace en un terminal con estas dos órdenes:\n\n"
                                                   "cd @\nsudo ./tarvo-setup --ask-password --empty --group tarvo .");
    QTest::newRow("no key file") << QStringLiteral("key") << QStringLiteral("TARVO.key");
    QTest::newRow("no working database") << QStringLiteral("db") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("wrong key") << QStringLiteral("clave") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("no workgroup file") << QStringLiteral("mdw") << QStringLiteral("System.mdw");
    // The configuration file is named, and the keys it lacks.
    QTest::newRow("empty configuration") << QStringLiteral("ini vacio") << QStringLiteral("TARVO.ini: UBICA, EXTENBAS, BASDG, BASREEF, BASAX");
    QTest::newRow("garbage configuration") << QStringLiteral("ini basura") << QStringLiteral("TARVO.ini: UBICA, EXTENBAS, BASDG, BASREEF, BASAX");
    // Only the BASDG line is dropped, so only BASDG is named.
    QTest::newRow("configuration without BASDG") << QStringLiteral("ini sin BASDG") << QStringLiteral("TARVO.ini: BASDG");
    QTest::newRow("wrong password") << QStringLiteral("contrasena") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("truncated database") << QStringLiteral("db truncada") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("zero-byte database") << QStringLiteral("db vacia") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("random-byte database") << QStringLiteral("db basura") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("plain SQLite database") << QStringLiteral("db sin cifrar") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("a folder in place of the database") << QStringLiteral("db carpeta") << QStringLiteral("No es un fichero");
    // The key file and the configuration file read only as regular files,
    // within their bounds; a pipe does not hold the start.
    QTest::newRow("key file a link to /dev/zero")
        << QStringLiteral("key cero") << QStringLiteral("La clave de la instalación no es un fichero normal:\n@/TARVO.key");
    QTest::newRow("key file a FIFO")
        << QStringLiteral("key fifo") << QStringLiteral("La clave de la instalación no es un fichero normal:\n@/TARVO.key");
    // The key file gets one character more than its trimmed content, then a line end.
    QTest::newRow("key file too long")
        << QStringLiteral("key larga") << QStringLiteral("La clave de la instalación no es válida:\n@/TARVO.key\n\nEl "
                                                         "fichero tiene más que los 9 caracteres de la clave");
    QTest::newRow("configuration a link to /dev/zero")
        << QStringLiteral("ini cero") << QStringLiteral("El fichero de configuración no es un fichero normal:\n@/TARVO.ini");
    QTest::newRow("configuration a FIFO")
        << QStringLiteral("ini fifo") << QStringLiteral("El fichero de configuración no es un fichero normal:\n@/TARVO.ini");
    // 65536 semicolons after the real content keep every key readable but make the file too large.
    QTest::newRow("configuration too large")
        << QStringLiteral("ini grande") << QStringLiteral("El fichero de configuración es demasiado grande:\n@/TARVO.ini");
    QTest::newRow("first page overwritten") << QStringLiteral("db primera") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("a page of CONFIGURA overwritten") << QStringLiteral("db configura") << QStringLiteral("datos/TARVO.db");
    QTest::newRow("no table CONFIGURA") << QStringLiteral("sin CONFIGURA") << QStringLiteral("datos/TARVO.db");
}

void TstMDITARVO::arranqueFallido()
{
    QFETCH(QString, rotura);
    QFETCH(QString, enMensaje);
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    // Each branch below makes one kind of damage and leaves the rest of the installation as it was
    // made.
    if (rotura == QLatin1String("ini"))
        QVERIFY(QFile::remove(inst.Carpeta() + QStringLiteral("TARVO.ini")));
    else if (rotura == QLatin1String("key"))
        QVERIFY(QFile::remove(inst.Carpeta() + QStringLiteral("TARVO.key")));
    else if (rotura.endsWith(QLatin1String(" cero")) || rotura.endsWith(QLatin1String(" fifo"))
             || rotura == QLatin1String("key larga") || rotura == QLatin1String("ini grande")) {
        // The rows ending in cero or fifo, the long key and the large configuration all replace a
        // whole file; the original is read first because two of them build the new content from
        // it.
        const QString fichero = inst.Carpeta() + (rotura.startsWith(QLatin1String("key")) ? "TARVO.key" : "TARVO.ini");
        QFile original(fichero);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray contenido = original.readAll();
        original.close();
        QVERIFY(QFile::remove(fichero));
        if (rotura.endsWith(QLatin1String(" cero")))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), fichero));
        else if (rotura.endsWith(QLatin1String(" fifo")))
            QCOMPARE(::mkfifo(QFile::encodeName(fichero).constData(), 0600), 0);
        else if (rotura == QLatin1String("key larga"))
            QVERIFY(Escribir(fichero, contenido.trimmed() + "X\n"));
        else
            QVERIFY(Escribir(fichero, contenido + QByteArray(64 * 1024, ';')));
    }
    else if (rotura == QLatin1String("db"))
        QVERIFY(QFile::remove(inst.Trabajo()));
    else if (rotura == QLatin1String("mdw"))
        QVERIFY(QFile::remove(inst.Carpeta() + QStringLiteral("datos/System.mdw")));
    else if (rotura == QLatin1String("clave")) {
        QFile clave(inst.Carpeta() + QStringLiteral("TARVO.key"));
        QVERIFY(clave.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A different key written over the real one.
        clave.write("ZZZZZZZZZ\n");
    } else if (rotura.startsWith(QLatin1String("ini "))) {
        QFile ini(inst.Carpeta() + QStringLiteral("TARVO.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QByteArray contenido = ini.readAll();
        ini.close();
        if (rotura == QLatin1String("ini vacio"))
            contenido.clear();
        else if (rotura == QLatin1String("ini basura"))
            contenido = Basura(4096);
        else
            contenido.replace("BASDG=TARVO\r\n", "");
        QVERIFY(Escribir(ini.fileName(), contenido));
    } else if (rotura == QLatin1String("contrasena")) {
        QFile ini(inst.Carpeta() + QStringLiteral("TARVO.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QByteArray contenido = ini.readAll();
        ini.close();
        // The index just after BASPWD=, 7 being the length of that text.
        const qsizetype inicio = contenido.indexOf("BASPWD=") + 7;
        // Flips the first password character between a and b so it always differs: an a becomes b,
        // anything else becomes a.
        contenido[inicio] = contenido[inicio] == 'a' ? 'b' : 'a';
        QVERIFY(Escribir(ini.fileName(), contenido));
    } else if (rotura == QLatin1String("sin CONFIGURA")) {
        QVERIFY(inst.Ejecutar("DROP TABLE CONFIGURA"));
    } else if (rotura == QLatin1String("db configura")) {
        // CONFIGURA's own page (its root page), holding the user's row, overwritten inside.
        QVERIFY(Idioma_Del_Usuario(inst, QStringLiteral("C")));
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        QVERIFY(ado.ConectaADO(conexion, inst.Trabajo().toStdString(), CONTRASENA));
        QVERIFY(ado.RsADO(filas, conexion, "SELECT rootpage FROM sqlite_master WHERE name = 'CONFIGURA'"));
        const qint64 raiz = filas->Campo(0).Entero();
        QVERIFY(ado.RsADO(filas, conexion, "PRAGMA page_size"));
        const qint64 pagina = filas->Campo(0).Entero();
        // The recordset is released and the connection closed before the file is written behind
        // the engine's back.
        filas.reset();
        ado.DesConectaADO(conexion);
        QVERIFY(Danar_Pagina(inst.Trabajo(), raiz, static_cast<int>(pagina)));
    } else if (rotura.startsWith(QLatin1String("db "))) {
        QFile base(inst.Trabajo());
        QVERIFY(base.open(QIODevice::ReadOnly));
        QByteArray contenido = base.readAll();
        base.close();
        QVERIFY(QFile::remove(inst.Trabajo()));
        if (rotura == QLatin1String("db truncada"))
            QVERIFY(Escribir(inst.Trabajo(), contenido.left(contenido.size() / 2 + 100)));
        else if (rotura == QLatin1String("db vacia"))
            QVERIFY(Escribir(inst.Trabajo(), {}));
        else if (rotura == QLatin1String("db basura"))
            QVERIFY(Escribir(inst.Trabajo(), Basura(contenido.size())));
        else if (rotura == QLatin1String("db sin cifrar"))
            QVERIFY(CopiarSinCifrar(inst.Trabajo()));
        else if (rotura == QLatin1String("db primera"))
            QVERIFY(Escribir(inst.Trabajo(), contenido.left(300) + QByteArray(64, '\x5a') + contenido.mid(364)));
        else
            QVERIFY(QDir().mkdir(inst.Trabajo()));
    }
    // Taken after the damage, so the end can check that the failed start changed nothing, not even
    // a missing file or a folder.
    const auto antes = Contenido(inst.Trabajo());

    RegistroAvisos avisos;
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        // Cargar must fail, leaving no list and no database objects.
        QVERIFY(!ventana.Cargar(inst.Programa()));
        QCOMPARE(ventana.Lista(), nullptr);
        QVERIFY(!goAdo && !goDatos);
    }
    // Exactly one message: a notice with only an Aceptar button and a title.
    QCOMPARE(mensaje.Llamadas().size(), 1);
    const auto& llamada = mensaje.Llamadas().first();
    enMensaje.replace(QLatin1Char('@'), QFileInfo(inst.Programa()).absolutePath());
    QVERIFY2(llamada.mensaje.contains(enMensaje), qPrintable(llamada.mensaje));
    QCOMPARE(llamada.tipo, MessageDialog::AVISO);
    QCOMPARE(llamada.botones, MessageDialog::ACEPTAR);
    QVERIFY(!llamada.titulo.isEmpty());
    // Nothing else reached the user, and nothing of the password.
    QVERIFY(avisos.Avisos().empty());
    QVERIFY(!llamada.mensaje.contains(QString::fromStdString(CONTRASENA)));
    // Nor any text of the engine.
    for (const QString& motor : TextosDelMotor())
        QVERIFY2(!llamada.mensaje.contains(motor, Qt::CaseInsensitive), qPrintable(llamada.mensaje));
    // A working database that does not open or read is said once, before
    // the user's language is known in both languages, with what to do: the
    // daily copies and how to put one back.
    if (enMensaje == QLatin1String("datos/TARVO.db") && rotura != QLatin1String("db")) {
        QVERIFY2(llamada.mensaje.contains(inst.Carpeta() + QStringLiteral("datos/TARVO.db")), qPrintable(llamada.mensaje));
        QVERIFY2(llamada.mensaje.contains(inst.Carpeta() + QStringLiteral("datos/copias")), qPrintable(llamada.mensaje));
        QVERIFY2(llamada.mensaje.contains(QStringLiteral("tarvo-setup --restaurar")), qPrintable(llamada.mensaje));
        QVERIFY2(llamada.mensaje.contains(QStringLiteral("Pida al administrador")), qPrintable(llamada.mensaje));
        QVERIFY2(llamada.mensaje.contains(QStringLiteral("Eskatu administratzaileari")), qPrintable(llamada.mensaje));
    }
    // No database was made where one was missing, and a broken one is as it was.
    if (rotura == QLatin1String("db"))
        QVERIFY(!QFile::exists(inst.Trabajo()));
    // The file, its absence or the folder is exactly as it was before the start.
    QCOMPARE(Contenido(inst.Trabajo()), antes);
}

// A working database that cannot be written is said at start, naming its
// folder, and the program goes on: the list can still be read.
namespace {

// The locale variables set for one test, put back as they were after it.
class LocaleDePrueba {
public:
    // All three variables are saved and then unset, so an inherited LC_MESSAGES or LANG cannot
    // decide the language; an empty argument leaves its variable unset.
    LocaleDePrueba(const QString& lcAll, const QString& lang)
    {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // habia tells a variable set to an empty value from one not set at all, so the
            // destructor puts back exactly that state.
            antes_.append({variable, qEnvironmentVariableIsSet(variable), qgetenv(variable)});
            qunsetenv(variable);
        }
        if (!lcAll.isEmpty())
            qputenv("LC_ALL", lcAll.toUtf8());
        if (!lang.isEmpty())
            qputenv("LANG", lang.toUtf8());
    }
    ~LocaleDePrueba()
    {
        for (const Variable& v : antes_)
            v.habia ? qputenv(v.nombre, v.valor) : qunsetenv(v.nombre);
        // The program's language is also set back to 1, because a failed start may have switched
        // it to the system's.
        Establecer_Idioma(1);
    }

private:
    struct Variable {
        const char* nombre;
        bool habia;
        QByteArray valor;
    };
    QList<Variable> antes_;
};

// Breaks an installation as arranqueEnElIdiomaDelSistema asks.
bool Romper(const InstalacionMdi& inst, const QString& rotura)
{
    if (rotura == QLatin1String("ini"))
        return QFile::remove(inst.Carpeta() + QStringLiteral("TARVO.ini"));
    if (rotura == QLatin1String("db"))
        return QFile::remove(inst.Trabajo());
    // Anything other than ini or db removes the workgroup file; mdw is the only other value the
    // rows use.
    return QFile::remove(inst.Carpeta() + QStringLiteral("datos/System.mdw"));
}

}  // namespace

// Before the user's language is known (the installation cannot be read, so
// there is no stored choice) the program speaks the system's: Basque for a
// locale of eu, Spanish for any other; the box's title and buttons too.
void TstMDITARVO::arranqueEnElIdiomaDelSistema_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("rotura");  // ini: no configuration file; db: no working database; mdw: no workgroup file
    QTest::addColumn<QString>("empieza");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("idioma");
    const QString es = QStringLiteral("ZELTIRA 2005 - DATOS GENERALES");
    const QString eu = QStringLiteral("ZELTIRA 2005 - DATU OROKORRAK");
    const QString sinIni = QStringLiteral("No se encuentra el fichero de configuración:\n");
    const QString sinIniEu = QStringLiteral("Ez da aurkitzen konfigurazio-fitxategia:\n");
    // The columns are LC_ALL, LANG, what to break, how the message starts, the box's title and the
    // language code handed to the box.
    QTest::newRow("C") << "C" << "" << "ini" << sinIni << es << "C";
    QTest::newRow("Spanish") << "es_ES.UTF-8" << "" << "ini" << sinIni << es << "C";
    QTest::newRow("French") << "fr_FR.UTF-8" << "" << "ini" << sinIni << es << "C";
    QTest::newRow("Basque") << "eu_ES.UTF-8" << "" << "ini" << sinIniEu << eu << "E";
    QTest::newRow("Basque by LANG") << "" << "eu_ES.UTF-8" << "ini" << sinIniEu << eu << "E";
    // When both variables are set, LC_ALL decides.
    QTest::newRow("LC_ALL before LANG") << "es_ES.UTF-8" << "eu_ES.UTF-8" << "ini" << sinIni << es << "C";
    QTest::newRow("Basque, no working database") << "eu_ES.UTF-8" << "" << "db"
                                                 << "Ez da aurkitzen datu-basea:\n" << eu << "E";
    // A bare eu, with no territory or encoding, is enough for Basque.
    QTest::newRow("Basque, no workgroup file") << "eu" << "" << "mdw"
                                               << "Ez da aurkitzen instalazioaren lan-taldeko fitxategia:\n" << eu << "E";
    QTest::newRow("Spanish, no workgroup file") << "C" << "" << "mdw"
                                                << "No se encuentra el fichero de grupo de trabajo de la instalación:\n"
                                                << es << "C";
}

void TstMDITARVO::arranqueEnElIdiomaDelSistema()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lang);
    QFETCH(QString, rotura);
    QFETCH(QString, empieza);
    QFETCH(QString, titulo);
    QFETCH(QString, idioma);
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    QVERIFY(Romper(inst, rotura));
    // The locale is set after breaking the installation and before Cargar, and put back when the
    // test returns.
    const LocaleDePrueba locale(lcAll, lang);
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(!ventana.Cargar(inst.Programa()));
    }
    QCOMPARE(mensaje.Llamadas().size(), 1);
    const auto& llamada = mensaje.Llamadas().first();
    QVERIFY2(llamada.mensaje.startsWith(empieza), qPrintable(llamada.mensaje));
    QCOMPARE(llamada.titulo, titulo);
    // idioma is the code the box is told to speak in, C or E.
    QCOMPARE(llamada.idioma, idioma);
}

// Started where there is no installation, the program's own box shows the
// folder and the command that makes an installation each whole on a line of
// its own: the box's text is as wide as either, so neither is wrapped.
void TstMDITARVO::sinInstalacionOrdenEntera_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::newRow("Spanish") << "C";
    QTest::newRow("Basque") << "eu_ES.UTF-8";
}

void TstMDITARVO::sinInstalacionOrdenEntera()
{
    QFETCH(QString, lcAll);
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    QVERIFY(Romper(inst, QStringLiteral("ini")));
    const LocaleDePrueba locale(lcAll, {});
    const QString carpeta = QFileInfo(inst.Programa()).absolutePath();
    const QString orden = QStringLiteral("sudo ./tarvo-setup --ask-password --empty --group tarvo .");
    QStringList lineas;
    int anchoTexto = 0;
    QFont fuente;
    // Polls every 10 ms until the program's real box is shown, then reads its label's lines, the
    // width it has for text and its font, and rejects the box so that Cargar can return.
    std::function<void()> mirar = [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible()) {
            QTimer::singleShot(10, mirar);
            return;
        }
        // qt_msgbox_label is the object name Qt gives to the text label inside a QMessageBox.
        if (auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            lineas = etiqueta->text().split(QLatin1Char('\n'));
            anchoTexto = etiqueta->contentsRect().width();
            fuente = etiqueta->font();
            QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
        }
        caja->reject();
    };
    QTimer::singleShot(0, mirar);
    // A real CuadroMensaje rather than a recorder, since the layout of the real box is what gets
    // measured.
    CuadroMensaje cuadro;
    {
        MDITARVO ventana;
        QVERIFY(!ventana.Cargar(inst.Programa(), &cuadro));
    }
    // A width of 0 means the label was never found.
    QVERIFY(anchoTexto > 0);
    QVERIFY2(lineas.contains(QStringLiteral("cd ") + carpeta), qPrintable(lineas.join(QLatin1Char('\n'))));
    QCOMPARE(lineas.last(), orden);
    const QFontMetrics medida(fuente);
    // Each of the two lines must fit the label's content width in its own font; a label 520 pixels
    // wide would fail a line measuring 540, and the failure message prints both numbers.
    for (const QString& linea : {QStringLiteral("cd ") + carpeta, orden})
        QVERIFY2(medida.horizontalAdvance(linea) <= anchoTexto,
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(linea).arg(medida.horizontalAdvance(linea)).arg(anchoTexto)));
}

void TstMDITARVO::baseDeSoloLectura_data()
{
    QTest::addColumn<QString>("soloLectura");
    QTest::addColumn<QString>("idioma");   // the user's
    QTest::addColumn<QString>("mensaje");  // how the notice begins
    // What is made read-only, relative to the installation folder; then the user's language and
    // how the notice begins.
    QTest::newRow("read-only data folder") << QStringLiteral("datos") << "C" << "No se puede escribir";
    QTest::newRow("read-only database file") << QStringLiteral("datos/TARVO.db") << "C" << "No se puede escribir";
    QTest::newRow("read-only data folder, in Basque") << QStringLiteral("datos") << "E" << "Ezin da datu-basean idatzi";
}

void TstMDITARVO::baseDeSoloLectura()
{
    QFETCH(QString, soloLectura);
    QFETCH(QString, idioma);
    QFETCH(QString, mensaje);
    InstalacionPrueba inst;
    QVERIFY(inst.Valida());
    {
        // From here the test may run as nobody, who owns the installation, so the permission bits
        // below do stop writes.
        UsuarioSinPrivilegios usuario(inst.Carpeta());
        QVERIFY(usuario.Valido());
        // Said once the user's language is known, in it.
        QVERIFY(Idioma_Del_Usuario(inst, idioma));
        const QString ruta = inst.Carpeta() + soloLectura;
        // A folder keeps read and search for owner and others but loses write; a file keeps only
        // read.
        QVERIFY(QFile::setPermissions(ruta, QFileInfo(ruta).isDir()
                                                 ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                 : QFile::ReadOwner | QFile::ReadOther));
        RegistroAvisos avisos;
        MensajeGrabado grabado;
        {
            MDITARVO ventana;
            // The start still succeeds, with a list and the database objects: a database that
            // cannot be written brings a notice, not a stop.
            QVERIFY(ventana.Cargar(inst.Programa()));
            QVERIFY(ventana.Lista());
            QVERIFY(goAdo && goDatos);
        }
        // Write comes back for the owner before the guard returns to root, while the process is
        // still the owner.
        QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(grabado.Llamadas().size(), 1);
        const auto& aviso = grabado.Llamadas().first();
        QVERIFY2(aviso.mensaje.startsWith(mensaje), qPrintable(aviso.mensaje));
        QVERIFY2(aviso.mensaje.contains(inst.Carpeta() + QStringLiteral("datos/")), qPrintable(aviso.mensaje));
        // The title is catalogue text 10001 for Spanish and 20001 for Basque.
        QCOMPARE(aviso.titulo, TextoCatalogo((idioma == QLatin1String("C") ? 10000 : 20000) + 1));
        QVERIFY(avisos.Avisos().empty());
    }
    // With the folder writable again, nothing is said.
    MensajeGrabado grabado;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
    }
    QVERIFY(grabado.Llamadas().isEmpty());
}

// A working database an earlier release made, without a column of this one:
// said once at start, naming it and the update; after the update, nothing.
void TstMDITARVO::baseDeUnaVersionAnterior()
{
    InstalacionPrueba inst;
    QVERIFY(inst.Valida());
    // Recreated with only these six columns and this key, so the start finds the table short of
    // the current schema.
    QVERIFY(inst.Ejecutar("DROP TABLE TBBSREPR"));
    QVERIFY(inst.Ejecutar("CREATE TABLE TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                          "PRIMARY KEY (REPRNIF, REPRDISCRI, REPRDNI))"));
    {
        MensajeGrabado grabado;
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
        QVERIFY(ventana.Lista());
        QCOMPARE(grabado.Llamadas().size(), 1);
        const QString mensaje = grabado.Llamadas().first().mensaje;
        QVERIFY2(mensaje.contains(inst.Trabajo()), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(QStringLiteral("tarvo-setup --update")), qPrintable(mensaje));
    }
    // CompletarEsquema brings the table up to the current schema with the installation's password;
    // after that, a start must show nothing.
    const ResultadoEsquema hecho = CompletarEsquema(TipoBase::Trabajo, inst.Trabajo().toStdString(), inst.Contrasena());
    QVERIFY2(hecho.hecho, hecho.error.c_str());
    MensajeGrabado grabado;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
    }
    QVERIFY(grabado.Llamadas().isEmpty());
}

// The first start of the day copies the working database into
// datos/copias/; the copy opens with the installation's password, as the
// program opens a database, and holds its rows. A second start makes none.
void TstMDITARVO::copiaAlArrancar()
{
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    // A row for ane, so that the copy can be shown to hold the data as it was at the start.
    QVERIFY(inst.Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('ane', 'E', 1)"));
    // The copy's name carries today's date in yyyyMMdd form.
    const QString copia = inst.Carpeta() + QStringLiteral("datos/copias/TARVO-")
                          + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".db");
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa(), &mensaje));
        // Esperar_Copia waits for the copy begun by Cargar before the window is destroyed.
        ventana.Esperar_Copia();
    }
    QVERIFY(mensaje.Llamadas().isEmpty());
    QVERIFY(QFileInfo(copia).isFile());
    const QDateTime hecha = QFileInfo(copia).lastModified();
    QTemporaryDir aparte;
    // The copy is opened away from the installation, beside an empty file named as the workgroup
    // file, as in an installation's data folder.
    QVERIFY(QFile::copy(copia, aparte.filePath(QStringLiteral("TARVO.db"))));
    QFile mdw(aparte.filePath(QString::fromLatin1(clsAdo05::FICHERO_GRUPO_TRABAJO)));
    QVERIFY(mdw.open(QIODevice::WriteOnly));
    mdw.close();
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    // Opening with CONTRASENA and finding ane's row shows that the copy opens with the
    // installation's password and holds its rows.
    QVERIFY(ado.ConectaADO(conexion, aparte.filePath(QStringLiteral("TARVO.db")).toStdString(), CONTRASENA));
    QVERIFY(ado.RsADO(filas, conexion, "SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = 'ane'"));
    QCOMPARE(filas->RecordCount(), 1L);
    filas->Close();
    ado.DesConectaADO(conexion);

    // CONFIGURA is emptied so that a second copy today would differ; the unchanged time of the
    // copy and the single file in copias show that none was made.
    QVERIFY(inst.Ejecutar("DELETE FROM CONFIGURA"));
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa(), &mensaje));
        ventana.Esperar_Copia();
    }
    QVERIFY(mensaje.Llamadas().isEmpty());
    QCOMPARE(QFileInfo(copia).lastModified(), hecha);
    QCOMPARE(QDir(inst.Carpeta() + QStringLiteral("datos/copias")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(copia).fileName()});
}

// A copy that cannot be made is said once, in the user's language, naming
// the folder; the program goes on.
void TstMDITARVO::copiaFallida_data()
{
    QTest::addColumn<bool>("soloLectura");  // else copias/ is a file
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("copias/ is a file") << false << "C" << "No se ha podido hacer la copia de hoy";
    QTest::newRow("copias/ is a file, in Basque") << false << "E" << "Ezin izan da datu-basearen gaurko kopia egin";
    QTest::newRow("read-only copias/") << true << "C" << "No se ha podido hacer la copia de hoy";
}

void TstMDITARVO::copiaFallida()
{
    QFETCH(bool, soloLectura);
    QFETCH(QString, idioma);
    QFETCH(QString, mensaje);
    InstalacionPrueba inst;
    QVERIFY(inst.Valida());
    const QString copias = inst.Carpeta() + QStringLiteral("datos/copias");
    // soloLectura: copias is a folder made read-only further on; otherwise an empty plain file
    // takes its name, so no folder can be made there.
    if (soloLectura) {
        QVERIFY(QDir().mkdir(copias));
    } else {
        QFile fichero(copias);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
    }
    // The guard comes after copias exists, so copias too passes to the user the program will run
    // as.
    UsuarioSinPrivilegios usuario(inst.Carpeta());
    QVERIFY(usuario.Valido());
    QVERIFY(Idioma_Del_Usuario(inst, idioma));
    if (soloLectura)
        QVERIFY(QFile::setPermissions(copias, QFile::ReadOwner | QFile::ExeOwner));
    RegistroAvisos avisos;
    MensajeGrabado grabado;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
        QVERIFY(ventana.Lista());
        ventana.Esperar_Copia();
    }
    if (soloLectura)
        QVERIFY(QFile::setPermissions(copias, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(grabado.Llamadas().size(), 1);
    const auto& aviso = grabado.Llamadas().first();
    QVERIFY2(aviso.mensaje.startsWith(mensaje), qPrintable(aviso.mensaje));
    QVERIFY2(aviso.mensaje.contains(copias), qPrintable(aviso.mensaje));
    QCOMPARE(aviso.titulo, TextoCatalogo((idioma == QLatin1String("C") ? 10000 : 20000) + 1));
    QVERIFY(avisos.Avisos().empty());
    // The failed copy leaves no hidden .TARVO file in datos.
    QCOMPARE(QDir(inst.Carpeta() + QStringLiteral("datos")).entryList({QStringLiteral(".TARVO*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

// The copy is made beside the user's work; a program that ends meanwhile
// stops it and leaves no part of it behind.
void TstMDITARVO::salirDuranteLaCopia()
{
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    QVERIFY(inst.Ejecutar("CREATE TABLE RELLENO (b)"));
    // 6000 rows of 8000 random bytes, about 48 MB, so the copy is still running when the window
    // goes.
    QVERIFY(inst.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                          "INSERT INTO RELLENO SELECT randomblob(8000) FROM n"));
    const QString copias = inst.Carpeta() + QStringLiteral("datos/copias");
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        // No Esperar_Copia: the window is destroyed right after Cargar, while the copy runs.
        QVERIFY(ventana.Cargar(inst.Programa(), &mensaje));
    }
    QVERIFY(mensaje.Llamadas().isEmpty());
    const QStringList quedan = QDir(copias).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Either no copy at all or today's complete one; any other name would be a leftover of the
    // interrupted copy.
    QVERIFY2(quedan.isEmpty()
                 || quedan == QStringList{QStringLiteral("TARVO-")
                                          + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                          + QStringLiteral(".db")},
             qPrintable(quedan.join(QLatin1Char(' '))));
}

// A working database with a damaged page, or whose index disagrees with its
// table, starts (the list does not read those pages), but gives no copy:
// that is said once, in the user's language, naming the database, the
// copies' folder and tarvo-setup --restaurar; the seven good copies kept
// stay as they were.
void TstMDITARVO::copiaDeBaseDanada_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("mensaje");
    const std::pair<const char*, const char*> danos[] = {{"tabla", "a page in the middle of a table"},
                                                         {"indice", "a page of an index"},
                                                         {"ultima", "the last page"},
                                                         {"descuadre", "an index that disagrees with its table"}};
    // Each kind of damage gives a Spanish and a Basque row, eight rows in all.
    for (const auto& [dano, nombre] : danos) {
        QTest::addRow("%s", nombre) << dano << "C" << "La base de datos está dañada";
        QTest::addRow("%s, in Basque", nombre) << dano << "E" << "Datu-basea hondatuta dago";
    }
}

void TstMDITARVO::copiaDeBaseDanada()
{
    QFETCH(QString, dano);
    QFETCH(QString, idioma);
    QFETCH(QString, mensaje);
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    QVERIFY(Idioma_Del_Usuario(inst, idioma));
    PaginasRelleno paginas;
    // Crear_Relleno adds filler to the database and fills paginas, which Danar takes afterwards to
    // damage the chosen place.
    QVERIFY(Crear_Relleno(inst.Trabajo(), CONTRASENA, paginas));
    const QString carpetaCopias = inst.Carpeta() + QStringLiteral("datos/copias");
    // One good copy for each day label, as many as the copies kept, all made before the damage.
    for (int dia = 1; dia <= copias::CONSERVADAS; ++dia)
        QVERIFY(CopiaDiaria(inst.Trabajo().toStdString(), CONTRASENA, "2026010" + std::to_string(dia)).estado
                == ResultadoCopia::Hecha);
    // A record of the copies folder now, to compare with after the start.
    const auto guardadas = Fotografia(carpetaCopias);
    QVERIFY(Danar(inst.Trabajo(), CONTRASENA, dano, paginas));
    MensajeGrabado grabado;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(inst.Programa()));
        QVERIFY(ventana.Lista());
        ventana.Esperar_Copia();
    }
    QCOMPARE(grabado.Llamadas().size(), 1);
    const auto& aviso = grabado.Llamadas().first();
    QVERIFY2(aviso.mensaje.startsWith(mensaje), qPrintable(aviso.mensaje));
    for (const QString& nombrado : {inst.Trabajo(), carpetaCopias, QStringLiteral("tarvo-setup --restaurar")})
        QVERIFY2(aviso.mensaje.contains(nombrado), qPrintable(aviso.mensaje));
    QCOMPARE(aviso.titulo, TextoCatalogo((idioma == QLatin1String("C") ? 10000 : 20000) + 1));
    // The damaged database replaced no kept copy and added none.
    QCOMPARE(Fotografia(carpetaCopias), guardadas);
}

// A copy of an installation folder still names the original's database
// folder: said once at start, and the start goes on. The original says
// nothing.
void TstMDITARVO::copiaDeOtraInstalacion()
{
    InstalacionMdi original;
    QVERIFY(original.Valida());
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("copia"));
    // Copiar_Carpeta duplicates program, configuration and data under copia, configuration file
    // included.
    QVERIFY(Copiar_Carpeta(original.Carpeta(), copia));
    RegistroAvisos avisos;
    {
        MensajeGrabado mensaje;
        {
            MDITARVO ventana;
            QVERIFY(ventana.Cargar(copia + QStringLiteral("/TARVO"), &mensaje));
            QVERIFY(ventana.Lista());
        }
        // The text is checked word for word: %1 becomes the original's folder, which already ends
        // in a slash, and %2 the copy's folder.
        QCOMPARE(mensaje.Mensajes(),
                 QStringList{QStringLiteral("Las bases de datos de esta instalación están fuera de su carpeta:\n%1datos/\n\n"
                                            "El fichero de configuración %2/TARVO.ini (clave UBICA) las busca fuera de la "
                                            "carpeta del programa, %2. Si esta instalación es una copia de otra, lo que se "
                                            "haga en ella cambiará las bases de datos de aquella.")
                                 .arg(original.Carpeta(), copia)});
        QCOMPARE(mensaje.Llamadas().first().tipo, MessageDialog::AVISO);
    }
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(original.Programa(), &mensaje));
    }
    // The original, whose data lies in its own folder, says nothing.
    QVERIFY(mensaje.Llamadas().isEmpty());
    QVERIFY(avisos.Avisos().empty());
}

// A data folder whose disk is full is said at start as such, not as a
// matter of permissions, and a save that meets it says so in the user's
// language, naming the file and its folder, with no text of the engine.
void TstMDITARVO::discoLleno_data()
{
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("alArrancar");
    QTest::addColumn<QString>("alGrabar");
    QTest::addColumn<QString>("permisos");  // what the permissions notice says, which must not show
    // Each row holds the language, the words of the start notice, the words of the failed save,
    // and a word of the permissions notice that must not appear.
    QTest::newRow("Spanish") << "C" << "No queda espacio en el disco de la carpeta"
                             << "No se ha podido guardar en la base de datos" << "permisos";
    QTest::newRow("Basque") << "E" << "Ez dago lekurik" << "Ezin izan da datu-basean gorde" << "baimenak";
}

void TstMDITARVO::discoLleno()
{
    QFETCH(QString, idioma);
    QFETCH(QString, alArrancar);
    QFETCH(QString, alGrabar);
    QFETCH(QString, permisos);
    InstalacionPrueba inst;
    QVERIFY(inst.Valida());
    QVERIFY(Idioma_Del_Usuario(inst, idioma));
    // The data folder on a disk of its own, just large enough for its files, then filled.
    const QString datos = inst.Carpeta() + QStringLiteral("datos");
    // The data files are kept aside because mounting a small disk on datos hides what the folder
    // held; they are copied back onto it.
    QTemporaryDir aparte;
    QVERIFY(Copiar_Carpeta(datos, aparte.path() + QStringLiteral("/datos")));
    // Room for each file, in whole kilobytes plus 8 each, on top of 256: two files of 100000 and
    // 20000 bytes give 256 + 105 + 27 = 388.
    qint64 kilobytes = 256;
    for (const QFileInfo& fichero : QDir(datos).entryInfoList(QDir::Files))
        kilobytes += fichero.size() / 1024 + 8;
    DiscoPequeno disco(datos, kilobytes);
    if (!disco.Valido())
        QSKIP("a small file system cannot be mounted here (root only)");
    for (const QFileInfo& fichero : QDir(aparte.path() + QStringLiteral("/datos")).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(fichero.absoluteFilePath(), datos + QLatin1Char('/') + fichero.fileName()));
    // Llenar takes the space left, so that the next write meets a full disk.
    QVERIFY(disco.Llenar());

    RegistroAvisos avisos;
    MensajeGrabado grabado;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    // The start finishes its copy attempt before the messages are counted.
    ventana.Esperar_Copia();
    QCOMPARE(grabado.Llamadas().size(), 1);
    const QString aviso = grabado.Llamadas().first().mensaje;
    QVERIFY2(aviso.contains(alArrancar), qPrintable(aviso));
    QVERIFY2(aviso.contains(inst.Trabajo()), qPrintable(aviso));
    QVERIFY2(aviso.contains(datos), qPrintable(aviso));
    QVERIFY2(!aviso.contains(permisos), qPrintable(aviso));
    QCOMPARE(grabado.Llamadas().first().titulo, TextoCatalogo((idioma == QLatin1String("C") ? 10000 : 20000) + 1));
    QVERIFY(avisos.Avisos().empty());

    // A cleared record with a new key; saving it meets the full disk and must fail.
    T_clsDG entidad;
    goDatos->Limpia_Datos_Entidad(entidad);
    entidad.DAGEFJ = "B";
    entidad.DAGENIF = " B0000001";
    entidad.DAGEDISCRI = "ZA";
    entidad.DAGERAZSOCIAL = "ENTIDAD LLENA";
    QVERIFY(!goDatos->Grabar_Datos_Entidad(entidad.DAGENIF, entidad.DAGEDISCRI, inst.Trabajo().toStdString(), entidad,
                                           inst.Contrasena()));
    // Exactly one library notice, titled TARVOLIB, starting with the save failure words and naming
    // the database and its folder.
    QCOMPARE(avisos.Avisos().size(), size_t(1));
    const QString fallo = QString::fromStdString(avisos.Avisos()[0].mensaje);
    QCOMPARE(avisos.Avisos()[0].titulo, std::string("TARVOLIB"));
    QVERIFY2(fallo.startsWith(alGrabar), qPrintable(fallo));
    QVERIFY2(fallo.contains(inst.Trabajo()), qPrintable(fallo));
    QVERIFY2(fallo.contains(datos), qPrintable(fallo));
    for (const QString& motor : TextosDelMotor()) {
        QVERIFY2(!aviso.contains(motor, Qt::CaseInsensitive), qPrintable(aviso));
        QVERIFY2(!fallo.contains(motor, Qt::CaseInsensitive), qPrintable(fallo));
    }
}

// Once the program runs, a failure of the engine met by a screen is said in
// the user's language, naming the file, and with what to do; the engine's
// text never shows.
void TstMDITARVO::fallosEnElIdioma_data()
{
    QTest::addColumn<QString>("rotura");
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("empieza");
    QTest::addColumn<bool>("copias");  // names the daily copies and how to put one back
    QTest::newRow("a damaged page") << "pagina" << "C" << "La base de datos está dañada" << true;
    QTest::newRow("a damaged page, Basque") << "pagina" << "E" << "Datu-basea hondatuta dago" << true;
    QTest::newRow("a table missing") << "tabla" << "C" << "A la base de datos le falta una tabla" << true;
    QTest::newRow("a table missing, Basque") << "tabla" << "E" << "Datu-baseari taula edo zutabe bat falta" << true;
}

void TstMDITARVO::fallosEnElIdioma()
{
    QFETCH(QString, rotura);
    QFETCH(QString, idioma);
    QFETCH(QString, empieza);
    QFETCH(bool, copias);
    InstalacionMdi inst;
    QVERIFY(inst.Valida());
    QVERIFY(Idioma_Del_Usuario(inst, idioma));
    EntidadPrueba entidad;
    std::string error;
    // An entity row is written first, so the later read has a row on the page that is then
    // damaged.
    QVERIFY2(Escribir_Entidad(inst.Trabajo().toStdString(), CONTRASENA, entidad, error), error.c_str());
    MensajeGrabado grabado;
    MDITARVO ventana;
    QVERIFY(ventana.Cargar(inst.Programa()));
    ventana.Esperar_Copia();
    // The start itself says nothing; the failure must come from the read afterwards.
    QVERIFY(grabado.Llamadas().isEmpty());

    if (rotura == QLatin1String("tabla")) {
        QVERIFY(inst.Ejecutar("DROP TABLE TBBSDAGE"));
    } else {
        // The general data table's own page, holding the entity's row, overwritten inside.
        clsAdo05 ado;
        ConexionADO conexion;
        RecordsetADO filas;
        QVERIFY(ado.ConectaADO(conexion, inst.Trabajo().toStdString(), CONTRASENA));
        QVERIFY(ado.RsADO(filas, conexion, "SELECT rootpage FROM sqlite_master WHERE name = 'TBBSDAGE'"));
        const qint64 raiz = filas->Campo(0).Entero();
        filas.reset();
        ado.DesConectaADO(conexion);
        QFile base(inst.Trabajo());
        QVERIFY(base.open(QIODevice::ReadWrite));
        // Page numbers start at 1, so page raiz begins at (raiz - 1) * 4096 with pages of 4096
        // bytes, and the 64 bytes land mid-page: a root page of 3 gets bytes 10240 to 10303.
        QVERIFY(base.seek((raiz - 1) * 4096 + 2048));
        QCOMPARE(base.write(QByteArray(64, '\x5a')), qint64(64));
    }
    RegistroAvisos avisos;
    T_clsDG leida;
    // The read's own result is not checked; what matters is the notice it raises.
    goDatos->Recuperar_Datos_Entidad(entidad.nif, entidad.discri, inst.Trabajo().toStdString(), leida, CONTRASENA);
    QVERIFY(!avisos.Avisos().empty());
    const QString aviso = QString::fromStdString(avisos.Avisos()[0].mensaje);
    QCOMPARE(avisos.Avisos()[0].titulo, std::string("TARVOLIB"));
    QVERIFY2(aviso.startsWith(empieza), qPrintable(aviso));
    QVERIFY2(aviso.contains(inst.Trabajo()), qPrintable(aviso));
    if (copias) {
        QVERIFY2(aviso.contains(inst.Carpeta() + QStringLiteral("datos/copias")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("tarvo-setup --restaurar")), qPrintable(aviso));
    }
    // Every notice, not only the first, is free of the engine's texts.
    for (const auto& a : avisos.Avisos())
        for (const QString& motor : TextosDelMotor())
            QVERIFY2(!QString::fromStdString(a.mensaje).contains(motor, Qt::CaseInsensitive), a.mensaje.c_str());
}

void TstMDITARVO::convencionMensaje()
{
    // Basque is in force, and the dialog hands back C.
    giIdioma = 2;
    MensajeIdioma dialogo;
    goMensaje = &dialogo;
    gsIdioma = QStringLiteral("E");
    dialogo.devuelto = QStringLiteral("C");
    // The dialog received E, the title and text came out in Basque with x.db appended to the text,
    // and gsIdioma took the code handed back.
    QCOMPARE(Mensaje(6003, 5044, MessageDialog::PREGUNTA, MessageDialog::SI_NO, QStringLiteral("x.db")),
             MessageDialog::SI);
    QCOMPARE(dialogo.recibido, QStringLiteral("E"));
    QCOMPARE(dialogo.titulo, QStringLiteral("Ezabatu erakundea."));
    QCOMPARE(dialogo.mensaje, QStringLiteral("Errorea gertatu da eragiketa egitean:x.db"));
    QCOMPARE(gsIdioma, QStringLiteral("C"));
    // Cut to one character; a blank when nothing comes back.
    dialogo.devuelto = QStringLiteral("EU");
    // EU is cut to E.
    Mensaje(6003, 5003, MessageDialog::PREGUNTA, MessageDialog::SI_NO);
    QCOMPARE(gsIdioma, QStringLiteral("E"));
    dialogo.devuelto.clear();
    Mensaje(6003, 5003, MessageDialog::PREGUNTA, MessageDialog::SI_NO);
    // An empty code leaves a single space.
    QCOMPARE(gsIdioma, QStringLiteral(" "));
    goMensaje = nullptr;
    // With no dialog at all, Mensaje answers 0.
    QCOMPARE(Mensaje(6003, 5003, MessageDialog::PREGUNTA, MessageDialog::SI_NO), qint16(0));
}

void TstMDITARVO::avisosDeLaLibreria_data()
{
    QTest::addColumn<bool>("critico");
    QTest::addColumn<int>("icono");
    QTest::newRow("critical") << true << int(QMessageBox::Critical);
    QTest::newRow("plain") << false << int(QMessageBox::NoIcon);
}

void TstMDITARVO::avisosDeLaLibreria()
{
    QFETCH(bool, critico);
    QFETCH(int, icono);
    // Library notices are routed to a QMessageBox; the timer reads the box once it is the modal
    // widget and presses Ok.
    Encaminar_Avisos_Libreria();
    QString titulo, texto;
    int iconoVisto = -1;
    QMessageBox::StandardButtons botones;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(caja);
        titulo = caja->windowTitle();
        texto = caja->text();
        iconoVisto = caja->icon();
        botones = caja->standardButtons();
        caja->button(QMessageBox::Ok)->click();
    });
    // In these rows Critico gives the critical icon and Simple none, and in both the box has only
    // Ok and the title TARVOLIB.
    Notificar("1 - fallo", critico ? TipoAviso::Critico : TipoAviso::Simple);
    // An empty notifier is set once the box has been answered.
    EstablecerNotificador({});
    QCOMPARE(titulo, QStringLiteral("TARVOLIB"));
    QCOMPARE(texto, QStringLiteral("1 - fallo"));
    QCOMPARE(iconoVisto, icono);
    QCOMPARE(botones, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// QTEST_MAIN builds the application the GUI tests need and runs every private slot, with init
// before each one.
QTEST_MAIN(TstMDITARVO)
#include "tst_mditarvo.moc"
