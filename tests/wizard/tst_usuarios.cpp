// Several users on one installation: the data wizard in the real main window
// on a demo installation while another user, a process of its own on the
// same working database, saves, deletes or adds: a save writes only what its
// screen changed and asks before it writes over another user's change, an
// entity deleted meanwhile is not brought back and gets no rows in its lists
// (they would pass to a later entity under the same key), and two accounts
// added at once get two numbers.

#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "ApoyoAsistente.h"
#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat03.h"
#include "wizard/FrmDat04.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDat07.h"
#include "wizard/FrmDax05.h"
#include "wizard/ListaAsistente.h"

namespace {

// Zubialde's key.
const char* const DISCRI = "01";

// The other user: a process that runs `sql` with `valores` in a write
// transaction on the working database and commits after `espera` ms. Returns
// once its write is under way (it holds the write lock until it commits).
std::unique_ptr<QProcess> Otro_Usuario(const EntornoAsistente& e, const std::string& sql,
                                       const std::vector<std::string>& valores, int espera = 0)
{
    auto proceso = std::make_unique<QProcess>();
    QStringList argumentos{QString::fromStdString(e.bases.Trabajo()), QString::fromStdString(e.bases.Contrasena()),
                           QString::number(espera), QString::fromStdString(sql)};
    for (const std::string& valor : valores)
        argumentos << QString::fromStdString(valor);
    proceso->start(QStringLiteral(TST_OTRO_USUARIO), argumentos);
    if (!proceso->waitForStarted() || !proceso->waitForReadyRead(10000)
        || !proceso->readLine().startsWith("listo"))
        qWarning() << "the other user's write did not start:" << proceso->readAllStandardError();
    return proceso;
}

// The other user's write, done and committed.
bool Otro_Usuario_Graba(const EntornoAsistente& e, const std::string& sql, const std::vector<std::string>& valores)
{
    std::unique_ptr<QProcess> proceso = Otro_Usuario(e, sql, valores);
    return proceso->waitForFinished(10000) && proceso->exitStatus() == QProcess::NormalExit
           && proceso->exitCode() == 0;
}

// The step's field `campo` for a form step `paso`.
QLineEdit* Campo(int paso, int campo)
{
    PantallaAsistente* pantalla = Pantalla_Asistente();
    switch (paso) {
    case 2:
        return qobject_cast<FrmDat02*>(pantalla)->Dato(campo);
    case 3:
        return qobject_cast<FrmDat03*>(pantalla)->Dato(campo);
    default:
        return qobject_cast<FrmDat04*>(pantalla)->Dato(campo);
    }
}

// The table a form step saves, and its key columns.
std::string Tabla(int paso) { return paso == 4 ? "TBBSPECO" : "TBBSDAGE"; }
std::string Clave(int paso)
{
    return paso == 4 ? " WHERE PECONIF = ? AND PECODISCRI = ?" : " WHERE DAGENIF = ? AND DAGEDISCRI = ?";
}

}  // namespace

class TstUsuarios : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init() { Iniciar(); }
    void cleanup() { Terminar(); }

    void cambioAjeno_data();
    void cambioAjeno();
    void entidadBorrada_data();
    void entidadBorrada();
    void entidadBorradaAntesDeAbrir_data();
    void entidadBorradaAntesDeAbrir();
    void entidadBorradaAntesDeEntrar();
    void filaDeEntidadBorrada_data();
    void filaDeEntidadBorrada();
    void entregadoDeEntidadBorrada();
    void cuentasALaVez_data();
    void cuentasALaVez();

