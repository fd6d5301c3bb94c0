#pragma once
// An image as the bytes of a GIF file, written through giflib (Qt reads GIF but cannot write
// it). GIF holds at most 256 colours: the image takes Qt's palette of its colours, exact when it
// has no more, else a dithered colour cube.
#include <QByteArray>

class QImage;

// Empty when the image is empty or giflib refuses it.
QByteArray SkpGifBytes(const QImage& image);
