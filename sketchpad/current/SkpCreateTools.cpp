#include "sketchpad/current/SkpCreateTools.h"

#include "sketchpad/current/FoldLineObj.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QString>

namespace {
constexpr double kJoinDistance = 3.0;
}

SkpRect SkpTextBoxRect(SkpPoint down, SkpPoint current, const QFont& font) {
    SkpRect rc = SkpRect(down.x, down.y, current.x, current.y).Normalized();
    // A single line of "A" measures the font's line height.
    const int height = QFontMetrics(font).height();
    if (rc.Height() < height + 8)
        rc.bottom = rc.top + height + 8;
    if (rc.Width() < 20)
        rc.right = rc.left + 50;
    return rc;
}

SkpLineJoin SkpChooseLineJoin(const FoldLineObj* fold, SkpPoint a, SkpPoint b) {
    if (!fold || fold->GetVertexCount() < 1)
        return SkpLineJoin::NewLine;
    const SkpPoint first = fold->GetVertex(0);
    const SkpPoint last = fold->GetVertex(fold->GetVertexCount() - 1);
    auto near = [](SkpPoint p, SkpPoint q) { return BSkpBaseObj::GetLength(p, q) < kJoinDistance; };
    if (near(a, first))
        return near(b, last) ? SkpLineJoin::Close : SkpLineJoin::PrependHead;
    if (near(a, last))
        return near(b, first) ? SkpLineJoin::Close : SkpLineJoin::AppendTail;
    return SkpLineJoin::NewLine;
}

QByteArray SkpImageFormatOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString mime = QStringLiteral("image/");
    if (dot > 0) {
        QString ext = path.mid(dot + 1).toLower();
        if (ext == QLatin1String("jpg"))
            ext = QStringLiteral("jpeg");
        mime += ext;
    }
    // The encoders the control saves with, by their MIME type.
    if (mime == QLatin1String("image/bmp"))
        return "BMP";
    if (mime == QLatin1String("image/jpeg"))
        return "JPEG";
    if (mime == QLatin1String("image/png"))
        return "PNG";
    return {};
}
