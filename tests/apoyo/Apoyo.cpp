#include "Apoyo.h"

#include "setup/Instalacion.h"
#include "tarvolib/clsAdo05.h"

BasesPrueba::BasesPrueba(bool datosDemo, std::string contrasena) : contrasena_(std::move(contrasena))
{
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return;
    }
    valida_ = CrearBasesDatos(dir_.path().toStdString(), contrasena_,
                              datosDemo ? ContenidoBases::Demo : ContenidoBases::Vacias, error_);
}

std::string BasesPrueba::Carpeta() const { return dir_.path().toStdString() + "/"; }
std::string BasesPrueba::Trabajo() const { return Carpeta() + instalacion::BASE_TRABAJO + "." + instalacion::EXTENSION; }
std::string BasesPrueba::Referencia() const
{
    return Carpeta() + instalacion::BASE_REFERENCIA + "." + instalacion::EXTENSION;
}
std::string BasesPrueba::Auxiliar() const { return Carpeta() + instalacion::BASE_AUXILIAR + "." + instalacion::EXTENSION; }

std::vector<std::vector<Valor>> BasesPrueba::Leer(const std::string& base, const std::string& sql,
                                                   const std::vector<Valor>& valores) const
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO rs;
    std::vector<std::vector<Valor>> filas;
    if (ado.ConectaADO(conexion, base, contrasena_) && ado.RsADO(rs, conexion, sql, valores))
        filas = rs->Filas();
    rs.reset();
    ado.DesConectaADO(conexion);
    return filas;
}

bool BasesPrueba::Ejecutar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores) const
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena_))
        return false;
    const bool ok = conexion->Ejecutar(sql, valores);
    if (!ok)
        qWarning("%s", conexion->UltimoError().Texto().c_str());
    ado.DesConectaADO(conexion);
    return ok;
}

RegistroAvisos::RegistroAvisos()
{
    anterior_ = EstablecerNotificador([this](const std::string& titulo, const std::string& mensaje, TipoAviso tipo) {
        avisos_.push_back({titulo, mensaje, tipo});
    });
}

RegistroAvisos::~RegistroAvisos() { EstablecerNotificador(anterior_); }

std::vector<std::string> RegistroAvisos::Mensajes() const
{
    std::vector<std::string> mensajes;
    for (const auto& aviso : avisos_)
        mensajes.push_back(aviso.mensaje);
    return mensajes;
}
