/*
 * Checks Spanish identifiers and computes their control character. An identifier led by "0" is a
 * person, and its body takes one of three forms: all digits, a foreigner's led by X, T or W, or a
 * special one led by K, L or W. Each form is closed by the letter for its digits modulo 23. One
 * led by a blank is an entity, and its last character must match a CIF control digit or letter. A
 * rejection shows message 6002 with a reason text and returns a ResultadoDNI code; Calcular_Letra
 * follows the same person rules without any message.
 */
#include "shell/ModDNI.h"

#include "controls/MessageDialog.h"
#include "shell/Mensajes.h"

namespace {

// Indexed by the value modulo 23; for example 12345678 leaves 14, which selects Z.
const QString LETRAS_DNI = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKET");
// Indexed by the CIF control digit, 0 to 9.
const QString LETRAS_CIF = QStringLiteral("JABCDEFGHI");

const QString PREFIJO_PERSONA = QStringLiteral("0");
const QString PREFIJO_ENTIDAD = QStringLiteral(" ");

bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The first character of a text in capitals (a null character when empty).
QChar Primero(const QString& texto) { return texto.isEmpty() ? QChar() : texto.at(0).toUpper(); }

bool EsUnaDe(QChar c, const char* letras)
{
    for (const char* p = letras; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

// The value of the text's leading digits modulo 23, worked out digit by digit
// so that no length of body can overflow.
qint16 ValorModulo23(const QString& texto)
{
    int resto = 0;
    for (QChar c : texto) {
        if (!EsDigito(c))
            break;
        // Keeping only the remainder after each digit holds resto below 23. Reading stops at the
        // first non-digit, so "123A9" counts as 123 and an empty text gives 0.
        resto = (resto * 10 + (c.unicode() - '0')) % 23;
    }
    return static_cast<qint16>(resto);
}

// The value of one position of the body: its digit, 0 for anything else or
// a position beyond the end.
int Cifra(const QString& cuerpo, int posicion)
{
    if (posicion >= cuerpo.size() || !EsDigito(cuerpo.at(posicion)))
        return 0;
    return cuerpo.at(posicion).unicode() - '0';
}

// The control digit of a CIF body: odd positions doubled (the sum of the
// digits when that exceeds 9), even positions as they are.
qint16 DigitoControlCIF(const QString& cuerpo)
{
    int suma = 0;
    // Only the first seven positions count, indexed from 0, so positions 0, 2, 4 and 6 are
    // doubled. Example: body 1234567 gives 2 + 2 + 6 + 4 + 1 + 6 + 5 = 26, remainder 6, control 4,
    // whose CIF letter is D.
    for (int i = 0; i < 7; ++i) {
        int valor = Cifra(cuerpo, i);
        if (i % 2 == 0) {
            valor *= 2;
            if (valor > 9)
                valor = valor / 10 + valor % 10;
        }
        suma += valor;
    }
    const int resto = suma % 10;
    return static_cast<qint16>(resto == 0 ? 0 : 10 - resto);
}

qint16 Rechazar(qint16 codigo, int claveTexto)
{
    // The message is shown before the code is returned, so every rejection reaches the user.
    Mensaje(6002, claveTexto, MessageDialog::IDENTIFICADOR, MessageDialog::ACEPTAR);
    return codigo;
}

qint16 ValidarEntidad(const QString& formaJuridica, const QString& identificador)
{
    // The body starts after the blank prefix, while the character checked is the identifier's
    // last.
    const QString cuerpo = identificador.mid(1);
    const qint16 control = DigitoControlCIF(cuerpo);
    const QString ultimo = identificador.right(1);
    const QString forma = formaJuridica.toUpper();
    // Forms N, P, Q and S, in either case, must end in the CIF letter. Any other form, empty
    // included, must end in the control digit itself.
    if (forma == QLatin1String("N") || forma == QLatin1String("P") || forma == QLatin1String("Q")
        || forma == QLatin1String("S")) {
        if (ultimo.toUpper() != Letra_CIF(control))
            return Rechazar(ResultadoDNI::CIF_LETRA, 5048);
    } else if (ultimo != QString::number(control)) {
        return Rechazar(ResultadoDNI::CIF_DIGITO, 5048);
    }
    return ResultadoDNI::VALIDO;
}

qint16 ValidarPersona(qint16 extranjero, const QString& cuerpo, const QString& letra)
{
    const QString tecleada = letra.toUpper();
    // A foreigner's body must start with X, T or W, and its letter comes from the digits after
    // that character.
    if (extranjero == -1) {
        if (!EsUnaDe(Primero(cuerpo), "XTW"))
            return Rechazar(ResultadoDNI::EXTRANJERO_SIN_XTW, 5049);
        if (tecleada != Letra_DNI(ValorModulo23(cuerpo.mid(1))))
            return Rechazar(ResultadoDNI::EXTRANJERO_LETRA, 5047);
        return ResultadoDNI::VALIDO;
    }
    // Any flag other than 0 and -1 accepts the identifier without a check.
    if (extranjero != 0)
        return ResultadoDNI::VALIDO;
    // A body led by a digit is an ordinary DNI, whose letter comes from the whole body.
    if (!cuerpo.isEmpty() && EsDigito(cuerpo.at(0))) {
        if (tecleada != Letra_DNI(ValorModulo23(cuerpo)))
            return Rechazar(ResultadoDNI::DNI_LETRA, 5047);
        return ResultadoDNI::VALIDO;
    }
    // Otherwise the body must start with K, L or W, and the letter comes from the digits after it.
    if (!EsUnaDe(Primero(cuerpo), "KLW"))
        return Rechazar(ResultadoDNI::NACIONAL_SIN_KLW, 5050);
    if (tecleada != Letra_DNI(ValorModulo23(cuerpo.mid(1))))
        return Rechazar(ResultadoDNI::ESPECIAL_LETRA, 5047);
    return ResultadoDNI::VALIDO;
}

}  // namespace

// -1 marks a body whose first character is X, T or W in either case, and 0 marks anything else.
qint16 Bandera_Extranjero(const QString& cuerpo) { return EsUnaDe(Primero(cuerpo), "XTW") ? -1 : 0; }

QString Letra_DNI(qint16 r)
{
    // Values outside 0 to 22 give an empty letter.
    if (r < 0 || r > 22)
        return {};
    return LETRAS_DNI.mid(r, 1);
}

QString Letra_CIF(qint16 c)
{
    if (c < 0 || c > 9)
        return {};
    return LETRAS_CIF.mid(c, 1);
}

QString Calcular_Letra(qint16 extranjero, const QString& /*formaJuridica*/, const QString& identificador)
{
    // Only person identifiers, led by "0", get a letter. Anything else, or a body that fits no
    // rule, gives an empty text, and the legal form is not used.
    if (identificador.left(1) != PREFIJO_PERSONA)
        return {};
    const QString cuerpo = identificador.mid(1);
    QString numero;
    if (extranjero == -1) {
        if (!EsUnaDe(Primero(cuerpo), "XTW"))
            return {};
        numero = cuerpo.mid(1);
    } else if (extranjero != 0) {
        return {};
    } else if (!cuerpo.isEmpty() && EsDigito(cuerpo.at(0))) {
        numero = cuerpo;
    } else {
        if (!EsUnaDe(Primero(cuerpo), "KLW"))
            return {};
        numero = cuerpo.mid(1);
    }
    return Letra_DNI(ValorModulo23(numero));
}

qint16 Validar_Identificador(qint16& extranjero, const QString& formaJuridica, const QString& identificador,
                             const QString& letra)
{
    const QString prefijo = identificador.left(1);
    const QString cuerpo = identificador.mid(1);
    // The flag is passed by reference: when a person's body is led by X, T or W, a flag of 0
    // becomes -1 for the caller too.
    if (prefijo == PREFIJO_PERSONA && extranjero == 0 && EsUnaDe(Primero(cuerpo), "XTW"))
        extranjero = -1;
    if (prefijo == PREFIJO_ENTIDAD)
        return ValidarEntidad(formaJuridica, identificador);
    // Any prefix other than "0" and a blank is accepted without a check.
    if (prefijo != PREFIJO_PERSONA)
        return ResultadoDNI::VALIDO;
    return ValidarPersona(extranjero, cuerpo, letra);
}
