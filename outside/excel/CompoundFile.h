#pragma once
// Reads one stream out of a compound file (the container of .xls workbooks): the header, the
// sector allocation tables, the directory, and the short-stream area for small streams.
// Every chain is bounded by the file's size, so a damaged file ends in an error, never a loop.
#include <QByteArray>
#include <QString>

namespace excel {

enum class ContainerError { None, NotContainer, Damaged, NoStream };

// The stream named name (compared without case), or an error. data receives its bytes.
ContainerError ReadContainerStream(const QByteArray& file, const QString& name, QByteArray& data);

} // namespace excel
