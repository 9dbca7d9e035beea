#pragma once
// The main window: every screen opens inside it. It owns the toolbar
// (leave, change language; usable only while the entity list shows), the
// status bar whose second panel names the entity being edited, and the
// three service objects that all screens share (goAdo, goDatos, goMensaje).
// It keeps 800 x 600 pixels (less on a smaller screen, where the main area
// scrolls), centred inside the screen's available area, and cannot be closed
// from its title bar: the program ends only through "SALIR".
//
// It is the composition root: the one place that knows every screen. The
// screens ask it for what they need through the shell's Anfitrion, and the
// entity list's requests (open an entity's data, export it, print its
// summary) are connected here to the subsystems that carry them out.

#include <QMainWindow>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "shell/Anfitrion.h"
#include "shell/ModVal.h"
#include "tarvolib/Notificador.h"

class FrmEntid;
class Informe;
class MessageDialog;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QScrollArea;
class QToolBar;

class MDITARVO : public QMainWindow, public Anfitrion {
    Q_OBJECT
public:
    static constexpr int ANCHO = 800;
    static constexpr int ALTO = 600;

    explicit MDITARVO(QWidget* padre = nullptr);
    // Releases the service objects.
    ~MDITARVO() override;

    // The start-up, in order: the user, the configuration of the program
    // file `programa` (its .ini and .key beside it), the user's language,
    // Configurar_Ventana, the service objects, the entity list. `mensaje`
    // (or else a goMensaje already installed) becomes goMensaje, not owned;
    // without either the program's box is made.
    // False, after one message, when the installation cannot be used: the
    // window must then not be shown. A working database that can be read
    // but not written gets one message, and the start goes on.
    bool Cargar(const QString& programa, MessageDialog* mensaje = nullptr);
    // The same from the language on, with the application state already
    // filled (user, paths, password).
    bool Cargar_Con_Estado(MessageDialog* mensaje = nullptr);

    // Size, Close command, caption, status bar and toolbar in the language
    // in force.
    void Configurar_Ventana();

    // Enables or disables every toolbar button.
    void Estado_Barra(bool psEstado) override;

    void Establecer_Panel_Estado(const QString& texto) override;
    QString Panel_Estado() const override;

    QMdiSubWindow* AbrirPantalla(QWidget* pantalla) override;
    FrmEntid* Lista() const;
    void OcultarLista() override;
    void VolverALista() override;
    void VolverALista(const ClaveEntidad& elegida) override;
    void Recargar_Lista() override;

    // Waits for the day's copy begun at start, and says its failure.
    void Esperar_Copia();

    Informe& Control_Informe() const override { return *informe_; }
    QToolBar* Barra() const { return barra_; }
    QMdiArea* Area() const { return area_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // In the language in force: the system's until the user's is read.
    void Aviso_Inicio(const QString& texto);
    bool Fallo_Inicio(const QString& texto);
    // Today's copy of the working database, when there is none yet, made on
    // a thread of its own while the user works; a copy that cannot be made
    // is said once (with `avisar`). The program never waits for it but when
    // it ends, and then stops it.
    void Copia_Del_Dia(const QString& base, bool avisar);
    void Crear_Servicios();
    // Shows the entity list (made when there is none), on `elegida` when given.
    void Mostrar_Lista(const std::optional<ClaveEntidad>& elegida = std::nullopt);
    void Ajustar_Tamano();
    // 800 x 600, or the screen's available area (less the window's frame) when smaller.
    QSize Tamano() const;
    void Centrar();
    void Cambiar_Idioma();
    // What the entity list asks for, carried out by the other subsystems.
    void Conectar_Lista(FrmEntid* lista);

    MessageDialog* mensajeInicio_ = nullptr;
    // The library's failures are said in the user's words while the window lives.
    bool traduceFallos_ = false;
    TraductorFallos traductorAnterior_;
    MessageDialog* mensajePropio_ = nullptr;  // created here, released here
    bool adoPropio_ = false;
    bool datosPropio_ = false;
    QMdiArea* area_;
    QScrollArea* desplazamiento_;
    QToolBar* barra_;
    QAction* salir_ = nullptr;
    QAction* idioma_ = nullptr;
    QLabel* panel1_;
    QLabel* panel2_;
    QMdiSubWindow* subLista_ = nullptr;
    std::unique_ptr<Informe> informe_;
    bool ajustando_ = false;
    std::thread copia_;
    std::atomic<bool> cancelarCopia_{false};
};
