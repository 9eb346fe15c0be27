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
//
// A file is read into a FileTable: its values stay the file's UTF-8 bytes, all in one buffer, so an import hands
// them to the database as they are, with no text object per value.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "host_table.h"
#include "result.h"

namespace pelmora::demo {

struct StoredTable;

struct FileTable {
    QStringList columns;
    std::string values;             // every row's values, one after another, row by row
    std::vector<std::size_t> ends;  // where each value ends in `values`; as many a row as there are columns
    std::vector<int> lines;         // the line of the file each row begins on
    QString source;                 // the file, as messages name it; empty for a table not read from a file

    qsizetype RowCount() const { return static_cast<qsizetype>(lines.size()); }
    std::string_view Value(qsizetype row, int column) const {
        const std::size_t at =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(columns.size()) + static_cast<std::size_t>(column);
        const std::size_t start = at == 0 ? 0 : ends[at - 1];
        return std::string_view(values).substr(start, ends[at] - start);
    }
};

Result<FileTable> ReadCsv(std::string_view bytes);
// The form of earlier versions: "|" between values; a value cannot hold "|" or a line break.
Result<FileTable> ReadBarSeparated(std::string_view bytes);

// The table as CSV: the header first, CR LF after every record, values quoted only where they must be.
QByteArray CsvText(const HostTable& table);

// The same rows as text, and back (a row's line is then its record number, the first 1, and its source empty).
HostTable ToHostTable(const FileTable& table);
FileTable ToFileTable(const HostTable& table);

// Every table of a data folder, in the order of StoredTables().
struct FolderTables {
    std::vector<FileTable> tables;

    const FileTable& Of(const StoredTable& table) const;
};

}  // namespace pelmora::demo
