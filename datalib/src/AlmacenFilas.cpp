/*
 * Packs result rows into few allocations and decodes cells back into views on demand. Agregar
 * measures a row's values, takes one block for it from NuevoBloque, and writes the kind bytes, end
 * offsets and data; Celda finds a column's bytes between the end of the previous column and its
 * own. Blocks are carved from pieces that stay until Vaciar or destruction, so the row pointers in
 * filas_ never dangle, and Asignar depends on this. A move hands over rows and pieces and leaves
 * the source with none.
 */
#include "tarvolib/AlmacenFilas.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

// A row's block: one kind byte per column, then one 32-bit end offset per
// column (where its bytes end, counted from the start of the data), then the
// data. A Null has no bytes, a whole number the fewest bytes that keep its
// sign, a real number 8.

namespace {

// Offsets are 32-bit, so a row's data can be at most the largest uint32_t in bytes; Agregar checks
// this.
constexpr size_t ANCHO_FIN = sizeof(std::uint32_t);

// The pieces grow from a small first one (most results have few rows) to a
// size at which one more allocation is nothing beside filling it.
constexpr size_t PRIMERA_PIEZA = 4096;
constexpr size_t MAYOR_PIEZA = 1 << 20;

// Bytes before a row's data: with 3 columns, 3 kind bytes plus 3 four-byte offsets, 15.
size_t Cabecera(int columnas) { return static_cast<size_t>(columnas) * (1 + ANCHO_FIN); }

// Smallest n whose signed n-byte range holds v: 127 and -128 take 1 byte, 200 takes 2. The loop
// stops at 8, which holds any long long.
size_t BytesEntero(long long v)
{
    size_t n = 1;
    while (n < 8) {
        const long long minimo = -(1LL << (8 * n - 1));
        const long long maximo = (1LL << (8 * n - 1)) - 1;
        if (v >= minimo && v <= maximo)
            break;
        ++n;
    }
    return n;
}

// A text's bytes are its characters alone, with no terminator; Celda gets its length from the
// offsets.
size_t Bytes(const VistaValor& v)
{
    switch (v.tipo()) {
    case TipoValor::Nulo:
        return 0;
    case TipoValor::Entero:
        return BytesEntero(v.EnteroEnBruto());
    case TipoValor::Real:
        return sizeof(double);
    case TipoValor::Texto:
        return v.TextoEnBruto().size();
    }
    return 0;
}

// `bytes` must be what Bytes gave for `v`; an integer's higher bytes are dropped, which Celda
// restores by sign extension.
void Escribir(unsigned char* destino, const VistaValor& v, size_t bytes)
{
    switch (v.tipo()) {
    case TipoValor::Nulo:
        break;
    case TipoValor::Entero: {
        // Little-endian, the low `bytes` bytes.
        auto u = static_cast<unsigned long long>(v.EnteroEnBruto());
        for (size_t i = 0; i < bytes; ++i, u >>= 8)
            destino[i] = static_cast<unsigned char>(u & 0xFF);
        break;
    }
    case TipoValor::Real: {
        const double real = v.RealEnBruto();
        std::memcpy(destino, &real, sizeof real);
        break;
    }
    case TipoValor::Texto:
        if (bytes)
            std::memcpy(destino, v.TextoEnBruto().data(), bytes);
        break;
    }
}

// The offsets start right after the kind bytes and may be unaligned, hence memcpy.
std::uint32_t LeerFin(const unsigned char* bloque, int columnas, int columna)
{
    std::uint32_t fin;
    std::memcpy(&fin, bloque + columnas + static_cast<size_t>(columna) * ANCHO_FIN, sizeof fin);
    return fin;
}

}  // namespace

AlmacenFilas::AlmacenFilas(AlmacenFilas&& otras) noexcept
    : columnas_(otras.columnas_), filas_(std::move(otras.filas_)), piezas_(std::move(otras.piezas_)),
      libre_(std::exchange(otras.libre_, nullptr)), quedan_(std::exchange(otras.quedan_, 0)),
      ultimaPieza_(std::exchange(otras.ultimaPieza_, 0))
{
    otras.filas_.clear();
    otras.piezas_.clear();
}

AlmacenFilas& AlmacenFilas::operator=(AlmacenFilas&& otras) noexcept
{
    if (this != &otras) {
        columnas_ = otras.columnas_;
        filas_ = std::move(otras.filas_);
        piezas_ = std::move(otras.piezas_);
        libre_ = std::exchange(otras.libre_, nullptr);
        quedan_ = std::exchange(otras.quedan_, 0);
        ultimaPieza_ = std::exchange(otras.ultimaPieza_, 0);
        otras.filas_.clear();
        otras.piezas_.clear();
    }
    return *this;
}

void AlmacenFilas::Vaciar()
{
    filas_.clear();
    piezas_.clear();
    libre_ = nullptr;
    quedan_ = 0;
    ultimaPieza_ = 0;
}

