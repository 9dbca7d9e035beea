#pragma once
// A strip at the top of a screen or section with a title and a subtitle
// (and an optional picture).

#include <QPixmap>
#include <QWidget>

class QLabel;

class CaptionBar : public QWidget {
    Q_OBJECT
public:
    explicit CaptionBar(QWidget* padre = nullptr);

    QString Titulo() const;
    void EstablecerTitulo(const QString& titulo);
    QString Subtitulo() const;
    void EstablecerSubtitulo(const QString& subtitulo);
    // Keeps the subtitle's line even while it is empty, so that the bar does
    // not change height as a subtitle comes and goes.
    void ReservarSubtitulo();
    void EstablecerImagen(const QPixmap& imagen);

private:
    QLabel* imagen_;
    QLabel* titulo_;
    QLabel* subtitulo_;
};
