#pragma once
// The rows of a query, stored compactly: each row is one block holding, per
// column, its kind and where its bytes end, then the bytes themselves (texts
// as they are, whole numbers in as few bytes as they need). The blocks lie
// one after another in a few large pieces of memory, so that a list of many
// rows costs little more than its text, and making or dropping it a few
// allocations instead of one per row. Rows are moved, never copied: a
// recordset hands its rows to whoever keeps them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tarvolib/Valor.h"

class AlmacenFilas {
public:
    explicit AlmacenFilas(int columnas = 0) : columnas_(columnas < 0 ? 0 : columnas) {}
    AlmacenFilas(AlmacenFilas&& otras) noexcept;
    AlmacenFilas& operator=(AlmacenFilas&& otras) noexcept;
    AlmacenFilas(const AlmacenFilas&) = delete;
    AlmacenFilas& operator=(const AlmacenFilas&) = delete;

    int Columnas() const { return columnas_; }
    size_t Contar() const { return filas_.size(); }
    bool Vacia() const { return filas_.empty(); }

    // A value in place, valid until its row changes or the rows go; Null
    // outside the rows and columns.
    VistaValor Celda(size_t fila, int columna) const;
    Valor Leer(size_t fila, int columna) const { return Valor(Celda(fila, columna)); }
    std::vector<Valor> Fila(size_t fila) const;
    // Both rows hold the same kinds and values, column by column.
    bool MismaFila(size_t fila, const AlmacenFilas& otras, size_t filaOtra) const;

    // Appends a row of Columnas() values.
    void Agregar(const VistaValor* valores);
    void Agregar(const std::vector<Valor>& valores);
    // Replaces one value of a row.
    void Asignar(size_t fila, int columna, const Valor& valor);

    void Reservar(size_t filas) { filas_.reserve(filas); }
    void Vaciar();

private:
    // Room for a new block of `bytes` at the end of the last piece, or in a
    // new one.
    unsigned char* NuevoBloque(size_t bytes);

    int columnas_;
    std::vector<unsigned char*> filas_;  // each row's block, inside piezas_
    std::vector<std::unique_ptr<unsigned char[]>> piezas_;
    unsigned char* libre_ = nullptr;  // the unused end of the last piece
    size_t quedan_ = 0;
    size_t ultimaPieza_ = 0;  // the size of the last piece
};
