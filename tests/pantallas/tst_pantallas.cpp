// Every screen of the program, in Spanish and in Basque, shown in the real
// main window on real encrypted databases and held to what every screen must
// be (Comprobar_Pantalla): no clipped caption, nothing cut off or overlapping,
// an accessible name for every control that takes the focus, readable text;
// and opened in both languages, no text of the Basque screen that is the
// Spanish one (Textos_Sin_Traducir).
//
// A screen (or one more state of it) is added with one line in PANTALLAS:
// its name and how to open it from a started main window.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "ApoyoIdentificacion.h"
#include "ComprobarPantalla.h"
#include "export/FrmTiEnv.h"
#include "register/FrmIDen3.h"
#include "shell/FrmIdioma.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmBuCNAE.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmDat01.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat03.h"
#include "wizard/FrmDat04.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDat06.h"
#include "wizard/FrmDat07.h"
#include "wizard/FrmDax01.h"
#include "wizard/FrmDax05.h"
#include "wizard/FrmDax06.h"
#include "wizard/FrmREPR.h"

namespace {

using Entorno = EntornoIdentificacion;

// Step 2 of a new entity for that legal form with a valid identifier typed.
FrmIDen2* ConIdentificador(Entorno& e, const QString& fj, const QString& cuerpo, const QString& letra = {})
{
    FrmIDen2* paso2 = e.HastaPaso2(fj);
    if (!paso2)
        return nullptr;
    Teclear(paso2->Dato(1), cuerpo);
    Salir(paso2->Dato(1));
    if (!letra.isEmpty()) {
        Teclear(paso2->Dato(2), letra);
        Salir(paso2->Dato(2));
    }
    return paso2;
}

FrmIDen2* Nueva(Entorno& e, const QString& fj, const QString& cuerpo)
{
    FrmIDen2* paso2 = ConIdentificador(e, fj, cuerpo);
    if (paso2)
        Pulsar(paso2->Boton(5));
    return paso2;
}

// The department step of the public body P1234567D of the register.
FrmIDen3* Departamentos(Entorno& e)
{
    FrmIDen2* paso2 = ConIdentificador(e, QStringLiteral("P"), QStringLiteral("1234567D"));
    if (!paso2)
        return nullptr;
    Pulsar(paso2->Boton(4));
    Pulsar(paso2->Boton(2));
    return e.Pantalla<FrmIDen3>();
}

FrmIDen3* DepartamentoNuevo(Entorno& e)
{
    FrmIDen3* paso3 = Departamentos(e);
    if (paso3)
        Pulsar(paso3->Boton(4));
    return paso3;
}

FrmIdioma* Idioma(Entorno& e)
{
    auto* dialogo = new FrmIdioma(e.ventana.get());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

// The export dialog for the complete entity, as Exportar opens it.
FrmTiEnv* Exportacion(Entorno& e)
{
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(1);
    auto* dialogo = new FrmTiEnv(e.ventana.get());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

QWidget* Lista(Entorno& e)
{
    // The selection on an incomplete entity.
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(2);
    return e.ventana.get();
}

// The data wizard of the complete company (row 1), with representatives and
// a registered office whose municipality has a name to show.
FrmDat01* Asistente(Entorno& e)
{
    if (!e.bases.Ejecutar(e.bases.Auxiliar(),
                          "INSERT INTO TBBSMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES "
                          "('20069', 'Donostia/San Sebastián', 'Gipuzkoa'), ('01059', 'Vitoria-Gasteiz', 'Araba/Álava')")
        || !e.bases.Ejecutar(e.bases.Trabajo(),
                             "INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                             "REPRTIRE) VALUES ('B', ' 12345674', '01', '12345678', 'Z', 'IÑAKI ETXEBERRIA', '02'), "
                             "('B', ' 12345674', '01', '87654321', 'X', 'ANE ZUBIZARRETA', '01')")
        || !e.bases.Ejecutar(e.bases.Trabajo(),
                             "UPDATE TBBSDAGE SET DAGEMUNSOCIAL = '20069' WHERE DAGENIF = ' 12345674'"))
        return nullptr;
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(1);
    Pulsar(e.ventana->Lista()->Boton(3));
    return e.Pantalla<FrmDat01>();
}

// Step `paso` of that wizard, through Siguiente.
template <class T>
T* Paso(Entorno& e, int paso)
{
    if (!Asistente(e))
        return nullptr;
    for (int i = 1; i < paso; ++i)
        Pulsar(Pantalla_Asistente()->BotonSiguiente());
    return e.Pantalla<T>();
}

// The representative dialog for an operation, over step 1.
FrmDax01* Representante(Entorno& e, const QString& operacion)
{
    FrmDat01* paso1 = Asistente(e);
    if (!paso1)
        return nullptr;
    gsOperacion = operacion;
    gsReprDNI = QStringLiteral("12345678");
    gsReprLetra = QStringLiteral("Z");
    gsReprNombre = QStringLiteral("IÑAKI ETXEBERRIA");
    gsReprTipo = QStringLiteral("02");
    auto* dialogo = new FrmDax01(paso1);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

// Step `paso` of the wizard of the complete company, opened straight, with
// accounts, activities and documents of both kinds and long texts.
template <class T>
T* Paso_Con_Filas(Entorno& e, int paso)
{
    const std::string trabajo = e.bases.Trabajo();
    std::string largo;
    for (int i = 0; i < 15; ++i)
        largo += "MECANIZADO FINO ";
    largo.pop_back();
    if (!e.bases.Ejecutar(e.bases.Auxiliar(),
                          "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                          "('521', 'Comercio al por menor en establecimientos no especializados', "
                          "'Saltoki espezializatu gabeetako txikizkako merkataritza', 'G'), "
                          "('454', 'Acabado de edificios y obras', 'Eraikinen akabera', 'F')")
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                             "CUBANCB, CUBACGAS, CUBAACT) VALUES ('B', ' 12345674', '01', 1, '2095', '0001', '12', "
                             "'1234567890', 1, 1), ('B', ' 12345674', '01', 2, '0001', '0001', '65', '0000000001', 0, 1)")
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) VALUES "
                             "('B', ' 12345674', '01', '521', 'COMERCIO', 1), ('B', ' 12345674', '01', '454', ?, 0)",
                             {largo})
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO DOCUMENTOS (ID_DOCU, DESC_C, DESC_E) VALUES ('ESCRITURA', ?, ?), ('CIF', "
                             "'Tarjeta de identificación fiscal', 'Identifikazio fiskaleko txartela')",
                             {"Certificado de estar al corriente de las obligaciones con la Seguridad Social " + largo,
                              "Gizarte Segurantzarekiko betebeharrak egunean dituela egiaztatzen duen ziurtagiria " + largo})
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO) VALUES "
                             "('B', ' 12345674', '01', 'ESCRITURA', 1), ('B', ' 12345674', '01', 'CIF', 0)")
        || !Asistente(e))
        return nullptr;
    Mostrar_Paso(paso);
    return e.Pantalla<T>();
}

