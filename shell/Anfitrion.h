#pragma once
// What a screen asks of the window that holds it, whichever screen it is.
// The main window implements it and installs itself while it lives; screens
// reach it through VentanaPrincipal() and so know nothing of each other or of
// the main window's class.
//
//   AbrirPantalla(new FrmX)           shows a screen as a frameless sub-window
//                                     filling the main window; closing the
//                                     screen (close()) deletes it
//   OcultarLista()                    hides the entity list (then call
//                                     Estado_Barra(false))
//   VolverALista()                    shows the entity list again (it re-reads
//                                     the database and selects the entity
//                                     the user chose last, by its key) and
//                                     enables the toolbar
//   VolverALista(clave)               the same, with entity `clave` (one just
//                                     made) as the one chosen
//   Recargar_Lista()                  unloads the entity list and loads it
//                                     afresh (after a language change), on
//                                     the entity it had selected
//   Estado_Barra(b)                   enables or disables the toolbar
//   Establecer_Panel_Estado(texto)    status bar panel 2
//   Control_Informe()                 the report control that prints

class Informe;
struct ClaveEntidad;
class QMdiSubWindow;
class QString;
class QWidget;

class Anfitrion {
public:
    virtual QMdiSubWindow* AbrirPantalla(QWidget* pantalla) = 0;
    virtual void OcultarLista() = 0;
    virtual void VolverALista() = 0;
    virtual void VolverALista(const ClaveEntidad& elegida) = 0;
    virtual void Recargar_Lista() = 0;
    virtual void Estado_Barra(bool psEstado) = 0;
    virtual void Establecer_Panel_Estado(const QString& texto) = 0;
    virtual QString Panel_Estado() const = 0;
    virtual Informe& Control_Informe() const = 0;

protected:
    ~Anfitrion() = default;
};

// The main window (nullptr when none).
Anfitrion* VentanaPrincipal();
// Installed by the main window as it is made, removed (nullptr) as it goes.
void Establecer_Ventana_Principal(Anfitrion* ventana);