private:
    // The other user deletes Zubialde from the list.
    bool Borrar_Zubialde() const
    {
        return Otro_Usuario_Graba(*e_, "DELETE FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                  {demo::NIF_ZUBIALDE, DISCRI});
    }
    // Zubialde's rows in each table of its lists, "TABLE:count" (none left
    // behind by the deletion, none added since).
    QStringList Filas_Zubialde() const
    {
        QStringList filas;
        for (const char* tabla : {"TBBSREPR", "TBBSCNAE", "TBBSCUBA", "TBBSDOCU", "TBBSPECO"}) {
            const std::string codigo = std::string(tabla).substr(4);
            filas << QString::fromLatin1(tabla) + QLatin1Char(':')
                         + e_->Columna(e_->bases.Trabajo(),
                                       "SELECT count(*) FROM " + std::string(tabla) + " WHERE " + codigo
                                           + "NIF = ? AND " + codigo + "DISCRI = ?",
                                       {demo::NIF_ZUBIALDE, DISCRI})
                               .value(0);
        }
        return filas;
    }
    // Every row of the lists' tables, whoever's.
    QString Listas() const
    {
        return e_->Columna(e_->bases.Trabajo(),
                           "SELECT group_concat(FILA, ' | ') FROM (SELECT FILA FROM ("
                           "SELECT REPRNIF || REPRDISCRI || REPRDNI || ifnull(REPRNOMBRE, '') || ifnull(REPRTIRE, '') "
                           "AS FILA FROM TBBSREPR UNION ALL "
                           "SELECT CNAENIF || CNAEDISCRI || CNAECOD || ifnull(CNAEDESC, '') FROM TBBSCNAE UNION ALL "
                           "SELECT CUBANIF || CUBADISCRI || CUBANCU || CUBACEF || CUBACS || CUBADIGC || CUBANCB "
                           "|| CUBAACT FROM TBBSCUBA) ORDER BY FILA)")
            .value(0);
    }
    // Told once (after the questions asked before), and back on the entity list.
    void Comprobar_Vuelta_A_La_Lista(const QStringList& antes = {}) const
    {
        QCOMPARE(e_->mensajes.Mensajes(), antes + QStringList{Texto(7012)});
        QVERIFY(e_->avisos.Avisos().empty());
        QVERIFY(e_->ListaVisible());
        QVERIFY(!Pantalla_Asistente());
        QCOMPARE(e_->Pantallas(), 0);
        QVERIFY(e_->BarraHabilitada());
    }

    // Zubialde's column in the working database ("<no row>" without one).
    QString Guardado(int paso, const std::string& columna) const
    {
        const QStringList valores = e_->Columna(e_->bases.Trabajo(),
                                                "SELECT " + columna + " FROM " + Tabla(paso) + Clave(paso),
                                                {demo::NIF_ZUBIALDE, DISCRI});
        return valores.value(0, QStringLiteral("<no row>"));
    }
};

// --- A save that meets another user's change --------------------------------

void TstUsuarios::cambioAjeno_data()
{
    QTest::addColumn<int>("paso");
    QTest::addColumn<int>("campo");             // the field this user changes
    QTest::addColumn<QString>("columna");       // and its column
    QTest::addColumn<QString>("columnaAjena");  // the column the other user changed meanwhile
    QTest::addColumn<QString>("valorAjeno");    // to this
    QTest::addColumn<int>("respuesta");         // to the question, when one is asked (0: none expected)
    QTest::addColumn<QString>("guardado");      // what the column holds afterwards
    QTest::addColumn<QString>("guardadoAjeno");  // and the other user's column
    QTest::addColumn<bool>("sigue");            // the step moved on

    // The other user changed another column: the save writes only its own.
    QTest::newRow("otra columna, paso 2")
        << 2 << 0 << "DAGEDOMSOCIAL" << "DAGEDOMFISCAL" << "PLAZA BERRIA 9" << 0 << "CALLE NUEVA 1"
        << "PLAZA BERRIA 9" << true;
    QTest::newRow("otra columna, paso 3")
        << 3 << 4 << "DAGETFNOFISCAL" << "DAGEWEBSOCIAL" << "WWW.ZUBIALDE.EUS" << 0 << "CALLE NUEVA 1"
        << "WWW.ZUBIALDE.EUS" << true;
    QTest::newRow("otra columna, paso 4")
        << 4 << 2 << "PECONOMBRE" << "PECODOM" << "KALEA 5" << 0 << "CALLE NUEVA 1" << "KALEA 5" << true;
    // The same column: asked; yes writes over it.
    QTest::newRow("misma columna, sí")
        << 2 << 0 << "DAGEDOMSOCIAL" << "DAGEDOMSOCIAL" << "PLAZA BERRIA 9" << int(MessageDialog::SI)
        << "CALLE NUEVA 1" << "CALLE NUEVA 1" << true;
    // No keeps the other user's value, shows it, and stays.
    QTest::newRow("misma columna, no")
        << 2 << 0 << "DAGEDOMSOCIAL" << "DAGEDOMSOCIAL" << "PLAZA BERRIA 9" << int(MessageDialog::NO)
        << "PLAZA BERRIA 9" << "PLAZA BERRIA 9" << false;
    QTest::newRow("misma columna, no, paso 4")
        << 4 << 2 << "PECONOMBRE" << "PECONOMBRE" << "IRATI ETXEBERRIA" << int(MessageDialog::NO)
        << "IRATI ETXEBERRIA" << "IRATI ETXEBERRIA" << false;
    // The other user typed what this one types: nothing to ask.
    QTest::newRow("mismo valor")
        << 2 << 0 << "DAGEDOMSOCIAL" << "DAGEDOMSOCIAL" << "CALLE NUEVA 1" << 0 << "CALLE NUEVA 1"
        << "CALLE NUEVA 1" << true;
}

