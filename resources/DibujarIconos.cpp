// Draws the program's icons into PNG files (48 x 48), and the program's own
// icon for the desktop menu in the sizes of the hicolor theme
// (NxN/apps/tarvo.png). The PNGs are kept in the repository; run this again
// only to change a picture:
//   cmake --build BUILD --target tarvo_dibujar_iconos
//   QT_QPA_PLATFORM=offscreen BUILD/tarvo_dibujar_iconos resources/iconos resources/hicolor

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Every drawing uses coordinates in this 48 x 48 grid, and Guardar scales the grid to the size
// asked for. At 16 pixels one unit is a third of a pixel.
constexpr int LADO = 48;

const QColor AZUL(38, 92, 168);
const QColor AZUL_CLARO(120, 170, 230);
const QColor VERDE(48, 152, 64);
const QColor ROJO(192, 40, 40);
const QColor GRIS(96, 96, 96);
const QColor GRIS_CLARO(224, 226, 230);
const QColor PAPEL(252, 252, 248);
const QColor AMARILLO(240, 190, 60);

// Round caps and joins, so that line ends and corners stay rounded at every scale.
QPen Trazo(const QColor& color, qreal ancho = 2.0)
{
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void Hoja(QPainter& p, const QRectF& r)
{
    // The outline runs clockwise from the top-left and cuts the top-right corner diagonally. The
    // cut is 30% of the width, 8.4 units for a 28-wide sheet.
    QPainterPath hoja;
    const qreal doblez = r.width() * 0.3;
    hoja.moveTo(r.topLeft());
    hoja.lineTo(r.right() - doblez, r.top());
    hoja.lineTo(r.right(), r.top() + doblez);
    hoja.lineTo(r.bottomRight());
    hoja.lineTo(r.bottomLeft());
    hoja.closeSubpath();
    p.setPen(Trazo(GRIS, 1.5));
    p.setBrush(PAPEL);
    p.drawPath(hoja);
    // The flap is drawn after the sheet, so its fill covers that corner. Its path stays open: it
    // is filled as a triangle, but only its two inner edges are stroked, the diagonal being
    // already part of the sheet's outline.
    QPainterPath pico;
    pico.moveTo(r.right() - doblez, r.top());
    pico.lineTo(r.right() - doblez, r.top() + doblez);
    pico.lineTo(r.right(), r.top() + doblez);
    p.setBrush(GRIS_CLARO);
    p.drawPath(pico);
}

// Draws `cuantas` horizontal lines from x1 to x2, `paso` apart from y downwards. Nuevo's call (12,
// 28, 16, 4, 6) gives lines at y 16, 22, 28 and 34. The pen stays set afterwards.
void Lineas(QPainter& p, qreal x1, qreal x2, qreal y, int cuantas, qreal paso)
{
    p.setPen(Trazo(AZUL_CLARO, 2.0));
    for (int i = 0; i < cuantas; ++i)
        p.drawLine(QPointF(x1, y + i * paso), QPointF(x2, y + i * paso));
}

// The outline is a darker shade of the fill. The pen and brush stay set, so callers set their own
// pen before drawing over the circle.
void Circulo(QPainter& p, const QPointF& centro, qreal radio, const QColor& color)
{
    p.setPen(Trazo(color.darker(130), 1.5));
    p.setBrush(color);
    p.drawEllipse(centro, radio, radio);
}

void Salir(QPainter& p)
{
    // An open door and an arrow leaving through it.
    p.setPen(Trazo(GRIS, 2.0));
    p.setBrush(GRIS_CLARO);
    // The frame comes first, so the door, which shares its top-left corner and reaches below it,
    // is painted over it.
    p.drawRect(QRectF(8, 6, 22, 36));
    QPolygonF puerta{{8, 6}, {22, 10}, {22, 46}, {8, 42}};
    p.setBrush(QColor(150, 100, 60));
    p.drawPolygon(puerta);
    p.setBrush(AMARILLO);
    // No pen, so the knob is a plain filled dot.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(19, 27), 1.6, 1.6);
    // The shaft and the two strokes of the head all meet at (43, 24).
    p.setPen(Trazo(ROJO, 4.0));
    p.drawLine(QPointF(26, 24), QPointF(43, 24));
    p.drawLine(QPointF(36, 17), QPointF(43, 24));
    p.drawLine(QPointF(36, 31), QPointF(43, 24));
}

void Idioma(QPainter& p)
{
    // Two speech bubbles, one in front of the other.
    p.setPen(Trazo(AZUL.darker(120), 1.5));
    p.setBrush(AZUL);
    p.drawRoundedRect(QRectF(3, 5, 28, 20), 5, 5);
    p.drawPolygon(QPolygonF{{9, 24}, {9, 31}, {16, 24}});
    // The green bubble is drawn second, so it overlaps the blue one in front. Its tail is at the
    // lower right, mirroring the blue one's at the lower left.
    p.setBrush(VERDE);
    p.setPen(Trazo(VERDE.darker(130), 1.5));
    p.drawRoundedRect(QRectF(17, 19, 28, 20), 5, 5);
    p.drawPolygon(QPolygonF{{38, 38}, {38, 45}, {31, 38}});
    // The pixel size is in grid units, so the painter's scale makes the letters grow with the
    // icon. A missing family is replaced by another font.
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setBold(true);
    letra.setPixelSize(14);
    p.setFont(letra);
    p.setPen(Qt::white);
    // Each label is centred in the same rectangle as its bubble.
    p.drawText(QRectF(3, 5, 28, 20), Qt::AlignCenter, QStringLiteral("Es"));
    p.drawText(QRectF(17, 19, 28, 20), Qt::AlignCenter, QStringLiteral("Eu"));
}

void Nuevo(QPainter& p)
{
    Hoja(p, QRectF(7, 4, 28, 38));
    Lineas(p, 12, 28, 16, 4, 6);
    // The circle overlaps the sheet's lower-right corner and is drawn after it, so it sits in
    // front.
    Circulo(p, QPointF(34, 34), 10, VERDE);
    p.setPen(Trazo(Qt::white, 3.5));
    p.drawLine(QPointF(34, 28), QPointF(34, 40));
    p.drawLine(QPointF(28, 34), QPointF(40, 34));
}

void Lapiz(QPainter& p)
{
    // The translation and the 45-degree rotation are undone by restore, so later drawings are
    // unaffected. The pencil is drawn upright around the origin, with the eraser at the top and
    // the point at the bottom.
    p.save();
    p.translate(30, 22);
    p.rotate(45);
    p.setPen(Trazo(GRIS.darker(120), 1.2));
    p.setBrush(AMARILLO);
    p.drawRect(QRectF(-4, -18, 8, 26));
    p.setBrush(QColor(230, 130, 140));
    p.drawRect(QRectF(-4, -22, 8, 4));
    QPolygonF punta{{-4, 8}, {4, 8}, {0, 16}};
    p.setBrush(QColor(235, 210, 170));
    p.drawPolygon(punta);
    p.setBrush(GRIS);
    p.drawPolygon(QPolygonF{{-1.3, 13.5}, {1.3, 13.5}, {0, 16}});
    p.restore();
}

void Modificar(QPainter& p)
{
    // The sheet sits two units further left than in Nuevo, so that the pencil drawn over it fits
    // within the grid.
    Hoja(p, QRectF(5, 4, 28, 38));
    Lineas(p, 10, 26, 16, 4, 6);
    Lapiz(p);
}

void Borrar(QPainter& p)
{
    // A waste bin with a red cross.
    p.setPen(Trazo(GRIS, 1.5));
    p.setBrush(GRIS_CLARO);
    // The bin narrows from 26 units wide at the top to 20 at the bottom; the lid and the handle
    // are drawn over it.
    QPolygonF cubo{{11, 14}, {37, 14}, {34, 44}, {14, 44}};
    p.drawPolygon(cubo);
    p.drawRoundedRect(QRectF(8, 9, 32, 5), 2, 2);
    p.drawRect(QRectF(20, 5, 8, 4));
    p.setPen(Trazo(GRIS, 1.5));
    for (qreal x : {18.0, 24.0, 30.0})
        p.drawLine(QPointF(x, 19), QPointF(x, 40));
    Circulo(p, QPointF(35, 35), 10, ROJO);
    p.setPen(Trazo(Qt::white, 3.5));
    p.drawLine(QPointF(31, 31), QPointF(39, 39));
    p.drawLine(QPointF(39, 31), QPointF(31, 39));
}

void Datos(QPainter& p)
{
    // A clipboard with a form on it.
    p.setPen(Trazo(QColor(120, 80, 40), 1.5));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(7, 6, 34, 40), 3, 3);
    p.setPen(Trazo(GRIS, 1.0));
    p.setBrush(PAPEL);
    p.drawRect(QRectF(11, 11, 26, 31));
    p.setBrush(GRIS);
    p.drawRoundedRect(QRectF(17, 3, 14, 7), 2, 2);
    // Four rows, 6.5 units apart, at y 17, 23.5, 30 and 36.5. The pen is switched inside the loop:
    // the box has no outline, but the line needs a pen.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 17 + i * 6.5;
        p.setPen(Qt::NoPen);
        p.setBrush(i < 3 ? VERDE : AZUL_CLARO);
        p.drawRect(QRectF(14, y - 2, 4, 4));
        p.setPen(Trazo(AZUL_CLARO, 2.0));
        p.drawLine(QPointF(21, y), QPointF(34, y));
    }
}

