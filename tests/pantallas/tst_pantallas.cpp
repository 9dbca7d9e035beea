// Every screen of the program, in Spanish and in Basque, shown in the real
// main window on real encrypted databases and held to what every screen must
// be (Comprobar_Pantalla): no clipped caption, nothing cut off or overlapping,
// an accessible name for every control that takes the focus, readable text;
// and opened in both languages, no text of the Basque screen that is the
// Spanish one (Textos_Sin_Traducir).
//
// The screens are those of PANTALLAS (ListaPantallas.h), where a screen (or
// one more state of it) is added with one line: its name and how to open it
// from a started main window.

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include "ComprobarPantalla.h"
#include "ListaPantallas.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "tarvolib/Valor.h"

namespace {

// What reads the same in Spanish and in Basque, and why:
const QStringList MISMO_TEXTO{
    // Texts the two languages share (catalogue keys 209, 508, 556; the
    // representatives' letter column).
    QStringLiteral("FJ"), QStringLiteral("Letra"), QStringLiteral("LETRA"), QStringLiteral("WEB:"),
    // Codes: the international bank account number; the program's name,
    // which begins the name of every export file.
    QStringLiteral("IBAN"), QStringLiteral("TARVO"),
    // The Basque language's own name, which the choice of language shows
    // as its speakers write it in either language.
    QStringLiteral("Euskara"),
};

// And what the user keeps in the databases, shown as it is in either
// language: every text of the entities, of the register and of the
// municipalities (proper names), and a CNAE 93 code's two descriptions as
// they show together. Not the lookup tables' descriptions in one language
// each (legal forms, classifications, types, documents): those follow the
// language.
QStringList Datos(const Entorno& e)
{
    const std::pair<std::string, const char*> consultas[] = {
        {e.bases.Trabajo(), "SELECT * FROM TBBSDAGE"}, {e.bases.Trabajo(), "SELECT * FROM TBBSPECO"},
        {e.bases.Trabajo(), "SELECT * FROM TBBSREPR"}, {e.bases.Trabajo(), "SELECT * FROM TBBSCNAE"},
        {e.bases.Trabajo(), "SELECT * FROM TBBSCUBA"}, {e.bases.Referencia(), "SELECT * FROM TBBSREEF"},
        {e.bases.Auxiliar(), "SELECT * FROM TBBSMUNI"},
        {e.bases.Auxiliar(), "SELECT CNAE93DG || ' - ' || CNAE93DE FROM TBBSCNAE93"},
    };
    QStringList datos;
    for (const auto& [base, sql] : consultas)
        for (const auto& fila : e.bases.Leer(base, sql))
            for (const Valor& valor : fila)
                if (const QString texto = QString::fromStdString(valor.Texto()).trimmed(); !texto.isEmpty())
                    datos << texto;
    datos.removeDuplicates();
    return datos;
}

// Names that are markup, as the register of earlier years or any member of
// a group installation may hold them: a label that took them for rich text
// would read /dev/zero without end, or show a private picture.
struct NombresHostiles {
    QString razon;
    QString departamento;
    QString representante;
    QString municipio;
};

// `privada`: a picture of the user's that no screen may show.
NombresHostiles Juego_Hostil(int juego, const QString& privada)
{
    const QString cero = QStringLiteral("<img src=\"/dev/zero\">");
    const QString imagen = QStringLiteral("<img src=\"%1\">").arg(privada);
    if (juego == 0)
        return {cero, QStringLiteral("<b>DEPARTAMENTO</b>"), QStringLiteral("<a href=\"file:///etc/passwd\">R</a>"),
                imagen};
    return {QStringLiteral("<b>EMPRESA</b> <i>SL</i>"), cero, imagen,
            QStringLiteral("<a href=\"https://ejemplo.invalid/\">MUNICIPIO</a>")};
}

// Every row that the installation gets from now on takes the hostile names
// (the screens' fixtures insert their own rows as they open).
bool Volver_Hostiles(const Entorno& e, const NombresHostiles& n)
{
    const auto literal = [](const QString& texto) {
        return "'" + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")).toStdString() + "'";
    };
    const std::string departamento = "CASE WHEN coalesce(%1, '') = '' THEN %1 ELSE " + literal(n.departamento) + " END";
    const auto conDepartamento = [&](const char* columna) {
        return QString::fromStdString(departamento).arg(QLatin1String(columna)).toStdString();
    };
    return e.bases.Ejecutar(e.bases.Trabajo(),
                            "CREATE TRIGGER HOSTIL_DAGE AFTER INSERT ON TBBSDAGE BEGIN UPDATE TBBSDAGE SET "
                            "DAGERAZSOCIAL = " + literal(n.razon) + ", DAGEDEPARTAMENTO = "
                                + conDepartamento("NEW.DAGEDEPARTAMENTO")
                                + " WHERE DAGENIF = NEW.DAGENIF AND DAGEDISCRI = NEW.DAGEDISCRI; END")
           && e.bases.Ejecutar(e.bases.Trabajo(),
                               "CREATE TRIGGER HOSTIL_REPR AFTER INSERT ON TBBSREPR BEGIN UPDATE TBBSREPR SET "
                               "REPRNOMBRE = " + literal(n.representante) + " WHERE rowid = NEW.rowid; END")
           && e.bases.Ejecutar(e.bases.Trabajo(),
                               "CREATE TRIGGER HOSTIL_PECO AFTER INSERT ON TBBSPECO BEGIN UPDATE TBBSPECO SET "
                               "PECONOMBRE = " + literal(n.representante) + " WHERE rowid = NEW.rowid; END")
           && e.bases.Ejecutar(e.bases.Referencia(),
                               "CREATE TRIGGER HOSTIL_REEF AFTER INSERT ON TBBSREEF BEGIN UPDATE TBBSREEF SET "
                               "REEFRAZSOCIAL = " + literal(n.razon) + ", REEFDEPARTAMENTO = "
                                   + conDepartamento("NEW.REEFDEPARTAMENTO") + " WHERE rowid = NEW.rowid; END")
           && e.bases.Ejecutar(e.bases.Auxiliar(),
                               "CREATE TRIGGER HOSTIL_MUNI AFTER INSERT ON TBBSMUNI BEGIN UPDATE TBBSMUNI SET "
                               "MUNIMUNI = " + literal(n.municipio) + " WHERE rowid = NEW.rowid; END");
}

// Every text a window shows: labels, fields, frame titles and the cells of
// its lists (visible columns).
QStringList Textos_Mostrados(QWidget* ventana)
{
    QStringList textos;
    for (const QLabel* etiqueta : ventana->findChildren<QLabel*>())
        if (etiqueta->isVisible())
            textos << etiqueta->text();
    for (const QLineEdit* campo : ventana->findChildren<QLineEdit*>())
        if (campo->isVisible())
            textos << campo->text();
    for (const DataGrid* lista : ventana->findChildren<DataGrid*>()) {
        if (!lista->isVisible())
            continue;
        for (int fila = 1; fila <= lista->ContarFilas(); ++fila)
            for (int columna = 1; columna <= lista->ContarColumnas(); ++columna)
                if (lista->EsVisible(columna))
                    textos << QString::fromStdString(lista->ValorColumna(fila, columna).Texto());
    }
    return textos;
}

bool Muestra(const QStringList& textos, const QString& nombre)
{
    return std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(nombre); });
}

}  // namespace

