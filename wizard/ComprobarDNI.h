#pragma once
// The check of a DNI against its letter, wherever a person's DNI is typed in
// the wizard (the representative dialog, the notification contact of step
// 4): when the DNI or the letter is left, and again before they are written.

class QLineEdit;

// A DNI of blanks only clears the letter. With both given (not blanks only),
// the letter must be the one the DNI takes: a foreigner's number when it
// starts with X, T or W (in either case), otherwise a national one. A wrong
// letter is refused: message 5019 (title 6002), the letter cleared, the focus
// in the DNI, false.
bool Comprobar_Letra_DNI(QLineEdit* dni, QLineEdit* letra);
