/*
 * Swaps the selected part of an expression for a reference and returns where it landed, so that
 * the caller can select it.
 */
#include "meters/ReferenceInsert.h"

#include <algorithm>

InsertedReference InsertReference(const QString& expression, int selStart, int selEnd,
                                  const QString& reference) {
    const int size = static_cast<int>(expression.size());
    // In a five-character text, a selection of 7 and 2 becomes 2 to 5.
    const int start = std::clamp(std::min(selStart, selEnd), 0, size);
    const int end = std::clamp(std::max(selStart, selEnd), 0, size);
    QString text = expression;
    text.replace(start, end - start, reference);
    return {text, start, static_cast<int>(reference.size())};
}