// A dialog of a list step for an operation, with the step's second row handed over.
template <class Dialogo, class Lista>
Dialogo* Elemento(Entorno& e, int paso, const QString& operacion)
{
    Lista* lista = Paso_Con_Filas<Lista>(e, paso);
    if (!lista)
        return nullptr;
    lista->Lista()->EstablecerFilaActual(2);
    gsOperacion = operacion;
    gsCuentaCEF = QStringLiteral("0001");
    gsCuentaCS = QStringLiteral("0001");
    gsCuentaDIGC = QStringLiteral("65");
    gsCuentaNCB = QStringLiteral("0000000001");
    gsCnaeCodigo = QStringLiteral("454");
    gsCnaeDescripcion = QStringLiteral("MECANIZADO FINO").repeated(15);
    auto* dialogo = new Dialogo(lista);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

// What reads the same in Spanish and in Basque, and why:
const QStringList MISMO_TEXTO{
    // Texts the two languages share (catalogue keys 209, 508, 556; the
    // representatives' letter column).
    QStringLiteral("FJ"), QStringLiteral("Letra"), QStringLiteral("LETRA"), QStringLiteral("WEB:"),
    // Codes: the international bank account number; the program's name,
    // which begins the name of every export file.
    QStringLiteral("IBAN"), QStringLiteral("TARVO"),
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

struct Pantalla {
    const char* nombre;
    std::function<QWidget*(Entorno&)> abrir;
};

const Pantalla PANTALLAS[] = {
    {"main window with the list", Lista},
    {"FrmIdioma", Idioma},
    {"FrmIDen1", [](Entorno& e) { Pulsar(e.ventana->Lista()->Boton(0)); return e.Pantalla<FrmIDen1>(); }},
    {"FrmIDen2 B", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("B")); }},
    {"FrmIDen2 self-employed", [](Entorno& e) { return ConIdentificador(e, {}, QStringLiteral("12345678"), QStringLiteral("Z")); }},
    {"FrmIDen2 G", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("G")); }},
    {"FrmIDen2 P", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("P")); }},
    {"FrmIDen2 picked", [](Entorno& e) {
         FrmIDen2* paso2 = ConIdentificador(e, QStringLiteral("B"), QStringLiteral("12345674"));
         if (paso2)
             Pulsar(paso2->Boton(4));
         return paso2;
     }},
    {"FrmIDen2 new", [](Entorno& e) { return Nueva(e, QStringLiteral("B"), QStringLiteral("12345674")); }},
    {"FrmIDen3", Departamentos},
    {"FrmIDen3 new department", DepartamentoNuevo},
    {"FrmIDen3 of a new entity", [](Entorno& e) {
         FrmIDen2* paso2 = Nueva(e, QStringLiteral("P"), QStringLiteral("2222222H"));
         if (!paso2)
             return static_cast<FrmIDen3*>(nullptr);
         Teclear(paso2->Dato(3), QStringLiteral("CONSORCIO"));
         Pulsar(paso2->Boton(2));
         return e.Pantalla<FrmIDen3>();
     }},
    {"FrmIDenM self-employed", [](Entorno& e) { return e.Modificar("ZA"); }},
    {"FrmIDenM G", [](Entorno& e) { return e.Modificar("ZG"); }},
    {"FrmIDenM S", [](Entorno& e) { return e.Modificar("ZS"); }},
    {"FrmIDenM B", [](Entorno& e) { return e.Modificar("01"); }},
    {"FrmTiEnv", Exportacion},
    {"FrmDat01", Asistente},
    {"FrmDax01 new", [](Entorno& e) { return Representante(e, OPERACION_ANADIR); }},
    {"FrmDax01 modify", [](Entorno& e) { return Representante(e, OPERACION_MODIFICAR); }},
    {"FrmDax01 delete", [](Entorno& e) { return Representante(e, OPERACION_BORRAR); }},
    {"FrmDat02", [](Entorno& e) {
         if (!Asistente(e))
             return static_cast<FrmDat02*>(nullptr);
         Pulsar(Pantalla_Asistente()->BotonSiguiente());
         return e.Pantalla<FrmDat02>();
     }},
    {"FrmDat03", [](Entorno& e) { return Paso<FrmDat03>(e, 3); }},
    {"FrmDat04", [](Entorno& e) { return Paso<FrmDat04>(e, 4); }},
    {"FrmREPR", [](Entorno& e) {
         FrmDat04* paso4 = Paso<FrmDat04>(e, 4);
         if (!paso4)
             return static_cast<FrmREPR*>(nullptr);
         auto* seleccion = new FrmREPR(paso4);
         seleccion->setAttribute(Qt::WA_DeleteOnClose);
         seleccion->show();
         return QTest::qWaitForWindowExposed(seleccion) && QTest::qWaitFor([seleccion] {
             return seleccion->Lista()->ContarFilas() == 2;
         }) ? seleccion : nullptr;
     }},
    {"FrmBuMun", [](Entorno& e) {
         if (!Asistente(e))
             return static_cast<FrmBuMun*>(nullptr);
         auto* busqueda = new FrmBuMun(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) ? busqueda : nullptr;
     }},
    {"FrmBuMun, nothing found", [](Entorno& e) {
         auto* busqueda = new FrmBuMun(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         busqueda->TxtMunicipio()->setText(QStringLiteral("ZZZ"));
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) && busqueda->SinResultados()->isVisible() ? busqueda : nullptr;
     }},
    {"FrmDat05", [](Entorno& e) { return Paso_Con_Filas<FrmDat05>(e, 5); }},
    {"FrmDat05 on a new account", [](Entorno& e) {
         FrmDat05* paso = Paso_Con_Filas<FrmDat05>(e, 5);
         if (paso)
             paso->GridCuba()->EstablecerFilaActual(2);
         return paso;
     }},
    {"FrmDax05 new", [](Entorno& e) { return Elemento<FrmDax05, FrmDat05>(e, 5, OPERACION_ANADIR); }},
    {"FrmDax05 delete", [](Entorno& e) { return Elemento<FrmDax05, FrmDat05>(e, 5, OPERACION_BORRAR); }},
    {"FrmDat06", [](Entorno& e) { return Paso_Con_Filas<FrmDat06>(e, 6); }},
    {"FrmDat06 on a new activity", [](Entorno& e) {
         FrmDat06* paso = Paso_Con_Filas<FrmDat06>(e, 6);
         if (paso)
             paso->GridCNAE()->EstablecerFilaActual(2);
         return paso;
     }},
    {"FrmDax06 new", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_ANADIR); }},
    {"FrmDax06 modify", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_MODIFICAR); }},
    {"FrmDax06 delete", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_BORRAR); }},
    {"FrmBuCNAE", [](Entorno& e) {
         if (!Paso_Con_Filas<FrmDat06>(e, 6))
             return static_cast<FrmBuCNAE*>(nullptr);
         auto* busqueda = new FrmBuCNAE(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) ? busqueda : nullptr;
     }},
    {"FrmDat07", [](Entorno& e) { return Paso_Con_Filas<FrmDat07>(e, 7); }},
};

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

    void pantallas_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("idioma");
        for (int i = 0; i < static_cast<int>(std::size(PANTALLAS)); ++i)
            for (int idioma : {1, 2})
                QTest::addRow("%s, %s", PANTALLAS[i].nombre, idioma == 1 ? "Spanish" : "Basque") << i << idioma;
    }

    void pantallas()
    {
        QFETCH(int, pantalla);
        QFETCH(int, idioma);
        Entorno e;
        QWidget* abierta = Abrir(e, pantalla, idioma);
        QVERIFY(abierta);
        const QStringList faltas = Comprobar_Pantalla(abierta);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Nothing the Basque screen gives to read is the Spanish text, but for
    // what reads the same in both (MISMO_TEXTO); in either language, a hint
    // names controls as they read.
    void textosTraducidos_data()
    {
        QTest::addColumn<int>("pantalla");
        for (int i = 0; i < static_cast<int>(std::size(PANTALLAS)); ++i)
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
        const auto* definicion = std::find_if(std::begin(PANTALLAS), std::end(PANTALLAS), [&](const Pantalla& p) {
            return pantalla == QLatin1String(p.nombre);
        });
        QVERIFY(definicion != std::end(PANTALLAS));
        Entorno e;
        QWidget* abierta = Abrir(e, static_cast<int>(definicion - std::begin(PANTALLAS)), 1);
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
        [&] {
            QVERIFY(e.bases.Valida());
            QVERIFY(e.Auxiliares());
            QVERIFY(e.Idioma(idioma));
            // Entities of each kind, complete and incomplete, and register
            // entities for the picking states.
            QVERIFY(e.EntidadTrabajo("B", " 12345674", "01", "SOCIEDAD COMPLETA SL"));
            QVERIFY(e.bases.Ejecutar(e.bases.Trabajo(),
                                     "INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, "
                                     "DAGEDEPARTAMENTO, DAGEDATOSCOR) VALUES (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?), "
                                     "(?, ?, ?, ?, ?, ?, ?)",
                                     {"", "", "012345678", "ZA", "PÉREZ GARCÍA, JUAN", "", false,
                                      "G", "2", " 12345674", "ZG", "ASOCIACIÓN INCOMPLETA", "", false,
                                      "S", "1", " 1234567D", "ZS", "ADMINISTRACIÓN FORAL", "HACIENDA", false}));
            QVERIFY(e.EntidadRegistro("B", " 12345674", "01", "SOCIEDAD DEL REGISTRO SL"));
            QVERIFY(e.EntidadRegistro("P", " 1234567D", "01", "AYUNTAMIENTO", "URBANISMO"));
            QVERIFY(e.EntidadRegistro("P", " 1234567D", "02", "AYUNTAMIENTO", "CULTURA"));
            QVERIFY(e.Arrancar());
            QCOMPARE(giIdioma, static_cast<qint16>(idioma));
        }();
        if (QTest::currentTestFailed())
            return nullptr;
        QWidget* abierta = PANTALLAS[pantalla].abrir(e);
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
