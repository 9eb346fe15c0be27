// The data folder: CSV files that read back exactly what was written, whatever the values hold; files of earlier
// versions; files refused with their line and column; and an export that a full disk or a link cannot leave half
// written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "awkward_data.h"
#include "data_folder.h"
#include "stored_tables.h"
#include "table_files.h"

namespace pelmora::demo {
namespace {

// A failed ASSERT in this void helper returns only from the helper, so the calling test goes on
// and fails on its later checks.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // An unreadable file gives a marker instead of empty bytes, so it can never match the contents
    // of an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Renders a read result as the cases' expected text: columns joined by '/', then " | " and the
// row's values joined by '/' for each row, or "fails: " and the error. A header ID,Name with rows
// 1,A and 2,B gives "ID/Name | 1/A | 2/B".
std::string Describe(const Result<FileTable>& table) {
    if (!table) return "fails: " + table.error().toStdString();
    std::string described = table->columns.join('/').toStdString();
    for (qsizetype row = 0; row < table->RowCount(); ++row) {
        described += " | ";
        for (int column = 0; column < table->columns.size(); ++column) {
            if (column > 0) described += '/';
            described += table->Value(row, column);
        }
    }
    return described;
}

using testing::AwkwardData;

// The second column name needs quoting itself. Keys run from 1 over the awkward values, and one
// more row holds a value that starts with NUL, which CSV must keep even though the shared values
// leave NUL out.
HostTable AwkwardTable() {
    HostTable table{{QStringLiteral("ID"), QStringLiteral("Value, with \"quotes\"")}, {}};
    int key = 0;
    for (const QString& value : testing::AwkwardValues()) table.rows.append({QString::number(++key), value});
    table.rows.append({QString::number(++key), QString(QChar(0)) + QStringLiteral("a NUL")});
    return table;
}

TEST(TableFilesTest, CsvGivesBackEveryValueExactly) {
    const HostTable table = AwkwardTable();
    const QByteArray csv = CsvText(table);
    const auto read = ReadCsv(std::string_view(csv.constData(), csv.size()));
    ASSERT_TRUE(read) << read.error().toStdString();
    const HostTable back = ToHostTable(*read);
    EXPECT_EQ(back.columns, table.columns);
    ASSERT_EQ(back.rows.size(), table.rows.size());
    for (qsizetype i = 0; i < table.rows.size(); ++i) EXPECT_EQ(back.rows[i], table.rows[i]) << i;
    // Writing the table that was read back gives identical bytes, so the read-back table is all a
    // second write depends on.
    EXPECT_EQ(CsvText(back), csv);
    // RFC 4180: CR LF after each record, quotes only where a value needs them.
    EXPECT_TRUE(csv.startsWith("ID,\"Value, with \"\"quotes\"\"\"\r\n1,ops@x.example|night@x.example\r\n"))
        << csv.left(80).toStdString();
}

TEST(TableFilesTest, CsvIsReadAsWrittenByOtherProgramsAndRefusedWithItsPlace) {
    const struct {
        const char* bytes;
        const char* expected;
        const char* why;
        // clang-format off
    } cases[] = {
        {"ID,Name\r\n1,A\r\n2,B", "ID/Name | 1/A | 2/B", "the last record without a final line break"},
        {"ID,Name\n1,A\n2,B\n", "ID/Name | 1/A | 2/B", "LF alone"},
        {"\xEF\xBB\xBFID,Name\r\n1,A\r\n", "ID/Name | 1/A", "a byte order mark"},
        {"ID,Name\r\n1,\"A\r\nB\"\r\n", "ID/Name | 1/A\r\nB", "a quoted line break"},
        {"ID,Name\r\n1,\r\n2,", "ID/Name | 1/ | 2/", "empty last values, with and without a line break"},
        {"ID,Name\r\n1,\"\"\r\n", "ID/Name | 1/", "an empty quoted value"},
        {"", "fails: the file is empty; it needs at least a header row", "an empty file"},
        {"ID,Name\r\n1,A\"B\r\n", "fails: line 2, column 2: a double quote inside", "a bare quote"},
        {"ID,Name\r\n1,\"A\"B\r\n", "fails: line 2, column 2: text after the closing quote", "text after a quote"},
        {"ID,Name\r\n1,A\r\n2,\"B\r\n", "fails: line 3, column 2: a quoted value is never closed", "no closing quote"},
        {"ID,Name\r\n1,A\rB\r\n", "fails: line 2, column 2: a carriage return", "a bare CR"},
        {"ID,Name\r\n1,A\r\n2,B,C\r\n", "fails: line 3: 3 values where the header has 2", "a long record"},
        {"ID,Name\r\n1,A\r\n2\r\n", "fails: line 3: 1 values where the header has 2", "a short record"},
        {"ID,Name\r\n1,A\r\n2,B\xff\r\n", "fails: line 3, column 2 (Name): bytes that are not UTF-8 (0xff at byte 2",
         "a byte that is never UTF-8"},
        {"ID,Name\r\n1,\"x\r\ny\xc3\"\r\n", "fails: line 2, column 2 (Name): bytes that are not UTF-8 (0xc3 at byte 5",
         "a sequence cut off, in a value over two lines"},
        {"ID,Name\r\n1,\xed\xa0\x80\r\n", "fails: line 2, column 2 (Name): bytes that are not UTF-8", "a surrogate"},
        {"ID,Name\r\n1,\xc0\xaf\r\n", "fails: line 2, column 2 (Name): bytes that are not UTF-8", "an overlong form"},
        {"I\xff" "D,Name\r\n", "fails: line 1, column 1: bytes that are not UTF-8", "in the header"},
        {"ID,Name\r\n1,A\r\n,B\r\n", "fails: line 3, column 1 (ID): the key is empty", "an empty key"},
        {"ID,Name\r\n1,A\x1f" "B\r\n", "fails: line 2, column 2 (Name): a control character", "a separator of the control"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string described = Describe(ReadCsv(c.bytes));
        // Only the start of the text is compared, so a message may go on past the quoted part, as
        // with the byte offsets of the UTF-8 cases.
        EXPECT_EQ(described.substr(0, std::string(c.expected).size()), c.expected) << described;
    }
}

// Earlier files put '|' between values and a line break after records, with no quoting, so a value
// holding '|' becomes an extra value and the record is refused as too long.
TEST(TableFilesTest, FilesOfEarlierVersionsAreReadToTheirLastLine) {
    const struct {
        const char* bytes;
        const char* expected;
        const char* why;
    } cases[] = {
        {"ID|Name\n1|A\n2|B", "ID/Name | 1/A | 2/B", "no final line break: the last record counts"},
        {"ID|Name\r\n1|A\r\n", "ID/Name | 1/A", "CR LF"},
        {"ID|Name\n1|A\n2|B|C\n", "fails: line 3: 3 values where the header has 2", "a value holding the bar"},
        {"ID|Name\n1|\xfe\n", "fails: line 2, column 2 (Name): bytes that are not UTF-8", "not UTF-8"},
        {"ID|Name\n|A\n", "fails: line 2, column 1 (ID): the key is empty", "an empty key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string described = Describe(ReadBarSeparated(c.bytes));
        EXPECT_EQ(described.substr(0, std::string(c.expected).size()), c.expected) << described;
    }
}

QStringList FolderEntries(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover temporary file or dotfile shows up;
    // sorting by name makes the list comparable with a sorted list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The save must write exactly one .csv per table name and nothing else, and loading must give back
// each table's columns and rows unchanged.
TEST(DataFolderTest, EveryTableComesBackAsItWent) {
    QTemporaryDir folder;
    const DemoData data = AwkwardData();
    const auto saved = SaveDataFolder(data, folder.path());
    ASSERT_TRUE(saved) << saved.error().toStdString();
    QStringList expected_files;
    for (const QString& name : TableNames()) expected_files.append(name + QStringLiteral(".csv"));
    expected_files.sort();
    EXPECT_EQ(FolderEntries(folder.path()), expected_files);

    const auto loaded = LoadDataFolder(folder.path());
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    for (const QString& name : TableNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TableNamed(*loaded, name).columns, TableNamed(data, name).columns);
        EXPECT_TRUE(TableNamed(*loaded, name).rows == TableNamed(data, name).rows);
    }
    // The loaded home country is expected to equal the eighth value of the first address row.
    EXPECT_EQ(loaded->home_country, data.vendors.All().addresses.rows.first()[7]);
}

TEST(DataFolderTest, AFolderOfEarlierVersionsStillLoadsAndFaultsAreNamed) {
    QTemporaryDir folder;
    const DemoData data = BuiltInData(FallbackCountries());
    // The old separators are '|' between values and LF after records; each old file is written as
    // .txt and has no quoting.
    const Separators old{QStringLiteral("|"), QStringLiteral("\n"), QStringLiteral("~")};
    for (const QString& name : TableNames()) {
        if (name == VendorTable().property) continue;  // earlier versions wrote no vendors' file
        QByteArray text = TableNamed(data, name).ToText(old).toUtf8();
        if (name == FacilityTable().property) text.chop(1);  // the last record without its line break
        Write(folder.filePath(name + ".txt"), text);
    }
    const auto loaded = LoadDataFolder(folder.path());
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(loaded->vendors.All().facilities.rows, data.vendors.All().facilities.rows);
    // With no vendors' file, the vendor list loads empty instead of failing.
    EXPECT_TRUE(loaded->vendor_list.rows.isEmpty());

    // One bad file fails the whole load, and the error names the file and the line.
    Write(folder.filePath("StateArray.txt"), "StateID|CountryID|Name\r\n1|2\r\n");
    auto refused = LoadDataFolder(folder.path());
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains("StateArray.txt: line 2: 2 values")) << refused.error().toStdString();
    // A missing country file fails the load too, and the error names that file.
    QFile::remove(folder.filePath("CountryArray.txt"));
    refused = LoadDataFolder(folder.path());
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains("CountryArray.txt")) << refused.error().toStdString();
}

// Writes fail beyond `bytes` in every file of this process while it lives, as on a disk that is full: the
// process's file size limit, with the signal that would end the process ignored, so the write returns an error.
class FileSizeLimit {
public:
    // The current limits are saved first so that the destructor can put them back. SIGXFSZ is
    // ignored before the limit drops, since by default exceeding the limit ends the process. Only
    // the soft limit changes, so raising it back needs no privilege.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so no write can exceed the limit while the
        // default action is back in place.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
    bool ok_ = false;
};

// The built-in data is saved and every file's bytes recorded; then the awkward data is saved under
// three size limits, and each attempt must fail, name a .csv file and leave the same file names
// with identical bytes.
TEST(DataFolderTest, AnExportThatCannotBeWrittenWholeLeavesTheFolderAsItWas) {
    QTemporaryDir folder;
    const DemoData first = BuiltInData(FallbackCountries());
    ASSERT_TRUE(SaveDataFolder(first, folder.path()));
    QMap<QString, QByteArray> before;
    for (const QString& file : FolderEntries(folder.path())) before.insert(file, Read(folder.filePath(file)));
    const DemoData second = AwkwardData();

    // A disk that takes nothing, one that fills in the first file, one that fills in a later, larger file.
    for (const rlim_t room : {rlim_t(0), rlim_t(100), rlim_t(2000)}) {
        SCOPED_TRACE(room);
        // The result is declared outside the block so that the limit is lifted before the checks
        // read files.
        Result<> saved;
        {
            FileSizeLimit limit(room);
            ASSERT_TRUE(limit.ok());
            saved = SaveDataFolder(second, folder.path());
        }
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().contains(QStringLiteral("Nothing was exported"))) << saved.error().toStdString();
        EXPECT_TRUE(saved.error().contains(QStringLiteral(".csv"))) << "the message names the file";
        // QMap keys come in sorted order, matching the name order of FolderEntries, so any file
        // left behind or lost changes the list.
        EXPECT_EQ(FolderEntries(folder.path()), QStringList(before.keys())) << "no temporary file is left";
        for (auto file = before.begin(); file != before.end(); ++file) {
            EXPECT_EQ(Read(folder.filePath(file.key())), file.value()) << file.key().toStdString();
        }
    }

    // A file that is a link (here to another file; to /dev/full it would be a device) is never written through.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("someone-elses.txt");
    Write(target, "keep me");
    const QString link = folder.filePath(CountryTable().property + ".csv");
    // QFile::link does not replace an existing file, so the country CSV is removed first.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    const auto refused = SaveDataFolder(second, folder.path());
    ASSERT_FALSE(refused);
    // The save must refuse the link by name and leave the link's target with its old bytes.
    EXPECT_TRUE(refused.error().contains(QStringLiteral("is a link"))) << refused.error().toStdString();
    EXPECT_EQ(Read(target), QByteArray("keep me"));
}

}  // namespace
}  // namespace pelmora::demo
