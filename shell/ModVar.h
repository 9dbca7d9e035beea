#pragma once
// The application state: process-wide values that every screen shares for
// the whole run. Texts start empty, numbers at 0, flags false, objects absent.

#include <QString>
#include <QtGlobal>

class clsAdo05;
class clsTARVO;
class MessageDialog;

// Configuration (read once at start-up).
extern QString gsFicheroIni;          // full path of the configuration file
extern QString gsUbicacion;           // database folder (UBICA), with its trailing separator
extern QString gsExtension;           // database extension (EXTENBAS)
extern QString gsBaseDatos;           // working database file name
extern QString gsBaseReef;            // reference database file name
extern QString gsBaseAux;             // auxiliary database file name
extern QString gsContrasena;          // database password, unscrambled
extern QString gsUsuario;             // operating-system user, "DEFAULT" when there is none
extern QString gsUbicacionInformes;   // report folder (UBIRPT)
extern QString gsInformeFicha;        // creditor-form report file (FICHA), read at each printing
extern QString gsInformeResumen;      // entity-summary report file (RESUMEN), read at each printing

// Service objects, created at start-up and released at exit.
extern clsAdo05* goAdo;
extern clsTARVO* goDatos;
extern MessageDialog* goMensaje;

// Language in force.
extern QString gsIdioma;              // "C" Spanish, "E" Basque
extern qint16 giIdioma;               // 1 Spanish, 2 Basque

// The entity being identified or edited.
extern qint16 giTipoEntidad;          // entity type chosen in identification (0-12); 99 = none yet
extern QString gsFJ;                  // legal-form letter; empty for a natural person
extern QString gsFJE;                 // classification letter; empty when none
extern QString gsNIF;                 // 9-character stored form, or the bare body during identification
extern QString gsLetraNIF;            // control letter typed with a natural person's identifier
extern QString gsDiscriminante;       // discriminant
extern QString gsRazonSocial;         // corporate name
extern QString gsDepartamento;        // department; may be empty
extern bool gbEntidadNueva;           // a new entity, not in the register, is being identified
extern bool gbEntidadSeleccionada;    // an entity of the register was picked during identification

// The export, worked out afresh at every export from section "Disk" of the
// configuration file and the current entity.
extern QString gsBaseDisco;           // template file name: BASDISK + "." + gsExtension
extern QString gsUbicacionDisco;      // template folder (UBIDISK)
extern QString gsCarpetaExportacion;  // destination folder: UBIFICH + the entity's folder name + "/"
extern QString gsFicheroExportacion;  // "TARVO_" + FJ + NIF + discriminant + "." + gsExtension
extern QString gsUbicacionTemporal;   // scratch folder (UBITMP)
extern QString gsUbicacionDisquete;   // the removable medium's folder (DISQUETE)

// The data wizard: what a list hands over to its item dialog, and what a
// lookup dialog hands back to the screen that opened it.
extern QString gsOperacion;           // "AÑADIR", "MODIFICAR" or "BORRAR", set by the list before its dialog opens
extern QString gsReprDNI;             // representative of the list's current row
extern QString gsReprLetra;
extern QString gsReprNombre;
extern QString gsReprTipo;            // empty when the row has no type
extern bool gbMunElegido;             // the municipality search closed with a choice
extern QString gsMunCodigo;           // the chosen municipality: code, name and province
extern QString gsMunNombre;
extern QString gsMunProvincia;
extern bool gbReprElegido;            // the representative picker closed with a choice
extern QString gsReprElegidoNombre;   // the chosen representative: name, DNI and letter
extern QString gsReprElegidoDNI;
extern QString gsReprElegidoLetra;
extern QString gsCuentaCEF;           // account of the list's current row: bank, branch, check digits, number
extern QString gsCuentaCS;
extern QString gsCuentaDIGC;
extern QString gsCuentaNCB;
extern qint32 glCuentaNCU;            // CUBANCU of that row; the account dialog sets the number it found or gave
extern bool gbCuentaCGAS;             // CUBACGAS of that row; the account dialog sets the duplicate's flag
extern QString gsCnaeCodigo;          // activity of the list's current row, or the code chosen in the search
extern QString gsCnaeDescripcion;
extern bool gbCnaeElegido;            // the activity search closed with a choice
extern QString gsCnae93DE;            // the chosen code's two descriptions
extern QString gsCnae93DG;

// Full paths of the three databases: gsUbicacion followed by the file name.
QString RutaBaseDatos();
QString RutaBaseReef();
QString RutaBaseAux();
