#pragma once
// What the wizard suites share: the real main window on a demo installation
// (the identification suites' environment), the wizard opened from the
// entity list for one of its entities, the open step, modal dialogs driven
// while they show, and readers of the working database.
//
// The demo's working database lists, in this order:
//   1  A  48917363  01  MECANIZADOS ZUBIALDE, S.A.    complete
//   2  G  20475927  ZA  FUNDACIÓN ZUHAITZ BERRI        identification only
//   3     11907342  ZA  MAITANE URRUTIKOETXEA ARANA    contact and representative

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ApoyoIdentificacion.h"
#include "Modales.h"
#include "VistaPrevia.h"
#include "controls/DataGrid.h"
#include "tarvolib/Notificador.h"
#include "wizard/Asistente.h"

namespace demo {
inline constexpr int ZUBIALDE = 1;
inline constexpr int FUNDACION = 2;
inline constexpr int AUTONOMA = 3;
inline const char* const NIF_ZUBIALDE = " 48917363";
inline const char* const NIF_FUNDACION = " 20475927";
inline const char* const NIF_AUTONOMA = "011907342";
}  // namespace demo

class EntornoAsistente : public EntornoIdentificacion {
public:
    EntornoAsistente() : EntornoIdentificacion(true) {}

    DataGrid* Entidades() const { return ventana->Lista()->Entidades(); }

    // Selects row `fila` of the entity list and presses "Datos entidad".
    bool Abrir(int fila)
    {
        Entidades()->EstablecerFilaActual(fila);
        Pulsar(ventana->Lista()->Boton(3));
        Asentar();
        return Pantalla_Asistente() != nullptr && !ListaVisible();
    }

    // From the open step, Siguiente until step `paso`; the screen then open.
    template <class T>
    T* Hasta(int paso)
    {
        while (Pantalla_Asistente() && Pantalla_Asistente()->Numero_Paso() < paso
               && Pantalla_Asistente()->BotonSiguiente())
            Pulsar(Pantalla_Asistente()->BotonSiguiente());
        return Pantalla<T>();
    }

    // The wizard opened for row `fila` and taken straight to step `paso`.
    template <class T>
    T* AbrirPaso(int fila, int paso)
    {
        if (!Abrir(fila))
            return nullptr;
        Mostrar_Paso(paso);
        return Pantalla<T>();
    }

    // The wizard screens alive (closed ones gone).
    int Pantallas() const
    {
        Asentar();
        return static_cast<int>(ventana->findChildren<PantallaAsistente*>().size());
    }

    // DAGEDATOSCOR of an entity of the working database.
    bool Completa(const std::string& nif, const std::string& discri) const
    {
        const auto filas = Leer(bases.Trabajo(), "SELECT DAGEDATOSCOR FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                {nif, discri});
        return !filas.empty() && filas.front().front().Booleano();
    }

    bool Trabajo(const std::string& sql, const std::vector<Valor>& valores = {}) const
    {
        return bases.Ejecutar(bases.Trabajo(), sql, valores);
    }
};

// Runs `accion` on the modal dialog of class T as soon as it shows. The
// dialog should be closed by `accion`; when a check inside it fails (and
// returns early) it is closed here, so that the test goes on to report it.
template <class T>
void Con_Dialogo(std::function<void(T*)> accion)
{
    QTimer::singleShot(0, [accion] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialogo = dynamic_cast<T*>(modal);
        if (!dialogo) {
            QWARN("the expected dialog is not showing");
            if (auto* otro = qobject_cast<QDialog*>(modal))
                otro->reject();
            return;
        }
        // Focus moves as for the user only in the active window.
        if (!QTest::qWaitFor([dialogo] { return dialogo->isActiveWindow(); }))
            QWARN("the dialog is not the active window");
        accion(dialogo);
        if (dialogo->isVisible()) {
            QWARN("the dialog was left open");
            dialogo->reject();
        }
    });
}

// The navigation buttons of the open step, by caption.
inline QPushButton* Boton_Anterior() { return Pantalla_Asistente()->BotonAnterior(); }
inline QPushButton* Boton_Siguiente() { return Pantalla_Asistente()->BotonSiguiente(); }
inline QPushButton* Boton_Principal() { return Pantalla_Asistente()->BotonPantallaPrincipal(); }

// The program's language for what follows (1 Spanish, 2 Basque).
inline void Idioma_Programa(int idioma)
{
    giIdioma = static_cast<qint16>(idioma);
    gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
}

// While it lives no database opens (the password is not theirs), as when a
// file is briefly out of reach.
class BasesInalcanzables {
public:
    BasesInalcanzables() : contrasena_(gsContrasena) { gsContrasena = QStringLiteral("otra"); }
    ~BasesInalcanzables() { gsContrasena = contrasena_; }
    BasesInalcanzables(const BasesInalcanzables&) = delete;
    BasesInalcanzables& operator=(const BasesInalcanzables&) = delete;

private:
    QString contrasena_;
};

// The databases out of reach until the library reports the first failure,
// then back: only the operation that failed first fails, and what the
// program does next reaches the data (a write that should not follow it
// would be seen).
class BasesInalcanzablesUnaVez {
public:
    BasesInalcanzablesUnaVez() : contrasena_(gsContrasena)
    {
        gsContrasena = QStringLiteral("otra");
        anterior_ = EstablecerNotificador([this](const std::string& titulo, const std::string& mensaje, TipoAviso tipo) {
            gsContrasena = contrasena_;
            if (anterior_)
                anterior_(titulo, mensaje, tipo);
        });
    }
    ~BasesInalcanzablesUnaVez()
    {
        EstablecerNotificador(anterior_);
        gsContrasena = contrasena_;
    }
    BasesInalcanzablesUnaVez(const BasesInalcanzablesUnaVez&) = delete;
    BasesInalcanzablesUnaVez& operator=(const BasesInalcanzablesUnaVez&) = delete;

private:
    QString contrasena_;
    Notificador anterior_;
};

// What every wizard suite shares: each test starts the program afresh on the
// demo databases (call Iniciar from init) and leaves it, the program back in
// Spanish (Terminar from cleanup).
class SuiteAsistente : public QObject {
protected:
    void Iniciar()
    {
        e_ = new EntornoAsistente;
        QVERIFY(e_->bases.Valida());
        QVERIFY(e_->Arrancar());
    }
    void Terminar()
    {
        delete e_;
        e_ = nullptr;
        Idioma_Programa(1);
    }

    EntornoAsistente* e_ = nullptr;
};
