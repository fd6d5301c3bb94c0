#pragma once
// The older build's cursor resources, drawn here: 30000 over an object, 30002 over the
// rotation handle, 30003 to 30006 for the text, line, rectangle and grid tools.
#include <QCursor>

enum SkCursorId {
    IDC_SK_OBJECT = 30000,
    IDC_SK_ROTATE = 30002,
    IDC_SK_TEXT = 30003,
    IDC_SK_LINE = 30004,
    IDC_SK_RECTANGLE = 30005,
    IDC_SK_GRID = 30006,
};

// A 32 x 32 black-on-white cursor with its hot spot; the arrow for an unknown id.
QCursor SkLoadCursor(int id);
