#pragma once
// What the main window opens for each page type: a page in a tab after a right test, or a
// modal dialog without one. A type that is missing here is not implemented yet; adding a page
// is one row.
#include <QString>
#include <vector>

class CBasePageDialog;

struct PageType {
    int type = 0;
    short right = 0;               // tested with ZTF::IsPurview; 0 for a modal type
    const char16_t* refusal = u""; // shown when the right is refused
    const char16_t* title = u"";   // the new tab's text
    CBasePageDialog* (*create)() = nullptr;
    void (*runModal)() = nullptr;
    // After the page opened, with the request's room id (0 none).
    void (*afterOpen)(CBasePageDialog* page, long nRoomID) = nullptr;

    bool IsModal() const { return runModal != nullptr; }
};

// Every page type of the program, in the order of their numbers.
const std::vector<PageType>& StandardPageTypes();
// The row of a type, or null.
const PageType* FindPageType(const std::vector<PageType>& table, int type);
