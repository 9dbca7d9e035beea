#pragma once
// What the identification suites share: the real main window on real
// encrypted databases, the application state pointed at them, small lookup
// and register fixtures inserted with bound statements, and readers of the
// databases.

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "register/FrmEntid.h"
#include "register/FrmIDen1.h"
#include "register/FrmIDen2.h"
#include "register/FrmIDenM.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

// Option of step 1 for a legal-form letter (the empty one is the self-employed).
inline int Opcion(const QString& fj)
{
    const QString letras = QStringLiteral("ABCDEFGHNPQS");
    return fj.isEmpty() ? FrmIDen1::AUTONOMOS : static_cast<int>(letras.indexOf(fj));
}

inline void Pulsar(QWidget* boton) { QTest::mouseClick(boton, Qt::LeftButton); }

// An option is clicked on its circle.
inline void Elegir(QWidget* opcion) { QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(6, opcion->height() / 2)); }

class EntornoIdentificacion {
public:
    // With `datosDemo`, the lookup tables and sample entities of a demo
    // installation.
    explicit EntornoIdentificacion(bool datosDemo = false) : bases(datosDemo)
    {
        gsUsuario = QStringLiteral("PRUEBA");
        gsUbicacion = QString::fromStdString(bases.Carpeta());
        gsBaseDatos = QStringLiteral("TARVO.db");
        gsBaseReef = QStringLiteral("TARVOREF.db");
        gsBaseAux = QStringLiteral("TARVOAUX.db");
        gsContrasena = QString::fromStdString(bases.Contrasena());
    }
    ~EntornoIdentificacion()
    {
        ventana.reset();
        Asentar();
    }

    // The main window with the entity list, active so that focus moves as
    // it does for the user.
    bool Arrancar()
    {
        ventana = std::make_unique<MDITARVO>();
        if (!ventana->Cargar_Con_Estado())
            return false;
        ventana->show();
        ventana->activateWindow();
        return QTest::qWaitForWindowActive(ventana.get()) && ventana->Lista()->isVisible();
    }

    // The user's language in the working database, for the next Arrancar
    // (1 Spanish, 2 Basque).
    bool Idioma(int idioma) const
    {
        return bases.Ejecutar(bases.Trabajo(), "INSERT OR REPLACE INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, ?)",
                              {gsUsuario.toStdString(), idioma == 1 ? "C" : "E", true});
    }

    // From the entity list (the main window started when it is not) to step
    // 2 with the type of that legal form.
    FrmIDen2* HastaPaso2(const QString& fj)
    {
        if (!ventana && !Arrancar())
            return nullptr;
        Pulsar(ventana->Lista()->Boton(0));
        FrmIDen1* paso1 = Pantalla<FrmIDen1>();
        if (!paso1)
            return nullptr;
        Elegir(paso1->TIPENT(Opcion(fj)));
        Pulsar(paso1->Boton(1));
        return Pantalla<FrmIDen2>();
    }

    // Modificar on the list's row of that discriminant.
    FrmIDenM* Modificar(const std::string& discriminante)
    {
        DataGrid* lista = ventana->Lista()->Entidades();
        for (int fila = 1; fila <= lista->ContarFilas(); ++fila)
            if (lista->ValorColumna(fila, FrmEntid::COL_DISCRIMINANTE).Texto() == discriminante)
                lista->EstablecerFilaActual(fila);
        Pulsar(ventana->Lista()->Boton(1));
        return Pantalla<FrmIDenM>();
    }

    // The screens that closed are gone.
    static void Asentar()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The one open screen of that class (closed ones do not count).
    template <class T>
    T* Pantalla() const
    {
        Asentar();
        const auto pantallas = ventana->findChildren<T*>();
        return pantallas.size() == 1 ? pantallas.first() : nullptr;
    }

    bool ListaVisible() const { return ventana->Lista() && ventana->Lista()->isVisible(); }

    bool BarraHabilitada() const
    {
        for (QAction* accion : ventana->Barra()->actions())
            if (!accion->isEnabled())
                return false;
        return true;
    }

