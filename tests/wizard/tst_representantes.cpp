// Step 1 of the data wizard and its dialog in the real main window on a demo
// installation: the list, adding, modifying and deleting representatives
// with their messages and types, the DNI check, the item-dialog convention
// (empty list, cancel, reload) and the list part's selection after reloads.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "ApoyoAsistente.h"
#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/ModDNI.h"
#include "shell/ModVal.h"
#include "wizard/FrmDat01.h"
#include "wizard/FrmDax01.h"
#include "wizard/ListaAsistente.h"

namespace {

// Zubialde's two representatives, in the order the list shows them.
const char* const DNI_1 = "30571846";
const char* const DNI_2 = "72459018";

}  // namespace

class TstRepresentantes : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lista_data();
    void lista();
    void anadir();
    void anadirEnListaVacia();
    void obligatorios_data();
    void obligatorios();
    void dniAlSalir_data();
    void dniAlSalir();
    void aceptarRevisaDni();
    void duplicado();
    void busquedaFallidaNoGraba();
    void busquedaFallidaDniNuevo();
    void grabacionFallidaSeQueda();
    void modificar_data();
    void modificar();
    void borrar();
    void listaVaciaNoAbre_data();
    void listaVaciaNoAbre();
    void cancelarRecarga();
    void sinTipoCompletaAlModificar();
    void faltaALaVista_data();
    void faltaALaVista();
    void seleccionTrasRecarga();

private:
    FrmDat01* Abrir(int fila = demo::ZUBIALDE);
    QStringList Representantes(const char* nif = demo::NIF_ZUBIALDE, const char* discri = "01") const;
    QString Columna(const char* columna, const char* dni) const;
};

void TstRepresentantes::init() { Iniciar(); }

void TstRepresentantes::cleanup() { Terminar(); }

FrmDat01* TstRepresentantes::Abrir(int fila)
{
    return e_->Abrir(fila) ? e_->Pantalla<FrmDat01>() : nullptr;
}

QStringList TstRepresentantes::Representantes(const char* nif, const char* discri) const
{
    return e_->Columna(e_->bases.Trabajo(),
                       "SELECT REPRDNI FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? ORDER BY REPRDNI", {nif, discri});
}

QString TstRepresentantes::Columna(const char* columna, const char* dni) const
{
    const QStringList valores = e_->Columna(
        e_->bases.Trabajo(),
        std::string("SELECT ") + columna + " FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND REPRDNI = ?",
        {demo::NIF_ZUBIALDE, "01", dni});
    return valores.size() == 1 ? valores.first() : QStringLiteral("<%1 rows>").arg(valores.size());
}

void TstRepresentantes::lista_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("cabeceras");
    QTest::newRow("castellano") << 1
                                << QStringList{"D.N.I.", "Letra", "Nombre del representante", "Tipo de representante"};
    QTest::newRow("euskera") << 2 << QStringList{TextoCatalogo(20502).chopped(1), TextoCatalogo(20508),
                                                 TextoCatalogo(20503).chopped(1), TextoCatalogo(20504).chopped(1)};
}

void TstRepresentantes::lista()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, cabeceras);
    Idioma_Programa(idioma);
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridRepr();
    QCOMPARE(grid->ContarFilas(), 2);
    QStringList visibles;
    for (int c = 1; c <= grid->ContarColumnas(); ++c)
        if (grid->EsVisible(c))
            visibles << grid->Titulo(c);
    QCOMPARE(visibles, cabeceras);
    QCOMPARE(QString::fromStdString(grid->ValorColumna(1, FrmDat01::COL_DNI).Texto()), QLatin1String(DNI_1));
    QCOMPARE(QString::fromStdString(grid->ValorColumna(2, FrmDat01::COL_LETRA).Texto()), QStringLiteral("W"));
    // Nothing of the DNI is cut, and the name takes the rest of the list.
    const QFontMetrics medidas(grid->Vista()->font());
    QVERIFY(grid->Ancho(FrmDat01::COL_DNI) > medidas.horizontalAdvance(QLatin1String(DNI_1)));
    QVERIFY(grid->Ancho(FrmDat01::COL_DNI) + grid->Ancho(FrmDat01::COL_LETRA) + grid->Ancho(FrmDat01::COL_NOMBRE)
                + grid->Ancho(FrmDat01::COL_TIPO)
            <= grid->AnchoUtil());
    QCOMPARE(paso->BotRepr(0)->text(), Texto(9032));
    QCOMPARE(paso->BotRepr(1)->text(), Texto(9012));
    QCOMPARE(paso->BotRepr(2)->text(), Texto(9013));
}

