#pragma once
// Stays: a person in a bed of a room from a move-in date and, once moved out, to a move-out
// date. Fields: 1 room, 2 person, 3 date, 4 bed, 5 remark. Dates count by the calendar day:
// a stay occupies its bed from its move-in day up to its move-out day, so one person may
// move out of a bed on the day another moves in.
#include "outside/database/BaseTable.h"

#include <optional>

class CInOutTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    // A new open stay (dtOut NULL). The bed is numbered from 0 within the room's beds; it
    // must be free from dtIn on; the person must not have left and must fit the room's kind.
    // A person may hold several open stays (the editors ask before moving one in twice).
    int AddIn(long& nID, QDateTime dtIn, long nRoomID, long nPersonID, short nBed, short nInType,
              QString sInRemark);
    // Changes the move-in data of a stay, open or ended; the stay itself does not count
    // against its bed.
    int EditIn(long nID, QDateTime dtIn, long nRoomID, long nPersonID, short nBed,
               QString sInRemark);
    // Ends a stay, or corrects the move-out of an ended one. The move-out day may not lie
    // before the move-in day.
    int CommonOut(long nID, QDateTime dtOut, QString sOutRemark);

private:
    struct Stay {
        long room = -1;
        long person = -1;
        short bed = -1;
        QDate in;
        std::optional<QDate> out; // none while open
    };
    int WriteIn(long& nID, bool adding, const QDateTime& dtIn, long nRoomID, long nPersonID,
                short nBed, short nInType, const QString& sInRemark);
    bool CheckPlace(long stayID, const Stay& stay);
    bool CheckBedFree(long stayID, const Stay& stay);
};
