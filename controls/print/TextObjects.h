#pragma once
// The text print objects: one text positioned on a page, a text inside a rectangle, and a text
// with page-number, page-count and date fields repeated on every page.
#include "controls/print/PrintFont.h"
#include "controls/print/PrintObject.h"

#include <QDateTime>
#include <QString>

namespace VQPrint {

class CSingleTextPtObj : public CPrintObject {
public:
    CSingleTextPtObj();
    CSingleTextPtObj(const CSingleTextPtObj&) = default;
    CSingleTextPtObj& operator=(const CSingleTextPtObj&) = default;

    void SetFontNum(int decipoints) { m_font.SetFontNum(decipoints); }
    void SetFontWeight(long weight) { m_font.lfWeight = weight; }
    void SetFontFaceName(const QString& name) { m_font.SetFaceName(name); }

    void JoinPage(PageList& pages, int n) override;
    void GetExistPageBound(int& first, int& last) const override;

    CPrintFont m_font;
    QString m_strText;
    int m_nX = 0;

protected:
    // The page an anchor-4 or anchor-5 y falls on and the offset within it; false for any other
    // anchor or a page outside the list.
    bool AnchoredPage(const PageList& pages, int& index, int& yInPage) const;
};

class CRectSingleTextPtObj : public CSingleTextPtObj {
public:
    CRectSingleTextPtObj() = default;
    CRectSingleTextPtObj(const CRectSingleTextPtObj&) = default;
    CRectSingleTextPtObj& operator=(const CRectSingleTextPtObj&) = default;

    void JoinPage(PageList& pages, int n) override;
    void GetExistPageBound(int& first, int& last) const override;

    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CFormatTextPtObj : public CSingleTextPtObj {
public:
    struct Element {
        bool field = false;
        QChar code; // the field letter
        QString text;
    };

    CFormatTextPtObj() = default;
    CFormatTextPtObj(const CFormatTextPtObj&) = delete;
    CFormatTextPtObj& operator=(const CFormatTextPtObj&) = delete;

    void Format(const QString& templ);
    void JoinPage(PageList& pages, int n) override;

    const std::vector<Element>& Elements() const { return m_elements; }
    // The text for a page of a page count at a moment.
    QString Compose(int pageIndex, int pageCount, const QDateTime& now) const;

private:
    std::vector<Element> m_elements;
};

class CTextPageItem : public CPrintPageItem {
public:
    CTextPageItem(CSingleTextPtObj* object, CPrintPage* page, int x, int y)
        : CPrintPageItem(object, page), m_pText(object), m_nX(x), m_nY(y) {}
    void Draw(PrintDevice* dc, double zoom, RECT page, RECT clip) override;

protected:
    void DrawAnchored(PrintDevice* dc, double zoom, RECT page, const QString& text);

    CSingleTextPtObj* m_pText;
    int m_nX;
    int m_nY;
};

class CRectTextPageItem : public CPrintPageItem {
public:
    CRectTextPageItem(CRectSingleTextPtObj* object, CPrintPage* page, int x, int y, int w, int h)
        : CPrintPageItem(object, page), m_pText(object), m_nX(x), m_nY(y), m_nWidth(w),
          m_nHeight(h) {}
    void Draw(PrintDevice* dc, double zoom, RECT page, RECT clip) override;

private:
    CRectSingleTextPtObj* m_pText;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};

class CFormatTextPageItem : public CTextPageItem {
public:
    CFormatTextPageItem(CFormatTextPtObj* object, CPrintPage* page, int x, int y)
        : CTextPageItem(object, page, x, y), m_pFormat(object) {}
    void Draw(PrintDevice* dc, double zoom, RECT page, RECT clip) override;

private:
    CFormatTextPtObj* m_pFormat;
};

} // namespace VQPrint
