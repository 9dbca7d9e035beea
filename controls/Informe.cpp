#include "controls/Informe.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "config/LecturaAcotada.h"
#include "controls/PlantillaInforme.h"
#include "tarvolib/clsAdo05.h"

using namespace plantilla_informe;

namespace {

// A size in bytes or characters as the user reads it: "4 MB".
QString Megas(qint64 tamano) { return QString::number(tamano / (1024 * 1024)) + QStringLiteral(" MB"); }

QString EscaparHtml(const QString& valor)
{
    QString escapado = valor.toHtmlEscaped();
    escapado.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escapado;
}

// ---------------------------------------------------------------------------
// Filling: each table's rows are read once for each set of values they
// depend on, through one connection per data source.

struct Resultado {
    std::vector<QString> columnas;  // in capitals
    std::vector<std::vector<Valor>> filas;
    bool ausente = false;  // no database of its source has the table

    int Columna(const QString& nombre) const
    {
        for (size_t i = 0; i < columnas.size(); ++i)
            if (columnas[i] == nombre)
                return static_cast<int>(i);
        return -1;
    }
};

struct FilaActual {
    const Resultado* resultado = nullptr;
    const std::vector<Valor>* valores = nullptr;
};

using Calculos = std::map<QString, CampoCalculado>;  // by column, in capitals

class Relleno {
public:
    Relleno(const Plantilla& plantilla, const std::map<int, QString>& origenes, const QString& contrasena,
            std::vector<std::vector<std::pair<QString, Valor>>> seleccion, std::vector<Calculos> calculos)
        : plantilla_(plantilla), origenes_(origenes), contrasena_(contrasena.toStdString()),
          seleccion_(std::move(seleccion)), calculos_(std::move(calculos)), contexto_(plantilla.tablas.size())
    {
    }

    ~Relleno()
    {
        for (auto& [origen, conexion] : conexiones_)
            ado_.DesConectaADO(conexion);
    }

    Relleno(const Relleno&) = delete;
    Relleno& operator=(const Relleno&) = delete;

    // The main table and every selected table have a row.
    bool HayDatos()
    {
        for (size_t t = 0; t < plantilla_.tablas.size(); ++t) {
            if (t != 0 && seleccion_[t].empty())
                continue;
            FilaActual fila;
            if (!Actual(static_cast<int>(t), fila))
                return false;
            if (!fila.valores)
                return Fallar(Informe::Error::SinDatos);
        }
        return true;
    }

    // Writes the nodes; the depth of the recursion is that of the blocks,
    // which the reading of the report file bounds.
    bool Escribir(const std::vector<Nodo>& nodos, QString& salida)
    {
        for (const Nodo& nodo : nodos) {
            switch (nodo.tipo) {
            case Nodo::Tipo::Texto:
                salida += nodo.texto;
                break;
            case Nodo::Tipo::Campo: {
                QString valor;
                if (!Valor_Campo(nodo, valor))
                    return false;
                salida += EscaparHtml(valor);
                break;
            }
            case Nodo::Tipo::Bloque: {
                const qsizetype leidasAntes = filasLeidas_;
                const Resultado* filas = Filas(nodo.tabla);
                if (!filas)
                    return false;
                filasLeidasEnBloques_ += filasLeidas_ - leidasAntes;
                const FilaActual antes = contexto_[static_cast<size_t>(nodo.tabla)];
                for (const std::vector<Valor>& fila : filas->filas) {
                    ++filasEscritas_;
                    if (!Cabe(salida))
                        return false;
                    contexto_[static_cast<size_t>(nodo.tabla)] = {filas, &fila};
                    if (!Escribir(nodo.hijos, salida))
                        return false;
                }
                contexto_[static_cast<size_t>(nodo.tabla)] = antes;
                break;
            }
            }
            if (!Cabe(salida))
                return false;
        }
        return true;
    }

    const Informe::Fallo& Error() const { return fallo_; }
    std::vector<Informe::ConsultaHecha> Consultas() { return std::move(consultas_); }

    // A text with fields {NAME.COLUMN} filled from the report's current rows
    // as they are (no HTML); a field that cannot be filled is left empty.
    QString Texto_Con_Campos(const QString& texto)
    {
        static const QRegularExpression CAMPO(QStringLiteral(R"(\{([A-Za-z_]\w*)\.([A-Za-z_]\w*)\})"));
        QString salida;
        qsizetype desde = 0;
        for (const QRegularExpressionMatch& m : CAMPO.globalMatch(texto)) {
            salida += texto.mid(desde, m.capturedStart() - desde);
            Nodo campo;
            campo.tipo = Nodo::Tipo::Campo;
            campo.tabla = plantilla_.Indice(m.captured(1));
            campo.columna = m.captured(2).toUpper();
            QString valor;
            if (campo.tabla >= 0 && Valor_Campo(campo, valor))
                salida += valor;
            desde = m.capturedEnd();
        }
        return salida + texto.mid(desde);
    }

private:
    bool Fallar(Informe::Error codigo, const QString& fichero = {}, const QString& detalle = {})
    {
        fallo_ = {codigo, fichero, detalle};
        return false;
    }

