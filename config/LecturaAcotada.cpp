/*
 * Opens the path without blocking or following a final link (when asked), checks through the open
 * descriptor that it is a regular file within the bound, then reads it in a growing buffer that
 * never exceeds maximo + 1 bytes.
 */
#include "config/LecturaAcotada.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

LecturaAcotada Leer_Fichero_Acotado(const std::string& ruta, size_t maximo, bool seguirEnlaces)
{
    LecturaAcotada lectura;
    // Every failure clears the content, so a caller never sees part of a file.
    const auto fallar = [&lectura](FalloLectura fallo, int numero = 0) {
        lectura.fallo = fallo;
        lectura.numeroError = numero;
        lectura.contenido.clear();
        return lectura;
    };
    // O_NONBLOCK: opening a pipe without a writer would wait for one.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (seguirEnlaces ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int numero = errno;
        if (numero == ENOENT)
            return fallar(FalloLectura::NoExiste);
        struct stat enlace {};
        // With O_NOFOLLOW, ELOOP comes from a final link. lstat confirms it, and any other cause
        // is reported as Ilegible.
        if (!seguirEnlaces && numero == ELOOP && ::lstat(ruta.c_str(), &enlace) == 0 && S_ISLNK(enlace.st_mode))
            return fallar(FalloLectura::Enlace);
        return fallar(FalloLectura::Ilegible, numero);
    }
    struct stat estado {};
    if (::fstat(fd, &estado) != 0) {
        const int numero = errno;
        ::close(fd);
        return fallar(FalloLectura::Ilegible, numero);
    }
    if (!S_ISREG(estado.st_mode)) {
        ::close(fd);
        return fallar(FalloLectura::NoRegular);
    }
    if (estado.st_size < 0 || static_cast<unsigned long long>(estado.st_size) > maximo) {
        ::close(fd);
        return fallar(FalloLectura::Grande);
    }
    // The size said is not trusted: a file that grows meanwhile is read
    // only one byte past the bound.
    lectura.contenido.resize(std::min(maximo + 1, static_cast<size_t>(estado.st_size) + 1));
    size_t leidos = 0;
    for (;;) {
        if (leidos == lectura.contenido.size()) {
            // A full buffer of maximo + 1 bytes means the file is over the bound, so reading stops
            // there.
            if (leidos > maximo)
                break;
            lectura.contenido.resize(std::min(maximo + 1, leidos * 2 + 1));
        }
        const ssize_t n = ::read(fd, lectura.contenido.data() + leidos, lectura.contenido.size() - leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int numero = errno;
            ::close(fd);
            return fallar(FalloLectura::Ilegible, numero);
        }
        if (n == 0)
            break;
        leidos += static_cast<size_t>(n);
    }
    ::close(fd);
    // Growth found while reading is refused as Grande, like a size found too large by fstat.
    if (leidos > maximo)
        return fallar(FalloLectura::Grande);
    lectura.contenido.resize(leidos);
    return lectura;
}
