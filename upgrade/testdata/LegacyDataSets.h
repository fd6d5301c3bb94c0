#pragma once
// Data-set files of every data version for the upgrade's tests, benchmark and kill test:
// the layout of each version and a generator of rows for a version-100 data set.
#include <QString>

namespace migrava::testdata {

// Creates an empty data set of the version (100, 200, 300, 400, 500 or 510) with its DataVer
// and DataName rows; with defaults, the template's default rows as well.
void CreateDataSet(const QString& path, int version, bool withDefaults);

// Writes the five templates 200.tem … 510.tem into the folder.
void CreateTemplates(const QString& folder);

struct Sizes {
    int persons = 100;
    int stays = 200;
    int rooms = 40;
};

// A version-100 data set filled with rows in every table the upgrade copies.
void CreateVersion100(const QString& path, const Sizes& sizes);

// "original" when file is the original byte for byte, "upgraded" when it is a sound
// version-510 data set holding as many persons and stays as the original; otherwise a text
// that says what is wrong.
QString Verify(const QString& file, const QString& original);

} // namespace migrava::testdata
