#pragma once
// The add / modify / delete dialog of a wizard list, with the convention
// written once. The list sets gsOperacion and its hand-over fields and shows
// the dialog modally; the dialog:
//
//   on opening    Preparar_Operacion: the caption of the operation, the
//                 accept button ("Grabar" with GENERAR, or "Borrar" with
//                 BORRAR), the fields empty (adding) or from the hand-over
//                 fields (Rellenar_Campos), the identifying fields locked
//                 when modifying and every field locked when deleting;
//   on accept     adding:    required fields, field checks, duplicate look-up,
//                            then the write;
//                 modifying: required fields, field checks, the write;
//                 deleting:  the yes/no question, then the delete;
//                 it closes only after a write or delete that went through
//                 (a refused one has been reported and keeps the input),
//                 or, without writing, when the entity itself has gone
//                 (another user deleted it): exec() then answers
//                 SIN_ENTIDAD and the list tells the user;
//   on cancel     it closes and nothing changes.
//
// A dialog registers its fields in screen order (Registrar_Campo), its
// required ones with their messages (Registrar_Obligatorio), and implements
// the hooks for the look-up and the writes. Boton(0) accepts, Boton(1)
// (catalogue text 9026, "Cancelar") cancels.

#include <QDialog>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

class QLineEdit;
class QPushButton;

// The values of gsOperacion.
extern const QString OPERACION_ANADIR;     // "AÑADIR"
extern const QString OPERACION_MODIFICAR;  // "MODIFICAR"
extern const QString OPERACION_BORRAR;     // "BORRAR"

class DialogoElemento : public QDialog {
    Q_OBJECT
public:
    // Catalogue keys of the dialog's texts.
    struct Textos {
        int nuevo;           // caption when adding (also the title of the duplicate message)
        int modificar;       // caption when modifying
        int borrar;          // caption when deleting (also the title of the delete question)
        int preguntaBorrar;  // the delete question
        int yaExiste;        // the message for an item already recorded
    };

    DialogoElemento(const Textos& textos, QWidget* padre = nullptr);

    QPushButton* Boton(int indice) const { return boton_[indice]; }
    QString Operacion() const { return operacion_; }
    bool Anadiendo() const { return operacion_ == OPERACION_ANADIR; }
    bool Modificando() const { return operacion_ == OPERACION_MODIFICAR; }
    bool Borrando() const { return operacion_ == OPERACION_BORRAR; }

    // The accept button.
    void Aceptar();

    // exec()'s answer when the entity has gone: nothing was written.
    static constexpr int SIN_ENTIDAD = 2;

    // The result of a look-up in the database.
    enum class Busqueda { NoExiste, Existe, Fallo };
    // The same from whether rows were found (nothing: the read failed).
    static Busqueda Resultado_Busqueda(const std::optional<bool>& existe)
    {
        return !existe ? Busqueda::Fallo : *existe ? Busqueda::Existe : Busqueda::NoExiste;
    }

    // What a write did.
    enum class Escritura { Hecha, Rechazada, SinEntidad };
    // The same from the library's answer (Cambiado and Error: refused,
    // and already said).
    static Escritura Resultado_Escritura(Cod_Grabacion resultado);

    // One of the library's writes of a row of the current entity's lists
    // (gsNIF, gsDiscriminante, the working database), e.g.
    //     Escribir_Fila(&clsTARVO::Anadir_Actividad, actividad)
    // A refusal of the engine is reported as "number - description".
    template <class R>
    static Escritura Escribir_Fila(Cod_Grabacion (clsTARVO::*escritura)(const std::string&, const std::string&,
                                                                         const std::string&, R, const std::string&,
                                                                         ErrorMotor*),
                                   std::type_identity_t<R> registro)
    {
        if (!goDatos)
            return Escritura::Rechazada;
        ErrorMotor error;
        const Cod_Grabacion resultado =
            (goDatos->*escritura)(gsNIF.toStdString(), gsDiscriminante.toStdString(), RutaBaseDatos().toStdString(),
                                  registro, gsContrasena.toStdString(), &error);
        if (error.Hay())
            NotificarFallo(error);
        return Resultado_Escritura(resultado);
    }

protected:
    // A field of the dialog; `identifica`: locked when modifying.
    void Registrar_Campo(QLineEdit* campo, bool identifica);
    // A required field and the message when it is empty; with
    // `blancosVacios` a text of blanks only counts as empty too.
    void Registrar_Obligatorio(QLineEdit* campo, int mensaje, bool blancosVacios = false);

    // Sets up the dialog for gsOperacion; call once the fields are registered.
    void Preparar_Operacion();

    // Fills the fields from the hand-over fields (modifying, deleting).
    virtual void Rellenar_Campos() = 0;
    // Locks (or unlocks) the dialog's controls that are not text fields.
    virtual void Bloquear_Otros(bool bloqueado) { Q_UNUSED(bloqueado); }
    // The fields' own checks, run again on accept before anything is
    // written; a refusal has told the user and placed the focus.
    virtual bool Comprobar_Campos() { return true; }
    // Whether the item's key is recorded already (adding only). A failed
    // look-up has been reported by the connection helper.
    virtual Busqueda Existe_Elemento() = 0;
    // The write (adding, modifying) and the delete, through the library's
    // operations that check the entity in the same transaction; a refusal
    // has been reported.
    virtual Escritura Grabar_Elemento() = 0;
    virtual Escritura Borrar_Elemento() = 0;

    // At the first empty required field: its message (title "Grabar"), the
    // focus into it, false.
    bool Comprobar_Obligatorios();


private:
    struct Campo {
        QLineEdit* campo;
        bool identifica;
    };
    struct Obligatorio {
        QLineEdit* campo;
        int mensaje;
        bool blancosVacios;
    };

    // Closes after a write that went through, or without writing when the
    // entity has gone; a refused one keeps the input.
    void Terminar(Escritura escritura);

    Textos textos_;
    QString operacion_;
    std::vector<Campo> campos_;
    std::vector<Obligatorio> obligatorios_;
    QPushButton* boton_[2];
};

// Fixed size, centred over the main window, no boxes in the title bar: what
// every wizard dialog and lookup shares.
void Preparar_Dialogo(QDialog* dialogo);
