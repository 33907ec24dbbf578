// The store's errors say what went wrong in a sentence that reaches the user
// (the alert of a failed save, the notice of a failed trash): they name the
// meeting library as the rest of the app does, "libreria".

#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/Store/Sqlite.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace talvo::library;

namespace {

class StoreErrorTextsTest : public talvo::testing::TempFolderTest {
protected:
    // A database file of one table that is none of ours, marked with the
    // application id and schema version given.
    QString database(const char* name, qint64 applicationId, qint64 version)
    {
        const QString file = path(QString::fromLatin1(name));
        sqlite::Connection connection = sqlite::Connection::open(file, sqlite::Connection::OpenMode::readWriteCreate);
        connection.execute(QByteArray("PRAGMA application_id = " + QByteArray::number(applicationId)
                                      + "; PRAGMA user_version = " + QByteArray::number(version)
                                      + "; CREATE TABLE t (x INTEGER)")
                               .constData());
        return file;
    }

    // The description of what opening the library at `file` throws.
    static QString openFailure(const QString& file)
    {
        try {
            MeetingContainer::open(file);
        } catch (const StoreError& error) {
            return error.description();
        }
        ADD_FAILURE() << "the library opened: " << file.toStdString();
        return {};
    }
};

TEST_F(StoreErrorTextsTest, SayLibreriaForTheMeetingLibrary)
{
    const struct {
        const char* name;
        std::function<QString()> description;
    } cases[] = {
        {"another program's database", [&] { return openFailure(database("other.sqlite", 7, 0)); }},
        {"a newer version's",
         [&] { return openFailure(database("newer.store", schema::applicationId, schema::schemaVersion + 1)); }},
        {"one without the meetings' table",
         [&] { return openFailure(database("bare.store", schema::applicationId, schema::schemaVersion)); }},
        {"a folder that is not there",
         [&] { return openFailure(path(QStringLiteral("missing/folder/Library.store"))); }},
        {"an SQLite refusal",
         [] { return StoreError::sqlite(13, QStringLiteral("database or disk is full")).description(); }},
        {"an SQLite refusal of a file",
         [] {
             return StoreError::sqlite(13, QStringLiteral("database or disk is full"),
                                       QStringLiteral("/x/Library.store"))
                 .description();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString description = c.description();
        // The cause in full: the failure and its underlying system error.
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(description.contains(QStringLiteral("archivio"), Qt::CaseInsensitive))
            << description.toStdString();
    }
}

// The system error under an SQLite failure names the library too.
TEST_F(StoreErrorTextsTest, TheUnderlyingSystemErrorSaysLibreria)
{
    try {
        MeetingContainer::open(path(QStringLiteral("missing/folder/Library.store")));
        ADD_FAILURE() << "opened in a folder that is not there";
    } catch (const StoreError& error) {
        ASSERT_TRUE(error.underlying());
        EXPECT_TRUE(error.underlying()->description().contains(QStringLiteral("la libreria")))
            << error.underlying()->description().toStdString();
    }
}

} // namespace
