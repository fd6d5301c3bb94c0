#pragma once
// Indexes of the images in the shared 32 x 32 toolbar image list (CZTVariant::m_ilToolbar).
// The toolbars of the editors and pages pass these numbers; keep the order.
namespace ToolbarImage {
enum : int {
    Add = 0,    // "添加", "批量添加", "生成收费凭证"
    Edit = 1,   // "修改"
    Delete = 2, // "删除", "删除收费凭证"
    Refresh = 3,
    Find = 4,
    Close = 5, // "关闭"
    Save = 6,  // "保存"
    Print = 7, // "打印"
    View = 8,  // "视图"
    New = 9,
    Open = 10,
    SaveAs = 11,
    Cut = 12,
    Copy = 13,  // "复制"
    Paste = 14, // "粘贴"
    Undo = 15,
    Redo = 16,
    Previous = 17,
    Next = 18,
    SaveAndClose = 19, // "保存并关闭"
    First = 20,
    Last = 21,
    Up = 22,
    Down = 23,
    Home = 24,
    SelectAll = 25,
    Clear = 26,
    SortAscending = 27,
    SortDescending = 28,
    ZoomIn = 29,
    ZoomOut = 30,
    Properties = 31,
    PageSetup = 32,
    Export = 33, // "导出"
    Users = 34,
    NewPerson = 35,
    AddressBook = 36,
    NewFolder = 37,
    Appointment = 38,
    Send = 39,
    Information = 40,
    Warning = 41,
    Question = 42,
    Help = 43,
    Search = 44,
    Settings = 45,
    LogOut = 46,
    Stop = 47,
    Important = 48,
    Calculator = 49,
    Count = 50,
};
} // namespace ToolbarImage
