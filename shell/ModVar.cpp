/*
 * Defines the shared state declared in ModVar.h, each value starting empty, zero, false or null,
 * and builds the three database paths from it.
 */
#include "shell/ModVar.h"

QString gsFicheroIni;
QString gsUbicacion;
QString gsExtension;
QString gsBaseDatos;
QString gsBaseReef;
QString gsBaseAux;
QString gsContrasena;
QString gsUsuario;
QString gsUbicacionInformes;
QString gsInformeFicha;
QString gsInformeResumen;

// Null until start-up creates the service objects, so code that runs earlier must not use them.
clsAdo05* goAdo = nullptr;
clsTARVO* goDatos = nullptr;
MessageDialog* goMensaje = nullptr;

QString gsIdioma;
// 0 is neither language until Establecer_Idioma sets 1 or 2.
qint16 giIdioma = 0;

qint16 giTipoEntidad = 0;
QString gsFJ;
QString gsFJE;
QString gsNIF;
QString gsLetraNIF;
QString gsDiscriminante;
QString gsRazonSocial;
QString gsDepartamento;
bool gbEntidadNueva = false;
bool gbEntidadSeleccionada = false;

QString gsBaseDisco;
QString gsUbicacionDisco;
QString gsCarpetaExportacion;
QString gsFicheroExportacion;
QString gsUbicacionTemporal;
QString gsUbicacionDisquete;

QString gsOperacion;
QString gsReprDNI;
QString gsReprLetra;
QString gsReprNombre;
QString gsReprTipo;
bool gbMunElegido = false;
QString gsMunCodigo;
QString gsMunNombre;
QString gsMunProvincia;
bool gbReprElegido = false;
QString gsReprElegidoNombre;
QString gsReprElegidoDNI;
QString gsReprElegidoLetra;
QString gsCuentaCEF;
QString gsCuentaCS;
QString gsCuentaDIGC;
QString gsCuentaNCB;
qint32 glCuentaNCU = 0;
bool gbCuentaCGAS = false;
QString gsCnaeCodigo;
QString gsCnaeDescripcion;
bool gbCnaeElegido = false;
QString gsCnae93DE;
QString gsCnae93DG;

// No separator is added, so gsUbicacion must end with one: "/srv/bd/" + "w.db" gives
// "/srv/bd/w.db".
QString RutaBaseDatos() { return gsUbicacion + gsBaseDatos; }
QString RutaBaseReef() { return gsUbicacion + gsBaseReef; }
QString RutaBaseAux() { return gsUbicacion + gsBaseAux; }