    // Lookup tables: the legal forms (`formas` rows of CONFORJUR), the
    // classifications of G, Q and S, and the documents of B, G and P.
    bool Auxiliares(int formas = 12) const
    {
        struct Forma {
            const char* letra;
            const char* castellano;
            const char* euskera;
        };
        const Forma FORMAS[] = {
            {"A", "Sociedades anónimas", "Sozietate anonimoak"},
            {"B", "Sociedades de responsabilidad limitada", "Erantzukizun mugatuko sozietateak"},
            {"C", "Sociedades colectivas", "Sozietate kolektiboak"},
            {"D", "Sociedades comanditarias", "Komanditazko sozietateak"},
            {"E", "Comunidades de bienes", "Ondasun erkidegoak"},
            {"F", "Sociedades cooperativas", "Kooperatibak"},
            {"G", "Asociaciones & otros tipos", "Elkarteak eta beste mota batzuk"},
            {"H", "Comunidades de propietarios", "Jabeen erkidegoak"},
            {"N", "Entidades no residentes", "Egoiliar ez diren erakundeak"},
            {"P", "Corporaciones locales", "Toki korporazioak"},
            {"Q", "Organismos autónomos", "Erakunde autonomoak"},
            {"S", "Órganos de la Administración Foral", "Foru Administrazioaren organoak"},
            {"Z", "Autónomos de la tabla", "Taulako autonomoak"},
        };
        for (int i = 0; i < formas; ++i)
            if (!bases.Ejecutar(bases.Auxiliar(), "INSERT INTO CONFORJUR (ID_LETRA, DESC_C, DESC_E) VALUES (?, ?, ?)",
                                {FORMAS[i].letra, FORMAS[i].castellano, FORMAS[i].euskera}))
                return false;
        struct Clase {
            const char* letra;
            const char* subtipo;
            const char* castellano;
            int orden;
        };
        // Out of order, and with the rows that stand for the forms themselves.
        const Clase CLASES[] = {
            {"G", "2", "Fundaciones", 702}, {"G", "", "Asociaciones y otros", 700}, {"G", "1", "Asociaciones", 701},
            {"P", "", "Corporaciones locales", 1000}, {"Q", "2", "Congregaciones", 1102},
            {"Q", "1", "Organismos autónomos", 1101}, {"S", "1", "Administración Foral", 1201},
        };
        for (const Clase& c : CLASES)
            if (!bases.Ejecutar(bases.Auxiliar(),
                                "INSERT INTO TBBSFJES (ID_LETRA, ID_SUBT, DESC_C, DESC_E, COD_FJ) VALUES (?, ?, ?, ?, ?)",
                                {c.letra, c.subtipo, c.castellano, std::string(c.castellano) + " (eu)", c.orden}))
                return false;
        struct Documento {
            const char* fj;
            Valor fje;
            const char* documento;
        };
        const Documento DOCUMENTOS[] = {
            {"B", Valor(), "ESCRITURA"}, {"B", Valor(), "CIF"}, {"P", Valor(), "ACUERDO"},
            {"G", Valor(), "ESTATUTOS"}, {"G", Valor("2"), "PATRONATO"},
        };
        for (const Documento& d : DOCUMENTOS)
            if (!bases.Ejecutar(bases.Auxiliar(), "INSERT INTO CONDOCU (FJ, FJE, ID_DOCU) VALUES (?, ?, ?)",
                                {d.fj, d.fje, d.documento}))
                return false;
        return true;
    }

    // An entity of the register with its contact, two representatives, an
    // activity and a bank account.
    bool EntidadRegistro(const std::string& fj, const std::string& nif, const std::string& discri,
                         const std::string& razon, const std::string& departamento = "") const
    {
        const std::string r = bases.Referencia();
        return bases.Ejecutar(r,
                              "INSERT INTO TBBSREEF (REEFNEXP, REEFFJ, REEFFJE, REEFNIF, REEFDISCRI, REEFRAZSOCIAL, "
                              "REEFDEPARTAMENTO, REEFDOMSOCIAL, REEFMUNSOCIAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              {7, fj, "", nif, discri, razon, departamento, "CALLE MAYOR 1 " + discri, "48020"})
               && bases.Ejecutar(r,
                                 "INSERT INTO TBBSRFPC (RFPCFJ, RFPCNIF, RFPCDISCRI, RFPCDNI, RFPCLETRA, RFPCNOMBRE) "
                                 "VALUES (?, ?, ?, ?, ?, ?)",
                                 {fj, nif, discri, "12345678", "Z", "CONTACTO " + discri})
               && bases.Ejecutar(r,
                                 "INSERT INTO TBBSRFRE (RFREFJ, RFRENIF, RFREDISCRI, RFREDNI, RFRELETRA, RFRENOMBRE, "
                                 "RFRETIRE) VALUES (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?)",
                                 {fj, nif, discri, "11111111", "H", "PRIMERO", "01", fj, nif, discri, "22222222", "J",
                                  "SEGUNDO", "02"})
               && bases.Ejecutar(r,
                                 "INSERT INTO TBBSRFCN (RFCNFJ, RFCNNIF, RFCNDISCRI, RFCNCOD, RFCNDESC, RFCNREEF) "
                                 "VALUES (?, ?, ?, ?, ?, ?)",
                                 {fj, nif, discri, "521", "COMERCIO", true})
               && bases.Ejecutar(r,
                                 "INSERT INTO TBBSRFCB (RFCBFJ, RFCBNIF, RFCBDISCRI, RFCBNCU, RFCBCEF, RFCBCS, "
                                 "RFCBDIGC, RFCBNCB) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                 {fj, nif, discri, 1, "2095", "0001", "12", "1234567890"});
    }

    // An entity of the working database.
    bool EntidadTrabajo(const std::string& fj, const std::string& nif, const std::string& discri,
                        const std::string& razon, const std::string& departamento = "",
                        const std::string& fje = "") const
    {
        return bases.Ejecutar(bases.Trabajo(),
                              "INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, "
                              "DAGEDEPARTAMENTO, DAGEDOMSOCIAL, DAGEDATOSCOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {fj, fje, nif, discri, razon, departamento, "SIN CAMBIOS", true});
    }

    // Rows of a query on one of the files; empty when it cannot be run.
    std::vector<std::vector<Valor>> Leer(const std::string& base, const std::string& sql,
                                         const std::vector<Valor>& valores = {}) const
    {
        return bases.Leer(base, sql, valores);
    }

    // The first column of every row, as texts.
    QStringList Columna(const std::string& base, const std::string& sql, const std::vector<Valor>& valores = {}) const
    {
        QStringList lista;
        for (const auto& fila : Leer(base, sql, valores))
            lista << QString::fromStdString(fila.front().Texto());
        return lista;
    }

    BasesPrueba bases;
    RegistroAvisos avisos;
    MensajeGrabado mensajes;
    std::unique_ptr<MDITARVO> ventana;
};

// Types into a field the way the user does, and leaves it with Tab.
inline void Teclear(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    for (QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(campo, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void Salir(QWidget* campo)
{
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Tab);
}

