#pragma once
// Writes one charge bill with its lines in one transaction: the bill row, one line per chosen
// certificate and the certificates' collected flags, the lines dropped from an existing bill
// (their certificates open again) and the bill's total. Inside the write lock every
// certificate is checked to be still open (or already on this bill), so two operators saving
// bills for one certificate at once cannot both collect it.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct BillLine {
    long nCertID = -1;
    QString sMoney; // as the grid shows it
};

struct BillDraft {
    long nID = -1; // below 1: a new bill; after it is stored, its id
    QDateTime dtBill;
    long nPersonID = -1;
    long nRoomID = -1;
    QString sRemark;
    std::vector<BillLine> lines;
};

// True when stored and committed. Otherwise nothing of it remains and refusal holds the text
// to show, "第%d行：" before it when a line was refused. A database error passes to the caller.
bool WriteBill(db::ConnectionPtr& connection, BillDraft& draft, QString& refusal);

// An amount as the grid shows it, without its thousands separators.
QString BillLineMoney(const QString& shown);
