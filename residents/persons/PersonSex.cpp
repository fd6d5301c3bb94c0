#include "residents/persons/PersonSex.h"

#include <QComboBox>

void FillPersonSex(QComboBox& box) {
    box.clear();
    box.addItems({QStringLiteral("男"), QStringLiteral("女"), QString()});
}

int SexIndexOf(const db::Variant& nSex) {
    if (nSex.IsNull() || nSex.IsEmpty())
        return -1;
    const int value = nSex.ToInt32();
    return value == 0 || value == 1 ? value : -1;
}

short SexOfIndex(int index) {
    return index == 0 || index == 1 ? static_cast<short>(index) : -1;
}
