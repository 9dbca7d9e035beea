#pragma once
// The banks of the Bank of Spain's register (TBBSBANCOS, auxiliary database),
// looked up by the four-digit bank code of an account. What the register
// says is a courtesy to the user, never a check: an account is taken or
// refused by its own codes alone.

#include <QString>

struct BancoRegistrado {
    QString codigo;
    QString nombre;
    QString nombreCorto;
    QString domicilio;
    QString codigoPostal;
    QString poblacion;
    QString alta;      // YYYY-MM-DD
    QString baja;      // YYYY-MM-DD; empty while it is registered
    QString sucesora;  // the code that took over from it; empty when none
};

enum class ConsultaBanco {
    SinRegistro,  // the register cannot be read (an auxiliary database made before it): nothing to say
    Desconocido,  // the register has no bank of that code
    Encontrado
};

// The first day of the programme's year: a bank withdrawn before it no
// longer held accounts then.
inline constexpr const char* INICIO_PROGRAMA = "2005-01-01";

// Looks `codigo` up, without a message whatever happens.
ConsultaBanco Buscar_Banco(const QString& codigo, BancoRegistrado& banco);

// What the account dialog says beside a bank code so found, in the
// language in force: that the register does not know it, or that it was
// withdrawn before the programme's year (and its successor); empty when
// there is nothing to say.
QString Aviso_Banco(ConsultaBanco consulta, const BancoRegistrado& banco);
