#pragma once
// Table files: one table in a file of the data folder, as CSV (RFC 4180: UTF-8, a header row, records ended by
// CR LF, a value in double quotes when it holds a comma, a double quote, CR or LF, each double quote in it
// doubled), or in the form of earlier versions ("|" between values, a line break after each record).
//
// Reading takes the last record with or without a final line break, CR LF or LF alike, and a leading UTF-8 byte
// order mark. It refuses, naming the line and the column (by number and header name), bytes that are not UTF-8,
// an empty key (the first column), a record with more or fewer values than the header, and CSV that does not
// follow the rules (a quote inside an unquoted value, text after a closing quote, a quote never closed). A
// refused file gives no table at all: nothing of it is half read.

#include <QByteArray>

#include "host_table.h"
#include "result.h"

namespace pelmora::demo {

// The table as CSV: the header first, CR LF after every record, values quoted only where they must be.
QByteArray CsvText(const HostTable& table);
Result<HostTable> ParseCsv(const QByteArray& bytes);

// The form of earlier versions: "|" between values; a value cannot hold "|" or a line break.
Result<HostTable> ParseBarSeparated(const QByteArray& bytes);

}  // namespace pelmora::demo