void TstRepresentantes::anadir()
{
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    bool visto = false;
    Con_Dialogo<FrmDax01>([&visto](FrmDax01* d) {
        visto = true;
        QCOMPARE(d->windowTitle(), Texto(505));
        QCOMPARE(d->Boton(0)->text(), Texto(9033));
        QCOMPARE(d->Boton(1)->text(), QStringLiteral("Cancelar"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(d->Dato(i)->text().isEmpty());
            QVERIFY(!Campo_Bloqueado(d->Dato(i)));
        }
        QVERIFY(d->Dato(0)->hasFocus());
        // The type shows, to be chosen; a new representative starts with the second.
        QVERIFY(d->TipRepr()->isVisible());
        QVERIFY(d->Etiqueta(2)->isVisible());
        QCOMPARE(d->TipRepr()->count(), 5);
        QCOMPARE(d->TipRepr()->currentIndex(), 1);
        Teclear(d->Dato(0), QStringLiteral("12345678"));
        Teclear(d->Dato(1), QStringLiteral("z"));
        Teclear(d->Dato(2), QStringLiteral("ane d'arcy ñúñez"));
        QCOMPARE(d->Dato(2)->text(), QStringLiteral("ANE D'ARCY ÑÚÑEZ"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(0));
    QVERIFY(visto);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Representantes(), QStringList({"12345678", DNI_1, DNI_2}));
    QCOMPARE(Columna("REPRLETRA", "12345678"), QStringLiteral("Z"));
    QCOMPARE(Columna("REPRNOMBRE", "12345678"), QStringLiteral("ANE D'ARCY ÑÚÑEZ"));
    QCOMPARE(Columna("REPRTIRE", "12345678"), QStringLiteral("02"));
    QCOMPARE(Columna("REPRFJ", "12345678"), QStringLiteral("A"));
    // The list shows it at once.
    QCOMPARE(paso->GridRepr()->ContarFilas(), 3);
}

void TstRepresentantes::anadirEnListaVacia()
{
    FrmDat01* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    QCOMPARE(paso->GridRepr()->ContarFilas(), 0);
    Con_Dialogo<FrmDax01>([](FrmDax01* d) {
        Teclear(d->Dato(0), QStringLiteral("x1234567"));
        // A foreigner's number, upper-cased as typed.
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("X1234567"));
        Teclear(d->Dato(1), Calcular_Letra(-1, QString(), QStringLiteral("0X1234567")));
        Teclear(d->Dato(2), QStringLiteral("JOHN SMITH"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Representantes(demo::NIF_FUNDACION, "ZA"), QStringList{"X1234567"});
    QCOMPARE(paso->GridRepr()->ContarFilas(), 1);
}

void TstRepresentantes::obligatorios_data()
{
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("mensaje");
    QTest::addColumn<int>("campo");

    QTest::newRow("nada") << "" << "" << "" << 5014 << 0;
    QTest::newRow("sin letra ni nombre") << "12345678" << "" << "" << 5015 << 1;
    QTest::newRow("sin nombre") << "12345678" << "Z" << "" << 5016 << 2;
    // A DNI or letter of blanks only is none.
    QTest::newRow("dni en blanco") << "   " << "" << "ANE" << 5014 << 0;
    QTest::newRow("letra en blanco") << "1" << " " << "ANE" << 5015 << 1;
}

void TstRepresentantes::obligatorios()
{
    QFETCH(QString, dni);
    QFETCH(QString, letra);
    QFETCH(QString, nombre);
    QFETCH(int, mensaje);
    QFETCH(int, campo);

    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(0), dni);
        Teclear(d->Dato(1), letra);
        Teclear(d->Dato(2), nombre);
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        QCOMPARE(d->Dato(campo)->hasFocus(), true);
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(0));
    QCOMPARE(e_->mensajes.Llamadas().size(), 1);
    QCOMPARE(e_->mensajes.Llamadas().first().titulo, Texto(9033));
    QCOMPARE(e_->mensajes.Llamadas().first().mensaje, Texto(mensaje));
    QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
}

void TstRepresentantes::dniAlSalir_data()
{
    QTest::addColumn<QString>("letra");       // typed after the DNI 12345678 (whose letter is Z)
    QTest::addColumn<QVariant>("otroDni");    // then typed into the DNI again; null: not
    QTest::addColumn<int>("salida");          // the field left with Tab: 0 DNI, 1 letter
    QTest::addColumn<bool>("rechazo");        // message 5019, letter cleared, focus to the DNI
    QTest::addColumn<QString>("letraFinal");
    QTest::addColumn<bool>("cajaReal");       // the message shown in the program's own modal box

    QTest::newRow("letra incorrecta") << "A" << QVariant() << 1 << true << "" << false;
    QTest::newRow("letra correcta") << "Z" << QVariant() << 1 << false << "Z" << false;
    QTest::newRow("otro dni") << "Z" << QVariant(QStringLiteral("12345670")) << 0 << true << "" << false;
    // Clearing the DNI clears the letter, without a message.
    QTest::newRow("dni vaciado") << "Z" << QVariant(QString()) << 0 << false << "" << false;
    QTest::newRow("dni en blanco") << "Z" << QVariant(QStringLiteral("  ")) << 0 << false << "" << false;
    // A modal box takes the focus away while it shows: it comes back to the DNI.
    QTest::newRow("letra incorrecta, caja") << "A" << QVariant() << 1 << true << "" << true;
    QTest::newRow("otro dni, caja") << "Z" << QVariant(QStringLiteral("12345670")) << 0 << true << "" << true;
}

void TstRepresentantes::dniAlSalir()
{
    QFETCH(QString, letra);
    QFETCH(QVariant, otroDni);
    QFETCH(int, salida);
    QFETCH(bool, rechazo);
    QFETCH(QString, letraFinal);
    QFETCH(bool, cajaReal);

    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    e_->mensajes.Cajas_Reales(cajaReal);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(0), QStringLiteral("12345678"));
        Teclear(d->Dato(1), letra);
        if (!otroDni.isNull())
            Teclear(d->Dato(0), otroDni.toString());
        QTest::keyClick(d->Dato(salida), Qt::Key_Tab);
        if (rechazo) {
            QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5019)});
            QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(6002)});
            // The window behind the box active again, the focus is in the DNI.
            QVERIFY(QTest::qWaitFor([d] { return d->isActiveWindow(); }));
            QVERIFY(d->Dato(0)->hasFocus());
            QCOMPARE(Color_Campo(d->Dato(0)), ColorFoco());
        } else {
            QVERIFY(e_->mensajes.Llamadas().isEmpty());
            QVERIFY(d->Dato(salida + 1)->hasFocus());
        }
        QCOMPARE(d->Dato(1)->text(), letraFinal);
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(0));
}

