// Reading page pictures back: how many pixels of an area carry a colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

namespace gridwise::testpictures {

// Pixels of the area that have the colour's hue, however faint the tint
// (a pale fill over white keeps its hue).
inline int tintedPixels(const QImage& picture, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.hsvSaturationF() > 0.08 && std::abs(pixel.hsvHueF() - colour.hsvHueF()) < 0.03) ++count;
        }
    return count;
}

}  // namespace gridwise::testpictures