void TstUsuarios::cambioAjeno()
{
    QFETCH(int, paso);
    QFETCH(int, campo);
    QFETCH(QString, columna);
    QFETCH(QString, columnaAjena);
    QFETCH(QString, valorAjeno);
    QFETCH(int, respuesta);
    QFETCH(QString, guardado);
    QFETCH(QString, guardadoAjeno);
    QFETCH(bool, sigue);

    // This user opens the step; the other user saves meanwhile.
    QVERIFY(e_->AbrirPaso<PantallaFormulario>(demo::ZUBIALDE, paso));
    QLineEdit* dato = Campo(paso, campo);
    const QString nombreCampo = paso == 4 ? Texto(562).chopped(1) : Texto(paso == 2 ? 552 : 558).chopped(1);
    QVERIFY(Otro_Usuario_Graba(*e_, "UPDATE " + Tabla(paso) + " SET " + columnaAjena.toStdString() + " = ?"
                                        + Clave(paso),
                               {valorAjeno.toStdString(), demo::NIF_ZUBIALDE, DISCRI}));

    Teclear(dato, QStringLiteral("CALLE NUEVA 1"));
    if (respuesta)
        e_->mensajes.Responder(static_cast<qint16>(respuesta));
    Pulsar(Boton_Siguiente());

    if (respuesta) {
        // Asked once, naming the field and what the other user left in it.
        QCOMPARE(e_->mensajes.Llamadas().size(), 1);
        const MensajeGrabado::Llamada llamada = e_->mensajes.Llamadas().first();
        QCOMPARE(llamada.tipo, MessageDialog::PREGUNTA);
        QCOMPARE(llamada.botones, MessageDialog::SI_NO);
        QCOMPARE(llamada.mensaje, Texto(7011).arg(nombreCampo + QStringLiteral(": «") + valorAjeno + QStringLiteral("»")));
    } else {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
    }
    QVERIFY(e_->avisos.Avisos().empty());
    QCOMPARE(Guardado(paso, columna.toStdString()), guardado);
    QCOMPARE(Guardado(paso, columnaAjena.toStdString()), guardadoAjeno);
    QCOMPARE(Pantalla_Asistente()->Numero_Paso(), sigue ? paso + 1 : paso);
    if (!sigue) {
        // The other user's value shows, and a save now has nothing to ask.
        QCOMPARE(dato->text(), valorAjeno);
        QVERIFY(!Pantalla_Asistente()->Hay_Cambios());
        Pulsar(Boton_Siguiente());
        QCOMPARE(Pantalla_Asistente()->Numero_Paso(), paso + 1);
        QCOMPARE(e_->mensajes.Llamadas().size(), 1);
    }
}

// --- An entity deleted meanwhile --------------------------------------------

namespace {

enum class Salida { Anterior, Siguiente, Principal };

}  // namespace

Q_DECLARE_METATYPE(Salida)

void TstUsuarios::entidadBorrada_data()
{
    QTest::addColumn<int>("paso");
    QTest::addColumn<int>("campo");
    QTest::addColumn<Salida>("salida");
    QTest::newRow("paso 2, siguiente") << 2 << 0 << Salida::Siguiente;
    QTest::newRow("paso 2, anterior") << 2 << 0 << Salida::Anterior;
    QTest::newRow("paso 3, pantalla principal") << 3 << 0 << Salida::Principal;
    QTest::newRow("paso 4, siguiente") << 4 << 2 << Salida::Siguiente;
}

