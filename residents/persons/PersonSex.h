#pragma once
// A person's sex (Person.nSex: 0 male, 1 female, -1 or NULL not given) and the drop-down list
// of the person editor, whose items are "男", "女" and an empty one.
#include "platform/db/Variant.h"

class QComboBox;

void FillPersonSex(QComboBox& box);
// The item index a stored value opens with: 0, 1, or -1 (no item) for NULL and any other value.
int SexIndexOf(const db::Variant& nSex);
// The value an item index saves: 0, 1, or -1 for the empty item and no choice.
short SexOfIndex(int index);
