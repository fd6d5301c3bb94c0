#pragma once
// The room numbers of a batch: a prefix followed by each number of a range ("01" to "99",
// zero-padded to the common length) or by each letter of a range ("A" to "Z", "a" to "z").
#include <QString>
#include <QStringList>

struct RoomSeries {
    static constexpr int kMaxRooms = 1000;
    static constexpr int kMaxPrefixChars = 20; // a room number's width
    static constexpr int kMaxNumberChars = 9;

    QStringList codes; // ascending; empty when refused
    QString error;     // why the input was refused
    int focusID = 0;   // the control that gets the focus then
    bool IsValid() const { return error.isEmpty(); }
};

// Prefix, start and end are trimmed first. Refusals name the prefix, start or end control
// (prefixID, startID, endID).
RoomSeries MakeRoomSeries(const QString& prefix, const QString& start, const QString& end,
                          int prefixID, int startID, int endID);
