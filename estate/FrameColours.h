#pragma once
// The one look of editors and pages, and the toolbar items the two frames know.
#include "platform/Colour.h"

#include <QString>

constexpr COLORREF kToolbarBackColour = RGB(197, 219, 247);
constexpr COLORREF kEditorBackColour = RGB(235, 235, 250);
constexpr COLORREF kPageBackColour = RGB(230, 230, 250);
constexpr COLORREF kCaptionBandColour = RGB(210, 228, 251);
constexpr COLORREF kCaptionLineColour = RGB(141, 178, 227);
constexpr COLORREF kCaptionTextColour = RGB(45, 45, 170);
constexpr COLORREF kItemBlue = RGB(0, 0, 255);
constexpr COLORREF kItemRed = RGB(255, 0, 0);

struct ToolbarItem {
    unsigned id;
    const char16_t* text;
    int image;
    COLORREF colour;
};

// Items of the editor frame and of the page frame (image = index in the shared toolbar list).
inline constexpr ToolbarItem kEditorToolbarItems[] = {
    {1, u"添加", 0, kItemBlue},  {2, u"修改", 1, kItemBlue},  {3, u"删除", 2, kItemBlue},
    {5, u"视图", 8, kItemRed},   {6, u"关闭", 5, kItemBlue},  {7, u"保存", 6, kItemRed},
    {12, u"复制", 13, kItemRed}, {13, u"粘贴", 14, kItemRed}, {14, u"保存并关闭", 19, kItemBlue},
};
inline constexpr ToolbarItem kPageToolbarItems[] = {
    {1, u"添加", 0, kItemBlue}, {2, u"修改", 1, kItemBlue},  {3, u"删除", 2, kItemBlue},
    {4, u"打印", 7, kItemBlue}, {5, u"视图", 8, kItemRed},   {6, u"关闭", 5, kItemBlue},
    {7, u"保存", 6, kItemRed},  {20, u"导出", 33, kItemRed},
};

template <std::size_t N>
const ToolbarItem* FindToolbarItem(unsigned id, const ToolbarItem (&items)[N]) {
    for (const ToolbarItem& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}