    // Whether the page written so far, with what its rows written, its
    // queries and their rows count, is within the limit.
    bool Cabe(const QString& salida)
    {
        if (salida.size() + (filasEscritas_ + filasLeidas_) * Informe::COSTE_FILA <= Informe::TAMANO_MAXIMO_INFORME)
            return true;
        return Fallar(Datos_Grandes() ? Informe::Error::DatosGrandes : Informe::Error::InformeGrande, {},
                      Megas(Informe::TAMANO_MAXIMO_INFORME));
    }

    // Whether the data, not the report file, fill the page past the limit:
    // the file is to blame when it writes a row more than once (repeats
    // nested over one another) or reads many rows it never repeats
    // (lookups); with every row repeated at most once, the entity has too
    // many rows or too long texts.
    bool Datos_Grandes() const
    {
        if (filasEscritas_ > filasLeidasEnBloques_)
            return false;
        const qsizetype fueraDeBloques = filasLeidas_ - filasLeidasEnBloques_;
        return fueraDeBloques <= filasLeidasEnBloques_
               || fueraDeBloques * Informe::COSTE_FILA <= Informe::TAMANO_MAXIMO_INFORME / 2;
    }

    bool Valor_Campo(const Nodo& campo, QString& valor)
    {
        FilaActual fila;
        if (!Actual(campo.tabla, fila))
            return false;
        if (!fila.valores)
            return true;
        const Calculos& calculos = calculos_[static_cast<size_t>(campo.tabla)];
        if (const auto calculo = calculos.find(campo.columna); calculo != calculos.end()) {
            valor = calculo->second(FilaInforme(&fila.resultado->columnas, fila.valores));
            return true;
        }
        const int columna = fila.resultado->Columna(campo.columna);
        if (columna < 0)
            return FallarTabla(campo.tabla, campo.columna);
        valor = QString::fromStdString((*fila.valores)[static_cast<size_t>(columna)].Texto());
        return true;
    }

    // A column the table does not have.
    bool FallarTabla(int tabla, const QString& columna)
    {
        return Fallar(Informe::Error::PlantillaErronea, {},
                      QLatin1Char('{') + plantilla_.tablas[static_cast<size_t>(tabla)].nombre + QLatin1Char('.')
                          + columna + QLatin1Char('}'));
    }

    // The current row of a table: the block's row, or its first row.
    bool Actual(int tabla, FilaActual& fila)
    {
        fila = contexto_[static_cast<size_t>(tabla)];
        if (fila.valores)
            return true;
        const Resultado* filas = Filas(tabla);
        if (!filas)
            return false;
        fila = {filas, filas->filas.empty() ? nullptr : &filas->filas.front()};
        return true;
    }

    // The table's rows for the rows current around it; nullptr on failure.
    const Resultado* Filas(int indice)
    {
        const TablaInforme& tabla = plantilla_.tablas[static_cast<size_t>(indice)];
        clsAdo05::LecturaTabla lectura;
        lectura.tabla = tabla.tabla.toStdString();
        std::vector<Valor> valores;
        for (const CondicionTabla& condicion : tabla.donde) {
            Valor valor = condicion.literal;
            if (condicion.tablaRef >= 0) {
                FilaActual otra;
                if (!Actual(condicion.tablaRef, otra))
                    return nullptr;
                // Joins read stored columns only; a join to a table without a
                // row (or to a table the databases lack) matches nothing.
                const int columna = otra.resultado->Columna(condicion.columnaRef);
                if (columna < 0 && !otra.resultado->ausente) {
                    FallarTabla(condicion.tablaRef, condicion.columnaRef);
                    return nullptr;
                }
                valor = otra.valores && columna >= 0 ? (*otra.valores)[static_cast<size_t>(columna)] : Valor();
            }
            lectura.iguales.emplace_back(condicion.columna.toStdString(), valor);
            valores.push_back(std::move(valor));
        }
        for (const auto& [columna, valor] : seleccion_[static_cast<size_t>(indice)]) {
            lectura.iguales.emplace_back(columna.toStdString(), valor);
            valores.push_back(valor);
        }
        for (const OrdenTabla& o : tabla.orden)
            lectura.orden.emplace_back(o.columna.toStdString(), o.descendente);
        // The main table and the selected ones are what the report is of:
        // without them it cannot print, so they must exist.
        lectura.puedeFaltar = indice != 0 && seleccion_[static_cast<size_t>(indice)].empty();

        QString clave = QString::number(indice);
        for (const Valor& v : valores)
            clave += QChar(0x1f) + QString::number(static_cast<int>(v.tipo())) + QString::fromStdString(v.Texto());
        if (const auto hallado = cache_.find(clave); hallado != cache_.end())
            return hallado->second.get();

        ConexionADO* conexion = Conexion(tabla.origen);
        if (!conexion)
            return nullptr;
        clsAdo05::TablaLeida leida;
        if (!ado_.LeerTabla(*conexion, lectura, leida)) {
            Fallar(Informe::Error::ConsultaFallida, origenes_.at(tabla.origen), tabla.nombre);
            return nullptr;
        }
        if (leida.existe)
            consultas_.push_back({tabla.origen, origenes_.at(tabla.origen).toStdString(), leida.sql, valores});
        auto resultado = std::make_unique<Resultado>();
        // A table that an installation made before it was added lacks (the
        // banks of an older one) has no rows: its fields print empty and its
        // blocks nothing, and the rest of the report prints.
        resultado->ausente = !leida.existe;
        for (const std::string& columna : leida.columnas)
            resultado->columnas.push_back(QString::fromStdString(columna).toUpper());
        resultado->filas = std::move(leida.filas);
        // The query and what it read count as rows written: lookups
        // repeated in a block cannot fill the memory or run without end.
        filasLeidas_ += 1 + static_cast<qsizetype>(resultado->filas.size());
        // Every column the report asks of this table must exist.
        for (const QString& columna : tabla.columnasUsadas)
            if (!resultado->ausente && resultado->Columna(columna) < 0
                && !calculos_[static_cast<size_t>(indice)].count(columna)) {
                FallarTabla(indice, columna);
                return nullptr;
            }
        return cache_.emplace(clave, std::move(resultado)).first->second.get();
    }

