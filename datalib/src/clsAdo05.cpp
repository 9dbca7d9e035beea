#include "tarvolib/clsAdo05.h"

#include <sqlite3.h>
#include <strings.h>

#include "tarvolib/Diario.h"
#include "tarvolib/Notificador.h"

namespace {

constexpr const char* CLAVE_ORIGEN = "Data Source";
constexpr const char* CLAVE_CONTRASENA = "Database Password";

// A descriptor value is quoted when it could be mistaken for the syntax.
std::string ValorDescriptor(const std::string& valor)
{
    if (valor.find_first_of(";\"") == std::string::npos && (valor.empty() || valor.front() != ' '))
        return valor;
    std::string salida = "\"";
    for (char c : valor) {
        if (c == '"')
            salida += '"';
        salida += c;
    }
    return salida + "\"";
}

void Informar(const ErrorMotor& error) { NotificarFallo(error); }

}  // namespace

std::string clsAdo05::ExtraeFichero(const std::string& ruta)
{
    const size_t corte = ruta.find_last_of("/\\");
    return corte == std::string::npos ? ruta : ruta.substr(corte + 1);
}

std::string clsAdo05::ExtraeCarpeta(const std::string& ruta)
{
    // Everything up to and including the last separator, so that a folder
    // whose name repeats the file's name is kept whole.
    const size_t corte = ruta.find_last_of("/\\");
    return corte == std::string::npos ? std::string() : ruta.substr(0, corte + 1);
}

std::string clsAdo05::TextoConexion(const std::string& psBase, const std::string& psContrasena)
{
    std::string texto = std::string("Provider=") + PROVEEDOR;
    texto += std::string(";") + CLAVE_ORIGEN + "=" + ValorDescriptor(psBase);
    texto += ";Persist Security Info=False";
    texto += ";System Database=" + ValorDescriptor(ExtraeCarpeta(psBase) + FICHERO_GRUPO_TRABAJO);
    if (!psContrasena.empty())
        texto += std::string(";") + CLAVE_CONTRASENA + "=" + ValorDescriptor(psContrasena);
    return texto;
}

bool clsAdo05::LeerTextoConexion(const std::string& texto, std::string& base, std::string& contrasena)
{
    base.clear();
    contrasena.clear();
    bool hayOrigen = false;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t igual = texto.find('=', i);
        if (igual == std::string::npos)
            break;
        std::string clave = texto.substr(i, igual - i);
        while (!clave.empty() && clave.front() == ' ')
            clave.erase(clave.begin());
        while (!clave.empty() && clave.back() == ' ')
            clave.pop_back();
        if (strncasecmp(clave.c_str(), "Jet OLEDB:", 10) == 0)
            clave.erase(0, 10);
        std::string valor;
        size_t j = igual + 1;
        if (j < texto.size() && texto[j] == '"') {
            ++j;
            while (j < texto.size()) {
                if (texto[j] == '"') {
                    if (j + 1 < texto.size() && texto[j + 1] == '"') {
                        valor += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += texto[j++];
            }
            j = texto.find(';', j);
        } else {
            const size_t fin = texto.find(';', j);
            valor = texto.substr(j, fin == std::string::npos ? std::string::npos : fin - j);
            j = fin;
        }
        if (strcasecmp(clave.c_str(), CLAVE_ORIGEN) == 0) {
            base = valor;
            hayOrigen = true;
        } else if (strcasecmp(clave.c_str(), CLAVE_CONTRASENA) == 0) {
            contrasena = valor;
        }
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return hayOrigen;
}

bool clsAdo05::ConectaADO(ConexionADO& pcConADO, const std::string& psBase, const std::string& psContrasena)
{
    pcConADO.reset();
    auto conexion = std::make_shared<Conexion>(TextoConexion(psBase, psContrasena));
    ErrorMotor error;
    if (!conexion->Abrir(psBase, psContrasena, error)) {
        if (error.numero == CODIGO_DIARIO_PENDIENTE)
            Notificar(TITULO_DIARIO_PENDIENTE, psBase, TipoAviso::Critico);
        else
            Informar(error);
        return false;
    }
    pcConADO = std::move(conexion);
    return true;
}

bool clsAdo05::DesConectaADO(ConexionADO& pcConADO)
{
    if (!pcConADO) {
        return true;
    }
    ErrorMotor error;
    if (!pcConADO->Cerrar(error)) {
        Informar(error);
        return false;
    }
    pcConADO.reset();
    return true;
}

bool clsAdo05::RsADO(RecordsetADO& pcRs, ConexionADO& pcConADO, const std::string& psSql,
                     const std::vector<Valor>& psParametros)
{
    pcRs = std::make_shared<Recordset>();
    if (!pcRs->Abrir(pcConADO, psSql, psParametros)) {
        Informar(pcRs->UltimoError());
        return false;
    }
    return true;
}
