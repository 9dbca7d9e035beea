#pragma once
// Spanish bank account codes (CCC: bank 4 digits, branch 4, two check
// digits, account number 10) and the IBAN that wraps them. Plain functions:
// the accounts dialog checks what is typed with them and the creditor form
// prints the IBAN.

#include <QString>
#include <QtGlobal>

// The first check digit, of bank and branch. Each code counts by its last
// four digits (a negative one by its absolute value).
qint16 Digito_Control_Entidad(qint16 entidad, qint16 sucursal);

// The second check digit, of the account number. The value is rounded to a
// whole number and counts by its last ten digits (a negative one by its
// absolute value; one that is not a number counts as 0).
qint16 Digito_Control_Cuenta(double cuenta);

// The IBAN of a CCC of exactly 20 digits, blanks and hyphens between them
// ignored: "ES", the two check digits of ISO 13616 (mod 97) and the CCC,
// without blanks. Empty when the text is not 20 digits. The CCC's own check
// digits are not checked here.
QString IBAN_Cuenta(const QString& ccc);

// How an IBAN is printed on paper: groups of four characters separated by
// blanks ("ES91 2100 0418 4502 0005 1332").
QString IBAN_Impreso(const QString& iban);

// How a CCC is printed: bank, branch, check digits and account separated by
// blanks ("2100 0418 45 0200051332"); the text as given when it is not 20 digits.
QString CCC_Impreso(const QString& ccc);
