#pragma once
// One stay as the make-certificates page showed it, handed to the batch-certificate dialog
// so that it can show the same row without reading the data set again.
#include <QString>

struct CertBatchRecord {
    long nInOutID = -1; // the stay; becomes the certificate's nInOutID
    QString sInDate;    // "%Y-%m-%d"
    QString sOutDate;   // "%Y-%m-%d", empty while the stay is open
    QString sPerson;
    QString sRoom;
    QString sBedName; // counted from 1
};
