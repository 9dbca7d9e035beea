#pragma once
// What tarvo-setup says, in the language of the system's locale: Spanish
// (es), Basque (eu) or, for any other (C and POSIX too), English. Every
// message is one row of the table in Textos.cpp, the three languages side by
// side.

#include <cstddef>
#include <initializer_list>
#include <string>

enum class IdiomaSetup { Ingles, Espanol, Euskera };

// The language for a locale name ("es_ES.UTF-8", "eu", "C", "").
IdiomaSetup Idioma_De_Locale(const std::string& locale);

// The language in force: the locale's (LC_ALL, LC_MESSAGES, LANG), read once.
IdiomaSetup Idioma_Setup();

// The messages, one key each.
enum class TS {
    Sinopsis,
    Ayuda,
    VersionDesconocida,
    MasAyuda,
    NecesitaFichero,
    NecesitaGrupo,
    NecesitaCopia,
    UnaCarpeta,
    OpcionDesconocida,
    SinValor,
    NecesitaValor,
    UnaDeDos,
    SoloInstalar,
    SinCarpeta,
    QuitadoResto,
    CambioDeshecho,
    CargandoMunicipios,
    CargandoCnae,
    CargandoBancos,
    Restaurada,
    RestauradaSinApartar,
    NadaCambiado,
    ContrasenaUnaVez,
    NecesitaTerminal,
    Instalada,
    InstaladaGrupo,
    SalidaFallida,
    NadaQueArreglar,
    SinInstalacion,
    PermisoDenegado,
    SoloDueno,
    PedirGrupo,
    VolverAEntrar,
    PreguntaContrasena,
    PreguntaOtraVez,
    SinContrasena,
    ContrasenasDistintas,
    NoSeEscribe,
    CarpetaCaracteres,
    CarpetaSalto,
    CarpetaLarga,
    GrupoNumero,
    GrupoNumeroInexistente,
    GrupoNombre,
    NoMiembro,
    NoMiembroEnSesion,
    NoSeDaAlGrupo,
    NoPrivado,
    NoSeLee,
    YaInstalada,
    SinClaveParaContrasena,
    NoSeHaceCarpeta,
    ContrasenaVacia,
    ContrasenaCaracteres,
    ContrasenaLarga,
    ContrasenaYDieresis,
    NoSeHace,
    NoSeMiraCarpeta,
    ClaveLarga,
    ClaveVacia,
    BasesFuera,
    FicheroContrasenaIlegible,
    FicheroContrasenaCarpeta,
    FicheroContrasenaSinFin,
    CarpetaAbierta,
    SuDuenoYSuGrupo,
    SuDueno,
    ModoCambiado,
    SoloLecturaGrupo,
    SoloSuDueno,
    NoSeCambiaModo,
    NoSeLeeDatos,
    YaEnPaginas,
    ReescritaEnPaginas,
    QuedaComoEstaba,
    BancosComoEstaban,
    BancosAnadidos,
    EsquemaCompletado,
    EsquemaComoEstaba,
    NoSeEscribeAlLado,
    InformesFuera,
    NoSeLeeInformes,
    InformesNoCarpeta,
    PlantillaYaEsta,
    PlantillaEscrita,
    PlantillaDistinta,
    ResumenVacia,
    SinSeccionParametros,
    ResumenAnadida,
    NoExiste,
    NoRegular,
    EsEnlace,
    DemasiadoGrande,
    Ilegible,
    NoSeLeeIni,
    NoSeLeeClave,
    ListaVacia,
    CabeceraDosVeces,
    CabeceraFaltan,
    CabeceraFaltanOpcional,
    Y,
    NoUtf8Fila,
    CeldasDistintas,
    CeldaLarga,
    CodigoRepetido,
    SinMunicipios,
    SinGruposCnae,
    SinBancos,
    ListaGrande,
    NoSeLeeLista,
    NoSeAbre,
    NoSeCarganMunicipios,
    NoSeCarganGruposCnae,
    NoSeCarganBancos,
    CitadoLargo,
    NoEsMunicipio,
    SinProvincia,
    MunicipioSinNombre,
    NoEsCnae,
    SinDivision,
    OtraSeccion,
    SinDescripcionEs,
    SinDescripcionEu,
    NoEsBanco,
    BancoSinNombre,
    NoEsFecha,
    NoEsSucesora,
    DomicilioBanco,
    SinCuentas,
    NoSonGrupos,
    RegistroDeSerie,
    MasRechazadas,
    ListaNoUtf8,
    LeidaUna,
    Leidas,
    Omitidas,
    Rechazadas,
    NoSeAbreDemo,
    NoSeCargaDemo,
    Cantidad_  // not a message: how many there are
};

// The message of `clave` in the language in force, with %1, %2, ... replaced
// by `valores` in one pass (a value holding "%2" stays as it is).
std::string Texto_Setup(TS clave, std::initializer_list<std::string> valores = {});

// The same in a given language.
std::string Texto_Setup(IdiomaSetup idioma, TS clave, std::initializer_list<std::string> valores = {});

struct LecturaAcotada;

// Why a file could not be read (Leer_Fichero_Acotado), in the language in
// force, as the end of a sentence that names the file first: "cannot read
// X: " + this.
std::string Razon_Lectura_Setup(const LecturaAcotada& lectura, size_t maximo);