    ConexionADO* Conexion(int origen)
    {
        if (const auto abierta = conexiones_.find(origen); abierta != conexiones_.end())
            return &abierta->second;
        const auto ruta = origenes_.find(origen);
        if (ruta == origenes_.end() || ruta->second.isEmpty()) {
            Fallar(Informe::Error::OrigenNoIndicado, {}, QString::number(origen));
            return nullptr;
        }
        ConexionADO conexion;
        if (!ado_.ConectaADO(conexion, ruta->second.toStdString(), contrasena_)) {
            Fallar(Informe::Error::OrigenInaccesible, ruta->second, QString::number(origen));
            return nullptr;
        }
        return &conexiones_.emplace(origen, std::move(conexion)).first->second;
    }

    const Plantilla& plantilla_;
    const std::map<int, QString>& origenes_;
    std::string contrasena_;
    std::vector<std::vector<std::pair<QString, Valor>>> seleccion_;  // per table
    std::vector<Calculos> calculos_;                                // per table
    std::vector<FilaActual> contexto_;                               // per table: the row of an enclosing block
    std::map<QString, std::unique_ptr<Resultado>> cache_;
    std::map<int, ConexionADO> conexiones_;
    clsAdo05 ado_;
    Informe::Fallo fallo_;
    std::vector<Informe::ConsultaHecha> consultas_;
    qsizetype filasEscritas_ = 0;
    qsizetype filasLeidas_ = 0;
    qsizetype filasLeidasEnBloques_ = 0;  // those read for a block that repeats them
};

QPageLayout PaginaA4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                       QPageLayout::Millimeter);
}

// The page as QTextDocument lays it out, its pictures and style sheets read
// only from the report folder. QTextDocument on its own reads any file a
// page names (a device, another user's file, a file of any size), and where
// a picture cannot be had from loadResource its image handler loads the
// name itself: so a picture refused here is a blank pixel, never nothing.
class DocumentoInforme : public QTextDocument {
public:
    DocumentoInforme(const QString& carpeta, std::vector<Informe::RecursoPedido>* pedidos)
        : carpetaReal_(carpeta.isEmpty() ? QString() : QFileInfo(carpeta).canonicalFilePath()), pedidos_(pedidos)
    {
        // Nobody's resource provider is asked before loadResource.
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int tipo, const QUrl& nombre) override
    {
        if (const auto it = cargados_.find(nombre); it != cargados_.end())
            return it.value();
        QByteArray bytes = Leer(nombre);
        QVariant recurso;
        qint64 memoria = bytes.size();
        if (tipo == ImageResource) {
            QImage imagen = Imagen(bytes);
            memoria = imagen.sizeInBytes();
            if (imagen.isNull() || memoria_ + memoria > Informe::MEMORIA_MAXIMA_RECURSOS) {
                imagen = QImage(1, 1, QImage::Format_ARGB32);
                imagen.fill(Qt::transparent);
                memoria = 0;
            }
            recurso = imagen;
        } else if (!bytes.isEmpty() && memoria_ + memoria <= Informe::MEMORIA_MAXIMA_RECURSOS) {
            recurso = bytes;
        } else {
            memoria = 0;
        }
        memoria_ += memoria;
        if (pedidos_)
            pedidos_->push_back({nombre.toString(), memoria > 0, memoria});
        cargados_.insert(nombre, recurso);
        return recurso;
    }

private:
    // The bytes a name stands for: a file in the report folder (the name
    // relative to it, or absolute, or a file: URL), once links are followed
    // still in it, a regular file of at most TAMANO_MAXIMO_RECURSO bytes; or
    // a data: URL of at most that. Nothing for anything else.
    QByteArray Leer(const QUrl& nombre) const
    {
        const QString esquema = nombre.scheme().toLower();
        if (esquema == QLatin1String("data"))
            return Datos(nombre);
        if (carpetaReal_.isEmpty() || (!esquema.isEmpty() && esquema != QLatin1String("file")))
            return {};
        const QString ruta = esquema.isEmpty() ? nombre.path() : nombre.toLocalFile();
        if (ruta.isEmpty())
            return {};
        const QString real = QFileInfo(QDir(carpetaReal_).absoluteFilePath(ruta)).canonicalFilePath();
        if (real.isEmpty() || !real.startsWith(carpetaReal_ + QLatin1Char('/')))
            return {};
        LecturaAcotada lectura =
            Leer_Fichero_Acotado(QFile::encodeName(real).toStdString(), Informe::TAMANO_MAXIMO_RECURSO, false);
        if (lectura.fallo != FalloLectura::Ninguno)
            return {};
        return QByteArray::fromStdString(lectura.contenido);
    }

