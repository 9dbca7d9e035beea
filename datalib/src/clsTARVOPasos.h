#pragma once
// What the operations of the data wizard's steps keep for their tests.

#include <string>
#include <vector>

#include "tarvolib/Valor.h"

namespace tarvo {

// The municipality search's query (clsTARVO::Buscar_Municipios) and its
// values, for the texts given.
std::string ConsultaMunicipios(const std::string& municipio, const std::string& provincia,
                               std::vector<Valor>& parametros);

}  // namespace tarvo
