#pragma once
// The bilingual text catalogue. Key N is entry 10000 + N in Spanish and
// 20000 + N in Basque; screens ask for Texto(N), which reads the language in
// force (giIdioma). The program's own texts (shell/TextosPropios.h) are
// found the same way.

#include <QString>

// Text of one catalogue entry; asking for one that does not exist is a
// programming error (asserted; the empty text in a release build).
QString TextoCatalogo(int entrada);
bool ExisteEntrada(int entrada);

// Text of key N in the language in force: entry giIdioma * 10000 + N.
QString Texto(int clave);
