#pragma once
// The creditor form of a bank account: the report file named by key FICHA,
// filled from the working database (the entity's general data and the
// account) and the auxiliary database (legal form, classification,
// municipality names and province), for the current entity.
//
// The accounts screen prints the selected account with
//   Imprimir_Ficha_Acreedor(VentanaPrincipal()->Control_Informe(), numero, this);
// where `numero` is CUBANCU of the selected row.

#include <QString>
#include <QtGlobal>

class Informe;
class QWidget;

// Computed columns that any report of an entity may use:
//   {TBBSDAGE.NIF}   the full tax identifier: legal-form letter and body, or
//                    for a natural person the body and its control letter
//   {TBBSCUBA.CCC}   the account's 20 digits as bank, branch, D.C. and number
//   {TBBSCUBA.IBAN}  its IBAN, in groups of four
void Anadir_Campos_Entidad(Informe& informe);

// Sets a report of one entity up, afresh: the report file
// gsUbicacionInformes + `fichero`, the data sources (the working database as
// 1 and 2, the auxiliary database as 3), the password, the computed columns
// above, the record selection by the entity's NIF (stored form) and
// discriminant (bound values) and the language of the engine's texts.
void Preparar_Informe_Entidad(Informe& informe, const QString& fichero, const QString& nif,
                              const QString& discriminante);

// Shows a prepared report in the print preview over `padre`; with `rutaPdf`,
// writes it to that PDF file instead. On failure tells the user why (title
// catalogue text `titulo`, a notice: the one message of the failure) and
// answers false.
bool Mostrar_Informe(Informe& informe, int titulo, QWidget* padre, const QString& rutaPdf);

// Sets the report up for account `numeroCuenta` (CUBANCU) of the current
// entity (gsNIF, gsDiscriminante): FICHA read again from the configuration
// file, the report reset, the report file gsUbicacionInformes +
// gsInformeFicha, the data sources (the working database twice, then the
// auxiliary database), the password, the computed columns, the record
// selection by NIF, discriminant and account number (bound values) and the
// language of the engine's texts.
void Preparar_Ficha_Acreedor(Informe& informe, qint32 numeroCuenta);

// Prepares the report and shows it in the print preview over `padre`; with
// `rutaPdf`, writes it to that PDF file instead. On failure tells the user
// why (title 9037 "Imprimir Ficha", a notice) and answers false.
bool Imprimir_Ficha_Acreedor(Informe& informe, qint32 numeroCuenta, QWidget* padre = nullptr,
                             const QString& rutaPdf = {});
