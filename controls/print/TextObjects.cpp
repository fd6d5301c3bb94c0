#include "controls/print/TextObjects.h"

#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintDrawContext.h"
#include "controls/print/PrintPage.h"
#include "platform/WallClock.h"

#include <QDateTime>

namespace VQPrint {

CSingleTextPtObj::CSingleTextPtObj() : m_font(DefaultPrintFont()) {}

bool CSingleTextPtObj::AnchoredPage(const PageList& pages, int& index, int& yInPage) const {
    const int h = GetPageMicHeight();
    if (m_nVertAnchor == 4)
        index = m_nBasePage + m_nY / h;
    else if (m_nVertAnchor == 5)
        index = m_nBasePage - m_nY / h;
    else
        return false;
    yInPage = m_nY % h;
    // An object anchored before the first or after the last page has nowhere to go.
    return index >= 0 && index < static_cast<int>(pages.size());
}

void CSingleTextPtObj::JoinPage(PageList& pages, int) {
    int index = 0, y = 0;
    if (AnchoredPage(pages, index, y))
        pages[index]->AddItem(std::make_unique<CTextPageItem>(this, pages[index].get(), m_nX, y));
}

void CSingleTextPtObj::GetExistPageBound(int& first, int& last) const {
    first = last = m_nBasePage + m_nY / GetPageMicHeight();
}

void CRectSingleTextPtObj::JoinPage(PageList& pages, int) {
    if (!m_bVisible)
        return;
    const int h = GetPageMicHeight();
    const int index = m_nBasePage + m_nY / h;
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return;
    pages[index]->AddItem(std::make_unique<CRectTextPageItem>(this, pages[index].get(), m_nX,
                                                              m_nY % h, m_nWidth, m_nHeight));
}

void CRectSingleTextPtObj::GetExistPageBound(int& first, int& last) const {
    if (m_bEveryPage) {
        first = last = -1;
    } else if (m_bVisible) {
        first = last = m_nBasePage + (m_nY + m_nHeight) / GetPageMicHeight();
    } else {
        first = last = 0;
    }
}

void CFormatTextPtObj::Format(const QString& templ) {
    m_elements.clear();
    QString rest = templ;
    while (!rest.isEmpty()) {
        const int percent = rest.indexOf(QLatin1Char('%'));
        if (percent < 0) {
            m_elements.push_back({false, QChar(), rest});
            break;
        }
        if (percent > 0)
            m_elements.push_back({false, QChar(), rest.left(percent)});
        if (percent + 1 < rest.size()) {
            const QChar c = rest.at(percent + 1);
            if (c == QLatin1Char('%'))
                m_elements.push_back({false, QChar(), QStringLiteral("%")});
            else if (QStringLiteral("APYymdHMS").contains(c))
                m_elements.push_back({true, c, QString()});
        }
        rest = rest.mid(percent + 2);
    }
}

void CFormatTextPtObj::JoinPage(PageList& pages, int) {
    if (!m_bEveryPage)
        return;
    int first = 0, y = 0;
    if (m_nVertAnchor != 4 && m_nVertAnchor != 5)
        return;
    const int h = GetPageMicHeight();
    first = m_nVertAnchor == 4 ? m_nBasePage + m_nY / h : m_nBasePage - m_nY / h;
    y = m_nY % h;
    for (int i = std::max(first, 0); i < static_cast<int>(pages.size()); ++i)
        pages[i]->AddItem(std::make_unique<CFormatTextPageItem>(this, pages[i].get(), m_nX, y));
}

QString CFormatTextPtObj::Compose(int pageIndex, int pageCount, const QDateTime& now) const {
    QString text;
    for (const Element& e : m_elements) {
        if (!e.field) {
            text += e.text;
            continue;
        }
        switch (e.code.toLatin1()) {
        case 'A':
            text += QString::number(pageCount);
            break;
        case 'P':
            text += QString::number(pageIndex + 1);
            break;
        case 'Y':
            text += now.toString(QStringLiteral("yyyy"));
            break;
        case 'y':
            text += now.toString(QStringLiteral("yy"));
            break;
        case 'm':
            text += now.toString(QStringLiteral("MM"));
            break;
        case 'd':
            text += now.toString(QStringLiteral("dd"));
            break;
        case 'H':
            text += now.toString(QStringLiteral("HH"));
            break;
        case 'M':
            text += now.toString(QStringLiteral("mm"));
            break;
        case 'S':
            text += now.toString(QStringLiteral("ss"));
            break;
        default:
            break;
        }
    }
    return text;
}

void CTextPageItem::DrawAnchored(PrintDevice* dc, double zoom, RECT page, const QString& text) {
    CPrintDrawContext context(dc, zoom);
    context.SetFont(m_pText->m_font);
    context.DeviceToMic(page);
    const int width = page.right;
    const int height = page.bottom;
    RECT r;
    unsigned format = 0;
    if (m_pText->m_nVertAnchor == 5) {
        r.top = 0;
        r.bottom = height - m_nY;
        format |= DT_BOTTOM | DT_SINGLELINE;
    } else {
        r.top = m_nY;
        r.bottom = height;
    }
    switch (m_pText->m_nHorzAlign) {
    case 1:
        r.left = m_nX;
        r.right = width;
        break;
    case 2:
        r.left = 0;
        r.right = width - m_nX;
        format |= DT_RIGHT;
        break;
    default:
        r.left = 0;
        r.right = width;
        format |= DT_CENTER;
        break;
    }
    context.DrawText(text, r, format);
}

void CTextPageItem::Draw(PrintDevice* dc, double zoom, RECT page, RECT) {
    DrawAnchored(dc, zoom, page, m_pText->m_strText);
}

void CFormatTextPageItem::Draw(PrintDevice* dc, double zoom, RECT page, RECT) {
    // The pages this item was built with: the same count, without paginating every object
    // again for every page drawn.
    const int count =
        m_pFormat->m_pOwner ? static_cast<int>(m_pFormat->m_pOwner->GetPageList().size()) : 1;
    DrawAnchored(dc, zoom, page,
                 m_pFormat->Compose(m_pPage->GetIndex(), count, platform::WallClockNow()));
}

void CRectTextPageItem::Draw(PrintDevice* dc, double zoom, RECT, RECT) {
    CPrintDrawContext context(dc, zoom);
    context.SetFont(m_pText->m_font);
    context.DrawText(m_pText->m_strText, RECT{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight}, 0);
}

} // namespace VQPrint
