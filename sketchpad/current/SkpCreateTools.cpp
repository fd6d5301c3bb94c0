#include "sketchpad/current/SkpCreateTools.h"

#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpSelection.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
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

POSITION SkpLineTool::NewLine(SkpSelection& selection, SkpPoint a, SkpPoint b) const {
    FoldLineObj* fold = nullptr;
    POSITION foldPos = nullptr;
    if (selection.GetCount() == 1) {
        foldPos = selection.GetFocus();
        if (foldPos->obj->GetType() == SKP_OBJ_FOLDLINE)
            fold = static_cast<FoldLineObj*>(foldPos->obj);
    }
    switch (SkpChooseLineJoin(fold, a, b)) {
    case SkpLineJoin::PrependHead:
        fold->AddHeadPoint(b);
        return foldPos;
    case SkpLineJoin::AppendTail:
        fold->AddTailPoint(b);
        return foldPos;
    case SkpLineJoin::Close: {
        const POSITION pos = createObj(SKP_OBJ_POLYGON);
        static_cast<BSkpPolygonObj*>(pos->obj)->CreateFrom(*fold);
        selection.RemoveAll();
        removeObj(foldPos);
        return pos;
    }
    case SkpLineJoin::NewLine:
        break;
    }
    const POSITION pos = createObj(SKP_OBJ_FOLDLINE);
    auto* line = static_cast<FoldLineObj*>(pos->obj);
    line->m_aVertex.append(a);
    line->AddTailPoint(b);
    return pos;
}

void SkpDrawCreateOutline(QPainter* dc, QPoint a, QPoint b, bool line) {
    dc->save();
    QPen pen(Qt::black, 1, Qt::DotLine);
    pen.setCosmetic(true);
    dc->setPen(pen);
    if (line) {
        dc->drawLine(a, b);
    } else {
        dc->setBrush(Qt::white);
        dc->drawRect(QRect(a, b).normalized().adjusted(0, 0, -1, -1));
    }
    dc->restore();
}

void SkpDrawEditFrame(QPainter* dc, int l, int t, int r, int b) {
    dc->save();
    QPen pen(QColor(0, 255, 0), 1, Qt::DotLine);
    pen.setCosmetic(true);
    dc->setPen(pen);
    --r, --b;
    dc->drawPolyline(QPolygon({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}));
    dc->restore();
}

bool SkpBitmapFitsMemory(QSize work) {
    constexpr int kMaxSide = 32767;               // what the raster painter can address
    constexpr qint64 kMaxBytes = qint64(1) << 30; // far above any estate map
    if (work.width() < 1 || work.height() < 1 || work.width() > kMaxSide ||
        work.height() > kMaxSide)
        return false;
    return qint64(work.width()) * qint64(work.height()) * 4 <= kMaxBytes;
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
    if (mime == QLatin1String("image/gif"))
        return "GIF";
    if (mime == QLatin1String("image/tiff"))
        return "TIFF";
    return {};
}