    // data:[type][;base64],payload
    static QByteArray Datos(const QUrl& nombre)
    {
        const QByteArray texto = nombre.toEncoded();
        if (texto.size() > 2 * Informe::TAMANO_MAXIMO_RECURSO)
            return {};
        const qsizetype coma = texto.indexOf(',');
        if (coma < 0)
            return {};
        const QByteArray cabecera = texto.left(coma).toLower();
        const QByteArray carga = QByteArray::fromPercentEncoding(texto.mid(coma + 1));
        const QByteArray bytes = cabecera.endsWith(";base64") ? QByteArray::fromBase64(carga) : carga;
        return bytes.size() > Informe::TAMANO_MAXIMO_RECURSO ? QByteArray() : bytes;
    }

    // A picture of at most PIXELES_MAXIMOS_IMAGEN pixels, told by its header
    // before it is decoded (a small file may hold a huge picture).
    static QImage Imagen(QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return {};
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader lector(&buffer);
        const QSize tamano = lector.size();
        if (!tamano.isValid() || qint64(tamano.width()) * tamano.height() > Informe::PIXELES_MAXIMOS_IMAGEN)
            return {};
        lector.setAllocationLimit(static_cast<int>(Informe::MEMORIA_MAXIMA_RECURSOS / (1024 * 1024)));
        return lector.read();
    }

    QString carpetaReal_;  // empty: no resources at all
    std::vector<Informe::RecursoPedido>* pedidos_;
    QHash<QUrl, QVariant> cargados_;
    qint64 memoria_ = 0;
};

}  // namespace

// The report laid out at a fixed 96 dots an inch (as on a screen), whatever
// the screen or the printer.
class Informe::Documento {
public:
    Documento(const QString& html, const QString& carpetaRecursos, std::vector<RecursoPedido>* pedidos)
        : html_(html), referencia_(1, 1, QImage::Format_RGB32), documento_(carpetaRecursos, pedidos)
    {
        constexpr double PUNTOS_POR_METRO = 96 / 0.0254;
        referencia_.setDotsPerMeterX(qRound(PUNTOS_POR_METRO));
        referencia_.setDotsPerMeterY(qRound(PUNTOS_POR_METRO));
        documento_.documentLayout()->setPaintDevice(&referencia_);
        // Laid out once for the usual page; another page lays it out again.
        Paginar(Pagina(PaginaA4()));
    }

    QString Titulo() const { return documento_.metaInformation(QTextDocument::DocumentTitle); }

    // Pages of the device's printable area: print() then adds neither
    // margins of its own nor page numbers, and scales the pages to the device.
    void Imprimir(QPagedPaintDevice& dispositivo)
    {
        const QSizeF pagina = Pagina(dispositivo.pageLayout());
        if (documento_.pageSize() != pagina)
            Paginar(pagina);
        documento_.print(&dispositivo);
    }

private:
    // The page's top and bottom of a piece of the document.
    struct Tramo {
        qreal arriba = 0;
        qreal abajo = 0;
        bool movible = true;  // false: a cell spanning rows, left as it falls
    };

    // Laid out on pages of that size, afresh (the breaks found for another
    // size go), so that no table row is split between two pages and the
    // heading of a table (the paragraph right before it, and its header rows
    // or else its first row) stays on the page of its first row. Qt's own
    // layout splits a row line by line; a break before a heading moves it
    // whole to the next page, and a row moves there when the row before it
    // reaches the page's end. Each mend moves only what follows it, so the
    // first cut in the document is mended, then the next.
    void Paginar(const QSizeF& pagina)
    {
        documento_.setPageSize(pagina);
        documento_.setHtml(html_);
        constexpr int CORTES_MAXIMOS = 10000;
        for (int i = 0; i < CORTES_MAXIMOS && Evitar_Primer_Corte(); ++i) {
        }
    }

