#pragma once
// A temporary installation with many synthetic entities, for the benchmarks
// that measure the program at scale.

#include <string>

namespace bench {

// Makes an installation in `carpeta` (no sample data) with password
// `contrasena` and fills `entidades` entities, every column of TBBSDAGE, in
// one transaction. `antiguas`: its databases in 1 KB cipher pages, as an
// installation not yet updated has them. The work is done by a child
// process, so that the peak memory measured afterwards is the caller's
// alone. Aborts on failure.
void Instalacion_Sintetica(const std::string& carpeta, const std::string& contrasena, long entidades, bool antiguas);

}  // namespace bench
