#pragma once
// The Chinese names of stored codes, the long name of an estate item, and the consumption
// between two meter readings. A code without a name gives an empty text.
#include <QString>

QString ZTGetPubMeterShareModeName(short code);
QString ZTGetLaborContractTermName(short code);
QString ZTGetLaborContractProbTermName(short code);
QString ZTGetChargeItemTypeName(short code);
QString ZTGetFeeTypeName(short code);

// The names of the levels joined by "．": district (name1), the level between district and
// building (name2, left out when empty), building (name3), room (name4).
QString ZTGetABCLongName(short level, const QString& name1, const QString& name2,
                         const QString& name3, const QString& name4);

// Readings above the full scale count as the full scale; a smaller current reading means the
// meter turned over.
double ZTComputeMeterReadDiff(double current, double previous, double fullScale);
// The same on texts, which may carry thousands separators; a text without a number is 0.
// Read without regard to the locale.
double ZTComputeMeterReadDiff(const QString& current, const QString& previous,
                              const QString& fullScale);