void TstRepresentantes::aceptarRevisaDni()
{
    // Accepted straight from the letter (a shortcut, no field left): the
    // DNI "1" takes the letter R, not X.
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(2), QStringLiteral("ANE"));
        Teclear(d->Dato(0), QStringLiteral("1"));
        Teclear(d->Dato(1), QStringLiteral("X"));
        d->Boton(0)->click();
        QVERIFY(d->isVisible());
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5019)});
        QCOMPARE(d->Dato(1)->text(), QString());
        QVERIFY(d->Dato(0)->hasFocus());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(0));
    QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
}

void TstRepresentantes::duplicado()
{
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(0), QLatin1String(DNI_2));
        Teclear(d->Dato(1), QStringLiteral("W"));
        Teclear(d->Dato(2), QStringLiteral("OTRO"));
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(0));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5018)});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(505)});
    QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
    QCOMPARE(Columna("REPRNOMBRE", DNI_2), QStringLiteral("JOSU ANDONEGI BARRENETXEA"));
}

void TstRepresentantes::busquedaFallidaNoGraba()
{
    // The duplicate look-up cannot reach the database: whether the DNI is
    // recorded is unknown, so nothing is written and the dialog stays.
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(0), QLatin1String(DNI_2));
        Teclear(d->Dato(1), QStringLiteral("W"));
        Teclear(d->Dato(2), QStringLiteral("OTRO"));
        {
            BasesInalcanzables fuera;
            Pulsar(d->Boton(0));
        }
        QVERIFY(d->isVisible());
        QCOMPARE(d->Dato(2)->text(), QStringLiteral("OTRO"));
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
}