class TstPantallas : public QObject {
    Q_OBJECT

private slots:
    // The checks themselves catch what they are for.
    void comprobacion_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("falta");  // part of the one fault expected; empty: none
        QTest::newRow("label that fits") << "label" << "";
        QTest::newRow("clipped label") << "narrow label" << "\"Sozietatearen izena:\" needs";
        QTest::newRow("wrapped label without the height") << "low wrapped label" << "of height";
        QTest::newRow("clipped button") << "narrow button" << "\"Entitatearen datuak\" needs";
        QTest::newRow("clipped tool button") << "narrow tool button" << "\"Entitatearen datuak\" needs";
        QTest::newRow("clipped option") << "narrow option" << "\"Sozietatearen izena:\" needs";
        QTest::newRow("button out of sight") << "button below the window" << "out of sight";
        QTest::newRow("field cut by its frame") << "field in a low frame" << "out of sight";
        QTest::newRow("field with its label") << "buddy" << "";
        QTest::newRow("field without a name") << "nameless field" << "no accessible name";
        QTest::newRow("named field") << "named field" << "";
        QTest::newRow("field out of reach") << "nameless field without focus" << "";
        QTest::newRow("label drawn as markup") << "markup label" << "draws its text as rich text";
        QTest::newRow("markup shown as it is") << "plain markup label" << "";
        QTest::newRow("light red on grey") << "pale label" << "contrast 1.8";
        QTest::newRow("pale disabled field") << "pale disabled field" << "contrast";
    }

    void comprobacion()
    {
        QFETCH(QString, caso);
        QFETCH(QString, falta);
        QWidget ventana;
        ventana.setObjectName(QStringLiteral("Ventana"));
        ventana.resize(400, 200);
        const QString largo = QStringLiteral("Sozietatearen izena:");
        auto* etiqueta = new QLabel(largo, &ventana);
        etiqueta->adjustSize();
        if (caso == QLatin1String("narrow label")) {
            etiqueta->resize(etiqueta->width() - 4, etiqueta->height());
        } else if (caso == QLatin1String("low wrapped label")) {
            etiqueta->setWordWrap(true);
            etiqueta->setText(largo + QLatin1Char(' ') + largo + QLatin1Char(' ') + largo);
            etiqueta->setGeometry(0, 0, etiqueta->sizeHint().width() / 2, etiqueta->fontMetrics().height());
        } else if (caso == QLatin1String("narrow button")) {
            auto* boton = new QPushButton(QStringLiteral("Entitatearen datuak"), &ventana);
            boton->setGeometry(0, 40, boton->fontMetrics().horizontalAdvance(boton->text()), 30);
        } else if (caso == QLatin1String("narrow tool button")) {
            auto* boton = new QToolButton(&ventana);
            boton->setText(QStringLiteral("Entitatearen datuak"));
            boton->setGeometry(0, 40, boton->fontMetrics().horizontalAdvance(boton->text()), 30);
        } else if (caso == QLatin1String("narrow option")) {
            auto* opcion = new QRadioButton(largo, &ventana);
            opcion->setGeometry(0, 40, opcion->fontMetrics().horizontalAdvance(largo) + 4, 30);
        } else if (caso == QLatin1String("button below the window")) {
            auto* boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
            boton->setGeometry(0, 180, 120, 30);
        } else if (caso == QLatin1String("field in a low frame")) {
            auto* marco = new QWidget(&ventana);
            marco->setGeometry(0, 100, 300, 20);
            auto* campo = new QLineEdit(marco);
            campo->setAccessibleName(largo);
            campo->setGeometry(0, 0, 200, 26);
        } else if (caso == QLatin1String("list past the edge")) {
            auto* lista = new QTableView(&ventana);
            lista->setAccessibleName(largo);
            lista->setGeometry(200, 40, 250, 100);
        } else if (caso.startsWith(QLatin1String("buttons")) || caso.startsWith(QLatin1String("hidden button"))) {
            auto* datos = new QPushButton(QStringLiteral("Entitatearen datuak"), &ventana);
            datos->setGeometry(0, 40, datos->sizeHint().width(), 30);
            auto* exportar = new QPushButton(QStringLiteral("Esportatu"), &ventana);
            exportar->setObjectName(QStringLiteral("Esportatu"));
            const int x = caso.endsWith(QLatin1String("side by side")) ? datos->width() : datos->width() - 10;
            exportar->setGeometry(x, 40, exportar->sizeHint().width(), 30);
            exportar->setVisible(!caso.startsWith(QLatin1String("hidden")));
        } else if (caso == QLatin1String("buddy")) {
            etiqueta->setBuddy(new QLineEdit(&ventana));
        } else if (caso.startsWith(QLatin1String("nameless field"))) {
            auto* campo = new QLineEdit(&ventana);
            if (caso.endsWith(QLatin1String("without focus")))
                campo->setFocusPolicy(Qt::NoFocus);
        } else if (caso == QLatin1String("named field")) {
            (new QLineEdit(&ventana))->setAccessibleName(largo);
        } else if (caso.endsWith(QLatin1String("markup label"))) {
            if (caso.startsWith(QLatin1String("plain")))
                etiqueta->setTextFormat(Qt::PlainText);
            etiqueta->setText(QStringLiteral("<b>X</b>"));
            etiqueta->adjustSize();
        } else if (caso == QLatin1String("pale label")) {
            ventana.setAutoFillBackground(true);
            QPalette paleta = ventana.palette();
            paleta.setColor(QPalette::Window, QColor(224, 224, 224));
            paleta.setColor(QPalette::WindowText, QColor(255, 128, 128));
            ventana.setPalette(paleta);
        } else if (caso == QLatin1String("pale disabled field")) {
            auto* campo = new QLineEdit(QStringLiteral("SOCIEDAD DEL REGISTRO SL"), &ventana);
            campo->setAccessibleName(largo);
            QPalette paleta = campo->palette();
            paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
            paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
            campo->setPalette(paleta);
            campo->setEnabled(false);
        }
        // Fields stand under the label.
        for (auto* campo : ventana.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (campo->pos().isNull())
                campo->move(0, 40);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QStringList faltas = Comprobar_Pantalla(&ventana);
        if (falta.isEmpty()) {
            QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(faltas.size(), 1);
            QVERIFY2(faltas.first().contains(falta), qPrintable(faltas.first()));
        }
    }

    void pantallas_data() { Filas_Pantallas(); }

    void pantallas()
    {
        Entorno e;
        QWidget* abierta = Abrir_Pantalla_De_La_Fila(e);
        QVERIFY(abierta);
        QVERIFY(abierta->isVisible());
        QVERIFY2(e.mensajes.Llamadas().isEmpty(), qPrintable(e.mensajes.Mensajes().join(QLatin1Char('\n'))));
        const QStringList faltas = Comprobar_Pantalla(abierta);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Nothing the Basque screen gives to read is the Spanish text, but for
    // what reads the same in both (MISMO_TEXTO); in either language, a hint
    // names controls as they read.
    void textosTraducidos_data()
    {
        QTest::addColumn<int>("pantalla");
        for (int i = 0; i < static_cast<int>(PANTALLAS.size()); ++i)
            QTest::addRow("%s", PANTALLAS[i].nombre) << i;
    }

    void textosTraducidos()
    {
        QFETCH(int, pantalla);
        TextosPantalla textos[2];
        QStringList iguales = MISMO_TEXTO;
        for (int idioma : {1, 2}) {
            Entorno e;
            QWidget* abierta = Abrir(e, pantalla, idioma);
            QVERIFY(abierta);
            textos[idioma - 1] = Textos_Pantalla(abierta);
            const QStringList pistas = Nombres_Que_No_Se_Ven(abierta);
            QVERIFY2(pistas.isEmpty(), qPrintable(pistas.join(QLatin1Char('\n'))));
            if (idioma == 2)
                iguales += Datos(e);
        }
        QVERIFY(!textos[0].isEmpty());
        const QStringList faltas = Textos_Sin_Traducir(textos[0], textos[1], iguales);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Names that are markup, as the corporate name and department of every
    // entity (of the working database and of the register), the names of
    // representatives and contacts and of the municipalities: every screen
    // shows them as the text they are, and no label, caption or tip of the
    // screen or of the main window behind it (its status panel) takes them
    // for rich text.
    void nombresHostiles_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("juego");
        for (int i = 0; i < static_cast<int>(PANTALLAS.size()); ++i)
            for (int juego : {0, 1})
                QTest::addRow("%s, names %d", PANTALLAS[i].nombre, juego + 1) << i << juego;
    }

    void nombresHostiles()
    {
        QFETCH(int, pantalla);
        QFETCH(int, juego);
        Entorno e;
        const QString privada = QString::fromStdString(e.bases.Carpeta()) + QStringLiteral("/privada.png");
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        QVERIFY(imagen.save(privada));
        const NombresHostiles nombres = Juego_Hostil(juego, privada);
        QVERIFY(Volver_Hostiles(e, nombres));
        QVERIFY(Arrancar_Con_Entidades(e, 1));
        const Pantalla& definicion = PANTALLAS[static_cast<size_t>(pantalla)];
        QWidget* abierta = definicion.abrir(e);
        QVERIFY(abierta);
        QVERIFY(abierta->isVisible());

        QStringList faltas = Textos_Con_Marcado(e.ventana.get());
        if (abierta->window() != e.ventana.get())
            faltas += Textos_Con_Marcado(abierta->window());
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

        // The names as they are written, where each screen shows them.
        QStringList textos = Textos_Mostrados(e.ventana.get());
        if (abierta->window() != e.ventana.get())
            textos += Textos_Mostrados(abierta->window());
        const QString nombre = QLatin1String(definicion.nombre);
        const auto es = [&](std::initializer_list<const char*> pantallas) {
            return std::any_of(pantallas.begin(), pantallas.end(), [&](const char* p) { return nombre == QLatin1String(p); });
        };
        if (es({"main window with the list", "FrmIDen2 picked", "FrmIDen3", "FrmIDenM B", "FrmIDenM S", "FrmDat01",
                "FrmDat02", "FrmDat03", "FrmDat04", "FrmDat05", "FrmDat06", "FrmDat07"}))
            QVERIFY2(Muestra(textos, nombres.razon), qPrintable(nombres.razon));
        if (es({"main window with the list", "FrmIDen3", "FrmIDenM S"}))
            QVERIFY2(Muestra(textos, nombres.departamento), qPrintable(nombres.departamento));
        if (es({"FrmDat01", "FrmREPR"}))
            QVERIFY2(Muestra(textos, nombres.representante), qPrintable(nombres.representante));
        if (es({"FrmDat02", "FrmBuMun"}))
            QVERIFY2(Muestra(textos, nombres.municipio), qPrintable(nombres.municipio));
        // The status panel names the entity whose data are open.
        if (nombre.startsWith(QLatin1String("FrmDat")))
            QVERIFY(e.ventana->Panel_Estado().startsWith(nombres.razon));
    }

    // The lists that number their rows in a column of row headers.
    void cabecerasFila_data()
    {
        QTest::addColumn<QString>("pantalla");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("cabeceras");
        QTest::newRow("representatives") << "FrmDat01" << "GridRepr" << true;
        QTest::newRow("municipality search") << "FrmBuMun" << "GridMun" << true;
        QTest::newRow("contact's representative") << "FrmREPR" << "GridRE" << true;
        QTest::newRow("accounts") << "FrmDat05" << "GridCuba" << true;
        QTest::newRow("activities") << "FrmDat06" << "GridCNAE" << true;
        QTest::newRow("entity list") << "main window with the list" << "Entidades" << false;
        QTest::newRow("register entities") << "FrmIDen2 picked" << "GridENT" << false;
        QTest::newRow("activity search") << "FrmBuCNAE" << "GridCNAE" << false;
        QTest::newRow("documents") << "FrmDat07" << "" << false;
    }

    void cabecerasFila()
    {
        QFETCH(QString, pantalla);
        QFETCH(QString, lista);
        QFETCH(bool, cabeceras);
        const auto definicion = std::find_if(std::begin(PANTALLAS), std::end(PANTALLAS), [&](const Pantalla& p) {
            return pantalla == QLatin1String(p.nombre);
        });
        QVERIFY(definicion != std::end(PANTALLAS));
        Entorno e;
        QVERIFY(Arrancar_Con_Entidades(e, 1));
        QWidget* abierta = definicion->abrir(e);
        QVERIFY(abierta);
        const QList<DataGrid*> listas = lista.isEmpty() ? abierta->findChildren<DataGrid*>()
                                                        : abierta->findChildren<DataGrid*>(lista);
        QVERIFY(!listas.isEmpty());
        for (DataGrid* grid : listas) {
            QCOMPARE(grid->Vista()->verticalHeader()->isVisible(), cabeceras);
            if (cabeceras && grid->ContarFilas() > 0)
                QCOMPARE(grid->Vista()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        }
    }
private:
    // The screen of PANTALLAS opened in that language (1 Spanish, 2 Basque)
    // on a small installation; null (with the test failed) if it did not open.
    static QWidget* Abrir(Entorno& e, int pantalla, int idioma)
    {
        if (!Arrancar_Con_Entidades(e, idioma)) {
            QTest::qFail("the main window did not start", __FILE__, __LINE__);
            return nullptr;
        }
        QWidget* abierta = PANTALLAS[static_cast<size_t>(pantalla)].abrir(e);
        if (!abierta || !abierta->isVisible()) {
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
            return nullptr;
        }
        if (!e.mensajes.Llamadas().isEmpty()) {
            QTest::qFail(qPrintable(e.mensajes.Mensajes().join(QLatin1Char('\n'))), __FILE__, __LINE__);
            return nullptr;
        }
        return abierta;
    }
};

QTEST_MAIN(TstPantallas)
#include "tst_pantallas.moc"
