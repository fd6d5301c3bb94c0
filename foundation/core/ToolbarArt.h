#pragma once
// The pictures of the shared state: image lists from the desktop's icon theme (by standard
// freedesktop names) with simple drawn pictures where the theme has none, and the drawn
// background strips of the toolbars and tab strips. Needs a QGuiApplication.
#include "platform/ImageList.h"

#include <QPixmap>

void FillToolbarImageList(CImageList& list); // 50 images of 32 x 32 (ToolbarImage.h)
void FillSmallImageList(CImageList& list);   // 12 images of 16 x 16
void FillLargeImageList(CImageList& list);   // 11 images of 48 x 48

QPixmap ToolbarBackground();  // 1 x 41
QPixmap TabStrip(int height); // 1 x height

// The picture at one size of a theme icon, or the drawn fallback (a rounded tile of the
// colour with the glyph) when no name is in the theme.
struct IconArt {
    const char* names[3]; // theme names, the first found wins
    const char* glyph;    // drawn fallback
    unsigned rgb;         // 0xRRGGBB of the fallback tile
};
QPixmap IconPicture(const IconArt& art, int size);