    // Mends the first cut: true when it moved something.
    bool Evitar_Primer_Corte()
    {
        // Qt lays a changed document out lazily: the whole of it first.
        documento_.documentLayout()->documentSize();
        QTextBlock anterior;
        for (QTextFrame::iterator it = documento_.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentBlock().isValid()) {
                anterior = it.currentBlock();
                continue;
            }
            auto* tabla = qobject_cast<QTextTable*>(it.currentFrame());
            const QTextBlock titulo = anterior.isValid() && !anterior.text().trimmed().isEmpty() ? anterior : QTextBlock();
            anterior = QTextBlock();
            if (!tabla || tabla->rows() == 0)
                continue;
            // The heading, its header rows (or first row) and the first row after them.
            const int cabecera = tabla->format().headerRowCount();
            const int primera = std::min(cabecera > 0 ? cabecera : 1, tabla->rows() - 1);
            Tramo grupo = Fila(tabla, 0);
            grupo.abajo = Fila(tabla, primera).abajo;
            if (titulo.isValid())
                grupo.arriba = documento_.documentLayout()->blockBoundingRect(titulo).top();
            if (Partido(grupo)) {
                if (titulo.isValid()) {
                    QTextBlockFormat formato = titulo.blockFormat();
                    formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(titulo).setBlockFormat(formato);
                } else {
                    QTextTableFormat formato = tabla->format();
                    formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    tabla->setFormat(formato);
                }
                return true;
            }
            for (int fila = primera + 1; fila < tabla->rows(); ++fila) {
                const Tramo tramo = Fila(tabla, fila);
                if (!Partido(tramo) || !Fila(tabla, fila - 1).movible)
                    continue;
                // The row before it grows down to the page's end (room left
                // under its text, as under a page's last line), so that Qt's
                // table layout starts this row on the next page. Only just so
                // far: Qt keeps a cell's text above its bottom padding on the
                // page, so a longer one would push the grown row's own last
                // lines on instead. The shortest that moves the row is found
                // by halving.
                const qreal alto = documento_.pageSize().height();
                const qreal fin = (std::floor(tramo.arriba / alto) + 1) * alto;
                std::vector<std::pair<QTextTableCell, QTextTableCellFormat>> celdas;
                for (int columna = 0; columna < tabla->columns(); ++columna) {
                    const QTextTableCell celda = tabla->cellAt(fila - 1, columna);
                    if (celda.row() == fila - 1 && celda.column() == columna)
                        celdas.emplace_back(celda, celda.format().toTableCellFormat());
                }
                const auto rellenar = [&](qreal hueco) {
                    for (auto& [celda, propio] : celdas) {
                        QTextTableCellFormat formato = propio;
                        const qreal relleno = propio.hasProperty(QTextFormat::TableCellBottomPadding)
                                                  ? propio.bottomPadding()
                                                  : tabla->format().cellPadding();
                        formato.setBottomPadding(relleno + hueco);
                        // Its text stays where it was rather than centred in the taller row.
                        formato.setVerticalAlignment(QTextCharFormat::AlignTop);
                        celda.setFormat(formato);
                    }
                };
                qreal corto = 0;
                qreal largo = fin - tramo.arriba + 1;
                constexpr qreal PRECISION = 0.5;
                while (largo - corto > PRECISION) {
                    const qreal medio = (corto + largo) / 2;
                    rellenar(medio);
                    documento_.documentLayout()->documentSize();
                    (Fila(tabla, fila).arriba >= fin ? largo : corto) = medio;
                }
                rellenar(largo);
                return true;
            }
        }
        return false;
    }

    // Where the text of a row's cells lies.
    Tramo Fila(QTextTable* tabla, int fila) const
    {
        Tramo tramo;
        bool primero = true;
        for (int columna = 0; columna < tabla->columns(); ++columna) {
            const QTextTableCell celda = tabla->cellAt(fila, columna);
            if (celda.column() != columna)
                continue;
            if (celda.rowSpan() > 1)
                tramo.movible = false;
            const QTextBlock ultimo = celda.lastCursorPosition().block();
            for (QTextBlock bloque = celda.firstCursorPosition().block(); bloque.isValid(); bloque = bloque.next()) {
                const QRectF caja = documento_.documentLayout()->blockBoundingRect(bloque);
                tramo.arriba = primero ? caja.top() : std::min(tramo.arriba, caja.top());
                tramo.abajo = primero ? caja.bottom() : std::max(tramo.abajo, caja.bottom());
                primero = false;
                if (bloque == ultimo)
                    break;
            }
        }
        return tramo;
    }

    // Whether a piece that fits on a page runs onto the next one.
    bool Partido(const Tramo& tramo) const
    {
        const qreal alto = documento_.pageSize().height();
        if (!tramo.movible || alto <= 0 || tramo.abajo - tramo.arriba > alto)
            return false;
        // A hair under the bottom: a line that ends on the page's edge is on it.
        constexpr qreal HOLGURA = 0.5;
        return std::floor(tramo.arriba / alto) != std::floor((tramo.abajo - HOLGURA) / alto);
    }

    // The printable area in the document's units.
    QSizeF Pagina(const QPageLayout& disposicion) const
    {
        const QRectF area = disposicion.paintRect(QPageLayout::Inch);
        return QSizeF(area.width() * referencia_.logicalDpiX(), area.height() * referencia_.logicalDpiY());
    }

    QString html_;
    QImage referencia_;
    DocumentoInforme documento_;
};

// ---------------------------------------------------------------------------

Valor FilaInforme::Campo(const QString& columna) const
{
    const QString buscada = columna.toUpper();
    for (size_t i = 0; i < columnas_->size(); ++i)
        if ((*columnas_)[i] == buscada)
            return (*valores_)[i];
    return Valor();
}

QString FilaInforme::Texto(const QString& columna) const { return QString::fromStdString(Campo(columna).Texto()); }

void Informe::Reset()
{
    fichero_.clear();
    carpetaRecursos_.clear();
    nombrePdf_.clear();
    origenes_.clear();
    contrasena_.clear();
    seleccion_.clear();
    calculados_.clear();
    fallo_ = {};
}

void Informe::EstablecerFicheroInforme(const QString& ruta) { fichero_ = ruta; }

void Informe::EstablecerCarpetaRecursos(const QString& carpeta) { carpetaRecursos_ = carpeta; }

QString Informe::CarpetaRecursos() const
{
    if (!carpetaRecursos_.isEmpty())
        return carpetaRecursos_;
    return fichero_.isEmpty() ? QString() : QFileInfo(fichero_).absolutePath();
}

void Informe::EstablecerOrigenDatos(int numero, const QString& ruta) { origenes_[numero] = ruta; }

void Informe::EstablecerContrasena(const QString& texto)
{
    const qsizetype salto = texto.indexOf(QLatin1Char('\n'));
    contrasena_ = salto < 0 ? texto : texto.mid(salto + 1);
}

