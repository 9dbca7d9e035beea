#pragma once
// The three-digit groups of CNAE 93 Rev. 1 (the codes of NACE Rev. 1.1), in
// code order. The Spanish and Basque descriptions are our own renderings of
// the NACE group titles, not the official INE or Eustat wording.

#include <span>

struct GrupoCnae93 {
    const char* codigo;      // three digits
    const char* seccion;     // section letter, A to Q
    const char* castellano;
    const char* euskera;
};

std::span<const GrupoCnae93> GruposCnae93();
