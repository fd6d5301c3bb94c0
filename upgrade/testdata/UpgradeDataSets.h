#pragma once
// Data sets for the upgrade's tests, benchmark and kill test, made by HostivaData from the
// schema of each version: the five templates, and a version-100 data set of any size with
// rows in every table the upgrade copies.
#include <QString>

namespace migrava::testdata {

// Writes the templates 200.tem … 510.tem into the folder (made once per process, then copied).
void CreateTemplates(const QString& folder);

struct Sizes {
    int persons = 100;
    int stays = 200;
    int rooms = 40;
};

// A version-100 data set under the program's database password, filled through the data
// layer. Besides the generated persons, stays and rooms it holds pictures that are no text,
// NULLs, Chinese texts, and a right 11 of operator 1 that the upgrade must not add twice.
void CreateVersion100(const QString& path, const Sizes& sizes);

// "original" when file is the original byte for byte, "upgraded" when the data layer opens it
// as a sound version-510 data set holding the original's persons and stays; otherwise a text
// that says what is wrong.
QString Verify(const QString& file, const QString& original);

} // namespace migrava::testdata
