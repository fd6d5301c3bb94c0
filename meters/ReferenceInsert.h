#pragma once
// Putting a variable reference into an expression in place of its selection. Positions count
// UTF-16 units, as the edit's selection does; the expression may be of any length.
#include <QString>

struct InsertedReference {
    QString text; // the expression with the reference in place of the selection
    int start;    // where the reference begins
    int length;   // its length: the part to select
};

// selStart and selEnd may come in either order and are kept within the expression.
InsertedReference InsertReference(const QString& expression, int selStart, int selEnd,
                                  const QString& reference);
