#pragma once
// The program's own texts: the ones the catalogue does not hold (messages and
// captions of things the program does beyond it), each in Spanish and in
// Basque. They live here, apart from the catalogue, so that its texts stay as
// they are; their keys lie in 7001-7999, a range the catalogue leaves free,
// grouped like the catalogue's (70xx the data wizard, 71xx the
// identification screens, 72xx the entity list, 73xx the main window, 74xx
// the print preview, 75xx the export, 76xx failures of the disk or of the
// database engine, in the user's words).
// Texto(N) finds them like catalogue keys.

struct EntradaTexto {
    int clave;
    const char* castellano;
    const char* euskera;
};

inline constexpr int PRIMERA_CLAVE_PROPIA = 7001;
inline constexpr int ULTIMA_CLAVE_PROPIA = 7999;

// The own text of key `clave`; null when there is none.
const EntradaTexto* BuscarTextoPropio(int clave);