void TstRepresentantes::busquedaFallidaDniNuevo()
{
    // Only the duplicate look-up fails; the file is back at once. A failed
    // look-up is no "not recorded": the write that could now succeed does not
    // follow, and accepting again, with the look-up answered, writes.
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    bool fallida = false;
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(0), QStringLiteral("12345678"));
        Teclear(d->Dato(1), QStringLiteral("Z"));
        Teclear(d->Dato(2), QStringLiteral("ANE"));
        {
            BasesInalcanzablesUnaVez fuera;
            Pulsar(d->Boton(0));
        }
        fallida = d->isVisible();
        QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(0));
    QVERIFY(fallida);
    QVERIFY(!e_->avisos.Avisos().empty());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Representantes(), QStringList({"12345678", DNI_1, DNI_2}));
}

void TstRepresentantes::grabacionFallidaSeQueda()
{
    // The write is refused (the file out of reach): the dialog keeps what
    // was typed, and the user can try again.
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        Teclear(d->Dato(2), QStringLiteral("NOMBRE NUEVO"));
        {
            BasesInalcanzables fuera;
            Pulsar(d->Boton(0));
        }
        QVERIFY(d->isVisible());
        QCOMPARE(d->Dato(2)->text(), QStringLiteral("NOMBRE NUEVO"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(1));
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Columna("REPRNOMBRE", DNI_1), QStringLiteral("NOMBRE NUEVO"));
}

void TstRepresentantes::modificar_data()
{
    QTest::addColumn<QVariant>("tipo");  // stored before; null: no type
    QTest::addColumn<QString>("final");

    QTest::newRow("conserva 01") << QVariant(QStringLiteral("01")) << "01";
    QTest::newRow("conserva 05") << QVariant(QStringLiteral("05")) << "05";
    QTest::newRow("nulo recibe 02") << QVariant() << "02";
    QTest::newRow("vacio recibe 02") << QVariant(QString()) << "02";
    // A code outside the list is kept as it stands.
    QTest::newRow("fuera de la lista") << QVariant(QStringLiteral("09")) << "09";
}

