/*
 * Draws the application icon in code at several sizes, so each pixmap is painted at its own
 * resolution and not scaled from another.
 */
#include "ui/platform/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tsl::ui {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        icon.addPixmap(ApplicationIconPixmap(size));
    }
    return icon;
}

QPixmap ApplicationIconPixmap(int size) {
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes use a 64-unit square; at size 16 the factor is 0.25, so the 4 to 60 box
        // covers pixels 1 to 15.
        painter.scale(size / 64.0, size / 64.0);
        painter.setBrush(QColor(0x00, 0x46, 0x6e));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
        QPainterPath wave;
        wave.moveTo(12, 40);
        // Adds points (20,24), (28,40), (36,24), (44,40) and (52,24).
        for (int i = 0; i < 5; ++i) {
            wave.lineTo(20 + 8 * i, i % 2 == 0 ? 24 : 40);
        }
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
        // Painting must end before the pixmap is handed back.
        painter.end();
        return pixmap;
    }
}

}  // namespace tsl::ui
