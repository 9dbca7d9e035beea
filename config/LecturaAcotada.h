#pragma once
// Reading a file that a mistake or another user may have made hostile (a
// folder, a device, a pipe, a link, a huge file): only a regular file is
// read, and never more than a bound. A pipe does not block: it is refused
// as soon as it is opened.

#include <cstddef>
#include <string>

enum class FalloLectura {
    Ninguno,
    NoExiste,    // there is no such file
    NoRegular,   // a folder, a device, a pipe or a socket
    Enlace,      // a symbolic link, where links are not followed
    Grande,      // larger than the bound
    Ilegible     // it cannot be opened or read (errno says why)
};

struct LecturaAcotada {
    FalloLectura fallo = FalloLectura::Ninguno;
    int numeroError = 0;  // errno, for Ilegible
    std::string contenido;
};

// Reads the whole of `ruta` when it is a regular file of at most `maximo`
// bytes; not a byte more than `maximo` + 1 is read, whatever the file
// claims. With `seguirEnlaces` false a symbolic link (as the last part of
// the path) is refused instead of followed.
LecturaAcotada Leer_Fichero_Acotado(const std::string& ruta, size_t maximo, bool seguirEnlaces);