void Informe::AnadirSeleccion(const QString& tabla, const QString& columna, const Valor& valor)
{
    seleccion_.push_back({tabla, columna, valor});
}

void Informe::EstablecerCampoCalculado(const QString& tabla, const QString& columna, CampoCalculado calculo)
{
    calculados_[{tabla.toUpper(), columna.toUpper()}] = std::move(calculo);
}

void Informe::EstablecerIdioma(const QString& codigo) { idioma_ = codigo; }

bool Informe::Fallar(Error codigo, const QString& fichero, const QString& detalle)
{
    fallo_ = {codigo, fichero, detalle};
    return false;
}

bool Informe::Generar(QString& html)
{
    fallo_ = {};
    consultas_.clear();
    recursos_.clear();
    html.clear();
    nombreRelleno_.clear();
    if (fichero_.isEmpty())
        return Fallar(Error::SinFichero);
    // Only a regular file (a pipe in its place is refused, not waited on),
    // and not a byte more than the limit, whatever the file claims.
    const LecturaAcotada lectura =
        Leer_Fichero_Acotado(QFile::encodeName(fichero_).toStdString(), LARGO_MAXIMO_PLANTILLA, true);
    switch (lectura.fallo) {
    case FalloLectura::Ninguno:
        break;
    case FalloLectura::NoExiste:
        return Fallar(Error::FicheroNoEncontrado, fichero_);
    case FalloLectura::Grande:
        return Fallar(Error::FicheroGrande, fichero_, Megas(LARGO_MAXIMO_PLANTILLA));
    case FalloLectura::NoRegular:
    case FalloLectura::Enlace:
    case FalloLectura::Ilegible:
        return Fallar(Error::FicheroIlegible, fichero_);
    }
    const QString texto = QString::fromStdString(lectura.contenido);

    Plantilla plantilla;
    QString donde;
    if (const Error error = LeerPlantilla(texto, plantilla, donde); error != Error::Ninguno)
        return Fallar(error, fichero_, donde);

    const size_t tablas = plantilla.tablas.size();
    std::vector<std::vector<std::pair<QString, Valor>>> seleccion(tablas);
    for (const Condicion& condicion : seleccion_) {
        const int tabla = plantilla.Indice(condicion.tabla);
        if (tabla < 0 || !EsIdentificador(condicion.columna))
            return Fallar(Error::SeleccionErronea, fichero_, condicion.tabla + QLatin1Char('.') + condicion.columna);
        seleccion[static_cast<size_t>(tabla)].emplace_back(condicion.columna, condicion.valor);
    }
    std::vector<Calculos> calculos(tablas);
    for (const auto& [clave, calculo] : calculados_)
        if (const int tabla = plantilla.Indice(clave.first); tabla >= 0)
            calculos[static_cast<size_t>(tabla)][clave.second] = calculo;
    for (const TablaInforme& tabla : plantilla.tablas)
        if (!origenes_.count(tabla.origen) || origenes_.at(tabla.origen).isEmpty())
            return Fallar(Error::OrigenNoIndicado, fichero_, QString::number(tabla.origen));

    Relleno relleno(plantilla, origenes_, contrasena_, std::move(seleccion), std::move(calculos));
    const bool escrito = relleno.HayDatos() && relleno.Escribir(plantilla.cuerpo, html);
    consultas_ = relleno.Consultas();
    if (!escrito) {
        fallo_ = relleno.Error();
        if (fallo_.fichero.isEmpty())
            fallo_.fichero = fichero_;
        html.clear();
        return false;
    }
    nombreRelleno_ = relleno.Texto_Con_Campos(nombrePdf_).simplified();
    return true;
}

bool Informe::EscribirPdf(Documento& documento, const QString& ruta)
{
    QSaveFile fichero(ruta);
    if (ruta.isEmpty() || !fichero.open(QIODevice::WriteOnly))
        return Fallar(Error::PdfNoEscrito, ruta, fichero.errorString());
    {
        QPdfWriter escritor(&fichero);
        escritor.setPageLayout(PaginaA4());
        escritor.setTitle(documento.Titulo());
        escritor.setCreator(QStringLiteral("TARVO"));
        documento.Imprimir(escritor);
    }
    if (!fichero.commit())
        return Fallar(Error::PdfNoEscrito, ruta, fichero.errorString());
    return true;
}

bool Informe::ExportarPdf(const QString& ruta)
{
    QString html;
    if (!Generar(html))
        return false;
    Documento documento(html, CarpetaRecursos(), &recursos_);
    return EscribirPdf(documento, ruta);
}

bool Informe::Ejecutar(QWidget* padre)
{
    QString html;
    if (!Generar(html))
        return false;
    Documento documento(html, CarpetaRecursos(), &recursos_);
    const QString titulo = documento.Titulo();

    QPrintPreviewDialog vista(padre);
    vista.setObjectName(QStringLiteral("VistaInforme"));
    vista.setWindowTitle(titulo.isEmpty() ? TextoIdioma("Vista previa", "Aurrebista") : titulo);
    vista.printer()->setPageLayout(PaginaA4());
    vista.printer()->setDocName(titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&documento](QPrinter* impresora) { documento.Imprimir(*impresora); });
    Preparar_Vista(vista, documento, titulo);
    vista.exec();
    return true;
}

