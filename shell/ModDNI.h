#pragma once
// Spanish tax identifiers: the CIF of a legal entity (legal-form letter,
// seven digits and a control digit or letter), the DNI of a national person
// (eight digits and a control letter), the special national identifiers
// that begin with K, L or W, and foreigners' identifiers that begin with X,
// T or W.
//
// An identifier comes as one prefix character and the body: "0" for a
// natural person (the control letter goes separately), " " for a legal
// entity (the legal-form letter goes separately and the last character of
// the body is the control character). The foreign flag is -1 for a
// foreigner's identifier and 0 for a national one.

#include <QString>
#include <QtGlobal>

// Result codes of Validar_Identificador.
namespace ResultadoDNI {
inline constexpr qint16 VALIDO = 0;                 // valid, or no test made
inline constexpr qint16 EXTRANJERO_SIN_XTW = 2;     // foreigner's body not beginning with X, T or W
inline constexpr qint16 EXTRANJERO_LETRA = 3;       // foreigner's identifier with a wrong letter
inline constexpr qint16 NACIONAL_SIN_KLW = 4;       // national body beginning with a letter other than K, L, W
inline constexpr qint16 ESPECIAL_LETRA = 5;         // K, L or W identifier with a wrong letter
inline constexpr qint16 DNI_LETRA = 6;              // DNI with a wrong letter
inline constexpr qint16 CIF_LETRA = 8;              // CIF of legal form N, P, Q or S with a wrong control letter
inline constexpr qint16 CIF_DIGITO = 9;             // CIF of any other legal form with a wrong control digit
}  // namespace ResultadoDNI

// The person control letter for a remainder 0 to 22 (empty out of range).
QString Letra_DNI(qint16 r);

// The CIF control letter for a control digit 0 to 9 (empty out of range).
QString Letra_CIF(qint16 c);

// The foreign flag the screens give a typed body: -1 when it begins with X,
// T or W (in either case), 0 otherwise.
qint16 Bandera_Extranjero(const QString& cuerpo);

// The control letter a natural person's identifier must carry, or the empty
// text when the identifier is not a person's or begins with a character that
// is not allowed. Never shows a message. The legal form is not used.
QString Calcular_Letra(qint16 extranjero, const QString& formaJuridica, const QString& identificador);

// Checks the identifier and answers a ResultadoDNI code; every code but 0
// is told to the user (title 6002, kind 1). A national flag on a natural
// person's body that begins with X, T or W becomes -1 for the caller.
qint16 Validar_Identificador(qint16& extranjero, const QString& formaJuridica, const QString& identificador,
                             const QString& letra);
