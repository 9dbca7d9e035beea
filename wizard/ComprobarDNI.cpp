/*
 * Checks a typed DNI against its letter field: a blank DNI clears the letter, a blank letter
 * waits, and a mismatch warns and sends the focus back to the DNI.
 */
#include "wizard/ComprobarDNI.h"

#include <QLineEdit>

#include "controls/MessageDialog.h"
#include "shell/Mensajes.h"
#include "shell/ModDNI.h"

bool Comprobar_Letra_DNI(QLineEdit* dni, QLineEdit* letra)
{
    const QString numero = dni->text();
    if (numero.trimmed().isEmpty()) {
        letra->clear();
        return true;
    }
    if (letra->text().trimmed().isEmpty())
        return true;
    // The number is non-blank here, so front() exists; its first character, uppercased, picks the
    // foreign computation.
    const QChar primera = numero.front().toUpper();
    const bool extranjero = primera == u'X' || primera == u'T' || primera == u'W';
    if (Calcular_Letra(extranjero ? -1 : 0, QString(), QStringLiteral("0") + numero) == letra->text())
        return true;
    Mensaje(6002, 5019, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    letra->clear();
    dni->setFocus(Qt::OtherFocusReason);
    return false;
}