void Informe::Preparar_Vista(QPrintPreviewDialog& vista, Documento& documento, const QString& titulo)
{
    auto* barra = vista.findChild<QToolBar*>();
    if (!barra)
        return;
    // The preview's page number field has no name of its own.
    for (auto* campo : barra->findChildren<QLineEdit*>())
        if (campo->accessibleName().isEmpty() && !qobject_cast<QComboBox*>(campo->parentWidget()))
            campo->setAccessibleName(TextoVista(textosVista_.pagina, "Página", "Orria"));

    // The preview's own Print: the toolbar's action of that caption, which
    // Qt puts last.
    QAction* imprimir = nullptr;
    const QString rotuloQt = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* accion : barra->actions())
        if (accion->text() == rotuloQt)
            imprimir = accion;
    if (!imprimir && !barra->actions().isEmpty())
        imprimir = barra->actions().constLast();

    // Saving a PDF straight from the preview, besides the print dialog's own "print to file".
    QAction* guardar = barra->addAction(vista.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                        TextoVista(textosVista_.guardarPdf, "Guardar PDF", "PDFa gorde"));
    guardar->setObjectName(QStringLiteral("GuardarPdf"));
    QObject::connect(guardar, &QAction::triggered, &vista,
                     [this, &vista, &documento, titulo] { Guardar_Pdf(vista, documento, titulo); });

    // Both first, so that a narrow window does not hide them at the end of
    // the toolbar, where its last buttons give way.
    if (QAction* primera = barra->actions().value(0); primera && imprimir) {
        barra->removeAction(imprimir);
        barra->insertAction(primera, imprimir);
        barra->insertAction(primera, guardar);
        barra->insertSeparator(primera);
    }
    // And the window as wide as the whole toolbar, where the screen allows.
    const int margenes = vista.layout() ? vista.layout()->contentsMargins().left() + vista.layout()->contentsMargins().right() : 0;
    const int ancho = barra->sizeHint().width() + margenes;
    // Only once it shows: a size given before would stand for the unshown
    // window's height as well.
    QTimer::singleShot(0, &vista, [&vista, ancho] {
        const QScreen* pantalla = vista.screen();
        if (ancho > vista.width())
            vista.resize(pantalla ? std::min(ancho, pantalla->availableGeometry().width()) : ancho, vista.height());
    });

    // Both reached by Tab and by their shortcuts, which their tips show.
    const std::pair<QAction*, QKeySequence> teclado[] = {{imprimir, QKeySequence(Qt::CTRL | Qt::Key_P)},
                                                         {guardar, QKeySequence(Qt::CTRL | Qt::Key_S)}};
    for (const auto& [accion, atajo] : teclado) {
        if (!accion)
            continue;
        if (accion == imprimir) {
            accion->setObjectName(QStringLiteral("Imprimir"));
            accion->setText(TextoVista(textosVista_.imprimir, "Imprimir", "Inprimatu"));
        }
        accion->setShortcut(atajo);
        accion->setShortcutContext(Qt::WindowShortcut);
        accion->setToolTip(QStringLiteral("%1 (%2)").arg(accion->text(), atajo.toString(QKeySequence::NativeText)));
        if (QWidget* boton = barra->widgetForAction(accion))
            boton->setFocusPolicy(Qt::TabFocus);
    }
}

// Qt's own file dialog, not the desktop's: it speaks the program's language
// (Qt's translations), not the desktop's.
void Informe::Guardar_Pdf(QPrintPreviewDialog& vista, Documento& documento, const QString& titulo)
{
    const QString nombre = Nombre_Fichero_Seguro(!nombreRelleno_.isEmpty() ? nombreRelleno_ : titulo);
    QString ruta = QFileDialog::getSaveFileName(&vista, TextoVista(textosVista_.guardarPdf, "Guardar PDF", "PDFa gorde"),
                                                QDir(CarpetaPdf()).filePath(nombre + QStringLiteral(".pdf")),
                                                TextoIdioma("Documentos PDF (*.pdf)", "PDF dokumentuak (*.pdf)"),
                                                nullptr, QFileDialog::DontUseNativeDialog);
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    if (!EscribirPdf(documento, ruta)) {
        // The file name as typed, never taken for markup.
        QMessageBox aviso(QMessageBox::Warning, vista.windowTitle(), TextoError(), QMessageBox::Ok, &vista);
        aviso.setTextFormat(Qt::PlainText);
        aviso.exec();
        return;
    }
    carpetaPdf_ = QFileInfo(ruta).absolutePath();
}

QString Informe::CarpetaPdf() const
{
    if (!carpetaPdf_.isEmpty() && QFileInfo(carpetaPdf_).isDir())
        return carpetaPdf_;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
        return documentos;
    return QDir::homePath();
}

void Informe::EstablecerTextosVista(const TextosVistaPrevia& textos) { textosVista_ = textos; }

void Informe::EstablecerNombrePdf(const QString& nombre) { nombrePdf_ = nombre; }

QString Informe::TextoVista(const QString& dado, const char* castellano, const char* euskera) const
{
    return dado.isEmpty() ? TextoIdioma(castellano, euskera) : dado;
}