void TstRepresentantes::modificar()
{
    QFETCH(QVariant, tipo);
    QFETCH(QString, final);
    QVERIFY(e_->Trabajo("UPDATE TBBSREPR SET REPRTIRE = ? WHERE REPRDNI = ?",
                        {tipo.isNull() ? Valor() : Valor(tipo.toString().toStdString()), DNI_1}));
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        QCOMPARE(d->windowTitle(), Texto(506));
        QCOMPARE(d->Boton(0)->text(), Texto(9033));
        QCOMPARE(d->Dato(0)->text(), QLatin1String(DNI_1));
        QCOMPARE(d->Dato(1)->text(), QStringLiteral("Q"));
        QVERIFY(Campo_Bloqueado(d->Dato(0)) && Campo_Bloqueado(d->Dato(1)));
        QVERIFY(!Campo_Bloqueado(d->Dato(2)));
        QVERIFY(d->Dato(2)->hasFocus());
        Teclear(d->Dato(2), QStringLiteral("miren o'neill"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(1));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Columna("REPRNOMBRE", DNI_1), QStringLiteral("MIREN O'NEILL"));
    QCOMPARE(Columna("REPRLETRA", DNI_1), QStringLiteral("Q"));
    QCOMPARE(Columna("REPRTIRE", DNI_1), final);
    QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
}

void TstRepresentantes::borrar()
{
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    paso->GridRepr()->EstablecerFilaActual(2);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        QCOMPARE(d->windowTitle(), Texto(507));
        QCOMPARE(d->Boton(0)->text(), Texto(9013));
        QCOMPARE(d->Dato(0)->text(), QLatin1String(DNI_2));
        for (int i = 0; i < 3; ++i)
            QVERIFY(Campo_Bloqueado(d->Dato(i)));
        QVERIFY(!d->TipRepr()->isEnabled());
        // "No" keeps the dialog open with nothing changed.
        e_->mensajes.Responder({MessageDialog::NO, MessageDialog::SI});
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        QCOMPARE(Representantes(), QStringList({DNI_1, DNI_2}));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(2));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList({Texto(5013), Texto(5013)}));
    QCOMPARE(e_->mensajes.Titulos(), QStringList({Texto(507), Texto(507)}));
    QCOMPARE(e_->mensajes.Llamadas().first().botones, MessageDialog::SI_NO);
    QCOMPARE(Representantes(), QStringList{DNI_1});
    QCOMPARE(paso->GridRepr()->ContarFilas(), 1);
}

void TstRepresentantes::listaVaciaNoAbre_data()
{
    QTest::addColumn<int>("boton");
    QTest::newRow("modificar") << 1;
    QTest::newRow("borrar") << 2;
}

void TstRepresentantes::listaVaciaNoAbre()
{
    QFETCH(int, boton);
    FrmDat01* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    gsOperacion = QStringLiteral("sin tocar");
    QVERIFY(!Abre_Modal([&] { Pulsar(paso->BotRepr(boton)); }));
    QCOMPARE(gsOperacion, QStringLiteral("sin tocar"));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstRepresentantes::cancelarRecarga()
{
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([&](FrmDax01* d) {
        // Someone else's row meanwhile; Cancelar writes nothing but reloads.
        QVERIFY(e_->Trabajo("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                            "REPRTIRE) VALUES ('A', ?, '01', '12345678', 'Z', 'OTRA', '02')",
                            {demo::NIF_ZUBIALDE}));
        Teclear(d->Dato(2), QStringLiteral("NO SE GUARDA"));
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotRepr(1));
    QCOMPARE(paso->GridRepr()->ContarFilas(), 3);
    QCOMPARE(Columna("REPRNOMBRE", DNI_1), QStringLiteral("MIREN ITZIAR OLABARRIETA GANDARIAS"));
}

void TstRepresentantes::sinTipoCompletaAlModificar()
{
    // Everything but the representative's type: incomplete on leaving.
    const std::vector<Valor> clave{demo::NIF_AUTONOMA, "ZA"};
    QVERIFY(e_->Trabajo("INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) "
                        "VALUES ('', ?, ?, '454', 'PINTURA', 0)", clave));
    QVERIFY(e_->Trabajo("INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                        "CUBANCB, CUBACGAS, CUBAACT) VALUES ('', ?, ?, 1, '0049', '4705', '67', '2716093848', 0, 1)",
                        clave));
    QVERIFY(e_->Trabajo("UPDATE TBBSREPR SET REPRTIRE = NULL WHERE REPRNIF = ?", {demo::NIF_AUTONOMA}));
    FrmDat01* paso = Abrir(demo::AUTONOMA);
    QVERIFY(paso);
    Pulsar(Boton_Principal());
    QVERIFY(!e_->Completa(demo::NIF_AUTONOMA, "ZA"));

    // Modifying it stores a type, and the entity is complete.
    paso = Abrir(demo::AUTONOMA);
    QVERIFY(paso);
    Con_Dialogo<FrmDax01>([](FrmDax01* d) { Pulsar(d->Boton(0)); });
    Pulsar(paso->BotRepr(1));
    Pulsar(Boton_Anterior());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->Completa(demo::NIF_AUTONOMA, "ZA"));
}

