/*
 * Reads a report template's text into a Plantilla of declared tables and a tree of nodes.
 * LeerPlantilla first requires at least one {TABLE.COLUMN} field, then reads the first "<!--
 * TABLAS ... -->" block line by line: Lector splits each line into pieces and LeerDeclaracion
 * turns them into a TablaInforme. The block is then cut out, and the remaining text is scanned for
 * fields and repetir/fin markers. These are nested on a stack of open blocks. Tables must be
 * declared before fields, markers or joins name them, since every reference goes through
 * Plantilla::Indice over the tables already read.
 */
#include "controls/PlantillaInforme.h"

#include <QRegularExpression>
#include <QStringList>

using namespace plantilla_informe;

namespace {

// ASCII letter or "_", then letters, digits or "_"; shared by the field pattern, the block markers
// and EsIdentificador.
constexpr const char* IDENTIFICADOR = "[A-Za-z_][A-Za-z0-9_]*";

// A plain text node: no table (-1), no column, no children.
Nodo NodoTexto(const QString& texto) { return Nodo{Nodo::Tipo::Texto, texto, -1, {}, {}}; }

// One declaration line, in pieces.
class Lector {
public:
    // Tokenizes the whole line in the constructor; Palabra, Signo and Tomar then consume pieces
    // from the cursor i_, advancing only on a match, so a failed try can be followed by another.
    enum class Tipo { Nombre, Numero, Texto, Signo };
    struct Pieza {
        Tipo tipo;
        QString texto;
    };

    // An unknown character or an unclosed quote marks the line invalid, but scanning goes on to
    // the end.
    explicit Lector(const QString& linea)
    {
        qsizetype i = 0;
        // Only ASCII letters start or continue a name, so a name always matches IDENTIFICADOR; an
        // accented letter falls to the invalid branch.
        const auto esLetra = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
        while (i < linea.size()) {
            const QChar c = linea.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (esLetra(c) || c == QLatin1Char('_')) {
                const qsizetype inicio = i;
                while (i < linea.size() && (esLetra(linea.at(i)) || linea.at(i).isDigit() || linea.at(i) == QLatin1Char('_')))
                    ++i;
                piezas_.push_back({Tipo::Nombre, linea.mid(inicio, i - inicio)});
            } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < linea.size() && linea.at(i + 1).isDigit())) {
                const qsizetype inicio = i++;
                while (i < linea.size() && (linea.at(i).isDigit() || linea.at(i) == QLatin1Char('.')))
                    ++i;
                piezas_.push_back({Tipo::Numero, linea.mid(inicio, i - inicio)});
            } else if (c == QLatin1Char('\'')) {
                QString texto;
                bool cerrado = false;
                for (++i; i < linea.size(); ++i) {
                    if (linea.at(i) == QLatin1Char('\'')) {
                        if (i + 1 < linea.size() && linea.at(i + 1) == QLatin1Char('\'')) {
                            texto += QLatin1Char('\'');
                            ++i;
                            continue;
                        }
                        cerrado = true;
                        ++i;
                        break;
                    }
                    texto += linea.at(i);
                }
                if (!cerrado)
                    valido_ = false;
                piezas_.push_back({Tipo::Texto, texto});
            } else if (c == QLatin1Char('=') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
                piezas_.push_back({Tipo::Signo, QString(c)});
                ++i;
            } else {
                valido_ = false;
                ++i;
            }
        }
    }

    bool Valido() const { return valido_; }
    bool Fin() const { return i_ >= piezas_.size(); }

    // Case-insensitive keyword: "DONDE" matches "donde".
    bool Palabra(const char* clave)
    {
        if (Fin() || piezas_[i_].tipo != Tipo::Nombre || piezas_[i_].texto.compare(QLatin1String(clave), Qt::CaseInsensitive) != 0)
            return false;
        ++i_;
        return true;
    }

    bool Signo(char signo)
    {
        if (Fin() || piezas_[i_].tipo != Tipo::Signo || piezas_[i_].texto != QLatin1Char(signo))
            return false;
        ++i_;
        return true;
    }

    bool Tomar(Tipo tipo, QString& texto)
    {
        if (Fin() || piezas_[i_].tipo != tipo)
            return false;
        texto = piezas_[i_++].texto;
        return true;
    }

private:
    std::vector<Pieza> piezas_;
    size_t i_ = 0;
    bool valido_ = true;
};

