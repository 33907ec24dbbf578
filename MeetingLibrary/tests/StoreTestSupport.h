#pragma once

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/Store/Sqlite.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <cerrno>
#include <functional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace talvo::library::testing {

// The real file system with faults a test switches on: folders that read as
// not writable (the tests run as root), a given free space, failing moves,
// and trial copies kept under the test's own folder.
class FaultyFiles : public StoreFileSystem {
public:
    QSet<QString> unwritable;
    QSet<QString> unreadable;
    std::optional<std::optional<qint64>> capacity; // set: this figure (nothing = unknown)
    bool failMoves = false;
    bool failCopies = false;
    bool failCreateDirectory = false;
    QString temporary;
    mutable QStringList createdPrivateFolders;

    bool isWritable(const QString& path) const override
    {
        return !unwritable.contains(path) && StoreFileSystem::isWritable(path);
    }
    bool isReadable(const QString& path) const override
    {
        return !unreadable.contains(path) && StoreFileSystem::isReadable(path);
    }
    std::optional<qint64> availableCapacity(const QString& path) const override
    {
        return capacity ? *capacity : StoreFileSystem::availableCapacity(path);
    }
    void move(const QString& from, const QString& to) override
    {
        if (failMoves)
            throw StoreError::posix(EXDEV, QStringLiteral("spostare"), from);
        StoreFileSystem::move(from, to);
    }
    void copy(const QString& from, const QString& to) override
    {
        if (failCopies)
            throw StoreError::posix(ENOSPC, QStringLiteral("copiare"), from);
        StoreFileSystem::copy(from, to);
    }
    void createDirectory(const QString& path) override
    {
        if (failCreateDirectory)
            throw StoreError::posix(EACCES, QStringLiteral("creare la cartella"), path);
        StoreFileSystem::createDirectory(path);
    }
    void createPrivateFolder(const QString& path) override
    {
        createdPrivateFolders.append(path);
        StoreFileSystem::createPrivateFolder(path);
    }
    QString temporaryDirectory() const override
    {
        return temporary.isEmpty() ? StoreFileSystem::temporaryDirectory() : temporary;
    }
};

// While it lives, this thread meets file modes as an ordinary user does: the
// tests run as root, whose overriding of file modes is switched off (only for
// the calling thread; capabilities are per thread on Linux) and back on.
class OwnerFileAccess {
public:
    OwnerFileAccess()
    {
        active_ = syscall(SYS_capget, &header_, data_) == 0;
        if (!active_)
            return;
        __user_cap_data_struct lowered[2] = {data_[0], data_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        active_ = syscall(SYS_capset, &header_, lowered) == 0;
        EXPECT_TRUE(active_) << "the test cannot give up its override of file modes";
    }
    ~OwnerFileAccess()
    {
        if (active_)
            syscall(SYS_capset, &header_, data_);
    }
    OwnerFileAccess(const OwnerFileAccess&) = delete;
    OwnerFileAccess& operator=(const OwnerFileAccess&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data_[2]{};
    bool active_ = false;
};

// Every file under a folder with its bytes, by relative path.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    const std::function<void(const QString&)> walk = [&](const QString& path) {
        for (const QFileInfo& info :
             QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (info.isDir()) {
                walk(info.filePath());
                continue;
            }
            QFile file(info.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            files.insert(root.relativeFilePath(info.filePath()), file.readAll());
        }
    };
    walk(folder);
    return files;
}

// A meeting with every kind of value set.
inline StoredMeetingPtr sampleMeeting(const QString& id, double startedAt = 1714557600.0, int segmentCount = 3)
{
    auto meeting = StoredMeeting::make(id, QStringLiteral("Incontro con Rossi"), Date::fromSecondsSince1970(startedAt),
                                       QStringLiteral("it"), QStringLiteral("subject-1"));
    meeting->setDurationSeconds(1834.5);
    meeting->setRawText(QStringLiteral("Io: Buongiorno.\nInterlocutore: Salve."));
    QList<meeting::TranscriptSegment> segments;
    for (int i = 0; i < segmentCount; ++i)
        segments.append({i * 5.0, i * 5.0 + 4.5, QStringLiteral("Io"), QStringLiteral("Frase numero %1").arg(i)});
    meeting->setSegments(segments);
    meeting->setMicrophoneAudioPath(QStringLiteral("/tmp/none/%1-mic.aac").arg(id));
    meeting->setCaptureStateRaw(QStringLiteral("completed"));
    meeting->setDeliverAsText(false);
    meeting->setInternalItemsSentAt(Date::fromSecondsSince1970(1714560000.25));
    return meeting;
}

// A text that fills overflow pages of its own in the store file: the marker, repeated.
inline QString overflowingText(const QByteArray& marker) { return QString::fromLatin1(marker.repeated(2000)); }

// In a closed store file, every overflow page of the text made by
// overflowingText(marker) is made to point past the end of the file: SQLite
// then meets SQLITE_CORRUPT wherever it reads or frees that text, as it
// does over a damaged page of a disk. Returns how many pages it damaged, or
// -1 when the file cannot be read or written.
inline int damageOverflowPages(const QString& storeFile, const QByteArray& marker)
{
    QFile file(storeFile);
    if (!file.open(QIODevice::ReadWrite))
        return -1;
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= 100)
        return -1;
    const qint64 pageSize = (static_cast<quint8>(bytes.at(16)) << 8) | static_cast<quint8>(bytes.at(17));
    int damaged = 0;
    for (qint64 offset = pageSize; offset < bytes.size(); offset += pageSize) {
        const QByteArray page = bytes.mid(offset, pageSize);
        if (page.at(0) != 0 || !page.contains(marker))
            continue; // not an overflow page of that text (they start with the next page's number)
        if (!file.seek(offset) || file.write(QByteArray::fromHex("7fffff00")) != 4)
            return -1;
        ++damaged;
    }
    return damaged;
}

class StoreFolderTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        files.temporary = path(QStringLiteral("runtime"));
        location.directory = path(QStringLiteral("data"));
    }

    std::unique_ptr<MeetingStore> openStore() { return MeetingStore::open(location, now, files); }

    FaultyFiles files;
    MeetingStoreLocation location;
    Date now = Date::fromSecondsSince1970(1714557600.0);
};

} // namespace talvo::library::testing
