/*
 * Reads and writes the application's tables as one file per table in a folder. ReadDataFolder
 * picks the format: CSV when any table's .csv file exists, else the bar-separated .txt form, in
 * which the vendors' table has no file and keeps only its columns. Each file is read whole and
 * parsed, and the first failure stops the read. LoadDataFolder turns the file tables into host
 * tables and picks the home country. SaveDataFolder writes every table to its own QSaveFile,
 * checking and syncing each write, renames them only once all are written, then syncs the folder.
 */
#include "data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "stored_tables.h"
#include "table_files.h"

namespace pelmora::demo {
namespace {

const QString kCsv = QStringLiteral(".csv");
// The earlier bar-separated form's extension, used only when no table has a .csv file.
const QString kBarSeparated = QStringLiteral(".txt");

// An absolute path with the platform's separators, used in every message so the user sees exactly
// which file is meant.
QString Shown(const QString& path) { return QDir::toNativeSeparators(QDir(path).absolutePath()); }

// Makes the renames into the folder durable: the folder's own entry list is synced as well.
Result<> SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // O_DIRECTORY makes open fail on anything but a folder; fsync on that handle flushes the
    // folder's entries.
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0 || ::fsync(handle) != 0) {
        // The reason is read before close, which may itself change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (handle >= 0) ::close(handle);
        return Fail(QStringLiteral("%1: the folder cannot be synced to the disk: %2").arg(Shown(folder), reason));
    }
    ::close(handle);
#else
    // Elsewhere nothing is synced and the call succeeds.
    Q_UNUSED(folder);
#endif
    return {};
}

Result<> WrittenWhole(QSaveFile& file, const QByteArray& text) {
    // Cleared so that a value left by an earlier call is not reported as this write's cause.
    errno = 0;
    // A short write fails even without an error: asked for 100 bytes, 60 written is a failure.
    if (file.write(text) != text.size() || !file.flush()) {
        // The system's words ("No space left on device") when Qt has none of its own.
        const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        return Fail(QStringLiteral("cannot write %1: %2").arg(Shown(file.fileName()), reason));
    }
#ifdef Q_OS_UNIX
    // flush only hands the bytes to the system; fsync on the temporary file's handle makes them
    // reach the disk before commit renames it.
    if (::fsync(file.handle()) != 0) {
        return Fail(QStringLiteral("cannot write %1 to the disk: %2")
                        .arg(Shown(file.fileName()), QString::fromLocal8Bit(std::strerror(errno))));
    }
#endif
    return {};
}

}  // namespace

Result<FolderTables> ReadDataFolder(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) return Fail(QStringLiteral("%1: no such folder").arg(Shown(folder)));
    // A folder with any CSV file is read as CSV; one without, in the form of earlier versions.
    bool csv = false;
    // One .csv file is enough to choose CSV, and the choice holds for every table, so such a
    // folder must then supply every table as .csv.
    for (const QString& name : TableNames()) csv |= dir.exists(name + kCsv);
    FolderTables data;
    for (const StoredTable* table : StoredTables()) {
        FileTable& into = data.tables.emplace_back();
        // In the earlier form the vendors' table gets its columns and no rows, and no file is
        // opened for it.
        if (!csv && table == &VendorTable()) {
            into.columns = table->columns;  // earlier versions kept no vendors' file
            continue;
        }
        const QString path = dir.filePath(table->property + (csv ? kCsv : kBarSeparated));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(QStringLiteral("%1: %2 (the folder needs a file for each of %3)")
                            .arg(Shown(path), file.errorString(), TableNames().join(QStringLiteral(", "))));
        }
        const QByteArray bytes = file.readAll();
        // readAll returns whatever it got; this check tells a failed read from an empty file.
        if (file.error() != QFileDevice::NoError) {
            return Fail(QStringLiteral("%1: %2").arg(Shown(path), file.errorString()));
        }
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        auto read = csv ? ReadCsv(text) : ReadBarSeparated(text);
        if (!read) return Fail(QStringLiteral("%1: %2").arg(Shown(path), read.error()));
        into = std::move(*read);
        // Kept so that a refused row can later be named with this file and its line (RefusedAt).
        into.source = Shown(path);
    }
    return data;
}

Result<DemoData> LoadDataFolder(const QString& folder) {
    const auto files = ReadDataFolder(folder);
    if (!files) return files.failure();
    DemoData data;
    for (const StoredTable* table : StoredTables()) TableNamed(data, table->property) = ToHostTable(files->Of(*table));
    // The host's country: that of the first facility address, else the first country.
    const HostTable& addresses = data.vendors.All().addresses;
    const int address_country = addresses.ColumnIndex(QStringLiteral("CountryID"));
    const int country_key = data.countries.ColumnIndex(QStringLiteral("CountryID"));
    // Both indexes are -1 when their column is missing; a missing column or no rows falls through
    // to the next choice, and when neither applies home_country stays as DemoData made it.
    if (address_country >= 0 && !addresses.rows.isEmpty()) {
        data.home_country = addresses.rows.first()[address_country];
    } else if (country_key >= 0 && !data.countries.rows.isEmpty()) {
        data.home_country = data.countries.rows.first()[country_key];
    }
    return data;
}

Result<> SaveDataFolder(const DemoData& data, const QString& folder) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        return Fail(QStringLiteral("cannot make the folder %1: choose a folder you may write").arg(Shown(folder)));
    }
    const QDir dir(folder);
    // Every file is written and synced before the first is renamed into place; files not committed are removed.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const QString& name : TableNames()) {
        const QString path = dir.filePath(name + kCsv);
        const QFileInfo existing(path);
        // Checked before anything is opened, so a refused name leaves no temporary file; isSymLink
        // is asked first because exists and isFile follow the link.
        if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
            // Written through, a link could replace whatever it points to (a device, another program's file).
            return Fail(QStringLiteral("%1 is a link or not a regular file; the export writes regular files only: "
                                       "remove it or choose another folder. Nothing was exported")
                            .arg(Shown(path)));
        }
        // Held through a pointer because QSaveFile cannot be copied or moved, and the commit loop
        // needs every one still open.
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly)) {
            return Fail(QStringLiteral("cannot write %1: %2. Nothing was exported")
                            .arg(Shown(file->fileName()), file->errorString()));
        }
        if (auto written = WrittenWhole(*file, CsvText(TableNamed(data, name))); !written) {
            return Fail(written.error() + QStringLiteral(". Nothing was exported; make room on the disk or choose "
                                                         "another folder"));
        }
        files.push_back(std::move(file));
    }
    // Commits run in table order: a failure at index 2 leaves the first two files renamed with new
    // content, reports "2 files", and the rest keep their old content.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->commit()) {
            return Fail(QStringLiteral("cannot put %1 in place: %2. The %3 files before it are written whole")
                            .arg(Shown(files[i]->fileName()), files[i]->errorString())
                            .arg(i));
        }
    }
    // Runs only after every commit; a failed sync still leaves the files in place but is reported
    // as a failure.
    return SyncFolder(folder);
}

}  // namespace pelmora::demo
