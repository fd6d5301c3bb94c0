/*
 * Adds a font to the text, rectangle and angle of the base object, and copies text and font in and
 * out.
 */
#pragma once
// One line of text in a rectangle, turned with the object.
#include "sketchpad/current/BSkpRectObj.h"

class BSkpTextObj : public BSkpRectObj {
    friend class BSketchpadCtrl;

public:
    explicit BSkpTextObj(long id = 0);
    BSkpTextObj(const BSkpTextObj&) = default;

    void SetText(const QString& text);
    void GetText(QString& text) const { text = m_strText; }
    // The font is copied, so the caller keeps its own; the pointer must not be null.
    void SetTextFont(const LOGFONTA* font);
    void GetTextFont(LOGFONTA* font) const { *font = m_lfFont; }

    int SerializeLoad(platform::Archive& ar) override;
    int SerializeStore(platform::Archive& ar, long version) override;
    bool PtInObj(QPoint point) override;
    void GetRectFrame(SkpRect& rc) const override;
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    LOGFONTA m_lfFont;
};
