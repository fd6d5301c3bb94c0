#pragma once
// The base of everything a caller places on printed pages, and of the pieces (page items) an
// object hangs on the pages it occupies.
#include "controls/print/PrintTypes.h"

#include <memory>
#include <vector>

namespace VQPrint {

class CPrintCtrl;
class CPrintDialog;
class CPrintObject;
class CPrintPage;
class PrintDevice;

using PageList = std::vector<std::unique_ptr<CPrintPage>>;

class CPrintPageItem {
public:
    CPrintPageItem(CPrintObject* object, CPrintPage* page) : m_pObject(object), m_pPage(page) {}
    virtual ~CPrintPageItem() = default;
    // Both rectangles in device pixels; the page has moved the device origin to its corner.
    virtual void Draw(PrintDevice* dc, double zoom, RECT page, RECT clip) = 0;

    CPrintObject* GetObject() const { return m_pObject; }
    CPrintPage* GetPage() const { return m_pPage; }

protected:
    CPrintObject* m_pObject;
    CPrintPage* m_pPage;
};

class CPrintObject {
public:
    CPrintObject() = default;
    CPrintObject(const CPrintObject&) = default;
    CPrintObject& operator=(const CPrintObject&) = default;
    virtual ~CPrintObject() = default;

    // Hangs the object's items on the pages; the int is not read by any object.
    virtual void JoinPage(PageList& pages, int n) = 0;
    // First and last page index the object needs; (-1, -1): every page, adding none.
    virtual void GetExistPageBound(int& first, int& last) const;

    // 0 centred, 1 from the left edge, 2 from the right edge.
    short m_nHorzAlign = 0;
    // 4: y downward from the top of the base page; 5: y upward from its bottom.
    short m_nVertAnchor = 4;
    CPrintCtrl* m_pOwner = nullptr;
    int m_nBasePage = 0;
    int m_nY = 0;
    bool m_bVisible = true;
    bool m_bEveryPage = false;

protected:
    CPrintDialog* GetPrintDialog() const;
    // The height of the owner's current paper in micrometres (A4 before a printer is set up).
    int GetPageMicHeight() const;
    int LPtoDP(int) { return 0; }
};

} // namespace VQPrint
