#pragma once
// The ground of the charge tests: the estate fixture (a copy of the example data set as the
// shared connection, operator 1, message boxes answered by the test) with a few stays and
// certificates of known dates and amounts.
#include "estate/editors/tests/EstateFixture.h"
#include "outside/database/LevyxCertTable.h"

class ChargeFixture : public EstateFixture {
protected:
    // A stay of the person in the room, moving in and out on the given days ("" for none).
    long AddStay(long person, long room, short bed, const QString& in, const QString& out) {
        Connection()->Execute(
            QStringLiteral("INSERT INTO InOut (nPersonID, nRoomID, nBed, dtIn, dtOut, nInType) "
                           "VALUES (%1, %2, %3, '%4 00:00:00', %5, 1)")
                .arg(person)
                .arg(room)
                .arg(bed)
                .arg(in)
                .arg(out.isEmpty() ? QStringLiteral("NULL")
                                   : QStringLiteral("'%1 00:00:00'").arg(out)));
        return Value("SELECT MAX(nID) FROM InOut").ToInt32();
    }
    long AddCert(long item, long stay, const QString& money) {
        CLevyxCertTable certs(Connection());
        long id = -1;
        EXPECT_EQ(certs.Add(id, item, stay, money), 1) << certs.GetError().toStdString();
        return id;
    }
    bool IsCollected(long cert) {
        return Value(QStringLiteral("SELECT bAcceptFinish FROM LevyxCert WHERE nID=%1").arg(cert))
            .ToBool();
    }
};
