#pragma once
// WM_OPENPAGE: a page asks the window that holds it to open a page by type (and, for the
// room-history page, a room). The answer is the page, or null when none opened (a refused
// right, an unknown type, a type that runs a modal dialog).
class CBasePageDialog;
class QWidget;

class IPageOpener {
public:
    virtual ~IPageOpener() = default;
    virtual CBasePageDialog* OnOpenPage(int nPageType, long nRoomID) = 0;
};

// Sends the request to the nearest window above `from` that opens pages; null when none does.
CBasePageDialog* SendOpenPage(QWidget* from, int nPageType, long nRoomID = 0);
