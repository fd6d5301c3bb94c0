#pragma once
// The text and background colours of the edits live in their palette.
#include "platform/Colour.h"

#include <QPalette>
#include <QWidget>

namespace vqcontrol {

inline void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, COLORREF colour) {
    QPalette pal = widget.palette();
    pal.setColor(role, ToQColor(colour));
    widget.setPalette(pal);
}

} // namespace vqcontrol
