/*
 * Builds a reader that captures the entity's identifier, discriminant, database path and password
 * as they stand now, and answers false without goDatos.
 */
#include "shell/Consultas.h"

#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

LectorFilas Lector_Entidad(LecturaEntidad lectura)
{
    return [lectura, nif = gsNIF.toStdString(), discriminante = gsDiscriminante.toStdString(),
            base = RutaBaseDatos().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return goDatos && (goDatos->*lectura)(nif, discriminante, base, lista, contrasena);
    };
}