void TstUsuarios::entidadBorrada()
{
    QFETCH(int, paso);
    QFETCH(int, campo);
    QFETCH(Salida, salida);

    QVERIFY(e_->AbrirPaso<PantallaFormulario>(demo::ZUBIALDE, paso));
    Teclear(Campo(paso, campo), QStringLiteral("CALLE NUEVA 1"));
    // The other user deletes the entity from the list (its rows go with it).
    QVERIFY(Otro_Usuario_Graba(*e_, "DELETE FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                               {demo::NIF_ZUBIALDE, DISCRI}));

    QPushButton* boton = salida == Salida::Anterior    ? Boton_Anterior()
                         : salida == Salida::Siguiente ? Boton_Siguiente()
                                                       : Boton_Principal();
    e_->mensajes.Responder(MessageDialog::SI);  // to the unsaved-changes question
    Pulsar(boton);

    // Nothing comes back: no general data, no contact.
    QCOMPARE(Guardado(2, "DAGERAZSOCIAL"), QStringLiteral("<no row>"));
    QCOMPARE(Guardado(4, "PECONOMBRE"), QStringLiteral("<no row>"));
    // The user is told, and is back on the entity list.
    QVERIFY(e_->mensajes.Mensajes().contains(Texto(7012)));
    QVERIFY(e_->ListaVisible());
    QVERIFY(!Pantalla_Asistente());
    QVERIFY(e_->BarraHabilitada());
}

void TstUsuarios::entidadBorradaAntesDeAbrir_data()
{
    QTest::addColumn<int>("paso");
    QTest::newRow("paso 2") << 2;
    QTest::newRow("paso 3") << 3;
    QTest::newRow("paso 4") << 4;
    QTest::newRow("paso 5") << 5;
    QTest::newRow("paso 6") << 6;
    QTest::newRow("paso 7") << 7;
}

void TstUsuarios::entidadBorradaAntesDeAbrir()
{
    // The entity goes while the step before is open: the step that opens next
    // says so and goes back, rather than offering empty fields.
    QFETCH(int, paso);
    QVERIFY(e_->AbrirPaso<PantallaAsistente>(demo::ZUBIALDE, paso - 1));
    QVERIFY(Otro_Usuario_Graba(*e_, "DELETE FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                               {demo::NIF_ZUBIALDE, DISCRI}));
    Pulsar(Boton_Siguiente());
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(7012)});
    QVERIFY(e_->ListaVisible());
    QVERIFY(!Pantalla_Asistente());
    QCOMPARE(Guardado(2, "DAGERAZSOCIAL"), QStringLiteral("<no row>"));
}

void TstUsuarios::entidadBorradaAntesDeEntrar()
{
    // The list still shows the entity another user has deleted: the wizard
    // does not open on it.
    QVERIFY(Borrar_Zubialde());
    QVERIFY(!e_->Abrir(demo::ZUBIALDE));
    Comprobar_Vuelta_A_La_Lista();
    QCOMPARE(Filas_Zubialde(), QStringList({"TBBSREPR:0", "TBBSCNAE:0", "TBBSCUBA:0", "TBBSDOCU:0", "TBBSPECO:0"}));
}

void TstUsuarios::filaDeEntidadBorrada_data()
{
    QTest::addColumn<int>("paso");
    QTest::addColumn<QString>("boton");     // the list's button that opens the dialog
    QTest::addColumn<int>("fila");          // the list's row it acts on (0: adding)
    QTest::addColumn<QStringList>("datos");  // typed into Dato_0, Dato_1... (null: left as it is)
    QTest::addColumn<bool>("cascada");      // the deletion takes the entity's rows with it
    QTest::addColumn<int>("pregunta");      // the delete question, answered yes (0: none)

    const QString nada;
    QTest::newRow("representante, añadir") << 1 << "BotRepr_0" << 0 << QStringList{"12345678", "Z", "ANE ARANA"}
                                           << true << 0;
    QTest::newRow("representante, modificar") << 1 << "BotRepr_1" << 1 << QStringList{nada, nada, "ANE ARANA"}
                                              << true << 0;
    QTest::newRow("representante, borrar") << 1 << "BotRepr_2" << 1 << QStringList{} << true << 5013;
    QTest::newRow("cuenta, añadir") << 5 << "BotCuen_0" << 0 << QStringList{"0001", "0001", "65", "0000000001"}
                                    << true << 0;
    QTest::newRow("cuenta, borrar") << 5 << "BotCuen_2" << 3 << QStringList{} << true << 5029;
    QTest::newRow("actividad, añadir") << 6 << "BotCNAE_0" << 0 << QStringList{"454", "OTRA"} << true << 0;
    QTest::newRow("actividad, modificar") << 6 << "BotCNAE_1" << 2 << QStringList{nada, "TROQUELADO"} << true << 0;
    QTest::newRow("actividad, borrar") << 6 << "BotCNAE_2" << 2 << QStringList{} << true << 5032;
    // A database made before deletions took the rows along: the entity's
    // rows stay behind it, and still none is added, changed or removed.
    QTest::newRow("representante, añadir, sin cascada")
        << 1 << "BotRepr_0" << 0 << QStringList{"12345678", "Z", "ANE ARANA"} << false << 0;
    QTest::newRow("actividad, modificar, sin cascada") << 6 << "BotCNAE_1" << 2 << QStringList{nada, "TROQUELADO"}
                                                       << false << 0;
    QTest::newRow("cuenta, borrar, sin cascada") << 5 << "BotCuen_2" << 3 << QStringList{} << false << 5029;
}

void TstUsuarios::filaDeEntidadBorrada()
{
    // The other user deletes the entity while this one has the list's
    // dialog open; this one then saves.
    QFETCH(int, paso);
    QFETCH(QString, boton);
    QFETCH(int, fila);
    QFETCH(QStringList, datos);
    QFETCH(bool, cascada);
    QFETCH(int, pregunta);

    if (!cascada)
        QVERIFY(e_->Trabajo("DROP TRIGGER TBBSDAGE_BORRADO"));
    auto* lista = e_->AbrirPaso<PantallaLista>(demo::ZUBIALDE, paso);
    QVERIFY(lista);
    if (fila)
        lista->Lista()->EstablecerFilaActual(fila);
    QString despuesDeBorrar;
    bool visto = false;
    Con_Dialogo<DialogoElemento>([&](DialogoElemento* d) {
        visto = true;
        for (int i = 0; i < datos.size(); ++i)
            if (!datos[i].isNull())
                Teclear(d->findChild<QLineEdit*>(QStringLiteral("Dato_%1").arg(i)), datos[i]);
        QVERIFY(Borrar_Zubialde());
        despuesDeBorrar = Listas();
        if (pregunta)
            e_->mensajes.Responder(MessageDialog::SI);
        Pulsar(d->Boton(0));
        QVERIFY(!d->isVisible());
    });
    Pulsar(lista->findChild<QPushButton*>(boton));
    QVERIFY(visto);

    // Nothing written: every row as the deletion left it.
    QCOMPARE(Listas(), despuesDeBorrar);
    if (cascada)
        QCOMPARE(Filas_Zubialde(),
                 QStringList({"TBBSREPR:0", "TBBSCNAE:0", "TBBSCUBA:0", "TBBSDOCU:0", "TBBSPECO:0"}));
    Comprobar_Vuelta_A_La_Lista(pregunta ? QStringList{Texto(pregunta)} : QStringList{});
}

void TstUsuarios::entregadoDeEntidadBorrada()
{
    // A database made before deletions took the rows along: the documents
    // of a deleted entity stay, and a tick on one of them is not stored.
    QVERIFY(e_->Trabajo("DROP TRIGGER TBBSDAGE_BORRADO"));
    FrmDat07* paso = e_->AbrirPaso<FrmDat07>(demo::ZUBIALDE, 7);
    QVERIFY(paso);
    QVERIFY(paso->GridDoc()->ContarFilas() > 0);
    const std::string sql = "SELECT group_concat(DOCUCODDOC || ':' || ifnull(DOCUENTREGADO, '')) FROM TBBSDOCU";
    const QStringList antes = e_->Columna(e_->bases.Trabajo(), sql);
    const bool entregado = paso->GridDoc()->ValorColumna(1, FrmDat07::COL_ENTREGADO).Booleano();
    QVERIFY(Borrar_Zubialde());
    QVERIFY(!paso->GridDoc()->CambiarValor(1, FrmDat07::COL_ENTREGADO, !entregado));
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), sql), antes);
    Comprobar_Vuelta_A_La_Lista();
}

