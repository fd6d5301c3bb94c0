#pragma once
// What the create tools of both control builds decide alike: the size of a new text box and
// how a line drag joins the selected fold line.
#include "sketchpad/current/SkpGeometry.h"
#include "sketchpad/current/SkpObjectList.h"

#include <functional>

class QFont;
class QPainter;
class FoldLineObj;
class SkpSelection;

// The normalised rectangle of a text-tool drag, at least one line of "A" + 8 high, and 50
// wide when it is narrower than 20.
SkpRect SkpTextBoxRect(SkpPoint down, SkpPoint current, const QFont& font);

enum class SkpLineJoin { NewLine, PrependHead, AppendTail, Close };

// A drag from a to b with `selected` the only selected object when it is a fold line (else
// null): joins it when a lies less than 3.0 from one of its ends, and closes it when b then
// lies less than 3.0 from the other end.
SkpLineJoin SkpChooseLineJoin(const FoldLineObj* selected, SkpPoint a, SkpPoint b);

// The line tool of both builds: joins the selected fold line, closes it into a polygon the
// control makes (the fold line is then removed and the selection emptied), or makes a new
// fold line from a to b.
class SkpLineTool {
public:
    // Builds an object of the type in the control and returns its position.
    std::function<POSITION(short type)> createObj;
    std::function<void(POSITION)> removeObj;

    POSITION NewLine(SkpSelection& selection, SkpPoint a, SkpPoint b) const;
};

// The dotted black outline of a create drag: a line, or the rectangle filled white.
void SkpDrawCreateOutline(QPainter* dc, QPoint a, QPoint b, bool line);
// The dotted green frame of the in-place edit around whole-pixel sides (right and bottom
// outside).
void SkpDrawEditFrame(QPainter* dc, int left, int top, int right, int bottom);

// Which image type a file name asks for: "BMP", "JPEG", "PNG", "GIF" or "TIFF" by its extension
// (any case, .jpg as JPEG, but .tif names no type); empty when the name has no extension or one
// of another type.
QByteArray SkpImageFormatOf(const QString& path);
// Whether an image of the whole work area (32 bits a pixel) stays within what SaveBitmap may
// take: sides of 1 to 32767 pixels and at most 1 GiB in all.
bool SkpBitmapFitsMemory(QSize work);