void TstRepresentantes::faltaALaVista_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("columna");  // of the second representative, emptied
    QTest::addColumn<QVariant>("valor");   // to Null or the empty text
    QTest::addColumn<bool>("sinTipo");

    QTest::newRow("tipo nulo") << 1 << "REPRTIRE" << QVariant() << true;
    QTest::newRow("tipo vacío") << 1 << "REPRTIRE" << QVariant(QString()) << true;
    QTest::newRow("tipo nulo, euskera") << 2 << "REPRTIRE" << QVariant() << true;
    QTest::newRow("sin letra") << 1 << "REPRLETRA" << QVariant(QString()) << false;
}

void TstRepresentantes::faltaALaVista()
{
    // A representative taken over without its type (or letter) keeps the
    // entity incomplete: the list shows which one, and what it lacks, and
    // Modificar lets the user choose the type.
    QFETCH(int, idioma);
    QFETCH(QString, columna);
    QFETCH(QVariant, valor);
    QFETCH(bool, sinTipo);
    QVERIFY(e_->Trabajo("UPDATE TBBSREPR SET " + columna.toStdString() + " = ? WHERE REPRDNI = ?",
                        {valor.isNull() ? Valor() : Valor(valor.toString().toStdString()), DNI_2}));
    Idioma_Programa(idioma);
    FrmDat01* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridRepr();
    QCOMPARE(grid->ValorColumna(2, FrmDat01::COL_DNI).Texto(), std::string(DNI_2));
    const auto mostrado = [grid](int fila) {
        return grid->Vista()->model()->index(fila - 1, FrmDat01::COL_TIPO - 1).data().toString();
    };

    // The type shows beside the name; a missing one says so.
    QVERIFY(grid->EsVisible(FrmDat01::COL_TIPO));
    QVERIFY(!mostrado(1).isEmpty());
    QVERIFY(mostrado(1) != Texto(7021));
    // The first type's description, as the list and the dialog show it.
    const QStringList primerTipo = e_->Columna(
        e_->bases.Auxiliar(), idioma == 1 ? "SELECT DESC_C FROM TBBSTIPRE ORDER BY COD_TIP LIMIT 1"
                                          : "SELECT DESC_E FROM TBBSTIPRE ORDER BY COD_TIP LIMIT 1");
    QCOMPARE(primerTipo.size(), 1);
    QCOMPARE(mostrado(2) == Texto(7021), sinTipo);
    // The incomplete row in dark red, the complete one as any text.
    grid->EstablecerFilaActual(1);
    QCOMPARE(grid->ColorTexto(2), QColor(192, 0, 0));
    grid->EstablecerFilaActual(2);
    QCOMPARE(grid->ColorTexto(1), grid->Vista()->palette().color(QPalette::Text));
    if (!sinTipo)
        return;

    // The dialog shows the type to choose; the first one is stored.
    bool visto = false;
    Con_Dialogo<FrmDax01>([&visto](FrmDax01* d) {
        visto = true;
        QVERIFY(d->TipRepr()->isVisible());
        QVERIFY(d->TipRepr()->isEnabled());
        QVERIFY(d->Etiqueta(2)->isVisible());
        QCOMPARE(d->Etiqueta(2)->buddy(), d->TipRepr());
        d->TipRepr()->setFocus();
        QTest::keyClick(d->TipRepr(), Qt::Key_Home);
        QCOMPARE(d->TipRepr()->currentIndex(), 0);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotRepr(1));
    QVERIFY(visto);
    QCOMPARE(Columna("REPRTIRE", DNI_2), QStringLiteral("01"));
    QCOMPARE(mostrado(2), primerTipo.first());
    grid->EstablecerFilaActual(1);
    QCOMPARE(grid->ColorTexto(2), grid->Vista()->palette().color(QPalette::Text));
    Pulsar(Boton_Principal());
    QVERIFY(e_->Completa(demo::NIF_ZUBIALDE, "01"));
}

// --- The list part ----------------------------------------------------------

namespace {

// A list step of its own: the representatives, a dialog that does nothing,
// and a selection that records which row it saw and refuses to modify the
// representative whose letter is W.
class ListaPrueba : public PantallaLista {
public:
    ListaPrueba() : PantallaLista(5)
    {
        auto* grid = new DataGrid(Marco());
        grid->setGeometry(0, 0, 400, 200);
        Establecer_Lista(grid);
    }

    QStringList vistas;
    std::function<void()> enDialogo;
    int dialogos = 0;

protected:
    void Cargar_Lista() override
    {
        Lista()->Enlazar(QString::fromStdString(
                             clsAdo05::TextoConexion(RutaBaseDatos().toStdString(), gsContrasena.toStdString())),
                         QStringLiteral("SELECT REPRDNI, REPRLETRA FROM TBBSREPR WHERE REPRNIF = ? ORDER BY REPRDNI"),
                         {gsNIF.toStdString()});
    }
    void Entregar_Fila() override { gsReprDNI = QString::fromStdString(Lista()->ValorColumna(1).Texto()); }
    QDialog* Crear_Dialogo() override
    {
        ++dialogos;
        if (enDialogo)
            enDialogo();
        return nullptr;
    }
    bool Permitir(const QString& operacion) override
    {
        return operacion != OPERACION_MODIFICAR || Lista()->ValorColumna(2).Texto() != "W";
    }
    void Evaluar_Seleccion() override { vistas << QString::fromStdString(Lista()->ValorColumna(1).Texto()); }
};

}  // namespace

void TstRepresentantes::seleccionTrasRecarga()
{
    gsNIF = QString::fromLatin1(demo::NIF_ZUBIALDE);
    ListaPrueba lista;
    lista.Cargar();
    QCOMPARE(lista.vistas, QStringList{DNI_1});

    // The dialog removes the selected row: the row the list comes back on is
    // evaluated, not the one that was selected before.
    lista.enDialogo = [this] { QVERIFY(e_->Trabajo("DELETE FROM TBBSREPR WHERE REPRDNI = ?", {DNI_1})); };
    lista.Operar(OPERACION_BORRAR);
    QCOMPARE(lista.dialogos, 1);
    QCOMPARE(gsReprDNI, QLatin1String(DNI_1));
    QCOMPARE(lista.vistas, QStringList({DNI_1, DNI_2}));

    // The handler refuses the row itself, whatever the buttons show.
    lista.enDialogo = nullptr;
    lista.Operar(OPERACION_MODIFICAR);
    QCOMPARE(lista.dialogos, 1);
    lista.Operar(OPERACION_ANADIR);
    QCOMPARE(lista.dialogos, 2);
    QCOMPARE(lista.vistas.size(), 3);

    // Moving the selection evaluates it too.
    QVERIFY(e_->Trabajo("INSERT INTO TBBSREPR (REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA) VALUES (?, '01', '99999999', 'R')",
                        {demo::NIF_ZUBIALDE}));
    lista.Cargar();
    lista.Lista()->EstablecerFilaActual(2);
    QCOMPARE(lista.vistas.last(), QStringLiteral("99999999"));
}

QTEST_MAIN(TstRepresentantes)
#include "tst_representantes.moc"