// --- Two accounts added at once ---------------------------------------------

void TstUsuarios::cuentasALaVez_data()
{
    QTest::addColumn<int>("fila");           // of the entity list
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("discri");
    QTest::addColumn<int>("numero");         // the number both take when they start
    QTest::addColumn<QString>("ajena");      // the other user's account
    QTest::addColumn<QStringList>("cuentas");  // the entity's accounts afterwards, by number
    QTest::addColumn<int>("mensaje");        // the only message (0: none)

    // Zubialde has accounts 1 to 3; the foundation none.
    QTest::newRow("con cuentas") << demo::ZUBIALDE << demo::NIF_ZUBIALDE << "01" << 4 << "21000418450200051332"
                                 << QStringList{"1", "2", "3", "4:21000418450200051332", "5:00010001650000000001"} << 0;
    QTest::newRow("sin cuentas") << demo::FUNDACION << demo::NIF_FUNDACION << "ZA" << 1 << "21000418450200051332"
                                 << QStringList{"1:21000418450200051332", "2:00010001650000000001"} << 0;
    // The other user adds the very same account: it is there once.
    QTest::newRow("la misma") << demo::FUNDACION << demo::NIF_FUNDACION << "ZA" << 1 << "00010001650000000001"
                              << QStringList{"1:00010001650000000001"} << 5028;
}