// NAME [tabla TABLE] origen N [donde COLUMN = VALUE {, ...}] [orden COLUMN [desc|asc] {, ...}]
bool LeerDeclaracion(const QString& linea, Plantilla& plantilla)
{
    // The table is appended only when the whole line parses. A join's column may already have been
    // added to an earlier table's columnasUsadas when a later piece fails.
    Lector lector(linea);
    TablaInforme tabla;
    QString numero;
    if (!lector.Valido() || !lector.Tomar(Lector::Tipo::Nombre, tabla.nombre))
        return false;
    // Without "tabla", the database table is the declared name as written, before the upper-casing
    // below.
    tabla.tabla = tabla.nombre;
    if (lector.Palabra("tabla") && !lector.Tomar(Lector::Tipo::Nombre, tabla.tabla))
        return false;
    bool ok = false;
    if (!lector.Palabra("origen") || !lector.Tomar(Lector::Tipo::Numero, numero))
        return false;
    tabla.origen = numero.toInt(&ok);
    // The origin must be a whole number of at least 1: "0" and "2.5" both fail.
    if (!ok || tabla.origen < 1)
        return false;
    // The name is upper-cased before the duplicate check, so "Clientes" and "CLIENTES" clash.
    tabla.nombre = tabla.nombre.toUpper();
    if (plantilla.Indice(tabla.nombre) >= 0)
        return false;

    if (lector.Palabra("donde")) {
        do {
            CondicionTabla condicion;
            QString otra, texto;
            if (!lector.Tomar(Lector::Tipo::Nombre, condicion.columna) || !lector.Signo('='))
                return false;
            // A name after "=" is a join OTHER.COLUMN. Indice finds only tables pushed already, so
            // neither this table nor a later one can be referenced. The column is recorded so that
            // the earlier table selects it.
            if (lector.Tomar(Lector::Tipo::Nombre, otra)) {
                condicion.tablaRef = plantilla.Indice(otra);
                if (condicion.tablaRef < 0 || !lector.Signo('.')
                    || !lector.Tomar(Lector::Tipo::Nombre, condicion.columnaRef))
                    return false;
                condicion.columnaRef = condicion.columnaRef.toUpper();
                plantilla.tablas[static_cast<size_t>(condicion.tablaRef)].columnasUsadas.insert(condicion.columnaRef);
            } else if (lector.Tomar(Lector::Tipo::Numero, texto)) {
                // Whole numbers are tried first: "3.5" fails toLongLong and becomes a double, and
                // "1.2.3" fails both.
                const qlonglong entero = texto.toLongLong(&ok);
                if (ok) {
                    condicion.literal = Valor(static_cast<long long>(entero));
                } else {
                    const double real = texto.toDouble(&ok);
                    if (!ok)
                        return false;
                    condicion.literal = Valor(real);
                }
            } else if (lector.Tomar(Lector::Tipo::Texto, texto)) {
                condicion.literal = Valor(texto.toStdString());
            } else {
                return false;
            }
            tabla.donde.push_back(std::move(condicion));
        } while (lector.Signo(','));
    }
    if (lector.Palabra("orden")) {
        do {
            OrdenTabla orden;
            if (!lector.Tomar(Lector::Tipo::Nombre, orden.columna))
                return false;
            // "asc" is optional and is the default; "desc" makes the column descending.
            orden.descendente = lector.Palabra("desc");
            if (!orden.descendente)
                lector.Palabra("asc");
            tabla.orden.push_back(std::move(orden));
        } while (lector.Signo(','));
    }
    // Leftover pieces make the line wrong, e.g. "X origen 1 extra".
    if (!lector.Fin())
        return false;
    plantilla.tablas.push_back(std::move(tabla));
    return true;
}

const QRegularExpression& PatronCampo()
{
    // Built once; captures the table (1) and the column (2) of {TABLE.COLUMN}.
    static const QRegularExpression patron(
        QStringLiteral("\\{(%1)\\.(%1)\\}").arg(QLatin1String(IDENTIFICADOR)));
    return patron;
}

}  // namespace

