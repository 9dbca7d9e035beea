#pragma once
// What kind of failure the engine met on a file, taken from its result codes
// inside the library, so that the host can say in its own words what
// happened and what to do, without showing the engine's text.

enum class ClaseFallo {
    Danada,        // damaged, truncated, or not a database at all
    ClaveErronea,  // does not open with the installation's key (or its first page is damaged)
    DiscoLleno,    // no space left on the disk (or the user's quota is used up)
    SoloLectura,   // read-only file, folder or disk, or no permission
    Ocupada,       // another program holds the file longer than a connection waits
    FaltaTabla,    // a table or column is missing: an older schema, or damage
    ErrorES,       // the disk failed to read or write
    Otro
};

// The class of the engine's extended result code `extendido`, with the
// system's errno of the failed call (`sistema`) and the engine's description
// for the codes that share one number.
ClaseFallo ClasificarFallo(int extendido, int sistema, const char* descripcion);
