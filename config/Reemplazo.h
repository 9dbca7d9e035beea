#pragma once
// Replacing the files of an installation so that an interruption at any
// moment leaves a whole installation, the old one or the new one. Before the
// first file moves, every move is written into a journal in the installation
// folder; the run that wrote it removes it when the last move is made. A
// journal found later belongs to a run that was killed half-way: whoever
// comes next (tarvo-setup, or the program as it starts) makes the remaining
// moves, or undoes the ones made when a move cannot be made. Plain C++ (no
// Qt), shared by the program and the installation tool.

#include <sys/types.h>

#include <string>
#include <vector>

namespace reemplazo {
// The journal, in the installation folder, while files move.
inline constexpr const char* DIARIO = ".tarvo-setup.diario";
// Work folders, directly in the installation folder: this and six characters.
inline constexpr const char* PREFIJO_TRABAJO = ".tarvo-setup-";
}  // namespace reemplazo

// One replacement. Every name is relative to the installation folder.
struct Reemplazo {
    std::string trabajo;   // the work folder, directly in the installation folder
    std::string nueva;     // under it: the new files, as they go into the installation folder
    std::string anterior;  // under it: where the files they replace go
    std::vector<std::string> carpetas;  // folders of the installation to make, parents first
    struct Movimiento {
        bool apartar;          // the old file to `anterior`; else the new one from `nueva` into place
        std::string relativa;  // the file's place in the installation
    };
    std::vector<Movimiento> movimientos;  // in the order they are made
    // Folders given a group and a mode once every file is in place (a
    // folder that is a link is left as it is).
    // A folder's mode, and its group (MISMO_GRUPO: left as it is).
    static constexpr gid_t MISMO_GRUPO = static_cast<gid_t>(-1);
    struct Ajuste {
        std::string relativa;
        mode_t modo;
        gid_t grupo;
    };
    std::vector<Ajuste> ajustes;
    // The journal's mode, and its group (-1: the owner's): whoever may use
    // the installation must be able to see that a replacement is under way.
    mode_t modoDiario = 0600;
    gid_t grupoDiario = static_cast<gid_t>(-1);
};

// Makes the replacement in `carpeta`: refuses a symbolic link on the way to
// a file or in its place before anything moves, writes the journal, makes
// the folders and the moves and the adjustments, and removes the journal.
// When a move fails, every move made is undone (the journal says so first)
// and `error` says why. The work folder is left to the caller.
bool Reemplazar(const std::string& carpeta, const Reemplazo& reemplazo, std::string& error);

// What is said of a symbolic link in the place of a file to be written.
std::string Error_Enlace(const std::string& ruta);

// Whether `ruta` itself is a symbolic link (not followed).
bool Es_Enlace(const std::string& ruta);

enum class Recuperacion {
    Nada,        // no replacement was interrupted
    Terminada,   // an interrupted one was finished: the new installation is in place
    Deshecha,    // an interrupted one was undone: the old installation is back
    EnCurso,     // a replacement is under way right now (its run is alive)
    SinPermiso,  // one was interrupted, and this user may not finish it
    Fallida      // one was interrupted, and could not be finished nor undone
};

// Finishes (or undoes) a replacement of the installation in `carpeta` that
// its run left half made, and removes that run's work folder. Waits up to
// `esperaMs` for a replacement under way to end. `detalle` says what was
// done, or why nothing could be.
Recuperacion Recuperar_Reemplazo(const std::string& carpeta, std::string& detalle, int esperaMs = 0);

// Removes the work folders in `carpeta` that runs killed before their moves
// (or after them) left behind: neither in use by a live run nor named by a
// journal. Answers the folders removed.
std::vector<std::string> Limpiar_Trabajos_Abandonados(const std::string& carpeta);

// A work folder of this run, in the installation folder `carpeta`, kept
// from the cleaning of other runs while this object lives; removed with all
// it holds when it goes, unless a journal still needs it.
class CarpetaTrabajo {
public:
    CarpetaTrabajo() = default;
    ~CarpetaTrabajo();
    CarpetaTrabajo(const CarpetaTrabajo&) = delete;
    CarpetaTrabajo& operator=(const CarpetaTrabajo&) = delete;

    bool Crear(const std::string& carpeta, std::string& error);
    const std::string& Ruta() const { return ruta_; }     // absolute
    const std::string& Nombre() const { return nombre_; }  // relative to the installation folder

private:
    std::string carpeta_, ruta_, nombre_;
    int cerrojo_ = -1;
};
