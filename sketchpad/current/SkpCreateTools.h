#pragma once
// What the create tools of both control builds decide alike: the size of a new text box and
// how a line drag joins the selected fold line.
#include "sketchpad/current/SkpGeometry.h"

class QFont;
class FoldLineObj;

// The normalised rectangle of a text-tool drag, at least one line of "A" + 8 high, and 50
// wide when it is narrower than 20.
SkpRect SkpTextBoxRect(SkpPoint down, SkpPoint current, const QFont& font);

enum class SkpLineJoin { NewLine, PrependHead, AppendTail, Close };

// A drag from a to b with `selected` the only selected object when it is a fold line (else
// null): joins it when a lies less than 3.0 from one of its ends, and closes it when b then
// lies less than 3.0 from the other end.
SkpLineJoin SkpChooseLineJoin(const FoldLineObj* selected, SkpPoint a, SkpPoint b);

// Which image type a file name asks for: "BMP", "JPEG" or "PNG" by its extension (any case,
// .jpg as JPEG); empty when the name has no extension or one of another type.
QByteArray SkpImageFormatOf(const QString& path);