// When the current piece lacks room, the rest of it is abandoned and a new piece is taken: twice
// the last, starting at 4096 and capped at 1 MiB, but never smaller than the request. A 2 MiB row
// gets a 2 MiB piece; the next piece is back to 1 MiB.
unsigned char* AlmacenFilas::NuevoBloque(size_t bytes)
{
    if (bytes > quedan_) {
        ultimaPieza_ = std::max(bytes, std::min(ultimaPieza_ ? 2 * ultimaPieza_ : PRIMERA_PIEZA, MAYOR_PIEZA));
        piezas_.emplace_back(new unsigned char[ultimaPieza_]);
        libre_ = piezas_.back().get();
        quedan_ = ultimaPieza_;
    }
    unsigned char* bloque = libre_;
    libre_ += bytes;
    quedan_ -= bytes;
    return bloque;
}

VistaValor AlmacenFilas::Celda(size_t fila, int columna) const
{
    // A row or column out of range reads as Null.
    if (fila >= filas_.size() || columna < 0 || columna >= columnas_)
        return {};
    const unsigned char* bloque = filas_[fila];
    // Ends 2, 2, 10 for three columns: column 1 has no bytes, column 2 its 8 bytes from 2 to 10.
    const std::uint32_t inicio = columna == 0 ? 0 : LeerFin(bloque, columnas_, columna - 1);
    const std::uint32_t fin = LeerFin(bloque, columnas_, columna);
    const unsigned char* datos = bloque + Cabecera(columnas_) + inicio;
    const size_t bytes = fin - inicio;
    switch (static_cast<TipoValor>(bloque[columna])) {
    case TipoValor::Nulo:
        return {};
    case TipoValor::Entero: {
        unsigned long long u = 0;
        for (size_t i = 0; i < bytes; ++i)
            u |= static_cast<unsigned long long>(datos[i]) << (8 * i);
        // Sign-extended from its top stored byte.
        if (bytes < 8 && (datos[bytes - 1] & 0x80))
            u |= ~0ULL << (8 * bytes);
        return VistaValor::DeEntero(static_cast<long long>(u));
    }
    case TipoValor::Real: {
        double real;
        std::memcpy(&real, datos, sizeof real);
        return VistaValor::DeReal(real);
    }
    case TipoValor::Texto:
        return VistaValor::DeTexto(std::string_view(reinterpret_cast<const char*>(datos), bytes));
    }
    return {};
}

std::vector<Valor> AlmacenFilas::Fila(size_t fila) const
{
    std::vector<Valor> valores;
    // A row out of range gives an empty vector.
    if (fila >= filas_.size())
        return valores;
    valores.reserve(static_cast<size_t>(columnas_));
    for (int c = 0; c < columnas_; ++c)
        valores.emplace_back(Celda(fila, c));
    return valores;
}

bool AlmacenFilas::MismaFila(size_t fila, const AlmacenFilas& otras, size_t filaOtra) const
{
    // Different column counts or a row out of range compare as different.
    if (columnas_ != otras.columnas_ || fila >= filas_.size() || filaOtra >= otras.filas_.size())
        return false;
    for (int c = 0; c < columnas_; ++c)
        if (!(Celda(fila, c) == otras.Celda(filaOtra, c)))
            return false;
    return true;
}

// `valores` must hold columnas_ views. The whole size is measured first so the row takes one
// block; a row too long throws before anything is allocated.
void AlmacenFilas::Agregar(const VistaValor* valores)
{
    size_t datos = 0;
    for (int c = 0; c < columnas_; ++c)
        datos += Bytes(valores[c]);
    if (datos > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too long");

    const size_t cabecera = Cabecera(columnas_);
    // The end offsets are read with memcpy: a block needs no alignment.
    unsigned char* p = NuevoBloque(cabecera + datos);
    std::uint32_t fin = 0;
    for (int c = 0; c < columnas_; ++c) {
        const VistaValor& v = valores[c];
        const size_t bytes = Bytes(v);
        p[c] = static_cast<unsigned char>(v.tipo());
        Escribir(p + cabecera + fin, v, bytes);
        fin += static_cast<std::uint32_t>(bytes);
        std::memcpy(p + columnas_ + static_cast<size_t>(c) * ANCHO_FIN, &fin, sizeof fin);
    }
    filas_.push_back(p);
}

void AlmacenFilas::Agregar(const std::vector<Valor>& valores)
{
    std::vector<VistaValor> vistas(static_cast<size_t>(columnas_));
    // Values beyond columnas_ are ignored; missing ones stay default views.
    for (size_t c = 0; c < vistas.size() && c < valores.size(); ++c)
        vistas[c] = valores[c].Vista();
    Agregar(vistas.data());
}

void AlmacenFilas::Asignar(size_t fila, int columna, const Valor& valor)
{
    // Out of range: nothing changes.
    if (fila >= filas_.size() || columna < 0 || columna >= columnas_)
        return;
    // The row is built again after the others (its views point into the old
    // block, which stays until the rows go) and takes the old one's place.
    std::vector<VistaValor> vistas(static_cast<size_t>(columnas_));
    for (int c = 0; c < columnas_; ++c)
        vistas[static_cast<size_t>(c)] = c == columna ? valor.Vista() : Celda(fila, c);
    Agregar(vistas.data());
    // The new block replaces the old pointer and the duplicate at the end is dropped; the old
    // block's bytes are not reclaimed until Vaciar.
    filas_[fila] = filas_.back();
    filas_.pop_back();
}