QString Nombre_Fichero_Seguro(const QString& nombre)
{
    QString seguro;
    for (QChar c : nombre) {
        const bool prohibido = c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c);
        seguro += prohibido ? QLatin1Char('-') : c;
    }
    // A name ending in a dot or a blank is refused by some systems; one
    // beginning with a dot would be hidden.
    while (!seguro.isEmpty() && (seguro.front() == u'.' || seguro.front().isSpace()))
        seguro.remove(0, 1);
    // Room for ".pdf" and any suffix a dialog adds within 255 bytes.
    constexpr int BYTES_MAXIMOS = 200;
    while (seguro.toUtf8().size() > BYTES_MAXIMOS)
        seguro.chop(seguro.size() > 1 && seguro.back().isLowSurrogate() ? 2 : 1);
    while (!seguro.isEmpty() && (seguro.back() == u'.' || seguro.back().isSpace()))
        seguro.chop(1);
    return seguro.isEmpty() ? QStringLiteral("informe") : seguro;
}

QString Informe::TextoIdioma(const char* castellano, const char* euskera) const
{
    return QString::fromUtf8(idioma_ == QLatin1String("E") ? euskera : castellano);
}

QString Informe::TextoError() const
{
    const QString& fichero = fallo_.fichero;
    const QString& detalle = fallo_.detalle;
    switch (fallo_.codigo) {
    case Error::Ninguno:
        return {};
    case Error::SinFichero:
        return TextoIdioma("No se ha indicado el fichero del informe.", "Ez da txostenaren fitxategia adierazi.");
    case Error::FicheroNoEncontrado:
        return TextoIdioma("No se encuentra el fichero del informe: %1", "Ez da aurkitu txostenaren fitxategia: %1")
            .arg(fichero);
    case Error::FicheroIlegible:
        return TextoIdioma("No se puede leer el fichero del informe: %1", "Ezin da irakurri txostenaren fitxategia: %1")
            .arg(fichero);
    case Error::SinCampos:
        return TextoIdioma("El fichero del informe no tiene ningún campo que rellenar: %1",
                           "Txostenaren fitxategiak ez du betetzeko eremurik: %1")
            .arg(fichero);
    case Error::PlantillaErronea:
        return TextoIdioma("El fichero del informe tiene un error en «%2»: %1",
                           "Txostenaren fitxategiak akats bat du hemen: «%2»: %1")
            .arg(fichero, detalle);
    case Error::SeleccionErronea:
        return TextoIdioma("La selección de datos del informe no es válida («%2»): %1",
                           "Txostenaren datu-hautapena ez da baliozkoa («%2»): %1")
            .arg(fichero, detalle);
    case Error::OrigenNoIndicado:
        return TextoIdioma("No se ha indicado el origen de datos %2 del informe: %1",
                           "Ez da txostenaren %2. datu-iturria adierazi: %1")
            .arg(fichero, detalle);
    case Error::OrigenInaccesible:
        return TextoIdioma("No se puede abrir el origen de datos %2 del informe: %1",
                           "Ezin da ireki txostenaren %2. datu-iturria: %1")
            .arg(fichero, detalle);
    case Error::ConsultaFallida:
        return TextoIdioma("No se pueden leer los datos de la tabla %2 del informe: %1",
                           "Ezin dira irakurri txostenaren %2 taulako datuak: %1")
            .arg(fichero, detalle);
    case Error::SinDatos:
        return TextoIdioma("No hay datos que imprimir para la selección del informe.",
                           "Ez dago inprimatzeko daturik txostenaren hautapenerako.");
    case Error::PdfNoEscrito:
        return TextoIdioma("No se puede escribir el fichero PDF: %1", "Ezin da idatzi PDF fitxategia: %1").arg(fichero);
    case Error::FicheroGrande:
        return TextoIdioma("El fichero del informe es demasiado grande (el máximo es %2): %1",
                           "Txostenaren fitxategia handiegia da (gehienez %2): %1")
            .arg(fichero, detalle);
    case Error::DemasiadasTablas:
        return TextoIdioma("El fichero del informe declara más de %2 tablas: %1",
                           "Txostenaren fitxategiak %2 taula baino gehiago adierazten ditu: %1")
            .arg(fichero, detalle);
    case Error::AnidamientoExcesivo:
        return TextoIdioma("El fichero del informe anida más de %2 bloques «repetir» unos dentro de otros: %1",
                           "Txostenaren fitxategiak %2 «repetir» bloke baino gehiago ditu bata bestearen barruan: %1")
            .arg(fichero, detalle);
    case Error::InformeGrande:
        return TextoIdioma("El informe rellenado supera el tamaño máximo de %2; revise los bloques «repetir» del "
                           "fichero del informe: %1",
                           "Betetako txostenak %2ko gehieneko tamaina gainditzen du; berrikusi txostenaren "
                           "fitxategiko «repetir» blokeak: %1")
            .arg(fichero, detalle);
    case Error::DatosGrandes:
        return TextoIdioma("No se ha generado el informe: con los datos de la entidad superaría el tamaño máximo de "
                           "%2. No es un error del fichero del informe (%1): la entidad tiene demasiadas filas o "
                           "textos demasiado largos. Revise los datos de la entidad y vuelva a imprimir.",
                           "Ez da txostena sortu: erakundearen datuekin %2ko gehieneko tamaina gaindituko luke. Ez "
                           "da txostenaren fitxategiaren akatsa (%1): erakundeak errenkada gehiegi edo testu "
                           "luzeegiak ditu. Berrikusi erakundearen datuak eta inprimatu berriro.")
            .arg(fichero, detalle);
    }
    return {};
}
