#pragma once
// The summary of an entity's data, printed from the entity list to check the
// data before exporting them and to keep on file: the report file named by
// key RESUMEN of section "Parametros" (read again at every print), filled
// from the working and auxiliary databases like the creditor form
// (FichaAcreedor.h): identification, representatives with their types, both
// addresses and the notification contact with their municipalities, bank
// accounts, activities with their CNAE 93 descriptions, and documents.
//
// Besides the computed columns of Anadir_Campos_Entidad, the report may write,
// each in Spanish (_C) and in Basque (_E):
//   {TBBSREPR.TIPO_C}       the representative's type (REPRTIRE is its
//                           position in TBBSTIPRE ordered by COD_TIP)
//   {TBBSCUBA.SITUACION_C}  validated (declared in earlier years), new, or
//                           withdrawn (a validated account no longer active)
//   {CONENDOC.ENTREGA_C}    delivered or still to deliver

#include <QString>

#include "shell/ModVal.h"

class Informe;
class QWidget;

// Sets the report up for the entity `clave`.
void Preparar_Resumen_Entidad(Informe& informe, const ClaveEntidad& clave);

// Prepares the report and shows it in the print preview over `padre`; with
// `rutaPdf`, writes it to that PDF file instead. On failure tells the user
// why (title 9015 "Imprimir", a notice) and answers false.
bool Imprimir_Resumen_Entidad(Informe& informe, const ClaveEntidad& clave, QWidget* padre = nullptr,
                              const QString& rutaPdf = {});
