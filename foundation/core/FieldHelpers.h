#pragma once
// Moving values between recordset fields and texts, the same way in every deliverable: NULL
// reads as an empty text, an empty text is written as NULL, decimals become text exactly
// (cut, never rounded), and text put into SQL has its apostrophes doubled. Errors of the data
// layer (a missing field, no current record, an empty handle) pass to the caller.
#include "platform/db/Decimal.h"
#include "platform/db/Recordset.h"

#include <QString>

QString GetCollectStr(const db::RecordsetPtr& rs, const char* field);
void PutCollectStr(const db::RecordsetPtr& rs, const char* field, const QString& text);
QString SQLQuoteStr(const QString& text);

// decimals: -1 keeps the digits the value carries; 0 or more pads with zeros or cuts.
// trimZeros drops trailing zeros and then a bare point; thousands puts a ',' every three
// digits before the point. A NULL field gives an empty text.
QString GetCollectDecimalStr(const db::RecordsetPtr& rs, const char* field, short decimals,
                             bool trimZeros, bool thousands);
QString DecimalToStr(const db::Decimal& value, short decimals, bool trimZeros, bool thousands);
