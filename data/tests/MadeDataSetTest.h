#pragma once
// A fixture that makes data-set files (without the guard) in a folder of its own.
#include "data/DataSetMaker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class MadeDataSetTest : public testing::Test {
protected:
    QString Make(int version, datasets::DataSetContent content = datasets::DataSetContent::Empty) {
        QString path = dir_.filePath(QStringLiteral("%1-%2.hdb").arg(version).arg(int(content)));
        datasets::DataSetOptions options;
        options.content = content;
        options.guard = false;
        options.replace = true;
        datasets::CreateDataSet(path, version, options);
        return path;
    }
    QTemporaryDir dir_;
};
