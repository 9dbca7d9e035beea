#pragma once
// What a list shows: the rows a library operation read, with the names of
// their columns. The grids bind to an operation that fills one of these, never
// to a query of their own.

#include <functional>
#include <string>
#include <vector>

#include "tarvolib/AlmacenFilas.h"

struct FilasLista {
    std::vector<std::string> columnas;
    AlmacenFilas filas;
};

// A library operation bound to its arguments: fills `lista` and answers true,
// or answers false when the database could not be read (the operation has
// reported it). A grid calls it again to read the rows anew.
using LectorFilas = std::function<bool(FilasLista& lista)>;
