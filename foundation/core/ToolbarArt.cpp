/*
 * Builds the image lists and background strips for toolbars, trees and tabs. Each list is filled
 * from a table whose row order gives the image index. IconPicture turns a row into a picture: it
 * tries the theme names in turn and draws a coloured tile with a glyph when none yields one. Two
 * toolbar entries are composed from pictures made that way. The first picture asked for also sets
 * up the icon theme, once for the process.
 */
#include "foundation/core/ToolbarArt.h"

#include "foundation/core/ToolbarImage.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <array>
#include <mutex>

namespace {

// The theme of the desktop where there is one; Adwaita (installed with the program)
// answers the names that theme lacks, and on a machine without a desktop (whose platform
// knows no icon folders either).
void UseIconTheme() {
    // IconPicture comes through here on each call, but the set-up runs once, even when several
    // threads arrive together.
    static std::once_flag once;
    std::call_once(once, [] {
        // Qt's own paths stay in front and keep precedence; a data folder already among them is
        // not added again.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& folder :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(folder))
                paths << folder;
        QIcon::setThemeSearchPaths(paths);
        // hicolor is the base theme that icon lookup falls back to, so this name means no desktop
        // theme was set. Another theme keeps its place, and Adwaita then only fills its gaps.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    });
}

// 0xRRGGBB without alpha; QColor::fromRgb makes them opaque.
constexpr unsigned kBlue = 0x2F6FC0, kRed = 0xC03030, kGreen = 0x2E8B57, kGrey = 0x6A7280,
                   kOrange = 0xD98A1A;

// In the order of ToolbarImage.h.
const std::array<IconArt, ToolbarImage::Count> kToolbarArt = {{
    {{"list-add"}, "+", kGreen},
    {{"document-edit", "accessories-text-editor", "document-properties"}, "✎", kBlue},
    {{"edit-delete", "list-remove"}, "✕", kRed},
    {{"view-refresh"}, "↻", kGreen},
    {{"edit-find", "system-search"}, "?", kBlue},
    {{"window-close", "process-stop"}, "✕", kGrey},
    {{"document-save"}, "S", kBlue},
    {{"document-print", "printer"}, "P", kGrey},
    {{"document-print-preview", "zoom-fit-best"}, "V", kBlue},
    {{"document-new"}, "N", kBlue},
    {{"document-open", "folder-open"}, "O", kOrange},
    {{"document-save-as"}, "S", kBlue},
    {{"edit-cut"}, "✂", kGrey},
    {{"edit-copy"}, "C", kBlue},
    {{"edit-paste"}, "P", kOrange},
    {{"edit-undo"}, "↶", kBlue},
    {{"edit-redo"}, "↷", kBlue},
    {{"go-previous"}, "◀", kBlue},
    {{"go-next"}, "▶", kBlue},
    {{nullptr}, "S", kBlue}, // save and close: drawn from the two pictures below
    {{"go-first"}, "|◀", kBlue},
    {{"go-last"}, "▶|", kBlue},
    {{"go-up"}, "▲", kBlue},
    {{"go-down"}, "▼", kBlue},
    {{"go-home"}, "⌂", kBlue},
    {{"edit-select-all"}, "A", kBlue},
    {{"edit-clear"}, "C", kGrey},
    {{"view-sort-ascending"}, "↑", kBlue},
    {{"view-sort-descending"}, "↓", kBlue},
    {{"zoom-in"}, "+", kBlue},
    {{"zoom-out"}, "-", kBlue},
    {{"document-properties"}, "i", kBlue},
    {{"document-page-setup"}, "▭", kGrey},
    {{"x-office-spreadsheet"}, "→", kGreen}, // export: drawn over this picture below
    {{"system-users"}, "U", kBlue},
    {{"contact-new"}, "+", kBlue},
    {{"address-book-new", "x-office-address-book"}, "@", kBlue},
    {{"folder-new", "folder"}, "+", kOrange},
    {{"appointment-new"}, "D", kBlue},
    {{"mail-send"}, "→", kBlue},
    {{"dialog-information"}, "i", kBlue},
    {{"dialog-warning"}, "!", kOrange},
    {{"dialog-question"}, "?", kBlue},
    {{"help-contents", "help-browser"}, "?", kGreen},
    {{"system-search", "edit-find"}, "?", kGrey},
    {{"preferences-system"}, "⚙", kGrey},
    {{"system-log-out"}, "⏏", kRed},
    {{"process-stop"}, "■", kRed},
    {{"emblem-important"}, "!", kRed},
    {{"accessories-calculator"}, "=", kGrey},
}};

// Tree pictures of estate and staff.
const std::array<IconArt, 12> kSmallArt = {{
    {{"go-home"}, "⌂", kBlue},
    {{"folder"}, "▭", kOrange},
    {{"folder-open", "folder-visiting"}, "▭", kOrange},
    {{"user-home", "go-home"}, "⌂", kGreen},
    {{"system-users"}, "U", kBlue},
    {{"avatar-default", "user-info"}, "U", kBlue},
    {{"x-office-document", "text-x-generic"}, "▤", kGrey},
    {{"appointment-new"}, "D", kBlue},
    {{"emblem-default"}, "✓", kGreen},
    {{"emblem-important"}, "!", kRed},
    {{"list-add"}, "+", kGreen},
    {{"edit-delete"}, "✕", kRed},
}};

// The row number is the image index, so inserting a row shifts the images after it. Names are
// tried left to right: row 3, counted from 0, asks for x-office-address-book before
// address-book-new.
const std::array<IconArt, 11> kLargeArt = {{
    {{"go-home"}, "⌂", kBlue},
    {{"system-users"}, "U", kBlue},
    {{"contact-new"}, "+", kBlue},
    {{"x-office-address-book", "address-book-new"}, "@", kBlue},
    {{"x-office-spreadsheet", "x-office-document"}, "▤", kGreen},
    {{"accessories-calculator"}, "=", kGrey},
    {{"document-print"}, "P", kGrey},
    {{"preferences-system"}, "⚙", kGrey},
    {{"help-contents", "help-browser"}, "?", kGreen},
    {{"system-log-out"}, "⏏", kRed},
    {{"application-exit", "window-close"}, "✕", kRed},
}};

// Measures are fractions of the size, so one routine serves all lists. At 32 the tile starts at
// 2.56 and is 26.88 wide, the outline is 1.33 thick and the glyph 18 pixels high.
QPixmap Drawn(const IconArt& art, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels; without this the corners outside the rounded tile would
    // show them.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgb(art.rgb);
    const QRectF tile(size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    // The outline never gets thinner than one pixel: at 16 the division gives 0.67, so 1 is used.
    p.setPen(QPen(colour.darker(130), qMax(1.0, size / 24.0)));
    p.setBrush(fill);
    p.drawRoundedRect(tile, size * 0.18, size * 0.18);
    QFont font = p.font();
    font.setBold(true);
    // Whole-number division gives 9, 18 and 27 pixels for sizes 16, 32 and 48. The floor of 6
    // takes effect below size 11.
    font.setPixelSize(qMax(6, size * 9 / 16));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, QString::fromUtf8(art.glyph));
    return pixmap;
}

// Lays a reduced Close picture over the lower right corner of the Save picture. At 32 the badge is
// 18 pixels wide and starts at 14, so it ends flush with both edges.
QPixmap SaveAndClose(int size) {
    QPixmap pixmap = IconPicture(kToolbarArt[ToolbarImage::Save], size);
    QPainter p(&pixmap);
    const int badge = size * 9 / 16;
    p.drawPixmap(size - badge, size - badge,
                 IconPicture(kToolbarArt[ToolbarImage::Close], size)
                     .scaled(badge, badge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return pixmap;
}

// A workbook with a bold green arrow leaving it: as strong as the coloured pictures beside it
// (the theme's export pictures are pale outlines that read as disabled).
QPixmap Export(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the workbook left by a tenth, 3 pixels at 32, to give the arrow room on the right; the
    // columns pushed past the edge are cut off.
    p.drawPixmap(-size / 10, 0, IconPicture(kToolbarArt[ToolbarImage::Export], size));
    // The arrow's points are given on a 32 by 32 grid and scaled by this factor.
    const qreal s = size / 32.0;
    QPainterPath arrow;
    // The outline runs clockwise from the shaft's upper left corner. Shaft (18 to 27) and head (13
    // to 32) are both centred on 22.5, the height of the tip, so moving one point means moving its
    // mirror point too.
    arrow.moveTo(13 * s, 18 * s);
    arrow.lineTo(21 * s, 18 * s);
    arrow.lineTo(21 * s, 13 * s);
    arrow.lineTo(31 * s, 22.5 * s);
    arrow.lineTo(21 * s, 32 * s);
    arrow.lineTo(21 * s, 27 * s);
    arrow.lineTo(13 * s, 27 * s);
    arrow.closeSubpath();
    const QColor green = QColor::fromRgb(kGreen);
    // The gradient spans exactly the height of the arrow head, so its full range of colour is
    // used.
    QLinearGradient fill(0, 13 * s, 0, 32 * s);
    fill.setColorAt(0, green.lighter(135));
    fill.setColorAt(1, green.darker(110));
    p.setPen(QPen(green.darker(160), qMax(1.0, s)));
    p.setBrush(fill);
    p.drawPath(arrow);
    return pixmap;
}

// Adds the pictures in array order, so a row's position in the table is its index in the list.
template <std::size_t N> void Fill(CImageList& list, int size, const std::array<IconArt, N>& art) {
    list.Create(size, size);
    for (const IconArt& a : art)
        list.Add(IconPicture(a, size));
}

// A vertical strip, light at the top and the toolbar's blue below.
QPixmap Strip(int height, const QColor& top, const QColor& bottom) {
    // Needs no transparent fill first, because the gradient rectangle covers the whole pixmap.
    QPixmap pixmap(1, height);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, 1, height, g);
    return pixmap;
}

} // namespace

// Falls through to the next name both when the theme lacks the icon and when the icon yields no
// pixmap, and to the drawn tile after the last name.
QPixmap IconPicture(const IconArt& art, int size) {
    UseIconTheme();
    for (const char* name : art.names) {
        // A row with fewer than three names is padded with null pointers, so the first null ends
        // the list. A row that starts with null goes straight to the drawn tile.
        if (!name)
            break;
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        if (!icon.isNull()) {
            QPixmap found = icon.pixmap(size, size);
            // An icon may deliver a smaller pixmap than asked for. A 24 x 24 picture is enlarged
            // to 32 x 32, while a picture that is not square keeps its proportions and stays short
            // on one side.
            if (!found.isNull())
                return found.size() == QSize(size, size)
                           ? found
                           : found.scaled(size, size, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
        }
    }
    return Drawn(art, size);
}

void FillToolbarImageList(CImageList& list) {
    list.Create(32, 32);
    // The loop index is both the ToolbarImage number and the table row. The two composed pictures
    // take their place in the sequence, so the numbers after them stay right.
    for (int i = 0; i < ToolbarImage::Count; ++i)
        list.Add(i == ToolbarImage::SaveAndClose ? SaveAndClose(32)
                 : i == ToolbarImage::Export     ? Export(32)
                                                 : IconPicture(kToolbarArt[i], 32));
}

void FillSmallImageList(CImageList& list) {
    Fill(list, 16, kSmallArt);
}

void FillLargeImageList(CImageList& list) {
    Fill(list, 48, kLargeArt);
}

QPixmap ToolbarBackground() {
    return Strip(41, QColor(245, 249, 255), QColor(197, 219, 247));
}

QPixmap TabStrip(int height) {
    // The height must be positive; zero gives a null pixmap.
    return Strip(height, QColor(252, 253, 255), QColor(207, 224, 247));
}
