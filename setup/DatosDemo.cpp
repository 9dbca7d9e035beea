#include "setup/DatosDemo.h"

bool CargarDatosDemo(const std::string&, const std::string&, std::string&)
{
    return true;
}