void Generar(QPainter& p)
{
    // A diskette and an arrow going into it.
    p.setPen(Trazo(AZUL.darker(140), 1.5));
    p.setBrush(AZUL);
    // The body's top-right corner is cut off.
    QPolygonF disco{{6, 12}, {36, 12}, {42, 18}, {42, 44}, {6, 44}};
    p.drawPolygon(disco);
    p.setBrush(PAPEL);
    p.setPen(Trazo(GRIS, 1.0));
    p.drawRect(QRectF(12, 28, 24, 14));
    Lineas(p, 15, 33, 33, 2, 4);
    p.setBrush(GRIS_CLARO);
    p.drawRect(QRectF(14, 12, 18, 10));
    p.setBrush(AZUL.darker(140));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(25, 14, 4, 6));
    // The arrow points down at the disk's upper-right edge.
    p.setPen(Trazo(VERDE, 4.0));
    p.drawLine(QPointF(38, 2), QPointF(38, 13));
    p.drawLine(QPointF(33, 8), QPointF(38, 13));
    p.drawLine(QPointF(43, 8), QPointF(38, 13));
}

void Imprimir(QPainter& p)
{
    p.setPen(Trazo(GRIS, 1.0));
    // The sheet is drawn before the printer body, which then covers its lower part.
    Hoja(p, QRectF(13, 4, 22, 18));
    p.setPen(Trazo(GRIS.darker(130), 1.5));
    p.setBrush(QColor(170, 174, 182));
    p.drawRoundedRect(QRectF(4, 18, 40, 18), 4, 4);
    p.setBrush(GRIS);
    p.drawRect(QRectF(10, 30, 28, 4));
    p.setPen(Trazo(GRIS, 1.0));
    p.setBrush(PAPEL);
    // The output sheet is drawn after the slot, so it stands in front of it.
    p.drawRect(QRectF(12, 32, 24, 13));
    Lineas(p, 15, 33, 37, 2, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(VERDE);
    p.drawEllipse(QPointF(38, 23), 2, 2);
}

void Disquete(QPainter& p)
{
    // A diskette with its shutter and label.
    p.setPen(Trazo(AZUL.darker(140), 1.5));
    p.setBrush(AZUL);
    // The same shape as in Generar, slightly larger; the shutter is drawn after the label, near
    // the top.
    p.drawPolygon(QPolygonF{{5, 5}, {37, 5}, {43, 11}, {43, 43}, {5, 43}});
    p.setPen(Trazo(GRIS, 1.0));
    p.setBrush(PAPEL);
    p.drawRect(QRectF(11, 25, 26, 16));
    Lineas(p, 14, 34, 30, 2, 5);
    p.setBrush(GRIS_CLARO);
    p.drawRect(QRectF(13, 5, 20, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(AZUL.darker(140));
    p.drawRect(QRectF(26, 7, 4, 8));
}

void Carpeta(QPainter& p)
{
    // A folder with a sheet sticking out.
    p.setPen(Trazo(QColor(170, 120, 30), 1.5));
    p.setBrush(QColor(220, 165, 50));
    // The back of the folder, with its tab; the sheet comes next and the front flap last, so only
    // the sheet's top shows.
    p.drawPolygon(QPolygonF{{4, 10}, {18, 10}, {22, 14}, {44, 14}, {44, 42}, {4, 42}});
    Hoja(p, QRectF(10, 8, 26, 22));
    p.setPen(Trazo(QColor(170, 120, 30), 1.5));
    p.setBrush(AMARILLO);
    p.drawPolygon(QPolygonF{{4, 42}, {9, 20}, {47, 20}, {44, 42}});
}

void Aceptar(QPainter& p)
{
    Circulo(p, QPointF(24, 24), 19, VERDE);
    p.setPen(Trazo(Qt::white, 5.0));
    // A tick of two strokes meeting at (21, 32).
    p.drawPolyline(QPolygonF{{14, 25}, {21, 32}, {34, 17}});
}

void Cancelar(QPainter& p)
{
    Circulo(p, QPointF(24, 24), 19, ROJO);
    p.setPen(Trazo(Qt::white, 5.0));
    p.drawLine(QPointF(16, 16), QPointF(32, 32));
    p.drawLine(QPointF(32, 16), QPointF(16, 32));
}

void Buscar(QPainter& p)
{
    // A magnifying glass.
    p.setPen(Trazo(GRIS.darker(130), 7.0));
    // The thick handle comes first, so the lens drawn over it covers its inner end.
    p.drawLine(QPointF(29, 29), QPointF(42, 42));
    p.setPen(Trazo(GRIS.darker(130), 3.0));
    p.setBrush(QColor(220, 236, 252));
    p.drawEllipse(QPointF(20, 20), 13, 13);
    p.setPen(Trazo(Qt::white, 2.5));
    // Qt's arc angles are in sixteenths of a degree: the arc starts at 100 degrees and runs 70
    // degrees counter-clockwise, along the lens's upper left.
    p.drawArc(QRectF(12, 12, 16, 16), 100 * 16, 70 * 16);
}

bool Guardar(const std::function<void(QPainter&)>& dibujo, int lado, const QString& fichero)
{
    // Transparent background, so the icons show whatever lies behind them.
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 48-unit grid onto `lado` pixels: 16 gives a scale of one third, 256 a scale of
    // 16/3.
    p.scale(lado / qreal(LADO), lado / qreal(LADO));
    dibujo(p);
    // Painting is finished before the image is saved.
    p.end();
    if (imagen.save(fichero))
        return true;
    // Names the file that failed, and the caller stops.
    std::fprintf(stderr, "cannot write %s\n", qPrintable(fichero));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // A GUI application is needed for the fonts that Idioma draws with; the header shows it run on
    // the offscreen platform.
    QGuiApplication app(argc, argv);
    // Exit code 2 for wrong arguments, 1 when a file cannot be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvo_dibujar_iconos ICON_FOLDER HICOLOR_FOLDER\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    // Each name becomes NAME.png in the icon folder, always at 48 pixels.
    const std::pair<const char*, std::function<void(QPainter&)>> iconos[] = {
        {"SALIR", Salir},   {"IDIOMA", Idioma},   {"NUEVO", Nuevo},     {"MODIFICAR", Modificar},
        {"BORRAR", Borrar}, {"DATOS", Datos},     {"GENERAR", Generar}, {"IMPRIMIR", Imprimir},
        {"DISQUETE", Disquete}, {"CARPETA", Carpeta}, {"ACEPTAR", Aceptar}, {"CANCELAR", Cancelar},
        {"BUSCAR", Buscar},
    };
    // Stops at the first file that cannot be written; the files already written are left in place.
    for (const auto& [nombre, dibujo] : iconos)
        if (!Guardar(dibujo, LADO, carpeta + QLatin1Char('/') + QString::fromLatin1(nombre) + QStringLiteral(".png")))
            return 1;
    // The program's icon is its window's: the clipboard of DATOS.
    const QString hicolor = QString::fromLocal8Bit(argv[2]);
    // One size per theme folder. arg(lado) fills both %2 markers, giving for example
    // hicolor/32x32/apps/tarvo.png. mkpath creates any folder that is missing.
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(hicolor).arg(lado);
        if (!QDir().mkpath(apps) || !Guardar(Datos, lado, apps + QStringLiteral("/tarvo.png")))
            return 1;
    }
    return 0;
}