namespace plantilla_informe {

bool EsIdentificador(const QString& texto)
{
    // Anchored, so the whole text must be one identifier.
    static const QRegularExpression patron(QStringLiteral("^%1$").arg(QLatin1String(IDENTIFICADOR)));
    return patron.match(texto).hasMatch();
}

Informe::Error LeerPlantilla(QString texto, Plantilla& plantilla, QString& donde)
{
    // Without any field the template is refused before anything else is read.
    if (!PatronCampo().match(texto).hasMatch())
        return Informe::Error::SinCampos;

    // The lazy match takes only the first block, up to its first "-->", across lines and in any
    // case.
    static const QRegularExpression declaraciones(QStringLiteral("<!--\\s*TABLAS\\b(.*?)-->"),
                                                  QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch bloque = declaraciones.match(texto);
    if (bloque.hasMatch()) {
        const QStringList lineas = bloque.captured(1).split(QLatin1Char('\n'));
        for (const QString& linea : lineas) {
            const QString limpia = linea.trimmed();
            // Blank lines and lines starting with "#" are comments.
            if (limpia.isEmpty() || limpia.startsWith(QLatin1Char('#')))
                continue;
            // Joins refer to earlier tables: this also bounds their chain.
            if (plantilla.tablas.size() >= static_cast<size_t>(Informe::TABLAS_MAXIMAS)) {
                donde = QString::number(Informe::TABLAS_MAXIMAS);
                return Informe::Error::DemasiadasTablas;
            }
            if (!LeerDeclaracion(limpia, plantilla)) {
                donde = limpia;
                return Informe::Error::PlantillaErronea;
            }
        }
        // The block is removed so that it produces no output; a second TABLAS block left in the
        // text is an error.
        texto.remove(bloque.capturedStart(), bloque.capturedLength());
        if (declaraciones.match(texto).hasMatch()) {
            donde = QStringLiteral("<!-- TABLAS");
            return Informe::Error::PlantillaErronea;
        }
    }

    // Text, fields and block markers, with the open blocks on a stack.
    static const QRegularExpression piezas(
        QStringLiteral("\\{(%1)\\.(%1)\\}|<!--\\s*(repetir|fin)\\s+(%1)\\s*-->").arg(QLatin1String(IDENTIFICADOR)),
        QRegularExpression::CaseInsensitiveOption);
    struct Abierto {
        int tabla;
        QString marca;
        std::vector<Nodo> nodos;
    };
    // The stack starts with the root frame (tabla -1). Each repetir pushes a frame, and each fin
    // folds that frame's nodes into a Bloque node in its parent.
    std::vector<Abierto> abiertos(1, Abierto{-1, {}, {}});
    qsizetype hasta = 0;
    auto recorrido = piezas.globalMatch(texto);
    while (recorrido.hasNext()) {
        const QRegularExpressionMatch pieza = recorrido.next();
        // The text between two matches goes into the innermost open block.
        if (pieza.capturedStart() > hasta)
            abiertos.back().nodos.push_back(NodoTexto(texto.mid(hasta, pieza.capturedStart() - hasta)));
        hasta = pieza.capturedEnd();
        // Group 1 is filled only for a field; for a marker the table name is group 4.
        const bool esCampo = pieza.capturedLength(1) > 0;
        const int tabla = plantilla.Indice(esCampo ? pieza.captured(1) : pieza.captured(4));
        // Every field and marker must name a declared table; the piece is reported as written.
        if (tabla < 0) {
            donde = pieza.captured(0);
            return Informe::Error::PlantillaErronea;
        }
        if (esCampo) {
            Nodo campo{Nodo::Tipo::Campo, pieza.captured(0), tabla, pieza.captured(2).toUpper(), {}};
            plantilla.tablas[static_cast<size_t>(tabla)].columnasUsadas.insert(campo.columna);
            abiertos.back().nodos.push_back(std::move(campo));
        } else if (pieza.captured(3).compare(QLatin1String("repetir"), Qt::CaseInsensitive) == 0) {
            // The root is no block.
            if (abiertos.size() > static_cast<size_t>(Informe::PROFUNDIDAD_MAXIMA)) {
                donde = QString::number(Informe::PROFUNDIDAD_MAXIMA);
                return Informe::Error::AnidamientoExcesivo;
            }
            abiertos.push_back(Abierto{tabla, pieza.captured(0), {}});
        } else {
            // A fin must close the innermost block and name the same table, so a fin with nothing
            // open fails too.
            if (abiertos.size() < 2 || abiertos.back().tabla != tabla) {
                donde = pieza.captured(0);
                return Informe::Error::PlantillaErronea;
            }
            Nodo bloqueRepetido{Nodo::Tipo::Bloque, {}, tabla, {}, std::move(abiertos.back().nodos)};
            abiertos.pop_back();
            abiertos.back().nodos.push_back(std::move(bloqueRepetido));
        }
    }
    // An unclosed block is reported by its opening marker as written.
    if (abiertos.size() > 1) {
        donde = abiertos.back().marca;
        return Informe::Error::PlantillaErronea;
    }
    if (hasta < texto.size())
        abiertos.back().nodos.push_back(NodoTexto(texto.mid(hasta)));
    plantilla.cuerpo = std::move(abiertos.back().nodos);
    // Templates that declare no table are refused, reported by the block's marker.
    if (plantilla.tablas.empty()) {
        donde = QStringLiteral("<!-- TABLAS");
        return Informe::Error::PlantillaErronea;
    }
    return Informe::Error::Ninguno;
}

}  // namespace plantilla_informe