void TstUsuarios::cuentasALaVez()
{
    QFETCH(int, fila);
    QFETCH(QString, nif);
    QFETCH(QString, discri);
    QFETCH(int, numero);
    QFETCH(QString, ajena);
    QFETCH(QStringList, cuentas);
    QFETCH(int, mensaje);

    FrmDat05* paso = e_->AbrirPaso<FrmDat05>(fila, 5);
    QVERIFY(paso);
    bool visto = false;
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        visto = true;
        const char* codigos[4] = {"0001", "0001", "65", "0000000001"};
        for (int i = 0; i < 4; ++i)
            Teclear(d->Dato(i), QString::fromLatin1(codigos[i]));
        // The other user's account is being stored under the same number,
        // and is committed while this one is stored.
        std::unique_ptr<QProcess> otro = Otro_Usuario(
            *e_,
            "INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, CUBACGAS, "
            "CUBAACT) VALUES ('', ?, ?, ?, ?, ?, ?, ?, 0, 1)",
            {nif.toStdString(), discri.toStdString(), std::to_string(numero), ajena.left(4).toStdString(),
             ajena.mid(4, 4).toStdString(), ajena.mid(8, 2).toStdString(), ajena.mid(10).toStdString()},
            1500);
        Pulsar(d->Boton(0));
        QVERIFY(otro->waitForFinished(10000));
        QCOMPARE(otro->exitCode(), 0);
        QCOMPARE(d->isVisible(), mensaje != 0);
        if (d->isVisible())
            Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    QVERIFY(visto);

    // Never the engine's words; at most the dialog's own message.
    QVERIFY(e_->avisos.Avisos().empty());
    QCOMPARE(e_->mensajes.Mensajes(), mensaje ? QStringList{Texto(mensaje)} : QStringList{});
    QStringList guardadas = e_->Columna(e_->bases.Trabajo(),
                                        "SELECT CUBANCU || ':' || CUBACEF || CUBACS || CUBADIGC || CUBANCB FROM TBBSCUBA "
                                        "WHERE CUBANIF = ? AND CUBADISCRI = ? ORDER BY CUBANCU",
                                        {nif.toStdString(), discri.toStdString()});
    // The accounts that were there before are told by their number only.
    for (QString& cuenta : guardadas)
        if (!cuentas.contains(cuenta))
            cuenta = cuenta.section(QLatin1Char(':'), 0, 0);
    QCOMPARE(guardadas, cuentas);
}

QTEST_MAIN(TstUsuarios)
#include "tst_usuarios.moc"
