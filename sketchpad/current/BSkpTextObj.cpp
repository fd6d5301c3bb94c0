/*
 * Stores, loads, hit-tests and draws a text box. Storing writes the head, rectangle, text and font
 * in the order in which loading reads them, so the two must change together. The setters ask the
 * owner to redraw, and hit-testing and the frame share one normalised rectangle.
 */
#include "sketchpad/current/BSkpTextObj.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpBodyReader.h"

#include <QGuiApplication>

BSkpTextObj::BSkpTextObj(long id)
    : BSkpRectObj(SKP_OBJ_TEXT, id), m_lfFont(platform::LogFontOf(QGuiApplication::font())) {}

void BSkpTextObj::SetText(const QString& text) {
    m_strText = text;
    InvalidateOwner();
}

void BSkpTextObj::SetTextFont(const LOGFONTA* font) {
    m_lfFont = *font;
    InvalidateOwner();
}

int BSkpTextObj::SerializeStore(platform::Archive& ar, long version) {
    if (!StoreBodyHead(ar, version))
        return 0;
    WriteRect(ar);
    ar.WriteString(m_strText);
    SerialFont(ar, m_lfFont);
    return 1;
}

int BSkpTextObj::SerializeLoad(platform::Archive& ar) {
    double angle = 0;
    SkpRect rect;
    QString text;
    LOGFONTA font;
    const int ok = SkpLoadBody([&] {
        // Two version numbers are read, this one for the text body and another inside
        // SkpReadBaseBody; a value other than 1 in either refuses the whole record.
        SkpRequire(ar.ReadInt32() == 1);
        angle = SkpReadBaseBody(ar);
        rect = ReadRect(ar);
        text = ar.ReadString();
        SerialFont(ar, font);
    });
    if (ok) {
        m_dAngle = angle;
        m_rect = rect;
        m_strText = text;
        m_lfFont = font;
    }
    return ok;
}

bool BSkpTextObj::PtInObj(QPoint point) {
    // Normalised, so that a rectangle a mirroring stretch turned inside out is still hit.
    return m_rect.Normalized().PtInRect(SkpPoint(point));
}

void BSkpTextObj::GetRectFrame(SkpRect& rc) const {
    rc = m_rect.Normalized();
}

void BSkpTextObj::Draw(QPainter* dc, QPoint scroll) {
    DrawTextA(dc, m_strText, DeviceRect(scroll), m_dAngle, &m_lfFont);
}
